#include "engine/services/analytics/LocalFacebookSdk.h"
#include "engine/services/analytics/LocalFirebaseAnalytics.h"
#include "engine/services/analytics/LocalTikTokSdk.h"
#include "tests/support/TempFolder.h"

#include "tests/support/JsonLines.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using engine::testutil::TempFolder;

using testsupport::ReadJsonLines;

TEST(LocalFirebaseAnalyticsTest, DependencyCheckAnswersOnlyAfterItsDelay) {
    TempFolder folder;
    engine::LocalFirebaseAnalytics service({.startDelaySeconds = 1.0, .available = true},
                                           folder / engine::LocalFirebaseAnalytics::kFileName);
    std::vector<engine::DependencyStatus> answers;
    service.CheckAndFixDependencies([&](engine::DependencyStatus status) { answers.push_back(status); });
    // The first Tick after the request starts the clock, so the one-second delay runs from 10.0 to
    // 11.0 and 10.9 is still too early.
    service.Tick(10.0);
    service.Tick(10.9);
    EXPECT_TRUE(answers.empty());
    service.Tick(11.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], engine::DependencyStatus::Available);

    // A later check answers on the next tick, and an unavailable service says so.
    engine::LocalFirebaseAnalytics broken({.startDelaySeconds = 0.0, .available = false},
                                          folder / "other.jsonl");
    broken.CheckAndFixDependencies([&](engine::DependencyStatus status) { answers.push_back(status); });
    // Even with a zero delay the request itself does not answer; the count stays at 1 until the
    // Tick below.
    EXPECT_EQ(answers.size(), 1u);
    broken.Tick(0.0);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1], engine::DependencyStatus::UnavailableOther);
    service.CheckAndFixDependencies([&](engine::DependencyStatus status) { answers.push_back(status); });
    // Only 0.1 seconds have passed since the first answer, so a repeated check does not wait out
    // the one-second delay again.
    service.Tick(11.1);
    EXPECT_EQ(answers.size(), 3u);
}

TEST(LocalFirebaseAnalyticsTest, WritesOneTypedJsonLinePerEventAndProperty) {
    TempFolder folder;
    const auto file = folder / engine::LocalFirebaseAnalytics::kFileName;
    engine::LocalFirebaseAnalytics service({}, file);
    // The parameters mix text, a 64-bit integer and a double, and each must keep its type in the
    // file.
    ASSERT_TRUE(service.LogEvent(
        "game_start",
        {{"level", std::string("level_0_12")}, {"fail_count", std::int64_t{2}}, {"time", 1.5}}));
    ASSERT_TRUE(service.SetUserProperty("coins", "150"));

    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["kind"], "event");
    EXPECT_EQ(lines[0]["name"], "game_start");
    EXPECT_EQ(lines[0]["params"]["level"], "level_0_12");
    // Comparing with 2 would also accept 2.0, so the JSON type itself is checked.
    EXPECT_TRUE(lines[0]["params"]["fail_count"].is_number_integer());
    EXPECT_EQ(lines[0]["params"]["time"], 1.5);
    EXPECT_EQ(lines[1]["kind"], "user_property");
    EXPECT_EQ(lines[1]["name"], "coins");
    EXPECT_EQ(lines[1]["value"], "150");
}

TEST(LocalFacebookSdkTest, RefusesEventsUntilInitialisedThenWritesValueAndParameters) {
    TempFolder folder;
    const auto file = folder / engine::LocalFacebookSdk::kFileName;
    engine::LocalFacebookSdk sdk({.startDelaySeconds = 0.5, .initSucceeds = true}, file);
    int initCalls = 0;
    sdk.Init([&] { ++initCalls; }, {});
    // An event sent before start-up has finished is dropped, not held back: the file has just one
    // line at the end, the one for reward5.
    EXPECT_FALSE(sdk.LogAppEvent("start", std::nullopt, std::nullopt));
    sdk.Tick(0.0);
    // The clock started at 0.0, so 0.5 is exactly the end of the delay.
    sdk.Tick(0.5);
    EXPECT_EQ(initCalls, 1);
    ASSERT_TRUE(sdk.IsInitialized());
    ASSERT_TRUE(sdk.LogAppEvent("reward5", 0.25f, engine::AnalyticsParams{{"fb_level", std::string("12")}}));

    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "reward5");
    // The value passes through JSON text as a number and is read back as float; 0.25 has an exact
    // binary form, so nothing is lost on the way.
    EXPECT_FLOAT_EQ(lines[0]["valueToSum"].get<float>(), 0.25f);
    EXPECT_EQ(lines[0]["params"]["fb_level"], "12");
}

TEST(LocalTikTokSdkTest, InitReportsItsOutcomeAndEventsCarryTheirParametersAsJson) {
    TempFolder folder;
    const auto file = folder / engine::LocalTikTokSdk::kFileName;
    engine::LocalTikTokSdk sdk({.startDelaySeconds = 0.0, .initSucceeds = false}, file);
    std::vector<std::pair<bool, std::string>> answers;
    sdk.Init("app", [&](bool ok, const std::string& message) { answers.emplace_back(ok, message); });
    sdk.Tick(0.0);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_FALSE(answers[0].second.empty());

    // Start-up was set to fail and did, yet events are still accepted and written. This differs
    // from the Facebook sink, which refuses them until it is initialised.
    ASSERT_TRUE(sdk.LogEvent("AchieveLevel", engine::AnalyticsParams{{"stage", std::string("7")}}));
    ASSERT_TRUE(sdk.LogEvent("LaunchAPP", engine::AnalyticsParams{}));
    const auto lines = ReadJsonLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["params"]["stage"], "7");
    // An event with no parameters still carries an empty object, not null or a missing key, so a
    // reader can treat both lines alike.
    EXPECT_TRUE(lines[1]["params"].is_object());
    EXPECT_TRUE(lines[1]["params"].empty());
}

TEST(AnalyticsParamsTest, SettingAKeyAgainKeepsItsPlaceAndTextFormsFollowTheValueType) {
    engine::AnalyticsParams params{{"a", 1}, {"b", std::string("x")}};
    // The key changes from an integer to a bool in place: there are still two entries and "a"
    // stays first.
    params.Set("a", true);
    ASSERT_EQ(params.Size(), 2u);
    EXPECT_EQ(params.begin()->first, "a");
    // The text form of a bool is capitalised, while the JSON form below uses lower-case true.
    EXPECT_EQ(engine::AnalyticsText(*params.Find("a")), "True");
    EXPECT_EQ(engine::AnalyticsText(engine::AnalyticsValue(2.5)), "2.5");
    // float and double are separate value types, so the f suffix decides the name reported here.
    EXPECT_EQ(engine::AnalyticsTypeName(engine::AnalyticsValue(2.5f)), "float");
    EXPECT_EQ(params.ToJson().dump(), R"({"a":true,"b":"x"})");
}

} // namespace
