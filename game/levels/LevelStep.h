#pragma once

#include "engine/core/Object.h"
#include "game/billiards/Billard.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/Table.h"
#include "game/levels/BuffHeartEffect.h"
#include "game/levels/StepData.h"
#include "game/records/BillardGroupData.h"
#include "game/records/BillardInitData.h"
#include "game/records/LevelData.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace game {

class GameRandom;

/// What follows a settled shot.
enum class ShotOutcome {
    Complete, ///< no goal ball is left: the level is won
    NextShot, ///< shots are left: the next shot is prepared
    Revive,   ///< no shot is left and the revive is still available: it is offered
    Fail,     ///< no shot and no revive is left
};

/// One run of a level, from its start (or restart) until the next run replaces it: the goal sequence, the
/// goal balls that count now, the pocketing rules ball by ball, the goal and obstacle waves, the shots
/// left, the combo and missed-shot counters, the extra-shot heart, the one revive, the prop locks of the
/// coming shot and the undo snapshot of the last shot. The game flow owns it and calls it at each shot's
/// start and end and on undo; the table calls pocketAction for every ball that drops.
class LevelStep {
public:
    /// A combo of this many goal balls or more shows the heart at the next aim pocket.
    static constexpr std::int32_t kBuffCombo = 3;
    /// Shots a potted cue ball costs, and a shot that counts no goal ball.
    static constexpr std::int32_t kCuePottedCost = 2;
    static constexpr std::int32_t kMissCost = 1;
    /// Shots the heart and the revive give, and an undo gives back on top of the shots left.
    static constexpr std::int32_t kBuffShots = 1;
    static constexpr std::int32_t kReviveShots = 3;
    static constexpr std::int32_t kStepBackShots = 1;

    /// Starts a run of the level on the table (see the rules for the first state); installs the pocketing
    /// rules as the table's pocket callback, replacing the previous run's. The balls are placed later.
    LevelStep(LevelData level, Table& table, std::int32_t firstStep, bool endlessGuideLine);
    ~LevelStep();
    LevelStep(const LevelStep&) = delete;
    LevelStep& operator=(const LevelStep&) = delete;

    // [SECTION] During a shot.
    /// A ball dropped into the pocket with that id: the heart, then the ball's role and the goal rule.
    void pocketAction(int pocketId, Billard& ball);

    // [SECTION] Shot start, end and undo.
    /// The shot is taken: the undo snapshot, then the props switched on are spent.
    void StepStart();
    /// The end-of-shot accounting up to the heart's flight, run when all balls rest: false when the level
    /// is complete (nothing charged); otherwise returns, the cue-ball or miss charge and the counters.
    bool SettleShot();
    /// The heart's flight has answered: ExtraShotBuff gives one shot; the heart is then reset.
    void PayBuff(std::int32_t buffId);
    /// What follows the settled shot (the revive flag is the caller's to clear when it offers it).
    [[nodiscard]] ShotOutcome Continuation() const;
    /// Puts the balls potted against the rules back on the table.
    void CheckPocketLegal();
    /// The counters at the end of a shot: combo, best combo, missed shots, buff, shots played, prop locks.
    void NextCueStep();
    /// Restores the snapshot of the last shot (one shot more than left now); nothing without one.
    void StepBack();
    [[nodiscard]] bool CanStepBack() const { return lastData.has_value(); }

    // [SECTION] Balls, goals and waves.
    /// Takes the ball set's list as the run's and recounts goals and the current target.
    void FreshGoalBillardLst(std::vector<engine::Ref<Billard>> billards);
    /// The next goal group when it is due, advancing to the one after it; none otherwise.
    [[nodiscard]] std::optional<BillardGroupData> GetCurrentGoalGroupData();
    /// The next obstacle group when it is due, advancing; none otherwise.
    [[nodiscard]] std::optional<BillardGroupData> GetCurrentObstacleGroupData();
    [[nodiscard]] const std::vector<engine::Ref<Billard>>& GetTargetBillardLst() const {
        return currentTargetBillardLst;
    }
    /// Positions of the goal balls that count now, in list order.
    [[nodiscard]] std::vector<glm::vec3> GetTargetBillardPositionLst() const;
    /// The goal numbers the goals display shows: the whole sequence (Sequentially), its first number
    /// (Target), none (Normal).
    [[nodiscard]] std::optional<std::vector<std::int32_t>> GetGoalQueueNumberLst() const;
    [[nodiscard]] const std::vector<engine::Ref<Billard>>& GetAllBillardLst() const {
        return currentData.allBillardLst;
    }

    // [SECTION] Aim, heart, props, shots.
    /// Chooses the aim pocket and aim direction of the coming shot, then shows the heart. Draws from the
    /// random source.
    void FreshAimPocket(GameRandom& random);
    /// The same, drawing from the ball set's random source.
    void FreshAimPocket();
    /// Shows the heart in the aim pocket when the coming shot has it.
    void UseBuff();
    void ResetAimPocket() { UseBuff(); }
    void UseLockProp(std::int32_t propId) { currentData.propLockStatusDic[propId] = true; }
    [[nodiscard]] const std::map<std::int32_t, bool>& GetCurrentPropStatusDic() const {
        return currentData.propLockStatusDic;
    }
    void UseRevive() { canReivie = false; }
    void AddRestStep(std::int32_t n) { currentData.restStep += n; }
    void ReduceRestStep(std::int32_t n);
    void ResetInRowNumber();

    // [SECTION] Properties.
    [[nodiscard]] std::int32_t PlayStep() const { return currentData.playStep; }
    [[nodiscard]] std::int32_t CueNumber() const { return levelData.CueNumber(); }
    [[nodiscard]] std::int32_t CueRest() const { return currentData.restStep; }
    [[nodiscard]] std::int32_t GoalNumber() const { return static_cast<std::int32_t>(sequence.size()); }
    [[nodiscard]] std::int32_t GoalStep() const { return currentData.goalStep; }
    [[nodiscard]] std::int32_t GoalRest() const { return GoalNumber() - currentData.goalStep; }
    [[nodiscard]] std::int32_t GoalRestInTable() const {
        return static_cast<std::int32_t>(currentTargetBillardLst.size());
    }
    [[nodiscard]] std::int32_t CurrentTarget() const { return currentData.currentTarget; }
    [[nodiscard]] bool NeedGoalPocket() const { return levelData.NeedGoalPocket(); }
    [[nodiscard]] glm::vec3 CueTarget() const { return currentData.cueTarget; }
    [[nodiscard]] int TargetPocketId() const;
    [[nodiscard]] PocketTrigger* TragetPocket() const;
    [[nodiscard]] bool CanRevive() const { return canReivie; }
    [[nodiscard]] bool EndlessGuidLine() const { return endlessGuidLine; }
    [[nodiscard]] bool IsGoalComplete() const { return GoalRest() <= 0; }
    [[nodiscard]] bool IsNoStep() const { return currentData.restStep <= 0; }
    [[nodiscard]] bool IsFullCombo() const { return currentData.loseStep <= 0; }
    [[nodiscard]] std::int32_t GetCurrentInRow() const {
        return currentData.inRowNumber + currentData.stepRowNumber;
    }
    [[nodiscard]] std::int32_t GetStepInRow() const { return currentData.stepRowNumber; }
    [[nodiscard]] std::int32_t GetMaxCombo() const {
        return currentData.stepRowNumber + currentData.maxRowNumber;
    }
    [[nodiscard]] const std::optional<BillardInitData>& GetCueBillardData() const {
        return levelData.CueBillardData();
    }
    /// The live state and the snapshot, for the game flow and tests.
    [[nodiscard]] const StepData& CurrentData() const { return currentData; }
    [[nodiscard]] const std::optional<StepData>& LastData() const { return lastData; }
    [[nodiscard]] const std::vector<engine::Ref<Billard>>& PocketedReturnLst() const {
        return pocketedReturnLst;
    }
    /// The extra-shot heart of the coming shot.
    [[nodiscard]] BuffHeartEffect& Heart() { return buffHeart; }

private:
    /// Saves and restores a run between two shots.
    friend class RunSnapshot;

    /// Goals, the current target and the balls that count now, from the ball list.
    void FreshGoals();
    /// The prop locks of the coming shot: Hold open, Aim locked with the endless guide line, Back locked
    /// without a snapshot.
    void ResetPropLocks();
    void CountGoal(int pocketId, Billard& ball);
    /// The cue ball's charge: true when it was potted (the ball set has already put it back).
    bool ChargeCueBall();
    [[nodiscard]] bool IsReturned(const Billard& ball) const;
    [[nodiscard]] static bool IsPocketed(const Billard& ball);

    LevelData levelData;
    engine::Ref<Table> table;
    std::vector<BillardInitData> sequence;
    bool hasSequence = false;
    std::vector<engine::Ref<Billard>> currentTargetBillardLst;
    std::vector<engine::Ref<Billard>> pocketedReturnLst;
    bool canReivie = true;
    StepData currentData;
    std::optional<StepData> lastData;
    bool endlessGuidLine = false;
    BuffHeartEffect buffHeart;
};

} // namespace game
