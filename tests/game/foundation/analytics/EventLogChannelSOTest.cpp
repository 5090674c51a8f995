/*
 * Checks how a catalogue of named events matches the raised values against its declared parameter
 * types before anything reaches the analytics services. A test puts a catalogue into the engine's
 * assets, starts the hub, raises events, and then reads what the fake services recorded or which
 * error was logged. The hub has to exist before an event is raised, otherwise the event is
 * dropped. The last test covers loading instead: the packaged catalogue and JSON texts that
 * parsing must refuse.
 */
#include "game/foundation/analytics/EventLogChannelSO.h"

#include "game/foundation/analytics/EventManager.h"
#include "tests/game/foundation/analytics/AnalyticsTestContext.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

namespace {

using game::EventLogChannelSO;
using game::EventParamType;

class EventLogChannelSOTest : public analyticstest::AnalyticsFixture {
protected:
    // Hands ownership of the catalogue to the engine's assets and returns the reference that Add
    // gives back. The two "typed" entries differ only in the type of "time", so a test can tell
    // which of them is in force.
    EventLogChannelSO& Catalogue() {
        auto catalogue = std::make_unique<EventLogChannelSO>();
        catalogue->eventLogLst = {
            {"no_params", {}},
            {"game_start", {}},
            {"typed", {{"name", EventParamType::String}, {"time", EventParamType::Float}}},
            {"typed", {{"name", EventParamType::String}, {"time", EventParamType::Double}}},
            {"odd_type", {{"value", static_cast<EventParamType>(7)}}},
        };
        return GetEngine().GetAssets().Add("Test/Catalogue", std::move(catalogue));
    }
    // Completes only the Firebase check, which lets events go out at once, and then clears the
    // start-up traffic so that later counts cover just the test's own events.
    void ReadyHub() {
        CreateHub();
        m_firebase->Complete();
        m_firebase->sent.clear();
    }
};

TEST_F(EventLogChannelSOTest, AnEntryWithoutParametersSendsNoDictionaryWhateverValuesCame) {
    EventLogChannelSO& catalogue = Catalogue();
    ReadyHub();
    // Two values meet an entry that declares none, and the event still goes out. The match between
    // the number of values and parameters is not enforced here, unlike for "typed" below.
    catalogue.RaiseLog("no_params", {1, std::string("ignored")});
    ASSERT_EQ(m_firebase->sent.size(), 1u);
    EXPECT_EQ(m_firebase->sent[0].name, "no_params");
    EXPECT_TRUE(m_firebase->sent[0].params->Empty());

    // The level-start copy shows the dictionary is absent rather than empty.
    catalogue.RaiseLog("game_start", {std::string("level_0_1")});
    // This copy arrives although the TikTok fake was never completed, so it does not wait for that
    // service.
    ASSERT_EQ(m_tiktok->sent.size(), 1u);
    EXPECT_EQ(m_tiktok->sent[0].name, "AchieveLevel");
    EXPECT_FALSE(m_tiktok->sent[0].params.has_value());
}

TEST_F(EventLogChannelSOTest, BadEventsAreDroppedWithTheirOwnError) {
    EventLogChannelSO& catalogue = Catalogue();
    ReadyHub();
    // Values are matched by position and by exact type. For "typed" the first value belongs to
    // "name" and the second to "time", which needs a double: neither the int 2 nor the float 1.5f
    // is widened. The undeclared type number 7 is reported as needing a string.
    const struct {
        const char* event;
        std::vector<engine::AnalyticsValue> values;
        const char* error;
    } cases[] = {
        {"missing", {}, "Log Name missing not in EventLog List"},
        {"typed", {std::string("a")}, "Raise Log typed Do Not Got Right Params!!!"},
        {"typed", {std::string("a"), 2}, "Raise Log time Need Type double But Got Type int : 2"},
        {"typed", {std::string("a"), 1.5f}, "Raise Log time Need Type double But Got Type float : 1.5"},
        {"typed", {7, 1.5}, "Raise Log name Need Type string But Got Type int : 7"},
        {"odd_type", {3}, "Raise Log value Need Type string But Got Type int : 3"},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the count of one error below from including earlier
        // cases.
        testsupport::LogCapture log;
        catalogue.RaiseLog(c.event, c.values);
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.error;
    }
    // Nothing is cleared between the cases, so this one check covers the whole table.
    EXPECT_TRUE(m_firebase->sent.empty());

    // The later entry of a repeated name wins: the double is accepted.
    catalogue.RaiseLog("typed", {std::string("a"), 1.5});
    ASSERT_EQ(m_firebase->sent.size(), 1u);
    EXPECT_EQ(m_firebase->sent[0].params,
              (engine::AnalyticsParams{{"name", std::string("a")}, {"time", 1.5}}));
}

// One wrongly typed parameter is enough to drop the whole event, even though the other seven
// values fit their declarations.
TEST_F(EventLogChannelSOTest, AGameFinishDeclaringItsTimeAsFloatIsDropped) {
    auto catalogue = std::make_unique<EventLogChannelSO>();
    // The entries stand in the order in which the manager hands over its values, which differs
    // from the argument order of LogGameFinish: "time" is fourth here but comes after the stage in
    // the call.
    catalogue->eventLogLst = {{"game_finish",
                               {{"level", EventParamType::String},
                                {"result", EventParamType::String},
                                {"heart_rest", EventParamType::Int},
                                {"time", EventParamType::Float},
                                {"star_number", EventParamType::Int},
                                {"fail_count", EventParamType::Int},
                                {"stage", EventParamType::String},
                                {"complete_count", EventParamType::Int}}}};
    GetEngine().GetAssets().Add("Test/FloatTime", std::move(catalogue));
    game::EventManager* manager =
        engine::GameObject::Create("EventManager")->AddComponent<game::EventManager>();
    // The path must equal the one given to Add above, as the manager finds its catalogue through
    // it.
    manager->eventLogChannelSO.Set("Test/FloatTime");
    ReadyHub();
    testsupport::LogCapture log;
    manager->LogGameFinish(game::GameMode::Normal, 1, "success", 3, 3, 0, "1", 12.5, 1);
    EXPECT_TRUE(log.Contains("Raise Log time Need Type float But Got Type double : 12.5"));
    EXPECT_TRUE(m_firebase->sent.empty());
    EXPECT_TRUE(m_facebook->sent.empty());
}

TEST_F(EventLogChannelSOTest, WithoutTheHubEventsAreDroppedWithAnError) {
    EventLogChannelSO& catalogue = Catalogue();
    testsupport::LogCapture log;
    catalogue.RaiseLog("no_params", {});
    EXPECT_TRUE(log.Contains("StatisticsController Do Not Found"));
    // The event was not put aside for later either: without a hub it never gets as far as the
    // Firebase cache.
    EXPECT_EQ(game::FirebaseManager::CachedEventCount(), 0u);
}

TEST_F(EventLogChannelSOTest, ThePackagedCatalogueLoadsAndMalformedOnesNameTheirFault) {
    const EventLogChannelSO& packaged =
        GetEngine().GetAssets().Get<EventLogChannelSO>(EventLogChannelSO::kCataloguePath);
    EXPECT_FALSE(packaged.eventLogLst.empty());

    // Each text breaks one rule, and the expected fragment names the place of the fault, such as
    // key 'k' of event 'a' for the unknown type.
    const struct {
        const char* json;
        const char* error;
    } cases[] = {
        {R"({"list": []})", "no \"events\" list"},
        {R"({"events": [{"EventParams": []}]})", "no text \"EventName\""},
        {R"({"events": [{"EventName": "a", "EventParams": [{"key": "k", "type": "Long"}]}]})",
         "parameter 'k' of 'a': unknown type \"Long\""},
        {R"({"events": [{"EventName": "a", "EventParams": [{"type": 1}]}]})", "lacks a text \"key\""},
    };
    for (const auto& c : cases) {
        const auto parsed = EventLogChannelSO::Parse(nlohmann::ordered_json::parse(c.json));
        ASSERT_FALSE(parsed.Ok()) << c.json;
        // Looks for a fragment only, so the text around it may change without breaking the test.
        EXPECT_NE(parsed.ErrorMessage().find(c.error), std::string::npos) << parsed.ErrorMessage();
    }
    // A type may also be given as a number: 3 is read as Double.
    const auto numbers = EventLogChannelSO::Parse(nlohmann::ordered_json::parse(
        R"({"events": [{"EventName": "a", "EventParams": [{"key": "k", "type": 3}]}]})"));
    ASSERT_TRUE(numbers.Ok());
    EXPECT_EQ(numbers.Value()[0].EventParams[0].type, EventParamType::Double);
}

} // namespace
