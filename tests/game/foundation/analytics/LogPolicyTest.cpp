/*
 * Checks the sampling that lets only a share of the listed ad-load events through, while other
 * events pass whatever the draw. A draw is compared with the ratio set by the current level, and
 * an excepted country lifts the limit. The policy is one shared instance, and the tests replace
 * its random and country sources to make the outcome repeatable.
 */
#include "game/foundation/analytics/LogPolicy.h"

#include "tests/game/foundation/analytics/AnalyticsTestContext.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using game::LogPolicy;

class LogPolicyTest : public analyticstest::AnalyticsFixture {};

TEST_F(LogPolicyTest, AdLoadEventsPassOnlyWhenTheDrawFallsWithinOnePercent) {
    // The source reads this variable by reference, so the loop below sets the next draw by
    // assigning to it.
    float draw = 0.0f;
    LogPolicy::Instance().SetRandomSource([&] { return draw; });
    // The limit itself counts as a pass: at a ratio of 0.01 a draw of 0.01 is sent and 0.0101 is
    // not. "game_start" is not a listed event and passes even at 0.99. No level is set here, so
    // the table relies on the one percent share being the starting state.
    const struct {
        const char* event;
        float draw;
        bool sent;
    } cases[] = {
        {"ad_load_success", 0.005f, true},   {"ad_load_success", 0.01f, true},
        {"ad_load_success", 0.0101f, false}, {"ad_load_failed", 0.5f, false},
        {"ad_load_delay", 0.99f, false},     {"game_start", 0.99f, true},
    };
    for (const auto& c : cases) {
        draw = c.draw;
        EXPECT_EQ(LogPolicy::Instance().ShouldLog(c.event), c.sent) << c.event << " at " << c.draw;
    }
}

TEST_F(LogPolicyTest, OnlyAboutOneInAHundredAdLoadEventsReachTheService) {
    constexpr int kEvents = 20000;
    // The fixed seed gives the same sequence on each run.
    std::mt19937 generator(12345);
    std::uniform_real_distribution<float> uniform(0.0f, 1.0f);
    LogPolicy::Instance().SetRandomSource([&] { return uniform(generator); });
    game::FirebaseManager::Initialize();
    // Completing first means that events which pass the policy are sent directly and can be
    // counted at once.
    m_firebase->Complete();
    for (int i = 0; i < kEvents; ++i)
        game::FirebaseManager::LogEvent("ad_load_success", std::nullopt);
    // 200 expected; the bounds lie more than five standard deviations away.
    const auto sent = m_firebase->Events("ad_load_success").size();
    EXPECT_GT(sent, 130u);
    EXPECT_LT(sent, 270u);
}

TEST_F(LogPolicyTest, LevelsSetTheShareAndFullOrAnExceptedCountrySendsEverything) {
    LogPolicy& policy = LogPolicy::Instance();
    // A level outside the enumeration, here 9, gives a ratio of 0 just as OFF does.
    const std::pair<LogPolicy::LOGLEVEL, float> levels[] = {
        {LogPolicy::LOGLEVEL::FULL, 1.0f},          {LogPolicy::LOGLEVEL::HALF, 0.5f},
        {LogPolicy::LOGLEVEL::ONE_TENTH, 0.1f},     {LogPolicy::LOGLEVEL::ONE_PERCENT, 0.01f},
        {LogPolicy::LOGLEVEL::THOUSANDTH, 0.001f},  {LogPolicy::LOGLEVEL::OFF, 0.0f},
        {static_cast<LogPolicy::LOGLEVEL>(9), 0.0f}};
    for (const auto& [level, ratio] : levels) {
        policy.LogLovel(level);
        EXPECT_FLOAT_EQ(policy.ratio, ratio);
    }

    // A draw of 0.9 passes at FULL, where the ratio is 1, and fails at one percent, so the later
    // pass can only come from the country.
    policy.SetRandomSource([] { return 0.9f; });
    policy.LogLovel(LogPolicy::LOGLEVEL::FULL);
    EXPECT_TRUE(policy.ShouldLog("ad_load_success"));
    policy.LogLovel(LogPolicy::LOGLEVEL::ONE_PERCENT);
    policy.SetCountryCodeSource([] { return std::string("DE"); });
    policy.SetExceptCountry("fr");
    EXPECT_FALSE(policy.ShouldLog("ad_load_success"));
    // Country codes are compared without regard to case: "de" matches the reported "DE", while
    // "fr" above did not.
    policy.SetExceptCountry("de");
    EXPECT_TRUE(policy.ShouldLog("ad_load_success"));

    policy.AppendFillEvent("level_retry");
    // The list is one text joined by dashes, and the comparison includes the two dashes before the
    // added name.
    EXPECT_EQ(policy.fill_events, "ad_load_delay-ad_load_failed-ad_load_success--level_retry");
}

} // namespace
