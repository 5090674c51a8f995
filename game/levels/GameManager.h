#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/billiards/BillardPhysicsData.h"
#include "game/billiards/ShotFlow.h"
#include "game/foundation/EventChannelSO.h"
#include "game/levels/LevelFlow.h"
#include "game/levels/PropManager.h"
#include "game/records/LevelData.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class Billard;
class GameRandom;
class LevelStarSetting;
class LevelStep;
class Table;

/// The one game flow of the main scene: it loads the level chosen on the menus, starts a run on its
/// table, takes each shot from the power slider to the end of the motion, judges it by the run's rules,
/// completes, continues, offers the revive or fails, stores the result, reports analytics, and handles
/// undo, props, pause, restart and quit. It has no per-frame work: the screens, the slider, the tutorial
/// and the ball controller call it, and a few routines resume some frames later. It is the shot flow the
/// ball set and the cue read while it lives.
///
/// Every piece of deferred work (the 4-frame routines, the 0.2 s completion, the banner, heart-flight and
/// undo-replay callbacks) carries the run and shot it was started for and does nothing once a restart,
/// retry, quit or undo has moved on.
class GameManager : public engine::Component, public ShotFlow, public LevelFlow, public PropGameFlow {
public:
    /// The live game flow, or null.
    [[nodiscard]] static GameManager* Instance();

    // Content set on the component.
    std::vector<std::string> instantiateGos;                ///< start-up templates, instantiated by step 1
    std::vector<engine::Ref<engine::GameObject>> activeGos; ///< start-up objects, activated by step 1
    LevelStarSetting* levelStarSetting = nullptr;           ///< star thresholds
    BoolEventChannelSO* inGameItemShowSO = nullptr;         ///< true when the player may act
    VoidEventChannelSO* cueRestChangeSO = nullptr;          ///< shots left changed
    VoidEventChannelSO* cueCompleteChangeSO = nullptr;      ///< goal balls counted changed

    /// Whether runs show the tutorials due and record the first one done; scripted play turns them off.
    bool tutorialsOn = true;
    /// Set while another screen covers the in-game screen.
    bool inGamePause = false;

    /// Told once per shot, when it has been accounted (or when the level completes first): every ball
    /// that dropped in it, in drop order, and the shots left. For scripted play.
    std::function<void(const std::vector<int>& potted, int shotsLeft)> onShotReport;
    /// Told when the cue reaches the ball, with the strike the balls start from. For scripted play.
    std::function<void(const BillardPhysicsData& strike)> onStrikeReport;
    /// Told when the run reaches its result page (true: the level-complete page).
    std::function<void(bool success)> onRunResult;

    // Level and run control.
    /// Loads the level record (none when it is missing or broken).
    void LoadLevelData(GameMode mode, std::int32_t levelId);
    void ClearLevelData() { m_levelData.reset(); }
    void SetLevelData(LevelData data) { m_levelData = std::move(data); }
    /// Starts the loaded level with the in-game screen, then the tutorial that is due. False (logged, and
    /// the previous screen kept) when the level cannot be played.
    bool GameStart(bool endlessGuidLine);
    /// Starts the loaded level again without showing the in-game screen.
    bool GameFailToStart(bool endlessGuidLine);
    /// Restarts the running level (reported as "retry").
    void GameRestart();
    /// The first game: Normal level 1 with the first tutorial.
    void TutorialGameStart();
    /// Leaves the level (reported as "quit") for the menus.
    void GameQuitInit();
    /// Leaves the table for the menus.
    void GameInit();
    /// Applies a prop the player switched on.
    void UseProp(std::int32_t propId) override;
    /// The loaded level, for the props' unlock rule.
    [[nodiscard]] std::optional<PropLevelRef> CurrentLevel() const override;
    void GameReviveSelect();
    void GameRevive();
    void GameFailed();
    void GameComplete() { goalComplete(); }
    void InGameStateChange(bool paused) { inGamePause = paused; }
    void ShowBuff(int buffId, int pocketId);

    /// Start-up: instantiates the start-up templates (one every two frames) and activates the start-up
    /// objects (one a frame), reporting progress below 0.9 while it works (an instantiation weighs two, an
    /// activation one) and 1 at its end.
    engine::Routine InitStartAsyncStep1(std::function<void(float)> progress);
    /// Start-up: opens the first screen (the first tutorial game, or the menus once the first tutorial is
    /// done) and ends a frame later.
    engine::Routine InitStartAsyncStep2();

    // ShotFlow.
    [[nodiscard]] Table* CurrentTable() const override { return m_table; }
    void EndMove() override;
    [[nodiscard]] bool IsPlayerTime() const override {
        return !inGamePause && m_gameState == GameState::Player;
    }
    [[nodiscard]] bool IsPropLockUse(int propId) const override;
    void StepStart(float power) override;
    [[nodiscard]] GameState CurrentState() const override { return m_gameState; }

    // LevelFlow: what the run's rules report.
    void OnGoalStepChange() override { onGoalStepChange(); }
    void OnCueRestChange() override { raise(cueRestChangeSO); }
    void OnBillardPocketed(int number) override { m_shotPotted.push_back(number); }
    void ReduceUseProp() override;

    // Queries the screens read.
    [[nodiscard]] GameState State() const { return m_gameState; }
    [[nodiscard]] const std::optional<LevelData>& GetLevelData() const { return m_levelData; }
    [[nodiscard]] bool EndlessGuidLine() const { return m_endlessGuidLine; }
    [[nodiscard]] int CueRest() const;
    [[nodiscard]] int GoalNumber() const;
    [[nodiscard]] int GoalComplete() const;
    [[nodiscard]] GoalType GetGoalType() const;
    [[nodiscard]] int GetGoalStep() const;
    [[nodiscard]] std::optional<std::vector<std::int32_t>> GetGoalQueueNumberLst() const;
    [[nodiscard]] int GetCurrentInRow() const;
    [[nodiscard]] int GetMaxCombo() const;
    [[nodiscard]] bool IsFullCombo() const;
    /// Stars of the running run: 0 not rated, 1..3, 4 for a crown.
    [[nodiscard]] int GetCurrentLevelStar() const;
    [[nodiscard]] int GetCurrentLevelStar2Need() const;
    [[nodiscard]] int GetCurrentLevelStar3Need() const;
    [[nodiscard]] bool CanStepBack() const;
    /// Leaving or restarting a level costs no life.
    [[nodiscard]] bool NeedReduceLife() const { return false; }
    [[nodiscard]] LevelStep* GetLevelStep() const { return m_levelStep.get(); }
    /// The run's random source (seeded from the level), or null before the first run.
    [[nodiscard]] GameRandom* Random() const { return m_random.get(); }

    GameManager();
    ~GameManager() override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    /// Saves and restores a run between two shots.
    friend class RunSnapshot;

    /// Everything a run start needs, in the order the run is built. False when the level cannot be played.
    bool startRun(bool showInGame, bool endlessGuidLine);
    /// The cue reached the ball: the balls start moving.
    void onStrike(const BillardPhysicsData& strike, bool needFix, glm::vec3 firstHit);
    /// The heart's flight has answered: the shot is paid and the run goes on.
    void afterBuffFly(std::int32_t answer);
    void onGoalStepChange();
    void setStepStatus();
    void goalComplete();
    void stepBack();
    void showTargetEff();
    void hideTargetEff();
    void freshTargetPocket();
    void freshPropLockStatus();
    void logFinish(const std::string& result, int stars);
    void checkFinishInterAD(const std::string& result);
    void raise(VoidEventChannelSO* channel);
    void raiseItemShow(bool show);
    /// Runs the action some frames later, unless the run or shot has moved on or a shot was taken by then.
    void afterFrames(int frames, std::function<void()> action);
    /// Wraps a callback so it runs only while the run and shot it was made for are current.
    [[nodiscard]] std::function<void()> guarded(std::function<void()> action);
    void cancelPending();

    std::optional<LevelData> m_levelData;
    Table* m_table = nullptr;
    GameState m_gameState = GameState::Init;
    bool m_isGoalComplete = false;
    bool m_endlessGuidLine = false;
    std::vector<engine::Ref<engine::ParticleSystem>> m_targetBillardLst;
    double m_gameStartTimeStartup = 0.0;
    std::unique_ptr<LevelStep> m_levelStep;
    std::unique_ptr<GameRandom> m_random;
    /// Moves on at every run start, undo and leave; deferred work compares it.
    std::uint64_t m_epoch = 0;
    std::vector<engine::RoutineHandle> m_pending;
    /// The balls dropped in the running shot, and whether it was reported.
    std::vector<int> m_shotPotted;
    bool m_shotReported = true;
    void reportShot();
};

} // namespace game
