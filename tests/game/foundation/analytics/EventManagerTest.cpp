/*
 * Checks the manager that game code calls to announce changes and to log analytics events.
 * Notifications raise channel assets, while the logging calls pass through the catalogue and the
 * hub before they reach the fake services. Events therefore need the manager's assets bound and a
 * hub created, whereas the user properties get to Firebase without a hub. The tests compare names,
 * keys, value types and order, so a change to the catalogue or to the manager's value order shows
 * up here.
 */
#include "game/foundation/analytics/EventManager.h"

#include "engine/core/Assets.h"
#include "tests/game/foundation/analytics/AnalyticsTestContext.h"
#include "tests/support/LogCapture.h"

#include <nlohmann/json.hpp>
#include <gtest/gtest.h>

#include <functional>

namespace {

using analyticstest::AnalyticsFixture;
using game::EventManager;
using game::GameMode;

class EventManagerTest : public AnalyticsFixture {
protected:
    // Binding the default assets connects the channels and the event catalogue. Calls on a manager
    // whose references are empty stay silent, so a forgotten binding would show as absent events
    // and not as an error.
    EventManager& CreateManager() {
        engine::GameObject* go = engine::GameObject::Create("EventManager");
        EventManager* manager = go->AddComponent<EventManager>();
        manager->BindDefaultAssets();
        return *manager;
    }
    /// A hub whose analytics service is ready, so events reach the fake at once.
    void ReadyHub() {
        CreateHub();
        m_firebase->Complete();
        m_firebase->sent.clear();
    }
};

// Listeners are attached to all nine channels before the first one is raised. A notification that
// also set off a second channel would leave an extra entry in the heard list and fail the
// comparison.
TEST_F(EventManagerTest, EachNotificationRaisesItsOwnChannelWithTheArgument) {
    EventManager& manager = CreateManager();
    engine::Assets& assets = GetEngine().GetAssets();
    const struct {
        const char* channel;
        std::function<void()> raise;
        int expected; // -1 for the channels without an argument
    } cases[] = {
        {EventManager::kCoinChangeChannel, [&] { manager.OnCoinChange(); }, -1},
        {EventManager::kCoinAddChannel, [&] { manager.OnCoinAdd(25); }, 25},
        {EventManager::kLifeStatusChangeChannel, [&] { manager.OnLifeStatusChange(); }, -1},
        {EventManager::kPropChangeChannel, [&] { manager.OnPropNumberChange(101); }, 101},
        {EventManager::kCurrentCueSkinChangeChannel, [&] { manager.OnCurrentCueSkinChange(2003); }, 2003},
        {EventManager::kCueMarkChangeChannel, [&] { manager.OnCueMarkChange(); }, -1},
        {EventManager::kIAPFreshChannel, [&] { manager.OnIAPFresh(); }, -1},
        {EventManager::kStarGotChannel, [&] { manager.OnStarGotChange(); }, -1},
        {EventManager::kCrownGotChannel, [&] { manager.OnCrownGotChange(); }, -1},
    };
    std::vector<std::string> heard;
    for (const auto& c : cases) {
        // Each listener keeps its own copy of the name, because this local is gone by the time the
        // channel is raised in the second loop.
        const std::string name = c.channel;
        // The sign of the expected value also picks the asset type: channels without an argument
        // are looked up as void channels, the others as int channels.
        if (c.expected < 0)
            assets.Get<game::VoidEventChannelSO>(name).OnEventRaised.Add(
                [&heard, name] { heard.push_back(name); });
        else
            assets.Get<game::IntEventChannelSO>(name).OnEventRaised.Add(
                [&heard, name](int value) { heard.push_back(name + ":" + std::to_string(value)); });
    }
    for (const auto& c : cases) {
        heard.clear();
        c.raise();
        // For OnCoinAdd(25) the expected entry is the channel name followed by ":25"; a channel
        // without an argument gives its bare name.
        const std::string expected = c.expected < 0
                                         ? std::string(c.channel)
                                         : std::string(c.channel) + ":" + std::to_string(c.expected);
        EXPECT_EQ(heard, std::vector<std::string>{expected});
    }
}

// Covers two ways of lacking an asset: a reference that is still bound but whose asset was
// unloaded, and references that were cleared.
TEST_F(EventManagerTest, MissingOrUnloadedChannelsAndCatalogueMakeTheOperationsSilent) {
    EventManager& manager = CreateManager();
    // With the hub ready, an empty Firebase record means the event stopped at the missing
    // catalogue and was not merely waiting in a cache.
    ReadyHub();
    // Has to follow CreateManager, so that the reference was bound before its asset went away.
    GetEngine().GetAssets().Unload(EventManager::kCoinAddChannel);
    manager.coinChangeChanel.Clear();
    manager.eventLogChannelSO.Clear();
    testsupport::LogCapture log;
    manager.OnCoinAdd(5);
    manager.OnCoinChange();
    manager.LogShopPageShow("mainpage");
    EXPECT_TRUE(m_firebase->sent.empty());
    // A missing catalogue is tolerated without a message, while a catalogue that cannot find the
    // hub logs an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Runs each logging call through the packaged catalogue and compares the complete parameter set,
// so a missing, extra or wrongly typed value fails.
TEST_F(EventManagerTest, EveryGameEventReachesTheServiceUnderTheCatalogueNames) {
    EventManager& manager = CreateManager();
    ReadyHub();
    // Only id 100 has a name. Id 101 gives empty text, which the prop consumption case expects to
    // be sent as an empty "prop_name" and not left out.
    EventManager::SetPropNameSource([](int id) { return id == 100 ? std::string("hold") : std::string(); });
    using P = engine::AnalyticsParams;
    using L = std::int64_t;
    // Level texts join the mode's number and the level: TargetBall with level 3 gives "level_1_3",
    // and Mixed with level 7 gives "level_4_7". Flags become "success" or "fail", and the cue id
    // 2003 becomes the text "2003". For a shop purchase the product id moves to "origin" and
    // "product_type" becomes "purchase"; the "level_base" case keeps its text as the product type.
    const struct {
        std::function<void()> log;
        const char* event;
        // Whole numbers are expected as 64-bit integers and times as doubles, which is the form in
        // which the Firebase fake receives them.
        P params;
    } cases[] = {
        {[&] { manager.LogGameStart(GameMode::Normal, 12, "cue_1000", 2, "12", 11); }, "game_start",
         P{{"level", std::string("level_0_12")},
           {"cue_name", std::string("cue_1000")},
           {"fail_count", L{2}},
           {"stage", std::string("12")},
           {"complete_count", L{11}}}},
        {[&] { manager.LogGameFinish(GameMode::TargetBall, 3, "success", 4, 3, 0, "-1", 41.5, 20); },
         "game_finish",
         P{{"level", std::string("level_1_3")},
           {"result", std::string("success")},
           {"heart_rest", L{4}},
           {"time", 41.5},
           {"star_number", L{3}},
           {"fail_count", L{0}},
           {"stage", std::string("-1")},
           {"complete_count", L{20}}}},
        {[&] { manager.LogObtainCoin(100, "com.tulbro.app.glimster.coins_1", "shop"); }, "obtain_coin",
         P{{"coin_num", L{100}},
           {"product_type", std::string("purchase")},
           {"origin", std::string("com.tulbro.app.glimster.coins_1")}}},
        {[&] { manager.LogObtainCoin(30, "level_base", ""); }, "obtain_coin",
         P{{"coin_num", L{30}}, {"product_type", std::string("level_base")}, {"origin", std::string()}}},
        {[&] { manager.LogConsumeCoin(150, "game_revive", ""); }, "consume_coin",
         P{{"coin_num", L{150}}, {"product_type", std::string("game_revive")}, {"origin", std::string()}}},
        {[&] { manager.LogPropObtain(100, "chest", 2); }, "game_prop_obtain",
         P{{"prop_name", std::string("hold")}, {"origin", std::string("chest")}, {"number", L{2}}}},
        {[&] { manager.LogPropConsume(101, GameMode::Mixed, 7); }, "game_prop_consume",
         P{{"prop_name", std::string()}, {"level", std::string("level_4_7")}}},
        {[&] { manager.LogEventStarObtain("double_obtain", 6); }, "event_star_obtain",
         P{{"origin", std::string("double_obtain")}, {"number", L{6}}}},
        {[&] { manager.LogEventStarLevelup(3, 12.0); }, "event_star_levelup",
         P{{"level", L{3}}, {"time", 12.0}}},
        {[&] { manager.LogShopPageShow("head_coin"); }, "game_shop_page_show",
         P{{"origin", std::string("head_coin")}}},
        {[&] { manager.LogPropBuyShow(100); }, "game_prop_buy_pop_show",
         P{{"prop_name", std::string("hold")}}},
        {[&] { manager.LogPropBuyButtonClick(100, false); }, "game_prop_buy_button_click",
         P{{"prop_name", std::string("hold")}, {"result", std::string("fail")}}},
        {[&] { manager.LogLifePopShow("lifesupply"); }, "game_life_pop_show",
         P{{"origin", std::string("lifesupply")}}},
        {[&] { manager.LogLifeButtonClick("lifesupply", true); }, "game_life_button_click",
         P{{"origin", std::string("lifesupply")}, {"result", std::string("success")}}},
        {[&] { manager.LogLifeVideoButtonClick("lifesupply", 5); }, "game_life_video_button_click",
         P{{"origin", std::string("lifesupply")}, {"count", L{5}}}},
        {[&] { manager.LogRevivePopShow(GameMode::Squence, 9); }, "game_revive_pop_show",
         P{{"level", std::string("level_3_9")}}},
        {[&] { manager.LogReviveButtonClick(GameMode::Normal, 9, true); }, "game_revive_button_click",
         P{{"level", std::string("level_0_9")}, {"result", std::string("success")}}},
        {[&] { manager.LogReviveVideoButtonClick(GameMode::Normal, 9, 3); }, "game_life_video_button_click",
         P{{"origin", std::string("level_0_9")}, {"count", L{3}}}},
        {[&] { manager.LogCueObtain(2003, "chest"); }, "cue_obtain",
         P{{"cue_id", std::string("2003")}, {"origin", std::string("chest")}}},
        {[&] { manager.LogStorePurchaseClick("mainpage", "coins_1"); }, "store_purchase_click",
         P{{"origin", std::string("mainpage")}, {"product_id", std::string("coins_1")}}},
        {[&] { manager.LogStorePurchaseResult("mainpage", true, "coins_1", "0.99", "T1"); },
         "store_purchase_result",
         P{{"origin", std::string("mainpage")},
           {"product_id", std::string("coins_1")},
           {"result", std::string("success")},
           {"price", std::string("0.99")},
           {"transaction_id", std::string("T1")}}},
        {[&] { manager.LogWebRequest("config"); }, "web_request", P{{"name", std::string("config")}}},
        {[&] { manager.LogWebResponse("config", false); }, "web_response",
         P{{"name", std::string("config")}, {"result", std::string("fail")}}},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        // Each case starts from an empty record, so the single entry found below belongs to the
        // call just made.
        m_firebase->sent.clear();
        c.log();
        // The fatal check protects the index access that follows; a failure ends the whole test,
        // and the remaining cases do not run.
        ASSERT_EQ(m_firebase->sent.size(), 1u) << c.event;
        EXPECT_EQ(m_firebase->sent[0].name, c.event);
        EXPECT_EQ(m_firebase->sent[0].params, c.params)
            << c.event << ": " << m_firebase->sent[0].params->ToJson().dump();
    }
    // One capture spans all cases, so a value refused by the catalogue or an unknown event name in
    // any of them would be counted here.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Follows a finish event from the manager to Facebook and the tracker, with the packaged catalogue
// supplying the keys in between. Renaming "result" or "stage" there would break the link.
TEST_F(EventManagerTest, AWonLevelOfThePackagedCatalogueBecomesALevelAchievedEvent) {
    EventManager& manager = CreateManager();
    CreateHub();
    m_firebase->Complete();
    m_facebook->Complete();
    // Completing Facebook sends its start event, which would otherwise be counted with the level
    // event.
    m_facebook->sent.clear();
    m_tracker->calls.clear();
    // The hub reads the result and the stage by their catalogue keys.
    manager.LogGameFinish(GameMode::Normal, 12, "success", 2, 3, 1, "12", 30.0, 12);
    // The lost level must add nothing, so the single Facebook event and the single "won" both come
    // from the call before.
    manager.LogGameFinish(GameMode::Normal, 13, "fail", 0, 0, 2, "13", 10.0, 12);
    ASSERT_EQ(m_facebook->sent.size(), 1u);
    EXPECT_EQ(m_facebook->sent[0].name, "fb_mobile_level_achieved");
    // The value is the stage text "12" and not the level text "level_0_12": the stage is preferred
    // when both are present.
    EXPECT_EQ(m_facebook->sent[0].params, (engine::AnalyticsParams{{"fb_level", std::string("12")}}));
    EXPECT_EQ(m_tracker->calls, std::vector<std::string>{"won"});
}

// No hub is created here, which shows that user properties do not depend on one. It also keeps the
// hub's own "ram_size" property out of the list compared at the end.
TEST_F(EventManagerTest, UserPropertiesCarryTheTotalsAsDecimalText) {
    EventManager& manager = CreateManager();
    manager.LogUserMaxLevel(42);
    manager.LogUserCoin(1500);
    manager.LogUserStar(99);
    // A negative total passes through unchanged as "-1"; it is neither clamped to zero nor
    // dropped.
    manager.LogUserCrown(-1);
    EXPECT_TRUE(m_firebase->sent.empty()); // held until the service is ready
    // Starting only now shows that properties set before initialisation has even begun are kept
    // too.
    game::FirebaseManager::Initialize();
    m_firebase->Complete();
    const std::vector<std::pair<std::string, std::string>> expected{
        {"max_level", "42"}, {"coins", "1500"}, {"stars", "99"}, {"crowns", "-1"}};
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& sent : m_firebase->sent)
        got.emplace_back(sent.name, sent.text);
    // The whole list is compared, so the properties must leave the cache in the order they were
    // set, with none repeated or merged.
    EXPECT_EQ(got, expected);
}

} // namespace
