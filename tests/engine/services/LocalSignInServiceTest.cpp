/*
 * Feeds the local sign-in service made-up times through Tick, so a delay passes without waiting on
 * a real clock. An attempt begins with SignIn and ends in a later Tick, which runs the added
 * callbacks whether or not an account results.
 */
#include "engine/services/LocalSignInService.h"

#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(LocalSignInServiceTest, SignsTheConfiguredPlayerInAfterTheDelay) {
    LocalSignInService service({"player-1", 1.0, true});
    int callbacks = 0;
    service.AddAuthCallback([&] { ++callbacks; });
    service.SignIn();
    service.Tick(10.0);
    // The delay counts from the first Tick after SignIn, at 10.0: 10.9 is still inside the one
    // second and 11.0 ends it.
    service.Tick(10.9);
    EXPECT_FALSE(service.IsAuthenticated());
    EXPECT_EQ(service.UserId(), "");
    service.Tick(11.0);
    EXPECT_TRUE(service.IsAuthenticated());
    EXPECT_EQ(service.UserId(), "player-1");
    EXPECT_EQ(callbacks, 1);
    service.Tick(20.0);
    EXPECT_EQ(callbacks, 1) << "one callback per attempt";
}

TEST(LocalSignInServiceTest, NeverModeCompletesEveryAttemptWithoutAnAccount) {
    Settings settings(
        nlohmann::ordered_json{{"signIn", {{"playerId", "p"}, {"delaySeconds", 0}, {"mode", "never"}}}});
    LocalSignInService service(LocalSignInConfig::From(settings));
    int callbacks = 0;
    auto id = service.AddAuthCallback([&] { ++callbacks; });
    for (int attempt = 0; attempt < 2; ++attempt) {
        service.SignIn();
        service.Tick(attempt);
    }
    EXPECT_EQ(callbacks, 2);
    EXPECT_FALSE(service.IsAuthenticated());
    service.RemoveAuthCallback(id);
    service.SignIn();
    service.Tick(5.0);
    EXPECT_EQ(callbacks, 2);
}

} // namespace
} // namespace engine
