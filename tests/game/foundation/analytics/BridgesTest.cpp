/*
 * Checks the two bridges that carry announcements from the save store and the player model to
 * analytics and to the notification hub. Both are called with and without their hub in place.
 * Analytics events are held until the fake Firebase completes its check, so the tests call
 * Complete before they look at what was sent.
 */
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/analytics/PlayerModelEventsBridge.h"
#include "game/foundation/analytics/SaveStoreEventsBridge.h"
#include "tests/game/foundation/analytics/AnalyticsTestContext.h"

#include <gtest/gtest.h>

namespace {

class BridgesTest : public analyticstest::AnalyticsFixture {};

TEST_F(BridgesTest, SaveStoreFailuresAreReportedEvenBeforeTheHubExists) {
    game::SaveStoreEventsBridge bridge;
    // Logged with no hub and no finished start-up, yet it must arrive exactly once after Complete.
    bridge.LogEvent("save_to_server_fail",
                    {{"status_code", std::int64_t{500}}, {"error_msg", "Unknown error"}});
    CreateHub();
    // Covers the value types: a bool arrives as the text "True", while the double stays a number.
    bridge.LogEvent("save_to_local_fail", {{"error_msg", "disk full"}, {"ratio", 0.5}, {"flag", true}});
    m_firebase->Complete();

    const auto server = m_firebase->Events("save_to_server_fail");
    ASSERT_EQ(server.size(), 1u);
    EXPECT_EQ(server[0].params, (engine::AnalyticsParams{{"error_msg", std::string("Unknown error")},
                                                         {"status_code", std::int64_t{500}}}));
    const auto local = m_firebase->Events("save_to_local_fail");
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0].params,
              (engine::AnalyticsParams{
                  {"error_msg", std::string("disk full")}, {"flag", std::string("True")}, {"ratio", 0.5}}));
}

TEST_F(BridgesTest, PlayerModelAnnouncementsReachTheNotificationHub) {
    game::PlayerModelEventsBridge bridge;
    bridge.OnCoinChange(); // no hub yet: nothing happens
    game::EventManager* hub = engine::GameObject::Create("EventManager")->AddComponent<game::EventManager>();
    // Must come before the channel lookup below, which expects the default assets to be in place.
    hub->BindDefaultAssets();
    std::vector<int> props;
    GetEngine()
        .GetAssets()
        .Get<game::IntEventChannelSO>(game::EventManager::kPropChangeChannel)
        .OnEventRaised.Add([&](int id) { props.push_back(id); });
    CreateHub();
    m_firebase->Complete();
    // Throws away what start-up itself sent, so the indices below count only the bridge's calls.
    m_firebase->sent.clear();

    bridge.OnPropNumberChange(102);
    bridge.LogObtainCoin(40, "chest_base", "");
    bridge.LogPropObtain(101, "chest", 2);
    bridge.LogUserCoin(340);
    // The prop change goes to the channel alone; it adds nothing to the three analytics entries
    // checked next.
    EXPECT_EQ(props, std::vector<int>{102});
    // ASSERT because the lines below index into the list.
    ASSERT_EQ(m_firebase->sent.size(), 3u);
    EXPECT_EQ(m_firebase->sent[0].name, "obtain_coin");
    EXPECT_EQ(m_firebase->sent[1].name, "game_prop_obtain");
    EXPECT_EQ(m_firebase->sent[1].params, (engine::AnalyticsParams{{"prop_name", std::string()},
                                                                   {"origin", std::string("chest")},
                                                                   {"number", std::int64_t{2}}}));
    EXPECT_EQ(m_firebase->sent[2].name, "coins");
    // The coin balance is sent as a user property, so its value is in text and not in params.
    EXPECT_EQ(m_firebase->sent[2].text, "340");
}

} // namespace
