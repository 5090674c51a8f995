/*
 * Covers the parts of the model that depend on the day or on one-time flags: play days with their
 * allowances, the daily reward, the tutorials and the rating prompt. Tests move m_now by hand and
 * then call a getter or check, since the model notices a new day when it is asked. Play days turn
 * at UTC midnight and the daily reward at local midnight, and the UTC+8 fixture keeps the two
 * eight hours apart. Both must hold still when the clock is set back.
 */
#include "tests/game/foundation/model/ModelTestContext.h"

#include "game/foundation/MiscUtils.h"

#include <gmock/gmock.h>

namespace game::testing {
namespace {

using M = ApplicationModel;
using ::testing::ElementsAre;

constexpr std::int64_t kHour = 3600;
constexpr std::int64_t kDay = 86400;

/// A device in UTC+8 whose first start is at 07:00 local time (23:00 UTC the day before).
class DailyCyclesTest : public ModelTest {
protected:
    // Offset and clock are set before the start-up, because the first load records the day of
    // first use from them.
    void SetUp() override {
        m_utcOffset = 8 * kHour;
        m_now = kStart - kHour;
        ModelTest::SetUp();
        StartUpModel();
    }
    [[nodiscard]] std::string StoredDailyReward() const {
        return m_device->prefs->GetString("DailyRewardSavedData");
    }
};

TEST_F(DailyCyclesTest, PlayDaysTurnAtUtcMidnightAndRefillTheAllowances) {
    // The first start is at 23:00 UTC, so its day began at kStart - kDay, although the local date
    // is already the next one.
    EXPECT_EQ(M::FirstTouchDayTime, kStart - kDay);
    EXPECT_EQ(M::PlayDay, 0);
    M::ReduceReviveCount();
    M::ReduceADLifeCount();
    M::ReduceADLifeCount();

    m_now = kStart - 1; // 07:59:59 local, still the first UTC day
    EXPECT_EQ(M::GetCurrentReviveCount(), 2);
    EXPECT_EQ(M::GetCurrentADLifeCount(), 3);

    m_now = kStart; // 08:00 local = 00:00 UTC
    // The getter itself makes the turn: day 1 has begun, so the spent counts of 3 and 2 go back to
    // 5 and 3, and the new state is stored.
    EXPECT_EQ(M::GetCurrentADLifeCount(), 5);
    EXPECT_EQ(M::GetCurrentReviveCount(), 3);
    EXPECT_EQ(M::PlayDay, 1);
    EXPECT_EQ(m_device->prefs->GetInt("PlayDay"), 1);
    EXPECT_EQ(m_device->prefs->GetInt("ReviveCount"), 3);
}

TEST_F(DailyCyclesTest, AClockSetBackNeitherLowersThePlayDayNorRefillsAgain) {
    m_now = kStart + kHour;
    EXPECT_EQ(M::GetCurrentReviveCount(), 3);
    M::ReduceReviveCount();

    // Two days before kStart lies even before the first start. The play day stays at 1, so
    // returning to the right time is no new day and brings no second refill.
    m_now = kStart - 2 * kDay;
    EXPECT_EQ(M::GetCurrentReviveCount(), 2);
    EXPECT_EQ(M::PlayDay, 1);
    m_now = kStart + 2 * kHour; // back to the right time: the same play day
    EXPECT_EQ(M::GetCurrentReviveCount(), 2);

    RestartRun();
    StartUpModel();
    EXPECT_EQ(M::PlayDay, 1);
    EXPECT_EQ(M::GetCurrentReviveCount(), 2);
}

TEST_F(DailyCyclesTest, DailyRewardTurnsAtLocalMidnightNotAtUtcMidnight) {
    std::vector<std::int32_t> told;
    M::OnDailyRewardIndexChangeEvent.Add([&told](std::int32_t index) { told.push_back(index); });

    // First call: the state turns to the coming local midnight (16:00 UTC).
    const std::int64_t localMidnight = kStart + 16 * kHour;
    // It is 07:00 local, so the local day began at kStart - 8 h and the next begins a day later,
    // at kStart + 16 h = 1767283200. Listeners are told index 0 even though it was 0 before.
    DailyRewardSavedData state = M::CheckUpdateDailyRewardData();
    EXPECT_EQ(state.Index, 0);
    EXPECT_EQ(state.AimTime, localMidnight);
    EXPECT_EQ(StoredDailyReward(), R"({"Index":0,"AimTime":1767283200})");
    EXPECT_THAT(told, ElementsAre(0));

    for (int claim = 0; claim < 5; ++claim)
        M::UpdateDailyRewardIndex();
    // Five claims complete the cycle; index 5 stands for all claimed until the day turns.
    EXPECT_TRUE(M::IsDailyRewardAllClaimed(M::_DailyRewardSavedData->Index));
    EXPECT_THAT(told, ElementsAre(0, 1, 2, 3, 4, 5));

    // UTC midnight passes; the local day has not turned, and nothing is stored or told.
    m_now = kStart + kHour;
    const std::string stored = StoredDailyReward();
    // Asked twice, as a repeated check must not store or announce anything either.
    EXPECT_EQ(M::CheckUpdateDailyRewardData().Index, 5);
    EXPECT_EQ(M::CheckUpdateDailyRewardData().Index, 5);
    EXPECT_EQ(StoredDailyReward(), stored);
    EXPECT_EQ(told.size(), 6u);

    m_now = localMidnight;
    state = M::CheckUpdateDailyRewardData();
    EXPECT_EQ(state.Index, 0);
    // The next turn is a full day after this midnight.
    EXPECT_EQ(state.AimTime, localMidnight + kDay);
    EXPECT_EQ(told.back(), 0);
}

TEST_F(DailyCyclesTest, AClockSetBackDoesNotTurnTheDailyReward) {
    M::CheckUpdateDailyRewardData();
    for (int claim = 0; claim < 5; ++claim)
        M::UpdateDailyRewardIndex();
    const std::string stored = StoredDailyReward();

    // The stored AimTime now lies even further ahead, so the claimed state stays and nothing is
    // rewritten.
    m_now -= 3 * kDay;
    EXPECT_EQ(M::CheckUpdateDailyRewardData().Index, 5);
    EXPECT_EQ(StoredDailyReward(), stored);
}

TEST_F(DailyCyclesTest, ClaimingWithoutALoadedStateDoesNothing) {
    // The saved state is optional and empty before a load; a claim must not create one.
    M::_DailyRewardSavedData.reset();
    M::UpdateDailyRewardIndex();
    EXPECT_FALSE(M::_DailyRewardSavedData.has_value());
}

TEST_F(DailyCyclesTest, DailyRewardStateSurvivesARestart) {
    M::CheckUpdateDailyRewardData();
    M::UpdateDailyRewardIndex();
    M::UpdateDailyRewardIndex();
    RestartRun();
    StartUpModel();
    // The clock has not moved, so the check after the restart keeps index 2 and the same midnight.
    EXPECT_EQ(M::CheckUpdateDailyRewardData(), (DailyRewardSavedData{2, kStart + 16 * kHour}));
}

// [SECTION] Tutorials

class TutorialRulesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        StartUpModel();
    }
};

TEST_F(TutorialRulesTest, PropTutorialsAreDueOnlyOnTheirNormalLevels) {
    struct Case {
        std::int32_t prop, mode, level;
        bool due;
    };
    // Prop 102 is due on two levels, 4 and 30, while 103 has no tutorial at all. The mode counts
    // too: level 6 in mode 1 does not trigger prop 101.
    const Case cases[] = {
        {100, 0, 12, true}, {100, 0, 13, false}, {101, 0, 6, true},  {101, 1, 6, false},
        {102, 0, 4, true},  {102, 0, 30, true},  {102, 0, 3, false}, {103, 0, 12, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(M::NeedPropTutorial(c.prop, c.mode, c.level), c.due)
            << c.prop << " " << c.mode << " " << c.level;
    M::FinishPropTutorial(102);
    // One flag covers both levels of prop 102, so finishing it also settles level 30.
    EXPECT_FALSE(M::NeedPropTutorial(102, 0, 30));
}

TEST_F(TutorialRulesTest, ModeTutorialStepFourIsSharedByFourLevels) {
    EXPECT_EQ(M::GetTutorial2Step(0, 2), 0);
    EXPECT_EQ(M::GetTutorial2Step(3, 1), 3);
    EXPECT_FALSE(M::NeedTutorial2(4, 1));
    EXPECT_TRUE(M::NeedTutorial2(2, 6));
    // Finishing the shared step once settles its level in modes 1 to 4; the first level of mode 1
    // belongs to another step and stays due.
    M::FinishTutorial2(4);
    for (auto [mode, level] : {std::pair{3, 8}, {1, 10}, {2, 6}, {4, 5}})
        EXPECT_FALSE(M::NeedTutorial2(mode, level));
    EXPECT_TRUE(M::NeedTutorial2(1, 1));
}

TEST_F(TutorialRulesTest, APlayerPastLevelOneHasFinishedTheFirstTutorial) {
    EXPECT_FALSE(M::IsTutorial1Finished());
    M::FreshProgressLevel(0, 2);
    EXPECT_TRUE(M::IsTutorial1Finished());
    // The answer comes from the progress, and the stored flag is left at 0.
    EXPECT_EQ(M::Tutorial1, 0);
}

// [SECTION] Rating prompt

struct RecordingRateServices final : MiscUtilsServices {
    void ShowRateUsPopUp() override { ++shown; }
    int shown = 0;
};

TEST_F(TutorialRulesTest, TheRatingPromptIsOfferedOncePerInstallation) {
    RecordingRateServices services;
    MiscUtils::SetServices(&services);
    M::FreshProgressLevel(0, 6);

    // An attempt that shows nothing must not use up the single offer, so the flag stays 0.
    M::TryRateUS(false);
    EXPECT_EQ(services.shown, 0);
    EXPECT_EQ(M::RateUs, 0);
    M::TryRateUS(true);
    EXPECT_EQ(services.shown, 1);
    EXPECT_EQ(m_device->prefs->GetInt("RateUs"), 1);
    M::FreshProgressLevel(0, 9);
    M::TryRateUS(false);
    EXPECT_EQ(services.shown, 1);
    // The services object lives on the stack, so it is unregistered before it goes out of scope.
    MiscUtils::SetServices(nullptr);
}

} // namespace
} // namespace game::testing
