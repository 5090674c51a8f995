/*
 * Checks the component that signs the player in at start-up and answers who is signed in. A local
 * service plays the platform's part: it finishes an attempt after a set delay, and only while a
 * hook ticks it with the engine's real time. Creating the manager starts the attempt, the result
 * is logged, and then the callbacks run. The static queries answer for the first living instance
 * and fall back to signed out when there is none.
 */
#include "game/services/KLOVGPGSAuthManager.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/services/LocalSignInService.h"

#include <gtest/gtest.h>

#include <memory>

namespace game {
namespace {

class KLOVGPGSAuthManagerTest : public testsupport::EngineFixture {
protected:
    // The hook looks up m_service at each tick, so after another call it ticks the replacement and
    // not the service that was destroyed.
    void Use(engine::LocalSignInConfig config) {
        m_service = std::make_unique<engine::LocalSignInService>(std::move(config));
        GetEngine().AddHook(engine::Phase::Input, [this] { m_service->Tick(GetEngine().Time().realtime); });
    }
    std::unique_ptr<engine::LocalSignInService> m_service;
};

TEST_F(KLOVGPGSAuthManagerTest, TheAttemptIsLoggedAndTheCallbacksRunWhetherItSucceedsOrNot) {
    struct Case {
        engine::LocalSignInConfig config;
        bool signedIn;
        const char* logged;
        const char* userId;
    };
    // One case succeeds, one is refused because sign-in is off, and one fails for want of an
    // account id. All three must still run the callback once.
    for (const Case& c : {Case{{"player-7", 0.5, true}, true, "Authentication successful", "player-7"},
                          Case{{"player-7", 0.5, false}, false, "Sign-in is off for this run", ""},
                          Case{{"", 0.5, true}, false, "Authentication failed", ""}}) {
        // A new capture for each case keeps an earlier case's message from satisfying this one.
        testsupport::LogCapture log;
        Use(c.config);
        KLOVGPGSAuthManager* manager = KLOVGPGSAuthManager::Create(m_service.get());
        ASSERT_EQ(KLOVGPGSAuthManager::Instance(), manager);
        int called = 0;
        // Adding the callback after Create is early enough, because the attempt takes 0.5 s to
        // finish.
        manager->OnAuthCallback.Add([&] {
            ++called;
            EXPECT_TRUE(log.Contains(c.logged)) << "the result is logged before the callbacks run";
        });
        EXPECT_TRUE(m_service->AttemptRunning()) << "the sign-in starts at once";
        RunSeconds(0.2);
        EXPECT_EQ(called, 0);
        EXPECT_FALSE(KLOVGPGSAuthManager::IsAuthenticated());
        // Brings the total to 0.7 s, past the 0.5 s delay.
        RunSeconds(0.5);
        EXPECT_EQ(called, 1) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_EQ(KLOVGPGSAuthManager::IsAuthenticated(), c.signedIn);
        EXPECT_EQ(KLOVGPGSAuthManager::UserId(), c.userId);
        // The manager holds the service by plain pointer, so it is destroyed at once, before the
        // next case replaces that service.
        GetEngine().GetWorld().DestroyNow(&manager->GetGameObject());
        EXPECT_EQ(KLOVGPGSAuthManager::Instance(), nullptr);
        EXPECT_FALSE(KLOVGPGSAuthManager::IsAuthenticated()) << "no sign-in without the component";
        EXPECT_EQ(KLOVGPGSAuthManager::UserId(), "");
    }
}

TEST_F(KLOVGPGSAuthManagerTest, TheFirstOneIsKeptAndALaterCopyIsLeftAloneDoingNothing) {
    Use({"player-7", 0.1, true});
    KLOVGPGSAuthManager* first = KLOVGPGSAuthManager::Create(m_service.get());
    EXPECT_EQ(first->GetGameObject().GetScene(), &GetEngine().GetWorld().PersistentScene());
    RunSeconds(0.3);
    ASSERT_TRUE(KLOVGPGSAuthManager::IsAuthenticated());
    int laterCalls = 0;
    // Create returns the new component and not the kept one, which lets the test look at the copy
    // itself.
    KLOVGPGSAuthManager* later = KLOVGPGSAuthManager::Create(m_service.get());
    later->OnAuthCallback.Add([&] { ++laterCalls; });
    EXPECT_FALSE(m_service->AttemptRunning()) << "the copy starts no sign-in";
    EXPECT_EQ(KLOVGPGSAuthManager::Instance(), first);
    // Three times the service's 0.1 s delay, so an attempt started by the copy would have reported
    // by now.
    RunSeconds(0.3);
    EXPECT_EQ(laterCalls, 0);
    EXPECT_FALSE(later->IsTheInstance());
    EXPECT_FALSE(later->IsBeingDestroyed()) << "the copy is left untouched";
}

TEST_F(KLOVGPGSAuthManagerTest, WithoutASignInServiceNobodyIsSignedIn) {
    testsupport::LogCapture log;
    // With no service the failure is logged inside Create, without any frame being run.
    KLOVGPGSAuthManager::Create(nullptr);
    EXPECT_TRUE(log.Contains("Authentication failed"));
    EXPECT_FALSE(KLOVGPGSAuthManager::IsAuthenticated());
    EXPECT_EQ(KLOVGPGSAuthManager::UserId(), "");
}

} // namespace
} // namespace game
