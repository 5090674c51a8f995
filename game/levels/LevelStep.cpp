/*
 * Applies the rules of one run of a level: judges pocketed balls, charges shots, hands out waves
 * of balls and picks the pocket to aim at. StepStart opens a shot with an undo snapshot, the
 * table's callback feeds pocketAction as balls drop, SettleShot closes the shot and Continuation
 * tells what follows. The counters live in currentData, which StepStart copies and StepBack
 * restores. FreshGoals derives the goal count and the target balls from the balls' states, so it
 * has to run after those change.
 */
#include "game/levels/LevelStep.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/GameRandom.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableEffects.h"
#include "game/foundation/VectorJsonConvert.h"
#include "game/levels/LevelFlow.h"
#include "game/levels/PocketFinder.h"

#include <algorithm>

namespace game {

// [SECTION] Start of a run

namespace {

// The table's pocket callback of a run; a named type, so the run can tell its own from a later run's.
struct RunPocketListener {
    // Not owned; it also serves as the identity that the destructor compares.
    LevelStep* run;
    void operator()(int pocketId, Billard& ball) const { run->pocketAction(pocketId, ball); }
};

} // namespace

LevelStep::LevelStep(LevelData level, Table& onTable, std::int32_t firstStep, bool endlessGuideLine)
    : levelData(std::move(level)), table(&onTable), endlessGuidLine(endlessGuideLine) {
    onTable.SetLevel(levelData.Id());
    // Replaces the listener of an earlier run. The new one holds this run's address, so the run
    // must not move while it is installed.
    onTable.SetPocketListener(RunPocketListener{this});
    if (auto goals = levelData.GetBillardSequence()) {
        sequence = std::move(*goals);
        hasSequence = true;
    }
    currentData.playStep = firstStep;
    currentData.restStep = levelData.CueNumber();
    if (const auto& cue = levelData.CueBillardData())
        currentData.cueTarget = VectorJsonConvert::FloatToVector3(cue->targetArray);
    // A negative id leaves the pocket open; pocketAction then fills it from the first goal ball
    // that drops.
    if (levelData.FirstGoalPocketId() >= 0)
        currentData.pocket = onTable.GetPocketById(levelData.FirstGoalPocketId());
    currentData.currentBuffId = kNoBuff;
    // No snapshot exists yet, so the back prop starts out locked.
    ResetPropLocks();
    FreshGoals();
}

LevelStep::~LevelStep() {
    // The table outlives runs: a run that goes takes its callback with it, unless a later run has
    // installed its own meanwhile.
    Table* onTable = table.Get();
    if (onTable == nullptr)
        return;
    // target gives null when the callback is empty or of another type, so a foreign listener is
    // left alone.
    const auto* listener = onTable->pocketCallback.target<RunPocketListener>();
    if (listener != nullptr && listener->run == this)
        onTable->SetPocketListener(nullptr);
}

// [SECTION] Pocketing rules

void LevelStep::pocketAction(int pocketId, Billard& ball) {
    // The heart takes any ball dropping into its pocket, whatever the ball means for the goals.
    (void)buffHeart.IsBuffGet(pocketId);
    // Only goal balls go on to the goal rules. A potted cue ball just makes its sound here; its
    // cost is charged in SettleShot, once the shot is over.
    switch (ball.NormalType()) {
    case BillardNormalType::Cue:
        BillardSound::Instance().PlayCueBallToPocket();
        return;
    case BillardNormalType::Obstacle:
        return;
    case BillardNormalType::Goal:
        break;
    }
    // With no aim pocket set, the pocket this ball fell into becomes the target, so the ball
    // passes the pocket check below.
    if (currentData.pocket.Get() == nullptr && table.Get() != nullptr)
        currentData.pocket = table->GetPocketById(pocketId);
    // A wrong pocket rules the ball out first, when the level asks for one. After that the current
    // target number counts, and any other number counts only in a Normal level: with 5 as the
    // target, a potted 7 goes back to the table unless the goal type is Normal.
    bool counts = false;
    if (levelData.NeedGoalPocket() && pocketId != TargetPocketId())
        counts = false;
    else if (ball.Number() == currentData.currentTarget)
        counts = true;
    else
        counts = levelData.GoalType() == GoalType::Normal;
    if (!counts) {
        // Listed once even if the callback repeats for the same ball. FreshGoals leaves listed
        // balls out of the count, and CheckPocketLegal hands them back after the shot.
        if (!IsReturned(ball))
            pocketedReturnLst.emplace_back(&ball);
        return;
    }
    CountGoal(pocketId, ball);
}

// Only stepRowNumber is counted up here. The goal count itself comes from the recount in
// FreshGoals, which goes by the ball's pocketed state.
void LevelStep::CountGoal(int pocketId, Billard& ball) {
    (void)ball;
    TableEffects& effects = TableEffects::Instance();
    if (const PocketTrigger* at = table.Get() != nullptr ? table->GetPocketById(pocketId) : nullptr)
        effects.PlayBillardPocketed(at->position());
    ++currentData.stepRowNumber;
    // True from the second goal ball of this same shot on.
    if (currentData.stepRowNumber > 1)
        effects.PlayMultiShot();
    // This sum spans shots: one goal ball now after one in the previous shot makes 2 and asks for
    // the banner, though the shot itself potted a single ball.
    if (currentData.inRowNumber + currentData.stepRowNumber > 1)
        effects.RequestInRowBanner();
    // A later goal ball of the same shot is judged against the new target.
    FreshGoals();
    // Told last, so the flow reads the new goal count and target.
    LevelFlow::Instance().OnGoalStepChange();
}

bool LevelStep::IsReturned(const Billard& ball) const {
    return std::any_of(pocketedReturnLst.begin(), pocketedReturnLst.end(),
                       [&ball](const engine::Ref<Billard>& returned) { return returned.Get() == &ball; });
}

bool LevelStep::IsPocketed(const Billard& ball) {
    return ball.PhysicsState() == BillardState::pocketed;
}

// [SECTION] Shot start, end and undo

void LevelStep::StepStart() {
    // Copied before the shot changes anything, which makes this the state an undo returns to. An
    // older snapshot is overwritten, so only one shot can be taken back.
    lastData = currentData;
    LevelFlow::Instance().ReduceUseProp();
}

// Closes a shot once; returns false, with nothing changed, when no goal is left. Wrongly potted
// balls go back first, because NextCueStep recounts the goals from the balls' states. A shot that
// counted a goal ball and kept the cue ball out of the pockets costs nothing.
bool LevelStep::SettleShot() {
    // The completing shot is never charged.
    if (GoalRest() <= 0)
        return false;
    CheckPocketLegal();
    // The cue ball is tested first and its charge ends the condition, so a shot is never charged
    // for both the potted cue ball and the miss.
    if (!ChargeCueBall() && currentData.stepRowNumber <= 0) {
        ReduceRestStep(kMissCost);
        ResetInRowNumber();
        LevelFlow::Instance().OnCueRestChange();
    }
    NextCueStep();
    return true;
}

bool LevelStep::ChargeCueBall() {
    BillardController* controller = BillardController::Instance();
    if (controller == nullptr || !controller->CheckCueBillardPocked())
        return false;
    // Nothing of the shot counts: the heart is lost and the combo broken.
    buffHeart.Init();
    ReduceRestStep(kCuePottedCost);
    // Zeroing stepRowNumber makes NextCueStep book the shot as a lost one, even if a goal ball
    // dropped in it.
    ResetInRowNumber();
    LevelFlow::Instance().OnCueRestChange();
    BillardSound::Instance().PlaySFXBallToTable();
    return true;
}

// The heart is cleared for every id, but only ExtraShotBuff pays out shots.
void LevelStep::PayBuff(std::int32_t buffId) {
    if (buffId == ExtraShotBuff) {
        AddRestStep(kBuffShots);
        LevelFlow::Instance().OnCueRestChange();
    }
    buffHeart.Init();
}

// The goals are checked before the shots, so a level finished with the very last shot is complete
// and not failed.
ShotOutcome LevelStep::Continuation() const {
    if (GoalRest() <= 0)
        return ShotOutcome::Complete;
    if (currentData.restStep > 0)
        return ShotOutcome::NextShot;
    return canReivie ? ShotOutcome::Revive : ShotOutcome::Fail;
}

void LevelStep::CheckPocketLegal() {
    if (!pocketedReturnLst.empty()) {
        if (BillardController* controller = BillardController::Instance())
            controller->ReturnPocketedBillardLst(pocketedReturnLst);
        BillardSound::Instance().PlaySFXBallToTable();
        // Emptied only after the controller has had the list; from here on IsReturned no longer
        // shields these balls from the goal count.
        pocketedReturnLst.clear();
    }
    TableEffects::Instance().ResetSpecialLevel();
}

// Folds the shot into the combo. After a combo of 2, a shot with one goal ball gives 3, while a
// miss gives 0, adds a lost step and takes away any buff. The play step grows either way, as waves
// may depend on it.
void LevelStep::NextCueStep() {
    std::int32_t combo = 0;
    if (currentData.stepRowNumber <= 0) {
        currentData.inRowNumber = 0;
        currentData.stepRowNumber = 0;
        ++currentData.loseStep;
    } else {
        currentData.inRowNumber += currentData.stepRowNumber;
        currentData.stepRowNumber = 0;
        combo = currentData.inRowNumber;
    }
    currentData.maxRowNumber = std::max(currentData.maxRowNumber, combo);
    currentData.currentBuffId = combo >= kBuffCombo ? ExtraShotBuff : kNoBuff;
    ++currentData.playStep;
    // The recount comes after the counters have moved on, ready for the next shot.
    FreshGoals();
    // Opens the back prop if StepStart has left a snapshot.
    ResetPropLocks();
}

// Does nothing without a snapshot. Only the counters return here; the list of target balls is
// rebuilt by the next FreshGoals.
void LevelStep::StepBack() {
    if (!lastData)
        return;
    // The undo gives back the snapshot's counters but not its shots left.
    const std::int32_t rest = currentData.restStep;
    currentData.SetData(*lastData);
    currentData.restStep = rest + kStepBackShots;
    // Using up the snapshot prevents a second undo in a row, and the lock set next shows the same
    // to the props.
    lastData.reset();
    currentData.propLockStatusDic[StepData::kBackProp] = true;
}

// Stops at zero: a cost of 2 with 1 shot left leaves 0, not -1.
void LevelStep::ReduceRestStep(std::int32_t n) {
    currentData.restStep = std::max(currentData.restStep - n, 0);
}

void LevelStep::ResetInRowNumber() {
    currentData.inRowNumber = 0;
    currentData.stepRowNumber = 0;
}

// An entry of true means locked: aim stays locked throughout a run with the endless guide line,
// back until there is a shot to undo.
void LevelStep::ResetPropLocks() {
    currentData.propLockStatusDic = {
        {StepData::kHoldProp, false},
        {StepData::kAimProp, endlessGuidLine},
        {StepData::kBackProp, !lastData.has_value()},
    };
}

// [SECTION] Balls, goals and waves

void LevelStep::FreshGoalBillardLst(std::vector<engine::Ref<Billard>> billards) {
    currentData.allBillardLst = std::move(billards);
    FreshGoals();
}

// Counts from scratch, so calling it again does no harm. Two passes are needed because the target
// number depends on the count. With the sequence 4, 9, 2 and one ball down, goalStep is 1 and the
// target 9; the list then holds the 9 alone, or every goal ball still on the table in a Normal
// level.
void LevelStep::FreshGoals() {
    std::int32_t counted = 0;
    for (const engine::Ref<Billard>& ref : currentData.allBillardLst) {
        const Billard* ball = ref.Get();
        if (ball != nullptr && ball->NormalType() == BillardNormalType::Goal && IsPocketed(*ball) &&
            !IsReturned(*ball))
            ++counted;
    }
    currentData.goalStep = counted;
    // Past the end, or without a sequence, the target is -1. The index below needs GoalNumber() to
    // be no larger than the sequence.
    const bool inSequence = hasSequence && counted >= 0 && counted < GoalNumber();
    currentData.currentTarget = inSequence ? sequence[static_cast<std::size_t>(counted)].number : -1;
    const bool anyNumber = levelData.GoalType() == GoalType::Normal;
    currentTargetBillardLst.clear();
    for (const engine::Ref<Billard>& ref : currentData.allBillardLst) {
        const Billard* ball = ref.Get();
        if (ball != nullptr && ball->NormalType() == BillardNormalType::Goal && !IsPocketed(*ball) &&
            (anyNumber || ball->Number() == currentData.currentTarget))
            currentTargetBillardLst.push_back(ref);
    }
}

// Hands out the next wave of goal balls, at most one per call. Success moves the index on, so a
// wave comes out once and the caller must place what it receives.
std::optional<BillardGroupData> LevelStep::GetCurrentGoalGroupData() {
    const auto& groups = levelData.GoalGroupDatas();
    const std::int32_t index = currentData.goalGroupIndex;
    if (!groups || index < 0 || static_cast<std::size_t>(index) >= groups->size()) {
        engine::Log::Debug("goalGroupIndex {} out of range", index);
        return std::nullopt;
    }
    const BillardGroupData& group = (*groups)[static_cast<std::size_t>(index)];
    const std::int32_t count = levelData.GoalDependCueNumber() ? currentData.playStep : currentData.goalStep;
    // A wave due at 3 waits while the count is 2, but comes at once when no target ball is left,
    // as the run could not go on otherwise.
    if (!currentTargetBillardLst.empty() && count < group.dependNumber)
        return std::nullopt;
    ++currentData.goalGroupIndex;
    return group;
}

// Works like the goal waves with its own index, except that an empty table brings nothing early:
// the count alone decides.
std::optional<BillardGroupData> LevelStep::GetCurrentObstacleGroupData() {
    const auto& groups = levelData.ObstacleGroupDatas();
    const std::int32_t index = currentData.obstacleGroupIndex;
    if (!groups || index < 0 || static_cast<std::size_t>(index) >= groups->size()) {
        engine::Log::Debug("obstacleGroupIndex {} out of range", index);
        return std::nullopt;
    }
    const BillardGroupData& group = (*groups)[static_cast<std::size_t>(index)];
    const std::int32_t count =
        levelData.ObstacleDependCueNumber() ? currentData.playStep : currentData.goalStep;
    if (count < group.dependNumber)
        return std::nullopt;
    ++currentData.obstacleGroupIndex;
    return group;
}

std::vector<glm::vec3> LevelStep::GetTargetBillardPositionLst() const {
    std::vector<glm::vec3> positions;
    positions.reserve(currentTargetBillardLst.size());
    for (const engine::Ref<Billard>& ref : currentTargetBillardLst)
        if (const Billard* ball = ref.Get())
            positions.push_back(ball->GetTransform().Position());
    return positions;
}

// Sequentially lists the whole sequence and Target only its first number. No value, as opposed to
// an empty list, means that the level has no queue.
std::optional<std::vector<std::int32_t>> LevelStep::GetGoalQueueNumberLst() const {
    switch (levelData.GoalType()) {
    case GoalType::Sequentially: {
        std::vector<std::int32_t> numbers;
        numbers.reserve(sequence.size());
        for (const BillardInitData& ball : sequence)
            numbers.push_back(ball.number);
        return numbers;
    }
    case GoalType::Target:
        if (sequence.empty())
            return std::vector<std::int32_t>{};
        return std::vector<std::int32_t>{sequence.front().number};
    case GoalType::Normal:
        break;
    }
    return std::nullopt;
}

// [SECTION] Aim pocket and heart

void LevelStep::FreshAimPocket() {
    BillardController* controller = BillardController::Instance();
    if (controller == nullptr) {
        currentData.pocket = nullptr;
        return;
    }
    FreshAimPocket(controller->Random());
}

// Drops the old pocket first, so each early return below leaves the run without one, keeps the
// previous aim direction and shows no heart.
void LevelStep::FreshAimPocket(GameRandom& random) {
    currentData.pocket = nullptr;
    // No goal ball counts now (the next one is not on the table yet): no pocket, the aim stays.
    if (currentTargetBillardLst.empty())
        return;
    Table* onTable = table.Get();
    BillardController* controller = BillardController::Instance();
    Billard* white = controller != nullptr ? controller->GetWhitBillard() : nullptr;
    if (onTable == nullptr || onTable->World() == nullptr || white == nullptr) {
        engine::Log::Warning("No aim pocket: the run has no table or no cue ball");
        return;
    }
    // A table without pockets leaves the aim as it is.
    if (onTable->Pockets().empty())
        return;
    std::vector<std::unique_ptr<PocketFinder>> finders;
    for (PocketTrigger* p : onTable->Pockets())
        if (p != nullptr)
            finders.push_back(std::make_unique<PocketFinder>(*p, *white, currentTargetBillardLst,
                                                             onTable->World()->Physics()));
    // Ascending order puts the heaviest pocket at the back, where it is picked. The stable sort
    // settles ties in favour of the later pocket in the table's order.
    std::stable_sort(finders.begin(), finders.end(),
                     [](const auto& a, const auto& b) { return a->Weights < b->Weights; });
    for (const auto& finder : finders)
        engine::Log::Debug("weight: {} -> {}", finder->pocket->GetGameObject().Name(), finder->Weights);
    if (!finders.empty()) {
        const PocketFinder& best = *finders.back();
        engine::Log::Debug(" target {} get finder: {} {}", currentData.currentTarget, best.CanShootNumber(),
                           best.pocket->GetGameObject().Name());
        // If even the best pocket has no ball that can be shot, the pocket stays null and the
        // random draw below takes over.
        if (best.CanShootNumber() > 0) {
            currentData.cueTarget = best.GetRandomTargetByDistance(0.0f, 4.0f * GamePhysics::R(), random);
            currentData.pocket = best.pocket;
        }
    }
    if (currentData.pocket.Get() == nullptr) {
        const auto& pockets = onTable->Pockets();
        PocketTrigger* drawn =
            pockets[static_cast<std::size_t>(random.RangeInt(0, static_cast<int>(pockets.size())))];
        // The physics body's position is preferred; the transform stands in when the ball has no
        // body.
        const BillardPhysics* body = white->physics();
        const glm::vec3 W = body != nullptr ? body->position() : white->GetTransform().Position();
        currentData.pocket = drawn;
        // Aims straight from the cue ball at the drawn pocket, whatever lies between.
        currentData.cueTarget = PocketFinder::Unit(drawn->position() - W);
    }
    // The heart goes to the chosen pocket, so this must follow the choice.
    UseBuff();
}

// Shows the heart only when NextCueStep granted the extra shot for the combo; pocketAction then
// checks every pocketed ball against it.
void LevelStep::UseBuff() {
    PocketTrigger* at = currentData.pocket.Get();
    if (at != nullptr && currentData.currentBuffId == ExtraShotBuff)
        buffHeart.ShowBuff(ExtraShotBuff, *at);
}

// Gives -1 when no pocket is set, which pocketAction compares with the id of the pocket a ball
// fell into.
int LevelStep::TargetPocketId() const {
    const PocketTrigger* at = currentData.pocket.Get();
    return at != nullptr ? at->Id() : -1;
}

PocketTrigger* LevelStep::TragetPocket() const {
    return currentData.pocket.Get();
}

} // namespace game
