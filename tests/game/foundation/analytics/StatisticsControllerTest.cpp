/*
 * Checks the hub that takes each event once and spreads it over Firebase, Facebook, TikTok and the
 * install tracker. LogEvent passes events to Firebase and, depending on the name and parameters,
 * also feeds tracker counters, a TikTok copy or a Facebook level event. Facebook events wait in
 * the hub's own cache until that SDK is initialised. Only one hub is active at a time, so a test
 * that needs another one must first let the old one be destroyed.
 */
#include "game/foundation/analytics/StatisticsController.h"

#include "tests/game/foundation/analytics/AnalyticsTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

using analyticstest::AnalyticsFixture;
using game::StatisticsController;
using P = engine::AnalyticsParams;

class StatisticsControllerTest : public AnalyticsFixture {
protected:
    /// A hub with every vendor service ready and the start-up traffic cleared.
    StatisticsController& ReadyHub() {
        StatisticsController& hub = CreateHub();
        m_firebase->Complete();
        m_facebook->Complete();
        m_tiktok->Complete(true);
        m_firebase->sent.clear();
        m_facebook->sent.clear();
        m_tiktok->sent.clear();
        m_tracker->calls.clear();
        return hub;
    }
    // Keeps the order in which the events were sent, which the flush test relies on.
    [[nodiscard]] std::vector<std::string> FacebookNames() const {
        std::vector<std::string> names;
        for (const auto& sent : m_facebook->sent)
            names.push_back(sent.name);
        return names;
    }
};

// The tracker's calls and the pending Firebase check serve as evidence of start-up: their counts
// must not grow when a second hub is added.
TEST_F(StatisticsControllerTest, StartUpRunsOnceAndALaterHubDestroysItself) {
    StatisticsController& hub = CreateHub();
    EXPECT_EQ(m_tracker->calls, (std::vector<std::string>{"open", "load", "session", "revenue_config"}));
    EXPECT_EQ(m_prefs->GetInt("ram_size", -1), 4096);
    EXPECT_EQ(m_firebase->pendingChecks.size(), 1u);

    engine::GameObject* copy = engine::GameObject::Create("Copy");
    copy->AddComponent<StatisticsController>();
    EXPECT_EQ(StatisticsController::Instance(), &hub);
    // The copy is only marked for destruction at this point; no frame has run since, so its
    // pointer can still be queried.
    EXPECT_TRUE(copy->IsBeingDestroyed());
    EXPECT_EQ(m_tracker->calls.size(), 4u);
    EXPECT_EQ(m_firebase->pendingChecks.size(), 1u);

    m_firebase->Complete();
    ASSERT_FALSE(m_firebase->sent.empty());
    // The memory size is a user property, and properties leave the cache before events, so it
    // comes first.
    EXPECT_EQ(m_firebase->sent[0].name, "ram_size");
    EXPECT_EQ(m_firebase->sent[0].text, "4096");
}

TEST_F(StatisticsControllerTest, TheBusinessSdkHearsOfTheInstallOnlyBeforeTheFirstOpenReport) {
    // With 0 stored, the hub reports both the install and the launch; with 1, only the launch.
    for (const int firstOpenLogged : {0, 1}) {
        // Written before the hub is created, so the value is in place whenever the hub reads it.
        m_prefs->SetInt("first_open_logged", firstOpenLogged);
        m_tiktok->sent.clear();
        StatisticsController& hub = CreateHub();
        m_tiktok->Complete(true);
        std::vector<std::string> names;
        for (const auto& sent : m_tiktok->sent) {
            names.push_back(sent.name);
            // The dictionary must be present but empty, which differs from sending none at all.
            EXPECT_TRUE(sent.params && sent.params->Empty());
        }
        const std::vector<std::string> expected = firstOpenLogged == 0
                                                      ? std::vector<std::string>{"InstallApp", "LaunchAPP"}
                                                      : std::vector<std::string>{"LaunchAPP"};
        EXPECT_EQ(names, expected);
        // The old hub has to be gone before the next round, or the new one would destroy itself as
        // a duplicate. The frame run afterwards lets the destruction take effect.
        engine::Destroy(&hub.GetGameObject());
        Frames(1);
    }
    testsupport::LogCapture log;
    CreateHub();
    m_tiktok->sent.clear();
    // A refused initialisation is logged, and neither the install nor the launch event is sent.
    m_tiktok->Complete(false);
    EXPECT_TRUE(log.Contains("tiktok init failed with false msg :refused"));
    EXPECT_TRUE(m_tiktok->sent.empty());
}

TEST_F(StatisticsControllerTest, TheEntryFeedsTheCountersAndCopiesLevelStartsToTheBusinessSdk) {
    StatisticsController& hub = ReadyHub();
    const P start{{"level", std::string("level_0_3")}, {"stage", std::string("3")}};
    // A level start does three things: it counts in the tracker, goes to Firebase, and is copied
    // to TikTok with the same parameters.
    hub.LogEvent("game_start", start);
    hub.LogEvent("klov_ad_event", P{{"event_type", std::string("show")}, {"ad_type", std::string("inter")}});
    hub.LogEvent("klov_ad_event", P{{"event_type", std::string("show")}, {"ad_type", std::string("reward")}});
    // Only shown ads are counted, so this "load" event reaches Firebase but adds no further
    // "reward" to the tracker.
    hub.LogEvent("klov_ad_event", P{{"event_type", std::string("load")}, {"ad_type", std::string("reward")}});
    hub.LogEvent("save_to_local_fail", P{{"error_msg", std::string("disk full")}});
    EXPECT_EQ(m_tracker->calls, (std::vector<std::string>{"level", "inter", "reward"}));
    ASSERT_EQ(m_tiktok->sent.size(), 1u);
    EXPECT_EQ(m_tiktok->sent[0].name, "AchieveLevel");
    EXPECT_EQ(m_tiktok->sent[0].params, start);
    // Feeding the counters does not use an event up: all five still arrive at Firebase.
    EXPECT_EQ(m_firebase->sent.size(), 5u);
}

TEST_F(StatisticsControllerTest, OnlyAWonLevelWithALevelKeyBecomesALevelAchievedEvent) {
    StatisticsController& hub = ReadyHub();
    // The level value may come from "stage", "level" or "Level", and a number is turned into text,
    // so 12 becomes "12". A finish without a "result" is treated like a lost level: no Facebook
    // event and no "won".
    const struct {
        P params;
        const char* fbLevel; // null: no app event
        bool won;
    } cases[] = {
        {P{{"result", std::string("success")}, {"stage", 12}}, "12", true},
        {P{{"result", std::string("success")}, {"level", std::string("level_0_5")}}, "level_0_5", true},
        {P{{"result", std::string("success")}, {"Level", 4}}, "4", true},
        {P{{"result", std::string("fail")}, {"stage", std::string("12")}}, nullptr, false},
        {P{{"stage", std::string("12")}}, nullptr, false},
    };
    for (const auto& c : cases) {
        m_facebook->sent.clear();
        m_tracker->calls.clear();
        hub.LogEvent("game_finish", c.params);
        EXPECT_EQ(m_tracker->calls.size(), c.won ? 1u : 0u);
        if (!c.fbLevel) {
            EXPECT_TRUE(m_facebook->sent.empty());
            continue;
        }
        ASSERT_EQ(m_facebook->sent.size(), 1u);
        EXPECT_EQ(m_facebook->sent[0].name, "fb_mobile_level_achieved");
        EXPECT_EQ(m_facebook->sent[0].params, (P{{"fb_level", std::string(c.fbLevel)}}));
    }
    testsupport::LogCapture log;
    m_facebook->sent.clear();
    // A won level without any of the three keys logs an error and sends no Facebook event in its
    // place.
    hub.LogEvent("game_finish", P{{"result", std::string("success")}});
    EXPECT_TRUE(
        log.Contains("stage paramter of event game_start is bogus, this should not happen game_finish"));
    EXPECT_TRUE(m_facebook->sent.empty());
}

// The cache holds one event per name. The second "plain" replaces the parameters of the first, so
// {"n", 2} is sent, but it keeps the earlier place ahead of "valued".
TEST_F(StatisticsControllerTest, AppEventsWaitForTheSdkOnePerNameAndValuesSurviveTheFlush) {
    StatisticsController& hub = CreateHub();
    hub.LogEventFacebook("plain", P{{"n", 1}});
    hub.LogEventFacebookWithValue("valued", 0.75f, std::nullopt);
    hub.LogEventFacebook("plain", P{{"n", 2}});
    EXPECT_TRUE(m_facebook->sent.empty());

    m_facebook->Complete();
    // The SDK's "start" event goes out before the cached ones.
    EXPECT_EQ(FacebookNames(), (std::vector<std::string>{"start", "plain", "valued"}));
    EXPECT_EQ(m_facebook->activations, 1);
    EXPECT_EQ(m_facebook->sent[1].params, (P{{"n", 2}}));
    // An event logged without a value must not gain one, such as 0, on its way through the cache.
    EXPECT_FALSE(m_facebook->sent[1].value.has_value());
    EXPECT_EQ(m_facebook->sent[2].value, 0.75f);
    // Absent parameters arrive as an empty set after the flush.
    EXPECT_TRUE(m_facebook->sent[2].params->Empty());
    // The cache itself is released, not just emptied.
    EXPECT_FALSE(hub.facebookEventCache.has_value());

    // With the SDK ready, the event bypasses the cache and is sent within the call.
    hub.LogEventFacebookWithValue("valued", 1.0f, P{{"k", std::string("v")}});
    EXPECT_EQ(m_facebook->sent.back().value, 1.0f);
}

// Facebook differs from Firebase here: a failed Firebase check still flushes its cache, while a
// failed Facebook initialisation sends nothing and keeps the events.
TEST_F(StatisticsControllerTest, AFailedSdkInitialisationKeepsTheEventsCached) {
    testsupport::LogCapture log;
    StatisticsController& hub = CreateHub();
    hub.LogEventFacebook("plain", std::nullopt);
    m_facebook->Complete(false);
    EXPECT_TRUE(log.Contains("Failed to Initialize the Facebook SDK"));
    EXPECT_TRUE(m_facebook->sent.empty());
    // Fatal, because the next line reads through the optional.
    ASSERT_TRUE(hub.facebookEventCache.has_value());
    EXPECT_EQ(hub.facebookEventCache->size(), 1u);
}

} // namespace
