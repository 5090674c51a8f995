/*
 * Runs the prop manager through stock, switching on, shots, undo, grants and restarts, against a
 * player model on a simulated device. Switching a prop on lowers only the count the manager shows;
 * the model's stock falls later, when the shot or the undo spends it. The tests therefore compare
 * the manager's count, the model's count, the stored value and the analytics events side by side.
 * The fixture puts the analytics fakes, the event hub, the channel listeners and the fake flow in
 * place before it starts the game, so announcements made during start-up are heard too.
 */
#include "game/levels/PropManager.h"

#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "tests/game/foundation/analytics/AnalyticsTestContext.h"
#include "tests/game/foundation/model/ModelTestContext.h"

#include "engine/core/InstallSlot.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace game {
namespace {

constexpr int kHold = 100;
constexpr int kAim = 101;
constexpr int kBack = 102;

/// The game flow as the props see it: records what it is asked to apply.
struct FakeFlow final : PropGameFlow {
    // Keeps call order and repeats, so a test can tell one request from two.
    void UseProp(std::int32_t propId) override { used.push_back(propId); }
    [[nodiscard]] std::optional<PropLevelRef> CurrentLevel() const override { return level; }
    std::vector<int> used;
    // Empty means no level is loaded; a consumed prop is then reported with "level_0_0".
    std::optional<PropLevelRef> level;
};

/// A player model on a simulated device, wired as the game wires it (announcements through the hub, prop
/// links to the prop manager), with the hub, the analytics service fake and the prop manager on the packaged
/// catalogue.
class PropManagerTest : public testing::ModelTest {
protected:
    // The order matters. The base prepares the device and model context, the analytics statics are
    // cleared before new fakes go in, and the game starts last, once everything that listens to it
    // or serves it is installed.
    void SetUp() override {
        ModelTest::SetUp();
        ResetAnalytics();
        auto firebase = std::make_unique<analyticstest::FakeFirebase>();
        // The raw pointer is taken before the move, because ownership passes to AnalyticsServices.
        // It is valid only until the services let go of the fake.
        m_firebase = firebase.get();
        AnalyticsServices::SetFirebase(std::move(firebase));
        AnalyticsServices::SetFacebook(std::make_unique<analyticstest::FakeFacebook>());
        AnalyticsServices::SetTikTok(std::make_unique<analyticstest::FakeTikTok>(), "test-app");
        AnalyticsServices::SetConversionTracker(std::make_unique<analyticstest::RecordingTracker>());
        m_analyticsPrefs = std::move(engine::Preferences::Open(m_folder / "prefs.db")).Value();
        // AnalyticsServices gets a bare pointer while the fixture keeps ownership, so TearDown
        // resets the services before m_analyticsPrefs is destroyed with the fixture.
        AnalyticsServices::SetPreferences(m_analyticsPrefs.get());
        engine::GameObject::Create("StatisticsController")->AddComponent<StatisticsController>();
        m_firebase->Complete();

        EventManager* hub = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
        hub->BindDefaultAssets();
        engine::Assets& assets = GetEngine().GetAssets();
        // Both listeners are added before StartGame, which is how countHeard already holds the
        // start-up announcements when a test body begins. They capture the fixture, whose lists
        // they fill.
        assets.Get<IntEventChannelSO>(EventManager::kPropChangeChannel).OnEventRaised.Add([this](int id) {
            countHeard.push_back(id);
        });
        assets.Get<IntEventChannelSO>(PropManager::kPropStatusChangeChannel)
            .OnEventRaised.Add([this](int id) { statusHeard.push_back(id); });
        // The slot receives the address of a fixture member, so a test can change flow.level or
        // read flow.used at any time without installing it again.
        engine::InstallSlot<PropGameFlow>::Install(&flow);
        StartGame();
    }
    // The analytics state is static and would leak into the next test, so it is cleared after the
    // base has torn its part down.
    void TearDown() override {
        ModelTest::TearDown();
        ResetAnalytics();
    }

    static void ResetAnalytics() {
        AnalyticsServices::Reset();
        FirebaseManager::ResetForTests();
        LogPolicy::ResetForTests();
    }

    /// A run of the game: the model wired and loaded, then a new prop manager.
    void StartGame() {
        // SetUp calls this once, and a test calls it again after RestartRun to play a second run
        // on the same device. The services must be configured before StartUpModel, and the model
        // must be up before the manager is created, since the manager shows the model's counts.
        ApplicationModelServices services;
        services.prefs = m_device->prefs.get();
        services.clock = [this] { return m_now; };
        services.localDayStart = [this](std::int64_t t) { return LocalDayStart(t); };
        services.links = &m_propLinks;
        ApplicationModel::Configure(std::move(services));
        StartUpModel();
        // Null on the first run. On a later run the old manager is destroyed at once, so two
        // managers never exist together and Instance() can name the new one.
        if (m_managerObject)
            GetEngine().GetWorld().DestroyNow(m_managerObject);
        m_managerObject = engine::GameObject::Create("PropManager");
        manager = m_managerObject->AddComponent<PropManager>();
        // A failed ASSERT leaves only StartGame, not the test that called it.
        ASSERT_EQ(PropManager::Instance(), manager);
    }

    /// The values of each analytics event of that name, in order.
    [[nodiscard]] std::vector<engine::AnalyticsParams> Sent(std::string_view name) const {
        // The parameters are copied out, so the result stays usable when further events are sent.
        std::vector<engine::AnalyticsParams> out;
        for (const auto& event : m_firebase->Events(name))
            out.push_back(*event.params);
        return out;
    }
    // Builds the expected event. For example, "Aim" and "level_0_6" describe an Aim prop spent in
    // mode 0, level 6.
    static engine::AnalyticsParams Consumed(const char* prop, const char* level) {
        return engine::AnalyticsParams{{"prop_name", std::string(prop)}, {"level", std::string(level)}};
    }
    // Reads the value held in the store's user data, which shows that a change went beyond the
    // model's memory.
    [[nodiscard]] nlohmann::json Remote(const char* key) const { return m_store->UserData()[key]; }

    PropManager* manager = nullptr;
    FakeFlow flow;
    std::vector<int> countHeard;
    std::vector<int> statusHeard;

private:
    PropModelLinks m_propLinks;
    engine::testutil::TempFolder m_folder;
    std::unique_ptr<engine::Preferences> m_analyticsPrefs;
    analyticstest::FakeFirebase* m_firebase = nullptr;
    engine::GameObject* m_managerObject = nullptr;
};

TEST_F(PropManagerTest, ShowsTheStockOfEveryCataloguedPropAndNothingForOtherIds) {
    // Start-up announces the props in the order 100, 101, 102, and the starting stock of each is
    // 1.
    EXPECT_EQ(countHeard, (std::vector<int>{kHold, kAim, kBack})) << "one announcement per prop with stock";
    for (int id : {kHold, kAim, kBack})
        EXPECT_EQ(manager->GetCurrentPropNumber(id), 1) << id;
    EXPECT_EQ(manager->GetPropName(kHold), "Hold");
    EXPECT_EQ(EventManager::getPropName(kAim), "Aim");
    EXPECT_EQ(manager->GetPropUnlockLevel(kAim), 6);
    EXPECT_EQ(manager->GetPropUnlockLevel(kHold), 12);

    PropData data;
    // The record is filled on purpose: a failed lookup has to reset it to the default, not leave
    // the old name behind.
    data.Name = "left over";
    EXPECT_FALSE(manager->TryGetPropData(99, data));
    EXPECT_EQ(data, PropData{});
    EXPECT_EQ(manager->GetPropName(99), "");
    EXPECT_EQ(manager->GetCurrentPropStatus(99), nullptr);
    // An id outside the catalogue is dropped by the manager before it reaches the flow.
    manager->UseProp(99);
    manager->ReduceProp(99);
    EXPECT_TRUE(flow.used.empty());
}

// Traces one Aim prop. Switching on takes the shown count from 1 to 0 while the model keeps 1; the
// shot then takes the model to 0, stores it and sends one event.
TEST_F(PropManagerTest, AShotSpendsTheSwitchedOnPropStoresAndReportsIt) {
    // Level 6 is where Aim unlocks, so this is the lowest progress at which it can be used.
    ApplicationModel::NormalLevelProgress = 6;
    flow.level = PropLevelRef{GameMode::Normal, 6};
    ASSERT_TRUE(manager->CanReduceProp(kAim));
    // Drops the three start-up announcements, so that only the one caused by UseProp is left to
    // compare.
    countHeard.clear();

    manager->UseProp(kAim);
    EXPECT_EQ(manager->GetCurrentPropNumber(kAim), 0);
    EXPECT_TRUE(manager->IsPropInUse(kAim));
    // A prop in use also counts as locked for the shot, although SetPropLockStatus was not called.
    EXPECT_TRUE(manager->IsPropLockUse(kAim));
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kAim), 1) << "not spent before the shot";
    EXPECT_EQ(flow.used, std::vector<int>{kAim});
    EXPECT_EQ(ApplicationModel::Tutorial101, 1);
    EXPECT_EQ(countHeard, std::vector<int>{kAim});

    manager->ReduceUseProp();
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kAim), 0);
    EXPECT_EQ(Remote(ApplicationModel::KEY_PROP_AIM_COUNT), 0);
    EXPECT_FALSE(manager->IsPropInUse(kAim));
    EXPECT_EQ(manager->GetCurrentPropNumber(kAim), 0);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kHold), 1) << "a prop not switched on is not spent";
    EXPECT_EQ(Sent("game_prop_consume"), std::vector{Consumed("Aim", "level_0_6")});
    // The prop is still unlocked, but with no stock left it can no longer be spent.
    EXPECT_FALSE(manager->CanReduceProp(kAim));
}

TEST_F(PropManagerTest, ARestartBeforeTheShotGivesTheSwitchedOnPropBack) {
    ApplicationModel::NormalLevelProgress = 6;
    manager->UseProp(kAim);
    // Clears the in-use mark and brings the shown count back to the model's 1. The later
    // ReduceUseProp then finds nothing switched on, so it neither spends nor reports.
    manager->ResetPropStatus();
    EXPECT_EQ(manager->GetCurrentPropNumber(kAim), 1);
    EXPECT_FALSE(manager->IsPropInUse(kAim));
    manager->ReduceUseProp();
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kAim), 1);
    EXPECT_TRUE(Sent("game_prop_consume").empty());
}

TEST_F(PropManagerTest, TheUndoSpendsBackAtOnceAndOnlyWhenItWasSwitchedOn) {
    ApplicationModel::NormalLevelProgress = 9;
    manager->UseProp(kBack);
    // ReduceProp takes its prop from the model right here, without waiting for ReduceUseProp.
    manager->ReduceProp(kBack);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kBack), 0);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(m_device->prefs->GetInt(ApplicationModel::KEY_PROP_BACK_COUNT, -1), 0);
    EXPECT_EQ(Sent("game_prop_consume"), std::vector{Consumed("Back", "level_0_0")}) << "no level loaded";

    // The first call cleared the in-use mark, so this one must do nothing. If it reached the
    // model, the stock would go from 0 to -1.
    manager->ReduceProp(kBack);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kBack), 0) << "the stock has no floor of its own";
    EXPECT_EQ(Sent("game_prop_consume").size(), 1u) << "nothing spent, nothing reported";
}

TEST_F(PropManagerTest, APropIsSwitchedOnOnceAndOnlyWithOneLeft) {
    ApplicationModel::NormalLevelProgress = 12;
    // Hold goes from 1 to 0 in the model itself, so after the reset the manager has none to switch
    // on, even though progress 12 unlocks it.
    ApplicationModel::ReduceProp(kHold);
    manager->ResetPropStatus();

    manager->UseProp(kAim);
    // The second call finds Aim already in use: the shown count stays at 0 instead of going to -1,
    // and the flow is asked only once.
    manager->UseProp(kAim);
    EXPECT_EQ(manager->GetCurrentPropNumber(kAim), 0);
    EXPECT_EQ(flow.used, std::vector<int>{kAim});
    manager->UseProp(kHold);
    EXPECT_FALSE(manager->IsPropInUse(kHold));
    EXPECT_EQ(manager->GetCurrentPropNumber(kHold), 0);

    manager->ReduceUseProp();
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kAim), 0);
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kHold), 0);
    EXPECT_EQ(Sent("game_prop_consume").size(), 1u);
}

TEST_F(PropManagerTest, GrantedAndBoughtPropsAreStoredAnnouncedAndReported) {
    countHeard.clear();
    // The grant goes through the model, not the manager: 1 in stock plus 2 granted gives 3. The
    // manager's count has to follow through the model's links, and the origin "chest" ends up in
    // the event.
    ApplicationModel::EventRewardAdd(EventRewardData{"chest", 0, 0, 200, {{kHold, 2}}});
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kHold), 3);
    EXPECT_EQ(Remote(ApplicationModel::KEY_PROP_HOLD_COUNT), 3);
    EXPECT_EQ(manager->GetCurrentPropNumber(kHold), 3);
    // Only the presence of Hold is checked, so the number of announcements one grant makes is left
    // open.
    EXPECT_NE(std::find(countHeard.begin(), countHeard.end(), kHold), countHeard.end());
    const engine::AnalyticsParams obtained{
        {"prop_name", std::string("Hold")}, {"origin", std::string("chest")}, {"number", std::int64_t{2}}};
    EXPECT_EQ(Sent("game_prop_obtain"), std::vector{obtained});

    // A purchase in a level keeps the prop already switched on for the shot, so the shot still spends it.
    ApplicationModel::NormalLevelProgress = 12;
    manager->UseProp(kAim);
    // 1 plus 3 gives 4. Refreshing the counts after the purchase must not give Aim back, or the
    // shot would no longer spend it.
    manager->AddPropNumber(kBack, 3, "coins");
    EXPECT_EQ(manager->GetCurrentPropNumber(kBack), 4);
    EXPECT_TRUE(manager->IsPropInUse(kAim));
    EXPECT_EQ(manager->GetCurrentPropNumber(kAim), 0);
    manager->ReduceUseProp();
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(kAim), 0);
    EXPECT_EQ(Sent("game_prop_obtain").size(), 2u);
}

// Hold ends at 1 + 4 = 5, Aim at 1 - 1 = 0 and Back at 1 + 2 = 3. The Hold switched on at the end
// was not spent, so the new run shows all 5 and no prop in use.
TEST_F(PropManagerTest, CountsComeBackAfterARestart) {
    ApplicationModel::NormalLevelProgress = 12;
    manager->AddPropNumber(kHold, 4, "coins");
    manager->UseProp(kAim);
    manager->ReduceUseProp();
    manager->AddPropNumber(kBack, 2, "chest");
    manager->UseProp(kHold); // switched on, never shot

    // RestartRun comes first, then StartGame wires a new model and manager that have only the
    // stored values to go by.
    RestartRun();
    StartGame();
    EXPECT_EQ(manager->GetCurrentPropNumber(kHold), 5);
    EXPECT_EQ(manager->GetCurrentPropNumber(kAim), 0);
    EXPECT_EQ(manager->GetCurrentPropNumber(kBack), 3);
    EXPECT_FALSE(manager->IsPropInUse(kHold));
}

TEST_F(PropManagerTest, RunLocksApplyToTheShotAndRaiseThePropStatusChannel) {
    manager->SetPropLockStatus(kAim, true);
    EXPECT_TRUE(manager->IsPropLockUse(kAim));
    EXPECT_FALSE(manager->IsPropInUse(kAim));
    // Id 77 is not in the catalogue, so no lock is kept for it, yet the status channel is still
    // raised with that id.
    manager->SetPropLockStatus(77, true);
    EXPECT_FALSE(manager->IsPropLockUse(77));
    manager->SetPropLockStatus(kAim, false);
    EXPECT_FALSE(manager->IsPropLockUse(kAim));
    EXPECT_EQ(statusHeard, (std::vector<int>{kAim, 77, kAim}));
}

// A prop unlocks when progress reaches its level and is past it when progress is greater. Hold,
// with level 12, is locked at 11, unlocked at 12, and unlocked and past at 13.
TEST_F(PropManagerTest, PropsUnlockAtTheirLevelAndArePastItOneLevelLater) {
    const struct {
        int id, progress;
        bool unlocked, over;
    } cases[] = {
        {kAim, 5, false, false},  {kAim, 6, true, false},  {kAim, 7, true, true},  {kHold, 11, false, false},
        {kHold, 12, true, false}, {kHold, 13, true, true}, {99, 50, false, false},
    };
    for (const auto& c : cases) {
        ApplicationModel::NormalLevelProgress = c.progress;
        EXPECT_EQ(manager->IsPropUnlock(c.id), c.unlocked) << c.id << " at " << c.progress;
        EXPECT_EQ(manager->IsPropOverLevel(c.id), c.over) << c.id << " at " << c.progress;
        // Every catalogued prop has a stock of 1 here and none is in use, so whether it can be
        // spent depends on the unlock alone.
        EXPECT_EQ(manager->CanReduceProp(c.id), c.unlocked) << c.id << " at " << c.progress;
    }
}

} // namespace
} // namespace game
