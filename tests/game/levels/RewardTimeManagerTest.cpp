/*
 * Checks the reward countdowns by moving simulated clocks and collecting the seconds that
 * listeners hear. Adding a listener starts its countdown from the end time stored in the model and
 * tells the remaining seconds at once; later frames tell a value only when the whole second has
 * changed. The ended checks and the extension of double stars work from the stored end, so they
 * hold without a running countdown. The last test covers differences too large for 32 bits.
 */
#include "game/levels/RewardTimeManager.h"

#include "game/levels/TimeCalculator.h"
#include "tests/game/levels/LivesTestContext.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>
#include <vector>

namespace game::testing {
namespace {

using M = ApplicationModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// The reward countdowns on the engine's simulated clocks, a frame every quarter second.
class RewardTimeManagerTest : public LivesTest {
protected:
    void SetUp() override {
        // Set before the base SetUp so that the choice of clock is already made while the base
        // prepares the context.
        m_engineClock = true;
        LivesTest::SetUp();
        GetClock().SetFrameTime(0.25);
        Frames(1);
        manager = engine::GameObject::Create("RewardTimeManager")->AddComponent<RewardTimeManager>();
    }
    [[nodiscard]] static std::int64_t Now() { return M::Current(); }
    /// A listener that writes what it hears into the list.
    static RewardTimeManager::Listener Into(std::vector<int>& list) {
        // The list is captured by reference, so it must outlive the listener's registration.
        return [&list](std::int32_t seconds) { list.push_back(seconds); };
    }

    RewardTimeManager* manager = nullptr;
    std::vector<int> heard;
};

TEST_F(RewardTimeManagerTest, ACountdownTellsEachWholeSecondOnceDownToZeroThenFallsSilent) {
    M::SetRewardDoubleStarEnd(Now() + 5);
    manager->PlusRewardDoubleStarTimer(Into(heard));
    EXPECT_THAT(heard, ElementsAre(5));
    EXPECT_FALSE(manager->IsDoubleStarRewardEnd());
    // Ten seconds are about forty frames, yet only five more values arrive: frames within the same
    // second are silent, and so is the time after 0.
    RunRealtime(10);
    EXPECT_THAT(heard, ElementsAre(5, 4, 3, 2, 1, 0));
    EXPECT_TRUE(manager->IsDoubleStarRewardEnd());
}

TEST_F(RewardTimeManagerTest, ALateFramePassesTheNewWholeSecondsAtOnce) {
    M::StarEventEnd = Now() + 9;
    manager->PlusStarEventTimer(Into(heard));
    // With 2.5 seconds a frame the rest runs 9, 6.5, 4, 1.5, -1. Fractions are cut off, giving 6,
    // 4 and 1, and the negative rest is told as 0.
    GetClock().SetFrameTime(2.5);
    Frames(1);
    EXPECT_THAT(heard, ElementsAre(9, 6));
    Frames(4);
    EXPECT_THAT(heard, ElementsAre(9, 6, 4, 1, 0)) << "a late frame past the end tells 0, not -1";
    EXPECT_TRUE(manager->IsStartEventEnd());
}

TEST_F(RewardTimeManagerTest, AnEndedOrMissingEndReadsZero) {
    M::SetRewardDoubleStarEnd(Now() - 30);
    manager->PlusRewardDoubleStarTimer(Into(heard));
    // An end already in the past is replaced by -1, both in the model and in the preferences.
    EXPECT_EQ(M::RewardDoubleStarEnd, -1);
    EXPECT_EQ(m_device->prefs->GetString(M::KEY_REWARD_DOUBLE_STAR_END), "-1");
    EXPECT_TRUE(manager->IsDoubleStarRewardEnd());

    // Without any saved daily reward there is no end to count to, which reads as 0 seconds left
    // and ended.
    M::_DailyRewardSavedData.reset();
    manager->PlusDailyRewardTimer(Into(heard));
    EXPECT_EQ(RewardTimeManager::GetDailyRewardRest(), 0);
    EXPECT_THAT(heard, ElementsAre(0, 0));
    EXPECT_TRUE(manager->IsDailyRewardEnd());
}

// Time is added to whichever is later, now or the current end. With 100 seconds still running,
// 3600 more give 3700, so the player loses nothing.
TEST_F(RewardTimeManagerTest, DoubleStarsExtendFromTheLaterOfNowAndTheEnd) {
    RewardTimeManager::AddDoubleStarRewardTime(3600);
    EXPECT_EQ(M::RewardDoubleStarEnd, Now() + 3600);
    M::SetRewardDoubleStarEnd(Now() + 100);
    EventRewardData record;
    record.Origin = "shop";
    // Reward id 2 carries double-star time, with the number in seconds.
    record.Rewards = {{2, 3600}};
    M::EventRewardAdd(record);
    EXPECT_EQ(M::RewardDoubleStarEnd, Now() + 3700);

    manager->PlusRewardDoubleStarTimer(Into(heard));
    RewardTimeManager::AddDoubleStarRewardTime(300);
    EXPECT_THAT(heard, ElementsAre(3700)) << "the countdown starts again only when told";
    // Reads the moved end again: 3700 + 300 = 4000.
    manager->OnDoubleStarTimeChange();
    EXPECT_THAT(heard, ElementsAre(3700, 4000));
}

TEST_F(RewardTimeManagerTest, ListenersComeAndGoInAnyOrder) {
    testsupport::LogCapture log;
    M::StarEventEnd = Now() + 100;
    std::vector<int> a;
    std::vector<int> b;
    std::vector<int> c;
    const engine::ListenerId ha = manager->PlusStarEventTimer(Into(a));
    const engine::ListenerId hb = manager->PlusStarEventTimer(Into(b));
    const engine::ListenerId hc = manager->PlusStarEventTimer(Into(c));
    EXPECT_THAT(a, ElementsAre(100, 100, 100)) << "each newcomer starts the countdown again for everyone";
    manager->MinusStarEventTimer(hb);
    manager->MinusStarEventTimer(ha);
    // This handle was already removed. The call leaves the other listeners alone and logs the
    // single warning counted below.
    manager->MinusStarEventTimer(hb);
    EXPECT_EQ(manager->_starEvent_.count(), 1) << "a handle no longer registered removes nothing";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    RunRealtime(1);
    EXPECT_THAT(c, ElementsAre(100, 99));
    EXPECT_THAT(a, ElementsAre(100, 100, 100));
    EXPECT_THAT(b, ElementsAre(100, 100));

    manager->MinusStarEventTimer(hc);
    EXPECT_EQ(manager->_starEvent_.count(), 0);
    RunRealtime(2);
    EXPECT_THAT(c, ElementsAre(100, 99)) << "stopped without listeners";
    M::StarEventEnd = Now() - 1;
    EXPECT_TRUE(manager->IsStartEventEnd()) << "computed from the stored end";
}

TEST_F(RewardTimeManagerTest, AClockFarAheadEndsTheCountdownsWithoutWrapping) {
    M::SetRewardDoubleStarEnd(-1);
    M::StarEventEnd = 0;
    // Widened to 64 bits before the addition, which would overflow a 32-bit int. With an end of 0
    // the rest is about -2147493647, below the 32-bit minimum; a plain cast would turn it into a
    // large positive rest.
    SetWallClock(std::int64_t{std::numeric_limits<std::int32_t>::max()} + 10'000);
    Frames(1);
    manager->PlusRewardDoubleStarTimer(Into(heard));
    manager->PlusStarEventTimer(Into(heard));
    EXPECT_THAT(heard, ElementsAre(0, 0));
    RewardTimeManager::AddDoubleStarRewardTime(60);
    EXPECT_EQ(M::RewardDoubleStarEnd, Now() + 60);
    EXPECT_EQ(TimeCalculator::GetRewardRest(0, std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    // Here even the 64-bit subtraction of now from the end would overflow, so the range has to be
    // limited without relying on it.
    EXPECT_EQ(TimeCalculator::GetRewardRest(std::numeric_limits<std::int64_t>::max(), -5),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_TRUE(TimeCalculator::IsRewardEnd(10, 9));
    // The end second itself still belongs to the reward; it is over only when now is greater than
    // the end.
    EXPECT_FALSE(TimeCalculator::IsRewardEnd(10, 10));
}

} // namespace
} // namespace game::testing
