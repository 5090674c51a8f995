#pragma once

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/TableEffects.h"
#include "game/levels/LevelFlow.h"
#include "game/levels/LevelStep.h"
#include "game/records/LevelData.h"
#include "tests/game/billiards/BillardTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace leveltest {

/// Counts what the rules tell the game flow.
class RecordingLevelFlow : public game::LevelFlow {
public:
    void OnGoalStepChange() override { ++goalChanges; }
    void OnCueRestChange() override { ++cueRestChanges; }
    void ReduceUseProp() override { ++propsSpent; }
    int goalChanges = 0;
    int cueRestChanges = 0;
    int propsSpent = 0;
};

/// Counts what the rules show on the table.
class RecordingEffects : public game::TableEffects {
public:
    void PlayBillardPocketed(const glm::vec3&) override { ++bursts; }
    void PlayMultiShot() override { ++multiShots; }
    void RequestInRowBanner() override { ++inRowBanners; }
    void ShowBuff(std::int32_t buffId, const glm::vec3&) override { shownBuffs.push_back(buffId); }
    void PlayBuffGet(const glm::vec3&) override { ++buffsGot; }
    int bursts = 0;
    int multiShots = 0;
    int inRowBanners = 0;
    int buffsGot = 0;
    std::vector<std::int32_t> shownBuffs;
};

/// Counts the sounds of the rules.
class RecordingRuleSound : public game::BillardSound {
public:
    void PlayCueBallToPocket() override { ++cuePotted; }
    void PlaySFXBallToTable() override { ++ballsBack; }
    int cuePotted = 0;
    int ballsBack = 0;
};

/// A ball of a level record at a spot of the table plane.
inline game::BillardInitData Ball(int number, float x, float z) {
    return {number, std::vector<float>{x, 0.0f, z}, std::nullopt};
}

inline game::BillardGroupData Group(int dependNumber, std::vector<game::BillardInitData> balls) {
    game::BillardGroupData group;
    group.dependNumber = dependNumber;
    group.initDatas = std::move(balls);
    return group;
}

/// A level on the shipped table 1 (six pockets) with the ball set, the rules' flow, effects and sounds
/// recorded. A run is started with Start, which places the waves due as the game flow does.
class LevelRunScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The ball set logs every placement; the tests read what the rules did instead.
        engine::Log::SetEnabled(false);
        scene = std::make_unique<billardtest::BillardTable>(1);
        ASSERT_TRUE(scene->templatesReady);
        ASSERT_NE(scene->flow.table, nullptr);
        game::LevelFlow::Install(&flow);
        game::TableEffects::Install(&effects);
        game::BillardSound::Install(&sound);
    }
    void TearDown() override {
        run.reset();
        scene.reset();
        engine::ResetInstallSlots();
        engine::Log::SetEnabled(true);
    }

    game::Table& table() { return *scene->flow.table; }
    game::BillardController& controller() { return *scene->controller; }
    game::PocketTrigger& pocket(int id) { return *table().GetPocketById(id); }

    /// A level of one goal group and, when given, one obstacle group; cue ball at (0, -0.5) aiming up.
    static game::LevelData MakeLevel(game::GoalType goalType, int firstPocket,
                                     std::vector<game::BillardInitData> goals,
                                     std::vector<game::BillardInitData> obstacles = {}, int cueNumber = 5) {
        game::LevelData level;
        level.SetId(12);
        level.SetTableId(1);
        level.SetCueNumber(cueNumber);
        level.SetGoalType(goalType);
        level.SetFirstGoalPocketId(firstPocket);
        level.SetCueBillardData(game::BillardInitData{0, std::vector<float>{0.0f, 0.0f, -0.5f},
                                                      std::vector<float>{0.0f, 0.0f, 1.0f}});
        level.SetGoalGroupDatas(std::vector<game::BillardGroupData>{Group(0, std::move(goals))});
        if (!obstacles.empty())
            level.SetObstacleGroupDatas(std::vector<game::BillardGroupData>{Group(0, std::move(obstacles))});
        return level;
    }

    /// Starts a run as the game flow does: cue ball, the waves due, the ball list.
    game::LevelStep& Start(const game::LevelData& level, bool endless = false) {
        run.reset();
        controller().Init();
        run = std::make_unique<game::LevelStep>(level, table(), 0, endless);
        if (level.CueBillardData())
            controller().SetCueBillard(*level.CueBillardData());
        PlaceWaves();
        return *run;
    }
    /// At most one goal group and one obstacle group, then the new ball list.
    void PlaceWaves() {
        if (auto goals = run->GetCurrentGoalGroupData())
            controller().SetGoalGroup(*goals);
        if (auto obstacles = run->GetCurrentObstacleGroupData())
            controller().SetObstacleGroup(*obstacles);
        run->FreshGoalBillardLst(controller().GetAllBillardLst());
    }

    /// The shot is taken: snapshot and the shot's records.
    void BeginShot() {
        run->StepStart();
        controller().InitRecord();
    }
    /// The ball drops into the pocket as the pocket itself reports it.
    void Pot(game::Billard& ball, int pocketId) {
        pocket(pocketId).pocketAction(*ball.physics(), glm::vec3(0.0f, 0.0f, 0.4f));
    }
    /// All balls rest: the accounting, the heart's flight and its pay-out, as the game flow runs them.
    game::ShotOutcome EndShot() {
        if (run->SettleShot())
            run->Heart().BuffFly([this](std::int32_t id) { run->PayBuff(id); });
        return run->Continuation();
    }

    game::Billard& goal(std::size_t i) { return *controller().goalBillardLst.at(i).Get(); }
    game::Billard& obstacle(std::size_t i) { return *controller().obstacleBillardLst.at(i).Get(); }
    game::Billard& cue() { return *controller().whiteBillard.Get(); }

    std::unique_ptr<billardtest::BillardTable> scene;
    RecordingLevelFlow flow;
    RecordingEffects effects;
    RecordingRuleSound sound;
    std::unique_ptr<game::LevelStep> run;
};

} // namespace leveltest
