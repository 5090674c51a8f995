/*
 * Checks the arithmetic of stored lives against a clock the test sets by hand: one life refills
 * per 900 s up to five, and an unlimited period suspends the taking of lives. A test typically
 * puts a count, a start or a period end into the model, moves m_now, calls LifeCalculater and
 * reads the model's static fields back. That order matters, because the result depends on the
 * state and time in place at the call. Some checks also read the stored values, so a change that
 * never reaches the save is noticed.
 */
#include "game/levels/LifeCalculater.h"

#include "game/levels/LifeManager.h"
#include "tests/game/levels/LivesTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

namespace game::testing {
namespace {

using M = ApplicationModel;
using L = LifeCalculater;

class LifeCalculaterTest : public LivesTest {
protected:
    /// Sets the stored lives as a saved game holds them.
    static void Store(std::int32_t lives, std::int64_t start) { M::SaveLifeStatus(lives, start); }
};

// One row holds the state before the call, the time of the call and the state expected after it.
// Since 0 means no running refill, a start exactly at kStart cannot be written as a row.
struct RefillCase {
    const char* name;
    std::int32_t lives;
    std::int64_t start; ///< seconds after kStart, or 0 for none
    std::int64_t now;   ///< seconds after kStart
    std::int32_t livesAfter;
    std::int64_t startAfter; ///< seconds after kStart, or 0 for none
    // Seconds until the next life, 0 once the lives are full.
    std::int32_t remaining;
};

TEST_F(LifeCalculaterTest, TheRefillBringsInWholeIntervalsAndKeepsTheCountWithinItsBounds) {
    // In the second row 1000 s have passed, which is one interval of 900. So 3 lives become 4, the
    // start moves to 1900 rather than to the present 2000, and the 100 s already spent leave 800.
    const RefillCase cases[] = {
        {"almost two intervals to the cap", 4, 1000, 2799, 5, 0, 0},
        {"one interval, part of the next kept", 3, 1000, 2000, 4, 1900, 800},
        {"no refill running starts one now", 2, 0, 50, 2, 50, 900},
        {"less than an interval adds none", 1, 1000, 1899, 1, 1000, 1},
        {"many intervals stop at the cap", 0, 1000, 1000 + 100 * 900, 5, 0, 0},
        {"a count above the cap comes down", 7, 1000, 1000, 5, 0, 0},
        {"a negative count starts from none", -3, 1000, 1100, 0, 1000, 800},
        {"clock set back before the start", 3, 5000, 1000, 3, 1000, 900},
        {"clock set back far", 4, 5000, -1'000'000'000, 4, -1'000'000'000, 900},
        {"clock a century ahead", 1, 1000, 3'155'760'000, 5, 0, 0},
    };
    for (const RefillCase& c : cases) {
        // Applies to the two start columns, where 0 must stay 0. The now column is always an
        // offset, so it is added directly.
        const auto at = [](std::int64_t offset) { return offset == 0 ? 0 : kStart + offset; };
        Store(c.lives, at(c.start));
        m_now = kStart + c.now;
        L::InitLife();
        EXPECT_EQ(M::CurrentLife, c.livesAfter) << c.name;
        EXPECT_EQ(M::LifeSaveStart, at(c.startAfter)) << c.name;
        EXPECT_EQ(L::GetSaveLifeRemaining(), c.remaining) << c.name;
        EXPECT_EQ(Stored(M::KEY_CURRENT_LIFE), c.livesAfter) << c.name;
        EXPECT_EQ(Stored(M::KEY_LIFE_SAVE_START), at(c.startAfter)) << c.name;
    }
}

TEST_F(LifeCalculaterTest, AddingAndTakingLivesShareTheRefill) {
    Store(4, kStart + 10);
    // 4 + 3 is held at 5, and reaching the cap also ends the running interval, hence the start of
    // 0.
    L::AddLife(3);
    EXPECT_EQ(M::CurrentLife, 5);
    EXPECT_EQ(M::LifeSaveStart, 0);
    EXPECT_TRUE(L::IsFull());
    EXPECT_EQ(L::GetSaveLifeRemaining(), 0);
    EXPECT_EQ(L::GetLifeNeed(), 0);

    m_now = kStart + 5000;
    L::ReduceLife();
    EXPECT_EQ(M::CurrentLife, 4);
    EXPECT_EQ(M::LifeSaveStart, m_now) << "from a full stock the interval starts now";
    EXPECT_EQ(L::GetSaveLifeRemaining(), 900);
    EXPECT_EQ(LifeManager::ConvertTime(false, L::GetSaveLifeRemaining()), "15:00");

    L::AddLife(-10);
    EXPECT_EQ(M::CurrentLife, 0) << "never below none";
    EXPECT_FALSE(L::CanReduceLife());
}

TEST_F(LifeCalculaterTest, NoLifeIsTakenDuringAnUnlimitedPeriodOrWithNoneLeft) {
    testsupport::LogCapture log;
    // With a period still open the call must leave the count alone and just log. The period is
    // cleared below so that the second call gets as far as the check for zero lives.
    M::SetLifeRewardEnd(m_now + 60);
    L::ReduceLife();
    EXPECT_EQ(M::CurrentLife, 5);
    EXPECT_TRUE(log.Contains("reduce life but has reward..."));

    M::SetLifeRewardEnd(-1);
    Store(0, kStart);
    L::ReduceLife();
    EXPECT_EQ(M::CurrentLife, 0);
    // A refused call must not restart the interval already running, or the player would wait
    // longer for the next life.
    EXPECT_EQ(M::LifeSaveStart, kStart);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("reduce life but current is 0"));
}

TEST_F(LifeCalculaterTest, UnlimitedPeriodsExtendFromTheLaterOfNowAndTheirEnd) {
    EXPECT_FALSE(L::HasReward());
    EXPECT_LT(L::GetRewardTimeRest(), 0);
    L::AddLifeRewardEnd(600);
    EXPECT_EQ(M::LifeRewardEnd, m_now + 600);

    m_now += 500;
    // The old end is 100 s ahead, so the new one is 100 + 600 = 700 s from now. Adding to the
    // present time instead would lose the rest.
    L::AddLifeRewardEnd(600);
    EXPECT_EQ(M::LifeRewardEnd, m_now + 700) << "100 s were left";
    EXPECT_TRUE(L::HasReward());

    m_now += 700;
    // The query itself clears an expired period, in the model and in the store, so it has to come
    // before the two checks below.
    EXPECT_FALSE(L::HasReward()) << "over at its end";
    EXPECT_EQ(M::LifeRewardEnd, -1);
    EXPECT_EQ(Stored(M::KEY_LIFE_REWARD_END), -1);
}

TEST_F(LifeCalculaterTest, AClockFarAheadNeitherWrapsTheRestNorGrantsAPeriod) {
    // Past 2038 the seconds from no period (-1) to now no longer fit 32 bits.
    m_now = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 10'000;
    // The true difference is -1 - 2147493647 = -2147493648, which is 10000 below the smallest
    // 32-bit value, so it is held at that limit. Wrapped, it would be a large positive number and
    // look like an open period.
    EXPECT_EQ(L::GetRewardTimeRest(), std::numeric_limits<std::int32_t>::min());
    EXPECT_FALSE(L::HasReward());
    L::AddLifeRewardEnd(600);
    EXPECT_EQ(M::LifeRewardEnd, m_now + 600);
}

TEST_F(LifeCalculaterTest, TheModelsLoadAndGrantsReachTheLives) {
    M::SaveLifeStatus(2, kStart);
    M::SetLifeRewardEnd(-1);
    RestartRun();
    SetUp();
    // 1900 s hold two whole intervals, so 2 lives become 4 and the start moves on by 1800, keeping
    // the last 100 s.
    m_now = kStart + 1900;
    M::loadOrInit();
    EXPECT_EQ(M::CurrentLife, 4) << "the load applies the refill";
    EXPECT_EQ(M::LifeSaveStart, kStart + 1800);

    EventRewardData record;
    record.Origin = "shop";
    // Each pair is a reward id and its seconds: id 1 extends the unlimited lives, id 2 the double
    // stars.
    record.Rewards = {{1, 3600}, {2, 1800}};
    M::EventRewardAdd(record);
    EXPECT_EQ(M::LifeRewardEnd, m_now + 3600);
    EXPECT_EQ(M::RewardDoubleStarEnd, m_now + 1800);
}

} // namespace
} // namespace game::testing
