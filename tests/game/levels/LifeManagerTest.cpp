/*
 * Drives the lives countdown frame by frame on simulated clocks and records what listeners are
 * told. The fixture creates a LifeManager, which switches itself off while nobody listens; Listen
 * registers a callback that is called at once, then as seconds pass, and appends to heard. Tests
 * that change the lives or grant a period while listening call OnLifeStatusChange to have it
 * announced. The countdown follows the realtime clock while the stored start and period end are
 * wall-clock times, so tests can move the two apart.
 */
#include "game/levels/LifeManager.h"

#include "game/foundation/analytics/EventManager.h"
#include "game/levels/LifeCalculater.h"
#include "game/levels/LifeTimer.h"
#include "tests/game/levels/LivesTestContext.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace game::testing {
namespace {

using M = ApplicationModel;
using ::testing::ElementsAre;

/// What one listener heard: (unlimited, lives, seconds).
struct Heard {
    bool reward;
    std::int32_t lives;
    // Counts down the unlimited period when reward is true, otherwise the wait for the next life.
    // Full lives are reported as 903, a value beyond the 900 s interval that a real wait cannot
    // reach.
    std::int32_t seconds;
    // ElementsAre and EXPECT_EQ compare whole reports through this operator, so all three fields
    // have to match.
    bool operator==(const Heard&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Heard
// for failures to print readable reports.
void PrintTo(const Heard& h, std::ostream* os) {
    *os << "(" << (h.reward ? "true" : "false") << "," << h.lives << "," << h.seconds << ")";
}

/// The lives countdown on the engine's simulated clocks, a frame every quarter second.
class LifeManagerTest : public LivesTest {
protected:
    void SetUp() override {
        // Set before the base SetUp, because the model starts up there and must already read the
        // engine's clock.
        m_engineClock = true;
        LivesTest::SetUp();
        GetClock().SetFrameTime(0.25);
        Frames(1);
        manager = engine::GameObject::Create("LifeManager")->AddComponent<LifeManager>();
        Frames(1); // with nobody listening it switches itself off, as in the game
    }
    engine::ListenerId Listen() {
        // The returned handle is what MinusTimer needs to remove this listener again.
        return manager->PlusTimer([this](bool r, std::int32_t l, std::int32_t s) {
            heard.push_back({r, l, s});
        });
    }
    [[nodiscard]] static std::int64_t Now() { return M::Current(); }

    LifeManager* manager = nullptr;
    std::vector<Heard> heard;
};

TEST_F(LifeManagerTest, FullLivesShowTheSentinelAsFull) {
    Listen();
    EXPECT_THAT(heard, ElementsAre(Heard{false, 5, 903}));
    EXPECT_EQ(LifeManager::ConvertTime(false, 903), "FULL");
    // The sentinel means full just outside an unlimited period; within one, 903 s is an ordinary
    // time of 15 minutes and 3 seconds.
    EXPECT_EQ(LifeManager::ConvertTime(true, 903), "15:03");
    EXPECT_EQ(LifeManager::ConvertTime(false, 59), "0:59");
    RunRealtime(5);
    EXPECT_EQ(heard.size(), 1u) << "nothing counts down while full";
}

TEST_F(LifeManagerTest, ListenersHearEachWholeSecondOnceAndTheDueLifeComesIn) {
    // Both lives go within the same frame, and the second leaves the interval begun by the first
    // running.
    LifeCalculater::ReduceLife();
    LifeCalculater::ReduceLife();
    const std::int64_t start = Now();
    Listen();
    EXPECT_THAT(heard, ElementsAre(Heard{false, 3, 900}));
    RunRealtime(3);
    EXPECT_THAT(heard, ElementsAre(Heard{false, 3, 900}, Heard{false, 3, 899}, Heard{false, 3, 898},
                                   Heard{false, 3, 897}));

    // A late frame passes the new whole seconds at once, skipping those in between.
    GetClock().SetFrameTime(2.5);
    heard.clear();
    Frames(1);
    EXPECT_THAT(heard, ElementsAre(Heard{false, 3, 894}));

    GetClock().SetFrameTime(1.0);
    // Steps of 1 s from 5.5 s end at 900.5 s, the first frame past the 900 s interval.
    RunRealtime(895);
    EXPECT_EQ(M::CurrentLife, 4);
    EXPECT_EQ(M::LifeSaveStart, start + 900);
    // Due half a second into a wall-clock second: the new interval has run that second already.
    EXPECT_EQ(heard.back(), (Heard{false, 4, 899}));
}

TEST_F(LifeManagerTest, AnUnlimitedPeriodCountsDownThenTheLivesCountdownReturns) {
    LifeCalculater::ReduceLife();
    Listen();
    manager->AddRewardLifeTime(3);
    EXPECT_EQ(M::LifeRewardEnd, Now() + 3);
    EXPECT_THAT(heard, ElementsAre(Heard{false, 4, 900})) << "a grant tells nobody";
    manager->OnLifeStatusChange();
    EXPECT_EQ(heard.back(), (Heard{true, 4, 3}));

    testsupport::LogCapture log;
    heard.clear();
    RunRealtime(4);
    EXPECT_TRUE(log.Contains("rewardRemaining end"));
    EXPECT_EQ(M::LifeRewardEnd, -1);
    // Guards the range and the index below, which would run past the end if fewer reports had
    // come.
    ASSERT_GE(heard.size(), 4u);
    EXPECT_THAT(std::vector<Heard>(heard.begin(), heard.begin() + 3),
                ElementsAre(Heard{true, 4, 2}, Heard{true, 4, 1}, Heard{true, 4, 0}));
    EXPECT_FALSE(heard[3].reward);
    EXPECT_EQ(heard[3].lives, 4);
}

TEST_F(LifeManagerTest, ItRunsOnlyWhileListenedTo) {
    testsupport::LogCapture log;
    EXPECT_FALSE(manager->IsEnabled()) << "no listener from the start";

    const engine::ListenerId first = Listen();
    const engine::ListenerId second = Listen();
    EXPECT_TRUE(manager->IsEnabled());
    EXPECT_EQ(manager->actionCount(), 2);
    manager->MinusTimer(first);
    // The repeated removal must not take the second listener's place away; it leaves the count at
    // 1 and logs the one warning.
    manager->MinusTimer(first);
    EXPECT_EQ(manager->actionCount(), 1) << "a handle not registered removes nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    manager->MinusTimer(second);
    // Switching off is checked after a frame, whereas listening enables the component at once.
    Frames(1);
    EXPECT_FALSE(manager->IsEnabled());
}

TEST_F(LifeManagerTest, AClockSetBackRestartsTheIntervalWithoutGivingOrTakingLives) {
    LifeCalculater::ReduceLife();
    Listen();
    RunRealtime(100);
    // The stored start now lies about 7100 s in the future, while the realtime countdown goes on
    // undisturbed.
    SetWallClock(Now() - 7200);
    // 100 + 801 s pass the 900 s mark by one. There the refill finds the present before the start,
    // begins a new interval and adds no life, so 899 s remain.
    RunRealtime(801);
    EXPECT_EQ(M::CurrentLife, 4) << "the life that came due by the realtime clock is not brought in";
    EXPECT_EQ(LifeCalculater::GetSaveLifeRemaining(), 900 - 1);
    EXPECT_EQ(heard.back().lives, 4);
    EXPECT_LE(heard.back().seconds, 900);
}

TEST_F(LifeManagerTest, TheHubsLivesChannelRestartsTheCountdown) {
    EventManager* hub = engine::GameObject::Create("EventManager")->AddComponent<EventManager>();
    hub->BindDefaultAssets();
    // The manager from SetUp is older than the hub, so it is replaced by one created once the
    // channel exists. The frame in between lets the destruction take effect.
    engine::Destroy(&manager->GetGameObject());
    Frames(1);
    manager = engine::GameObject::Create("LifeManager")->AddComponent<LifeManager>();
    Frames(1);
    LifeCalculater::ReduceLife();
    Listen();
    LifeCalculater::AddLife(1);
    hub->OnLifeStatusChange();
    EXPECT_EQ(heard.back(), (Heard{false, 5, 903}));
}

TEST_F(LifeManagerTest, TheHeaderShowsTheCountFullAndTheUnlimitedSign) {
    engine::GameObject* header = engine::GameObject::Create("LifeTimer");
    // Kept inactive until its fields are assigned, because activating it registers the listener
    // and fills the labels immediately.
    header->SetActive(false);
    auto* timer = header->AddComponent<LifeTimer>();
    auto label = [header](const char* name) {
        return engine::GameObject::Create(name, header)->AddComponent<engine::ui::Label>();
    };
    engine::ui::Label* life = label("Life");
    engine::ui::Label* desc = label("Desc");
    engine::ui::Label* full = label("Full");
    engine::GameObject* fade = engine::GameObject::Create("Fade", header);
    timer->lifeText = life;
    timer->descText = desc;
    timer->fullShowText = full;
    timer->fullFadeGo = fade;
    header->SetActive(true);
    EXPECT_EQ(life->Text(), "5");
    EXPECT_EQ(full->Text(), "FULL");
    EXPECT_TRUE(full->GetGameObject().ActiveSelf());
    EXPECT_FALSE(fade->ActiveSelf());

    LifeCalculater::ReduceLife();
    manager->OnLifeStatusChange();
    EXPECT_EQ(life->Text(), "4");
    EXPECT_EQ(desc->Text(), "15:00");
    EXPECT_FALSE(full->GetGameObject().ActiveSelf());
    EXPECT_TRUE(fade->ActiveSelf());

    manager->AddRewardLifeTime(7200);
    manager->OnLifeStatusChange();
    EXPECT_EQ(life->Text(), LifeTimer::kUnlimitedSign);
    // During an unlimited period the label that otherwise says FULL carries the remaining time,
    // with hours from 7200 s on display.
    EXPECT_EQ(full->Text(), "2:00:00");
    EXPECT_TRUE(full->GetGameObject().ActiveSelf());

    header->SetActive(false);
    // Hiding the header has to remove its listener, or the manager would keep running for a
    // display nobody sees.
    EXPECT_EQ(manager->actionCount(), 0);
}

} // namespace
} // namespace game::testing
