/*
 * Runs a level from its start to its result. LoadLevelData must supply a record first; startRun
 * then builds the table, the balls and a LevelStep from it and hands the turn to the player. A
 * shot goes from StepStart through onStrike to EndMove, and afterBuffFly chooses between the next
 * shot, a revive, failure and completion. m_gameState tells which phase is on, and m_epoch ties
 * deferred work to its run, so callbacks from before a restart or an undo do nothing. Screens,
 * sounds and banners are reached through GameFlowServices.
 */
#include "game/levels/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/ui/Screen.h"
#include "engine/anim/ParticleSystem.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/CueController.h"
#include "game/billiards/GameRandom.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/SkinBuffer.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableEffects.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/BuffHeartEffect.h"
#include "game/levels/GameFlowServices.h"
#include "game/levels/LevelStarSetting.h"
#include "game/levels/LevelStep.h"
#include "game/levels/PropManager.h"

#include <string>

namespace game {

namespace {

// The prop ids UseProp acts on; the hold and aim ids also serve as the step of tutorial 3.
constexpr int kPropHold = 100;
constexpr int kPropAim = 101;
constexpr int kPropBack = 102;
constexpr int kRoutineFrames = 4;
constexpr float kCompleteDelaySeconds = 0.2f;

// Holds a Ref, so Instance() answers null once the manager is gone instead of a dangling pointer.
engine::Ref<GameManager>& InstanceSlot() {
    static engine::Ref<GameManager> instance;
    return instance;
}

/// The run's random source is seeded from the level, never from the clock, so a stored shot list
/// replays identically.
std::uint64_t LevelSeed(const LevelData& level) {
    // The mode fills the upper 32 bits and the id the lower ones. The casts through 32-bit
    // unsigned keep a negative id from spreading its sign into the mode's half. Mode 1 with level
    // 5 makes 0x0000000100000005 before the constant is mixed in.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(static_cast<int>(level.GameMode())))
            << 32) ^
           static_cast<std::uint32_t>(level.Id()) ^ 0x9E3779B97F4A7C15ull;
}

// The stage name sent with the start and finish events: "12" for normal level 12, "-1" in the
// other modes.
std::string StageText(const LevelData& level) {
    return level.GameMode() == GameMode::Normal ? std::to_string(level.Id()) : std::string("-1");
}

} // namespace

GameManager* GameManager::Instance() {
    return InstanceSlot().Get();
}

// Both are defined here, where LevelStep and GameRandom are complete types.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // The first living manager takes the slots; a second one awakened beside it changes nothing.
    if (!InstanceSlot().IsAlive()) {
        InstanceSlot() = this;
        engine::InstallSlot<ShotFlow>::Install(this);
        engine::InstallSlot<LevelFlow>::Install(this);
        engine::InstallSlot<PropGameFlow>::Install(this);
    }
}

void GameManager::OnDestroy() {
    // Done for a manager that does not hold the slot as well, since it may still have routines of
    // its own.
    cancelPending();
    // A surplus manager must not uninstall the flows of the one in use.
    if (InstanceSlot().Get() != this)
        return;
    InstanceSlot().Reset();
    engine::InstallSlot<ShotFlow>::Uninstall(this);
    engine::InstallSlot<LevelFlow>::Uninstall(this);
    engine::InstallSlot<PropGameFlow>::Uninstall(this);
}

// ---------------------------------------------------------------------------------------------------------
// Deferred work belongs to its run and shot.

void GameManager::cancelPending() {
    // Raising the epoch reaches what StopRoutine cannot: callbacks already handed to the cue, the
    // balls or the services are not in m_pending, but they compare epochs before acting.
    ++m_epoch;
    for (auto& handle : m_pending)
        StopRoutine(handle);
    m_pending.clear();
}

// Wraps an action so that it runs only while this manager lives and its epoch is unchanged. An
// action wrapped at epoch 7 is dropped once cancelPending has moved to 8. The epoch is read at
// wrapping time, so wrap after cancelPending, not before.
std::function<void()> GameManager::guarded(std::function<void()> action) {
    engine::Ref<GameManager> self = this;
    const std::uint64_t epoch = m_epoch;
    return [self, epoch, action = std::move(action)]() {
        GameManager* flow = self.Get();
        if (flow == nullptr || flow->m_epoch != epoch)
            return;
        action();
    };
}

void GameManager::afterFrames(int frames, std::function<void()> action) {
    // Captures nothing on purpose: the count and the step are parameters, which are copied into
    // the coroutine's frame. Captures would belong to the lambda object, which is gone before the
    // routine resumes.
    auto run = [](int count, std::function<void()> step) -> engine::Routine {
        co_await engine::WaitFrames{count};
        step();
    };
    // The routines prepare the aim of the player's turn; a shot already taken in these frames keeps the aim
    // it was played with.
    auto onTurn = [this, action = std::move(action)] {
        // Tested when the frames have passed, not when the work is scheduled; the callers here
        // schedule it first and set GameState::Player afterwards.
        if (m_gameState == GameState::Player)
            action();
    };
    m_pending.push_back(StartRoutine(run(frames, guarded(std::move(onTurn)))));
}

// ---------------------------------------------------------------------------------------------------------
// Level and run control.

void GameManager::LoadLevelData(GameMode mode, std::int32_t levelId) {
    // Replaces the record only; the table and balls follow when a run is started. If no record
    // comes back, startRun refuses.
    m_levelData = DataBase::LoadLevelData(mode, levelId);
}

// Starts a run on the in-game screen and then shows at most one tutorial: the mode introduction
// comes before the hold prop, and the hold prop before the aim prop. The result says whether the
// run began, with or without a tutorial.
bool GameManager::GameStart(bool endlessGuidLine) {
    if (!startRun(true, endlessGuidLine))
        return false;
    const LevelData& level = *m_levelData;
    const int mode = static_cast<int>(level.GameMode());
    const int levelId = level.Id();
    auto& services = GameFlowServices::Instance();
    if (!tutorialsOn)
        return true;
    if (ApplicationModel::NeedTutorial2(mode, levelId))
        services.TutorialShow(2, ApplicationModel::GetTutorial2Step(mode, levelId));
    else if (ApplicationModel::NeedPropTutorial(kPropHold, mode, levelId))
        services.TutorialShow(3, kPropHold);
    else if (ApplicationModel::NeedPropTutorial(kPropAim, mode, levelId))
        services.TutorialShow(3, kPropAim);
    return true;
}

// Starts the loaded level again without opening the in-game screen or a tutorial; startRun
// refreshes the screen through its channels instead.
bool GameManager::GameFailToStart(bool endlessGuidLine) {
    return startRun(false, endlessGuidLine);
}

void GameManager::GameRestart() {
    // Logged before startRun, which replaces the LevelStep and the start time that the finish
    // event reads.
    logFinish("retry", 0);
    checkFinishInterAD("retry");
    startRun(false, false);
}

void GameManager::TutorialGameStart() {
    engine::Log::Info("TutorialGameStart");
    LoadLevelData(GameMode::Normal, 1);
    m_table = nullptr;
    // Tutorial and music are left alone when the run was refused.
    if (!startRun(true, false))
        return;
    auto& services = GameFlowServices::Instance();
    if (tutorialsOn)
        services.TutorialShow(1, 1);
    // The track is chosen first, because PlayDelayMusic starts whichever track is current.
    services.ChangeMusic(1);
    services.PlayDelayMusic();
}

void GameManager::GameQuitInit() {
    // As in GameRestart, the finish is logged while the run's figures still stand.
    logFinish("quit", 0);
    checkFinishInterAD("quit");
    GameInit();
}

void GameManager::GameInit() {
    // Keeps the old run's routines and callbacks from acting on the menu.
    cancelPending();
    m_table = nullptr;
    if (SkinBuffer* buffer = SkinBuffer::Instance())
        buffer->GameInitHide();
    if (BillardController* balls = BillardController::Instance())
        balls->Recycle();
    auto& services = GameFlowServices::Instance();
    // The record of the last level outlives the run and decides which menu to return to. At
    // start-up, with no record, it is the main menu.
    const bool challenge = m_levelData.has_value() && m_levelData->GameMode() != GameMode::Normal;
    services.ShowUI(challenge ? UIType::SpecialGame : UIType::MainMenu);
    m_gameState = GameState::Init;
    services.ChangeMusic(0);
    services.PlayDelayMusic();
    services.HideBanner();
}

// Sets up a run in a fixed order and answers false, with a logged error, when the level or the
// scene lacks something. showInGame opens the in-game screen; otherwise the channels refresh the
// one on show.
bool GameManager::startRun(bool showInGame, bool endlessGuidLine) {
    if (!m_levelData.has_value()) {
        engine::Log::Error("No level record is loaded; the run does not start");
        return false;
    }
    const LevelData& level = *m_levelData;
    const int modeId = static_cast<int>(level.GameMode());
    // The cue ball's data is dereferenced further down without another test, so this check has to
    // stay ahead of it.
    if (!level.CueBillardData().has_value() || !level.GetBillardSequence().has_value()) {
        engine::Log::Error("Level {}:{} has no cue ball or no goal balls; the run does not start", modeId,
                           level.Id());
        return false;
    }
    SkinBuffer* buffer = SkinBuffer::Instance();
    BillardController* balls = BillardController::Instance();
    if (buffer == nullptr || balls == nullptr) {
        engine::Log::Error("The scene has no table buffer or ball set; level {}:{} does not start", modeId,
                           level.Id());
        return false;
    }
    // Comes after the checks above, so those refusals leave a run in progress untouched, and
    // before the scheduling below, so the new run's callbacks carry the new epoch.
    cancelPending();

    // 1. The level's table.
    Table* table = buffer->ShowTable(level.TableId());
    if (table == nullptr) {
        engine::Log::Error("Level {}:{} names table {}, which does not exist; the run does not start", modeId,
                           level.Id(), level.TableId());
        return false;
    }
    m_table = table;
    // 2-3. A new run.
    m_isGoalComplete = false;
    m_shotPotted.clear();
    // No shot is open yet, so a completion at this point reports none; StepStart opens the first.
    m_shotReported = true;
    m_endlessGuidLine = endlessGuidLine;
    // A fresh source per run starts the sequence over, which a replay depends on. The balls get a
    // plain pointer to it, so they must be given the new one as soon as the old one is replaced.
    m_random = std::make_unique<GameRandom>(LevelSeed(level));
    balls->SetRandom(m_random.get());
    m_levelStep = std::make_unique<LevelStep>(level, *table, 0, endlessGuidLine);
    // 4. Every ball recycled; the cue re-reads the props.
    balls->Init();
    if (CueController* cue = CueController::Instance())
        cue->RestBuffStatus();
    // 5-6. The cue ball and the waves due.
    balls->SetCueBillard(*level.CueBillardData());
    // An empty answer means no wave is due, and nothing is placed.
    if (auto goal = m_levelStep->GetCurrentGoalGroupData())
        balls->SetGoalGroup(*goal);
    if (auto obstacle = m_levelStep->GetCurrentObstacleGroupData())
        balls->SetObstacleGroup(*obstacle);
    // Read back from the balls once both waves are placed, since the goal markers below are put at
    // positions the LevelStep supplies.
    m_levelStep->FreshGoalBillardLst(balls->GetAllBillardLst());
    // 7. Goal-ball markers.
    showTargetEff();
    // 8. Four frames later the cue turns toward the run's target.
    afterFrames(kRoutineFrames, [this] {
        if (CueController* cue = CueController::Instance())
            cue->StartCheck(m_levelStep->CueTarget());
        freshTargetPocket();
    });
    // 9. The player's turn.
    m_gameState = GameState::Player;
    raiseItemShow(true);
    TableEffects::Instance().HideTargetPocket();
    // Init also clears the heart from the shared table effects, so one left by the previous run
    // disappears here.
    if (m_levelStep)
        m_levelStep->Heart().Init();
    // The reset comes before the locks, so this run's lock states are what remains.
    if (PropManager* props = PropManager::Instance())
        props->ResetPropStatus();
    freshPropLockStatus();
    // 10. The in-game screen, or a refresh of the one already shown.
    auto& services = GameFlowServices::Instance();
    if (showInGame) {
        services.ShowUI(UIType::InGame);
    } else {
        // These two channels carry the new shot and goal counts to the screen that stays open.
        raise(cueRestChangeSO);
        onGoalStepChange();
    }
    // 11-12. Sound, banner, analytics.
    services.PlayGameStart();
    // logFinish subtracts this from the time at the end to get the run's length.
    m_gameStartTimeStartup = engine::Time::Realtime();
    services.ShowBanner();
    SkinBuffer* skins = SkinBuffer::Instance();
    const std::string cueName =
        skins != nullptr ? skins->GetCueSkinName(ApplicationModel::GetCurrentCueSkinId()) : std::string();
    if (EventManager* events = EventManager::Instance())
        events->LogGameStart(
            level.GameMode(), level.Id(), cueName,
            ApplicationModel::GetLevelFailCount(static_cast<int>(level.GameMode()), level.Id()),
            StageText(level), ApplicationModel::LevelCompleteCount);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// A shot.

void GameManager::StepStart(float power) {
    if (!m_levelStep)
        return;
    m_levelStep->StepStart();
    // Opens the shot's report: the potted list starts empty and the flag lets reportShot run once.
    m_shotPotted.clear();
    m_shotReported = false;
    // Covers the cue's stroke; onStrike moves on to Moving when the cue meets the ball.
    m_gameState = GameState::Animation;
    BillardController* balls = BillardController::Instance();
    if (balls != nullptr)
        balls->InitRecord();
    CueController* cue = CueController::Instance();
    if (cue == nullptr)
        return;
    // The same test as guarded(), written out because the cue's callback takes arguments and
    // guarded wraps actions without them.
    engine::Ref<GameManager> self = this;
    const std::uint64_t epoch = m_epoch;
    cue->CueShrike(power, [self, epoch](const BillardPhysicsData& strike, bool needFix, glm::vec3 firstHit) {
        GameManager* flow = self.Get();
        if (flow != nullptr && flow->m_epoch == epoch)
            flow->onStrike(strike, needFix, firstHit);
    });
}

void GameManager::onStrike(const BillardPhysicsData& strike, bool needFix, glm::vec3 firstHit) {
    m_gameState = GameState::Moving;
    // The listener gets the strike before the balls start moving.
    if (onStrikeReport)
        onStrikeReport(strike);
    if (BillardController* set = BillardController::Instance())
        set->StartMove(strike, needFix, firstHit);
    raiseItemShow(false);
    // The markers stand at fixed positions and would stay behind when their balls roll away.
    hideTargetEff();
}

void GameManager::EndMove() {
    if (!m_levelStep)
        return;
    // A shot that leaves no goal completes at once (a completion already under way makes this a no-op).
    if (!m_levelStep->SettleShot()) {
        goalComplete();
        return;
    }
    engine::Ref<GameManager> self = this;
    const std::uint64_t epoch = m_epoch;
    // The outcome waits for the heart, since a collected one can still pay a shot. With no
    // collected heart BuffFly answers kNoBuff at once, so afterBuffFly may run before this call
    // returns; with one, a restart or undo during the flight drops the answer.
    m_levelStep->Heart().BuffFly([self, epoch](std::int32_t answer) {
        GameManager* flow = self.Get();
        if (flow == nullptr || flow->m_epoch != epoch || !flow->m_levelStep)
            return;
        flow->afterBuffFly(answer);
    });
}

void GameManager::afterBuffFly(std::int32_t answer) {
    engine::Log::Info("buff {} used!!!", answer);
    // The run raises shots-left-changed itself when the heart pays a shot.
    m_levelStep->PayBuff(answer);
    reportShot();
    switch (m_levelStep->Continuation()) {
    case ShotOutcome::Complete:
        goalComplete();
        break;
    case ShotOutcome::NextShot:
        setStepStatus();
        break;
    case ShotOutcome::Revive:
        GameReviveSelect();
        break;
    case ShotOutcome::Fail:
        GameFailed();
        break;
    }
}

// Tells the screen that the goal count changed and, when no goal is left, schedules the completion
// 0.2 seconds later. EndMove may complete the run sooner; goalComplete ignores the second call.
void GameManager::onGoalStepChange() {
    raise(cueCompleteChangeSO);
    if (m_levelStep && m_levelStep->GoalRest() <= 0) {
        m_pending.push_back(DelayToInvoke::DelayToInvokeBySecond(guarded([this] { goalComplete(); }),
                                                                 kCompleteDelaySeconds, this));
    }
}

// Prepares the next shot on the same table, after a settled shot or a revive: it places the waves
// due, rereads the balls, clears their hits and marks the goals again.
void GameManager::setStepStatus() {
    BillardController* balls = BillardController::Instance();
    if (!m_levelStep || balls == nullptr)
        return;
    if (auto goal = m_levelStep->GetCurrentGoalGroupData())
        balls->SetGoalGroup(*goal);
    if (auto obstacle = m_levelStep->GetCurrentObstacleGroupData())
        balls->SetObstacleGroup(*obstacle);
    m_levelStep->FreshGoalBillardLst(balls->GetAllBillardLst());
    balls->ResetBillardHits();
    showTargetEff();
    afterFrames(kRoutineFrames, [this] {
        // Uses the run's seeded source, so a replay of the same shots draws the same numbers. It
        // runs before freshTargetPocket, which shows the pocket the LevelStep names.
        m_levelStep->FreshAimPocket(*m_random);
        if (CueController* cue = CueController::Instance())
            cue->StartCheck(m_levelStep->CueTarget());
        freshTargetPocket();
    });
    m_gameState = GameState::Player;
    freshPropLockStatus();
    raiseItemShow(true);
}

void GameManager::goalComplete() {
    // Completion can arrive from EndMove, from afterBuffFly and from the delayed call; the first
    // one counts.
    if (m_isGoalComplete || !m_levelData.has_value())
        return;
    engine::Log::Info("goalComplete");
    m_isGoalComplete = true;
    // When EndMove completes the run directly, afterBuffFly is skipped, and this is where the last
    // shot gets reported.
    reportShot();
    const LevelData& level = *m_levelData;
    const int mode = static_cast<int>(level.GameMode());
    const int stars = GetCurrentLevelStar();
    if (level.GameMode() == GameMode::Normal)
        ApplicationModel::FreshLevelStatus(level.Id(), stars);
    ApplicationModel::MarkLevelComplete();
    // Finishing level 12 passes 13, the next level to play.
    ApplicationModel::FreshProgressLevel(mode, level.Id() + 1);
    ApplicationModel::ResetLevelFailCount(mode, level.Id());
    // The result page, the interstitial and the run's result wait for the banner to finish. The
    // callback is guarded, so a restart while the banner is up does not open the page over the new
    // run.
    GameFlowServices::Instance().ShowLevelClear(0, guarded([this] {
                                                    auto& services = GameFlowServices::Instance();
                                                    services.ShowUI(UIType::LevelComplete);
                                                    m_gameState = GameState::Init;
                                                    TableEffects::Instance().HideTargetPocket();
                                                    services.StopMusic(true);
                                                    checkFinishInterAD("success");
                                                    if (onRunResult)
                                                        onRunResult(true);
                                                }));
    // From here on nothing depends on the banner's callback: the first tutorial is marked finished
    // and the analytics are sent in this call.
    if (tutorialsOn && !ApplicationModel::IsTutorial1Finished())
        ApplicationModel::Tutorial1Finish();
    logFinish("success", stars);
    if (level.GameMode() == GameMode::Normal) {
        const int progress = ApplicationModel::GetProgressLevel(GameMode::Normal);
        // Compared with the progress just updated above. Replaying level 5 with progress at 13
        // sends 13 as well, not 6.
        if (level.Id() < progress) {
            if (EventManager* events = EventManager::Instance())
                events->LogUserMaxLevel(progress);
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Props and undo.

bool GameManager::IsPropLockUse(int propId) const {
    const PropManager* props = PropManager::Instance();
    return props != nullptr && props->IsPropLockUse(propId);
}

void GameManager::ReduceUseProp() {
    if (PropManager* props = PropManager::Instance())
        props->ReduceUseProp();
}

void GameManager::UseProp(std::int32_t propId) {
    if (!m_levelStep)
        return;
    // Recorded before the prop takes effect, and freshPropLockStatus afterwards passes the
    // resulting locks to the PropManager.
    m_levelStep->UseLockProp(propId);
    CueController* cue = CueController::Instance();
    if (propId == kPropBack)
        stepBack();
    else if (propId == kPropAim && cue != nullptr)
        cue->SetLongLine();
    else if (propId == kPropHold && cue != nullptr)
        cue->SetHoldWhite();
    freshPropLockStatus();
}

void GameManager::freshPropLockStatus() {
    PropManager* props = PropManager::Instance();
    if (!m_levelStep || props == nullptr)
        return;
    for (const auto& [id, locked] : m_levelStep->GetCurrentPropStatusDic()) {
        props->SetPropLockStatus(id, locked);
        engine::Log::Info("Current Porp {} lock status {}", id, locked ? "True" : "False");
    }
}

// Takes back the last shot: the run's data goes back first, the balls then return to it, and the
// turn is handed over when they have arrived.
void GameManager::stepBack() {
    engine::Log::Info("StepBack");
    // Tested before anything changes, so a refused undo costs no prop.
    if (!m_levelStep || !m_levelStep->CanStepBack())
        return;
    // The undo replaces whatever the last shot left pending.
    cancelPending();
    if (m_levelStep)
        m_levelStep->Heart().Init();
    // Keeps the turn from the player until the balls are back; the callback below sets Player.
    m_gameState = GameState::Animation;
    // Must come before GetAllBillardLst below, which supplies the positions the balls return to.
    m_levelStep->StepBack();
    if (PropManager* props = PropManager::Instance()) {
        // The prop is paid for here, once the undo is certain to go ahead.
        props->ReduceProp(kPropBack);
        props->ResetPropStatus();
    }
    freshPropLockStatus();
    raise(cueRestChangeSO);
    if (CueController* cue = CueController::Instance()) {
        cue->GetGameObject().SetActive(false);
        cue->RestBuffStatus();
    }
    engine::Log::Info("StepBack start");
    BillardController* balls = BillardController::Instance();
    if (balls == nullptr)
        return;
    // Wrapped after cancelPending, so the callback belongs to the new epoch. Another restart or
    // undo while the balls travel makes it lapse.
    balls->StepBack(m_levelStep->GetAllBillardLst(), guarded([this] {
                        BillardController* set = BillardController::Instance();
                        if (set == nullptr)
                            return;
                        m_levelStep->FreshGoalBillardLst(set->GetAllBillardLst());
                        set->ResetBillardHits();
                        showTargetEff();
                        afterFrames(kRoutineFrames, [this] {
                            m_levelStep->UseBuff();
                            if (CueController* cue = CueController::Instance())
                                cue->StartCheck(m_levelStep->CueTarget());
                            freshTargetPocket();
                        });
                        engine::Log::Info("StepBack end");
                        m_gameState = GameState::Player;
                        // Refreshes the goal count on the screen after the undo.
                        onGoalStepChange();
                    }));
}

// ---------------------------------------------------------------------------------------------------------
// Revive and failure.

void GameManager::GameReviveSelect() {
    // UseRevive is called when the revive is offered, not in GameRevive when it is taken.
    if (m_levelStep)
        m_levelStep->UseRevive();
    GameFlowServices::Instance().ShowPopUp(UIType::Revive);
}

// Continues the same run with three more shots. The count is raised before the channel, so the
// screen reads the new number, and setStepStatus then returns the turn to the player.
void GameManager::GameRevive() {
    if (!m_levelStep)
        return;
    m_levelStep->AddRestStep(3);
    raise(cueRestChangeSO);
    setStepStatus();
}

void GameManager::GameFailed() {
    // Marked before logFinish, so the finish event reads the fail count with this failure already
    // marked.
    if (m_levelData.has_value())
        ApplicationModel::MarkLevelFail(static_cast<int>(m_levelData->GameMode()), m_levelData->Id());
    GameFlowServices::Instance().ShowUI(UIType::LevelFail);
    logFinish("fail", 0);
    checkFinishInterAD("fail");
    if (onRunResult)
        onRunResult(false);
}

void GameManager::ShowBuff(int buffId, int pocketId) {
    if (!m_levelStep || m_table == nullptr)
        return;
    // The heart needs the pocket object, so the id is looked up on the current table; an id it
    // does not have shows nothing.
    for (PocketTrigger* pocket : m_table->Pockets()) {
        if (pocket != nullptr && pocket->Id() == pocketId) {
            m_levelStep->Heart().ShowBuff(buffId, *pocket);
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------------------
// Markers.

void GameManager::showTargetEff() {
    // Clears the old markers first, so a repeated call does not double them. Levels with the
    // Normal goal type get none.
    hideTargetEff();
    if (!m_levelData.has_value() || !m_levelStep || m_levelData->GoalType() == GoalType::Normal)
        return;
    auto& effects = TableEffects::Instance();
    for (const glm::vec3& position : m_levelStep->GetTargetBillardPositionLst()) {
        if (engine::ParticleSystem* marker = effects.GetTargetBillard()) {
            marker->GetGameObject().GetTransform().SetPosition(position);
            m_targetBillardLst.emplace_back(marker);
        }
    }
}

void GameManager::hideTargetEff() {
    auto& effects = TableEffects::Instance();
    // The markers are borrowed from TableEffects and go back to it; one destroyed in the meantime
    // reads as null and is skipped.
    for (auto& marker : m_targetBillardLst)
        if (engine::ParticleSystem* effect = marker.Get())
            effects.Return(effect);
    m_targetBillardLst.clear();
}

// Shows the pocket the next goal must go into, or hides the marker when there is no run or the
// goal does not ask for a certain pocket.
void GameManager::freshTargetPocket() {
    auto& effects = TableEffects::Instance();
    if (!m_levelStep || m_table == nullptr || !m_levelStep->NeedGoalPocket()) {
        effects.HideTargetPocket();
        return;
    }
    const int id = m_levelStep->TargetPocketId();
    for (PocketTrigger* pocket : m_table->Pockets()) {
        if (pocket != nullptr && pocket->Id() == id) {
            engine::Log::Info("Show Target Pocket {}", id);
            effects.ShowTargetPocket(pocket->position(), pocket->foward(), pocket->angle());
            return;
        }
    }
    // No pocket of this table has the id, so the marker must not linger at an earlier pocket.
    effects.HideTargetPocket();
}

// ---------------------------------------------------------------------------------------------------------
// Queries.

int GameManager::CueRest() const {
    // Like the other queries here, answers a neutral value before the first run; after a run it
    // still reads the last LevelStep.
    return m_levelStep ? m_levelStep->CueRest() : 0;
}
int GameManager::GoalNumber() const {
    return m_levelStep ? m_levelStep->GoalNumber() : 0;
}
// The same number as GetGoalStep.
int GameManager::GoalComplete() const {
    return m_levelStep ? m_levelStep->GoalStep() : 0;
}
GoalType GameManager::GetGoalType() const {
    return m_levelData.has_value() ? m_levelData->GoalType() : GoalType::Normal;
}
int GameManager::GetGoalStep() const {
    return m_levelStep ? m_levelStep->GoalStep() : 0;
}
std::optional<std::vector<std::int32_t>> GameManager::GetGoalQueueNumberLst() const {
    // No value means no run, which a caller can tell apart from an empty list.
    if (!m_levelStep)
        return std::nullopt;
    return m_levelStep->GetGoalQueueNumberLst();
}
int GameManager::GetCurrentInRow() const {
    return m_levelStep ? m_levelStep->GetCurrentInRow() : 0;
}
int GameManager::GetMaxCombo() const {
    return m_levelStep ? m_levelStep->GetMaxCombo() : 0;
}
bool GameManager::IsFullCombo() const {
    return m_levelStep && m_levelStep->IsFullCombo();
}
bool GameManager::CanStepBack() const {
    return m_levelStep && m_levelStep->CanStepBack();
}

// Rates the run as it stands now, from the shots lost and left so far, so goalComplete asks for it
// at the moment of completion.
int GameManager::GetCurrentLevelStar() const {
    if (!m_levelData.has_value() || !m_levelStep)
        return 0;
    LevelStarRun run;
    run.mode = m_levelData->GameMode();
    run.tableId = m_levelData->TableId();
    run.goalBallCount = m_levelStep->GoalNumber();
    run.loseStep = m_levelStep->CurrentData().loseStep;
    run.restStep = m_levelStep->CueRest();
    return static_cast<int>(LevelStarSetting::Rate(levelStarSetting, run));
}

std::optional<PropLevelRef> GameManager::CurrentLevel() const {
    if (!m_levelData.has_value())
        return std::nullopt;
    return PropLevelRef{m_levelData->GameMode(), m_levelData->Id()};
}

// Works from the level record alone, so the need can be shown before a run has started. A level
// without a goal sequence counts as 0 balls.
int GameManager::GetCurrentLevelStar2Need() const {
    if (!m_levelData.has_value() || levelStarSetting == nullptr)
        return 0;
    const auto goals = m_levelData->GetBillardSequence();
    return levelStarSetting->GetStar2Need(m_levelData->TableId(),
                                          goals ? static_cast<int>(goals->size()) : 0);
}

int GameManager::GetCurrentLevelStar3Need() const {
    if (!m_levelData.has_value() || levelStarSetting == nullptr)
        return 0;
    const auto goals = m_levelData->GetBillardSequence();
    return levelStarSetting->GetStar3Need(m_levelData->TableId(),
                                          goals ? static_cast<int>(goals->size()) : 0);
}

// ---------------------------------------------------------------------------------------------------------
// Finish analytics, interstitial, channels.

void GameManager::logFinish(const std::string& result, int stars) {
    // Without a record there is no level to name, so nothing is sent.
    if (!m_levelData.has_value())
        return;
    const LevelData& level = *m_levelData;
    EventManager* events = EventManager::Instance();
    if (events == nullptr)
        return;
    events->LogGameFinish(level.GameMode(), level.Id(), result, CueRest(), stars,
                          ApplicationModel::GetLevelFailCount(static_cast<int>(level.GameMode()), level.Id()),
                          StageText(level), engine::Time::Realtime() - m_gameStartTimeStartup,
                          ApplicationModel::LevelCompleteCount);
}

// Offers an interstitial at the end of a run, under a placement such as "game_retry". The normal
// mode's progress decides, whichever mode was played, and it must exceed the limit: with a limit
// of 5, progress 5 shows none and 6 does.
void GameManager::checkFinishInterAD(const std::string& result) {
    if (ApplicationModel::GetProgressLevel(GameMode::Normal) > DataBase::ADProductLevel)
        GameFlowServices::Instance().ShowAdbreak("game_" + result);
}

void GameManager::reportShot() {
    if (m_shotReported)
        return;
    // Set before the listener is called, so a call coming back from it cannot report the shot
    // twice.
    m_shotReported = true;
    if (onShotReport)
        onShotReport(m_shotPotted, CueRest());
}

void GameManager::raise(VoidEventChannelSO* channel) {
    // A channel may be left unset; raising it then does nothing.
    if (channel != nullptr)
        channel->RaiseEvent();
}

void GameManager::raiseItemShow(bool show) {
    if (inGameItemShowSO != nullptr)
        inGameItemShowSO->RaiseEvent(show);
}

// ---------------------------------------------------------------------------------------------------------
// Start-up.

engine::Routine GameManager::InitStartAsyncStep1(std::function<void(float)> progress) {
    // Capturing by reference holds here because progress is a parameter kept in the coroutine's
    // frame across the waits.
    const auto report = [&progress](float value) {
        if (progress)
            progress(value);
    };
    co_await engine::WaitFrames{1};
    engine::Log::SetEnabled(false);
    engine::ui::Screen::Current().SetTargetFrameRate(60);
    co_await engine::WaitFrames{1};
    // An instantiation weighs two units and an activation one; together they fill 0.9, so every value
    // reported before the end stays below it.
    const std::size_t made = instantiateGos.size();
    const std::size_t activated = activeGos.size();
    // Three templates and three objects make 9 units of 0.1 each: the templates report 0, 0.2 and
    // 0.4, the objects 0.6, 0.7 and 0.8, and the end reports 1. With both lists empty the share is
    // 0, which avoids dividing by zero.
    const float share = made * 2 + activated > 0 ? 0.9f / static_cast<float>(made * 2 + activated) : 0.0f;
    for (std::size_t i = 0; i < made; ++i) {
        if (engine::Templates::Instantiate(instantiateGos[i]) == nullptr)
            engine::Log::Warning("The start-up template '{}' is missing", instantiateGos[i]);
        report(static_cast<float>(2 * i) * share);
        // The waits spread the work over several frames, so the progress can be drawn in between.
        co_await engine::WaitFrames{2};
    }
    for (std::size_t j = 0; j < activated; ++j) {
        // An object destroyed in the meantime is passed over, yet its unit still counts toward the
        // progress.
        if (engine::GameObject* go = activeGos[j].Get())
            go->SetActive(true);
        report(static_cast<float>(2 * made + j) * share);
        co_await engine::WaitFrames{1};
    }
    co_await engine::WaitFrames{1};
    report(1.0f);
}

engine::Routine GameManager::InitStartAsyncStep2() {
    // A player who has not finished the first tutorial goes straight into level 1; others reach
    // the menu.
    if (ApplicationModel::IsTutorial1Finished())
        GameInit();
    else
        TutorialGameStart();
    // A co_await is what makes this function a coroutine, so the choice above runs as part of the
    // returned routine.
    co_await engine::WaitFrames{1};
}

} // namespace game
