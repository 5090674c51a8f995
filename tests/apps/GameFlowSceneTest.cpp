// Plays the hand-made flow levels on the game's own table scene, in process and headless: every shot goes
// through the shot controls, and the test watches the game flow frame by frame.

#include "apps/billiards/MainScene.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/CueController.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/TableEffects.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/AnalyticsStartup.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameFlowServices.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStarSetting.h"
#include "game/levels/LevelStep.h"
#include "game/screens/ShotPlayer.h"
#include "game/screens/UIManager.h"
#include "tests/support/BitHash.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/JsonLines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::GameState;
using game::UIType;

constexpr const char* kNormalGroup = "Level/07a1936219ade8ace3d3a8cff2384f9d";

// The shots of the flow levels (see tests/data/levels/flow): the cue ball starts at the centre, goal ball
// 1 sits on the line to the right middle pocket, a wave's goal ball 2 on the line to the left one.
const game::ScriptedShot kNudgeLeft{270.0f, 0.05f, {0.0f, 0.0f}, std::nullopt, false};
const game::ScriptedShot kPotRight{90.0f, 0.5f, {0.0f, 0.0f}, std::nullopt, false};
const game::ScriptedShot kPotRightDraw{90.0f, 0.5f, {0.0f, -0.5f}, std::nullopt, false};
const game::ScriptedShot kPotLeftDraw{270.0f, 0.6f, {0.0f, -0.5f}, std::nullopt, false};
// Strikes ball 1 off the line, into the top cushion, without potting it.
const game::ScriptedShot kGlance{60.0f, 0.3f, {0.3f, 0.2f}, std::nullopt, false};

/// Forwards to the screens' services and notes what the flow asked of them, with the game time.
class NotingServices : public game::GameFlowServices {
public:
    explicit NotingServices(game::GameFlowServices& next) : m_next(next) {}

    void ShowUI(UIType type) override {
        shown.push_back(type);
        shownAt.push_back(engine::Engine::Current().Time().frameTime);
        m_next.ShowUI(type);
    }
    void ShowPopUp(UIType type) override {
        popUps.push_back(type);
        m_next.ShowPopUp(type);
    }
    void PopAll() override { m_next.PopAll(); }
    void ShowAdbreak(const std::string& placement) override {
        adbreaks.push_back(placement);
        m_next.ShowAdbreak(placement);
    }
    void TutorialShow(int tutorial, int step) override { m_next.TutorialShow(tutorial, step); }
    void TutorialHide() override { m_next.TutorialHide(); }
    void ShowLevelClear(int starCount, std::function<void()> done) override {
        bannerAt.push_back(engine::Engine::Current().Time().frameTime);
        m_next.ShowLevelClear(starCount, std::move(done));
    }
    void PlayGameStart() override { m_next.PlayGameStart(); }
    void ChangeMusic(int index) override { m_next.ChangeMusic(index); }
    void PlayDelayMusic() override { m_next.PlayDelayMusic(); }
    void StopMusic(bool fadeOut) override { m_next.StopMusic(fadeOut); }
    void PlayCueBallToPocket() override { m_next.PlayCueBallToPocket(); }
    void ShowBanner() override { m_next.ShowBanner(); }
    void HideBanner() override { m_next.HideBanner(); }

    std::vector<UIType> shown;
    std::vector<double> shownAt;
    std::vector<UIType> popUps;
    std::vector<std::string> adbreaks;
    std::vector<double> bannerAt;

private:
    game::GameFlowServices& m_next;
};

/// Stands between the ball set and the controls and the game flow, noting the power of every shot taken.
class NotingShotFlow : public game::ShotFlow {
public:
    explicit NotingShotFlow(game::GameManager& flow) : m_flow(flow) {}
    [[nodiscard]] game::Table* CurrentTable() const override { return m_flow.CurrentTable(); }
    void EndMove() override { m_flow.EndMove(); }
    [[nodiscard]] bool IsPlayerTime() const override { return m_flow.IsPlayerTime(); }
    void StepStart(float power) override {
        powers.push_back(power);
        m_flow.StepStart(power);
    }
    [[nodiscard]] GameState CurrentState() const override { return m_flow.CurrentState(); }
    [[nodiscard]] bool IsPropLockUse(int propId) const override { return m_flow.IsPropLockUse(propId); }
    std::vector<float> powers;

private:
    game::GameManager& m_flow;
};

/// Notes the frames in which the target-pocket marker is hidden: the run start and every prepared aim.
class NotingEffects : public game::TableEffects {
public:
    void HideTargetPocket() override { hiddenAt.push_back(engine::Engine::Current().Time().frameCount); }
    std::vector<std::int64_t> hiddenAt;
};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

class GameFlowSceneTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The ball set and the aim log every step; the tests read what the flow did instead.
        engine::Log::SetEnabled(false);
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        game::ApplicationModel::Reset();
        // The fixture levels, enciphered as the packaged ones are.
        const std::string levels = game::GameDataEncryption::XorToString(
            ReadFile(engine::Resources::Root().parent_path() / "tests/data/levels/flow/level_0_x0.json"));
        ASSERT_FALSE(levels.empty());
        game::DataBase::ResetLoadedData();
        game::DataBase::SetResourceReader([levels](std::string_view path) -> engine::Result<std::string> {
            if (path == kNormalGroup)
                return levels;
            return engine::Resources::LoadText(path);
        });
        m_scene = std::make_unique<billiards::MainScene>(GetEngine(), nullptr);
        ASSERT_TRUE(m_scene->Load());
        m_services = std::make_unique<NotingServices>(game::GameFlowServices::Instance());
        game::GameFlowServices::Install(m_services.get());
        game::TableEffects::Install(&m_effects);
        GetEngine()
            .GetAssets()
            .Get<game::VoidEventChannelSO>("Channels/CueCompleteChange")
            .OnEventRaised.Add([this] {
                if (game::GameManager* flow = Flow(); flow != nullptr && flow->GetLevelStep() != nullptr &&
                                                      flow->GetLevelStep()->GoalRest() <= 0 &&
                                                      m_lastGoalAt < 0)
                    m_lastGoalAt = GetEngine().Time().frameTime;
            });
        // Each frame: when the flow's state changed, and when the level was marked complete.
        GetEngine().AddHook(engine::Phase::EndOfFrame, [this] {
            game::GameManager* flow = Flow();
            if (flow == nullptr)
                return;
            const auto& time = GetEngine().Time();
            if (flow->State() != m_state) {
                m_state = flow->State();
                m_stateAt.push_back({m_state, time.frameCount});
            }
            if (game::ApplicationModel::LevelCompleteCount > m_completeCount) {
                m_completeCount = game::ApplicationModel::LevelCompleteCount;
                m_completeAt = time.frameTime;
                m_stateAtComplete = flow->State();
            }
        });
    }
    void TearDown() override {
        game::AnalyticsServices::Reset();
        game::GameFlowServices::Install(nullptr);
        m_scene.reset();
        game::DataBase::SetResourceReader({});
        game::DataBase::ResetLoadedData();
        game::ApplicationModel::Reset();
        EngineFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    static game::GameManager* Flow() { return game::GameManager::Instance(); }
    static game::LevelStep& Run() { return *Flow()->GetLevelStep(); }
    static game::BillardController& Balls() { return *game::BillardController::Instance(); }

    void Start(int level, bool endless = false) {
        // Scripted play, as `--shots` runs it: no tutorial overlay holds the cue.
        Flow()->tutorialsOn = false;
        Flow()->LoadLevelData(game::GameMode::Normal, level);
        ASSERT_TRUE(Flow()->GetLevelData().has_value());
        ASSERT_TRUE(Flow()->GameStart(endless));
    }

    /// Plays shots through the controls until `stopAfter` of them are accounted (the player's hand then
    /// leaves the table, so the test answers what follows) or the run reaches its result.
    void Play(std::vector<game::ScriptedShot> shots, int stopAfter = -1) {
        game::ShotScript script;
        script.lines = std::move(shots);
        m_result.clear();
        int reported = 0;
        bool done = false;
        m_scene->PlayShots(
            std::move(script),
            [this, &reported, stopAfter](const std::string& line) {
                m_lines.push_back(line);
                if (line.find("\"shot\"") != std::string::npos && ++reported == stopAfter)
                    for (game::ShotPlayer* player :
                         GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>())
                        player->SetEnabled(false);
                if (line.find("\"result\"") != std::string::npos)
                    m_result = line;
            },
            [&done] { done = true; });
        for (int frame = 0; frame < 60 * 60 && !done && reported != stopAfter; ++frame)
            Frames(1);
        for (game::ShotPlayer* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>(true))
            GetEngine().GetWorld().Destroy(&player->GetGameObject());
        Frames(1);
    }
    /// Runs frames until the player may aim again and the aim is prepared.
    void UntilAimReady() {
        for (int frame = 0; frame < 60 * 20 && !Flow()->IsPlayerTime(); ++frame)
            Frames(1);
        Frames(6);
    }

    /// Every ball's place, in the controller's order.
    static std::vector<glm::vec3> Places() {
        std::vector<glm::vec3> out;
        for (const auto& ball : Balls().GetAllBillardLst())
            if (const game::Billard* b = ball.Get())
                out.push_back(b->GetTransform().Position());
        return out;
    }

    std::unique_ptr<billiards::MainScene> m_scene;
    std::unique_ptr<NotingServices> m_services;
    NotingEffects m_effects;
    std::vector<std::string> m_lines;
    std::string m_result;
    GameState m_state = GameState::Init;
    std::vector<std::pair<GameState, std::int64_t>> m_stateAt;
    int m_completeCount = 0;
    double m_completeAt = -1.0;
    double m_lastGoalAt = -1.0;
    GameState m_stateAtComplete = GameState::Init;
};

TEST_F(GameFlowSceneTest, ShotsGoThroughTheControlsAndTheFlowKeepsItsFrames) {
    const std::vector<game::ScriptedShot> shots{kNudgeLeft, kNudgeLeft, kPotRightDraw, kPotLeftDraw};
    // What the cue was told by the pad and the slider when each shot was taken.
    std::vector<glm::vec2> hits;
    Flow()->onStrikeReport = [&](const game::BillardPhysicsData&) {
        hits.push_back(game::CueController::Instance()->point);
    };
    NotingShotFlow shotFlow(*Flow());
    game::ShotFlow::Install(&shotFlow);
    int shotsLeftNotices = 0;
    GetEngine()
        .GetAssets()
        .Get<game::VoidEventChannelSO>("Channels/CueRestChange")
        .OnEventRaised.Add([&shotsLeftNotices] { ++shotsLeftNotices; });
    Start(2);
    Play(shots);
    EXPECT_EQ(m_result, R"({"result":"success","stars":3,"crown":false})");

    // Every shot: the pad's tap set the hit point, and the slider's release struck with its value.
    game::ShotFlow::Install(Flow());
    ASSERT_EQ(hits.size(), shots.size());
    ASSERT_EQ(shotFlow.powers.size(), shots.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        EXPECT_NEAR(hits[i].x, shots[i].hit.x, 0.02f) << "shot " << i + 1;
        EXPECT_NEAR(hits[i].y, shots[i].hit.y, 0.02f) << "shot " << i + 1;
        EXPECT_NEAR(shotFlow.powers[i], shots[i].power, 0.02f) << "shot " << i + 1;
    }
    // The aim is prepared 4 frames after the run starts and after every shot that leaves the player a turn.
    ASSERT_FALSE(m_effects.hiddenAt.empty());
    std::vector<std::int64_t> turns{m_effects.hiddenAt.front()};
    for (std::size_t i = 1; i < m_stateAt.size(); ++i)
        if (m_stateAt[i].first == GameState::Player && m_stateAt[i - 1].first == GameState::Moving)
            turns.push_back(m_stateAt[i].second);
    ASSERT_EQ(turns.size(), shots.size());
    for (std::int64_t turn : turns)
        EXPECT_NE(std::find(m_effects.hiddenAt.begin(), m_effects.hiddenAt.end(), turn + 4),
                  m_effects.hiddenAt.end())
            << "turn at frame " << turn << ", marker hidden at "
            << testing::PrintToString(m_effects.hiddenAt);
    // The last goal ball completes the level 0.2 s after it drops, while the cue ball still rolls; the
    // banner then leads to the level-complete page 2.7 s later.
    ASSERT_GE(m_lastGoalAt, 0.0);
    EXPECT_NEAR(m_completeAt - m_lastGoalAt, 0.2, 1.5 / 60.0);
    EXPECT_EQ(m_stateAtComplete, GameState::Moving);
    ASSERT_EQ(m_services->bannerAt.size(), 1u);
    EXPECT_DOUBLE_EQ(m_services->bannerAt[0], m_completeAt);
    EXPECT_EQ(m_services->shown.back(), UIType::LevelComplete);
    // The shot's end found the level complete: nothing charged, completed once.
    Frames(120);
    EXPECT_EQ(Flow()->CueRest(), 3);
    EXPECT_EQ(shotsLeftNotices, 2); // one for each missed shot, none for the scoring ones
    EXPECT_EQ(game::ApplicationModel::LevelCompleteCount, 1);
    EXPECT_EQ(std::count(m_services->shown.begin(), m_services->shown.end(), UIType::LevelComplete), 1);
    EXPECT_EQ(game::ApplicationModel::GetNormaLevelStarStatus(2), 3);
    EXPECT_EQ(game::ApplicationModel::GetProgressLevel(game::GameMode::Normal), 3);
}

TEST_F(GameFlowSceneTest, TheLevelCompletePageFollowsTheBannerAfterItsTime) {
    Start(1);
    Play({kPotRight});
    ASSERT_EQ(m_services->bannerAt.size(), 1u);
    ASSERT_EQ(m_services->shown.back(), UIType::LevelComplete);
    EXPECT_NEAR(m_services->shownAt.back() - m_services->bannerAt[0], 2.7, 1.5 / 60.0);
    EXPECT_EQ(Flow()->State(), GameState::Init);
    EXPECT_EQ(game::ApplicationModel::GetNormaLevelStarStatus(1), 4);
}

TEST_F(GameFlowSceneTest, TheReviveIsOfferedOnceThenTheLevelFails) {
    // Level 4 has one shot, and the ball drops into the wrong pocket: the revive is offered.
    const int progress = game::ApplicationModel::GetProgressLevel(game::GameMode::Normal);
    Start(4);
    Play({kPotRight}, 1);
    ASSERT_EQ(m_services->popUps, std::vector<UIType>{UIType::Revive});
    EXPECT_FALSE(Run().CanRevive());
    EXPECT_EQ(Flow()->State(), GameState::Moving);
    EXPECT_FALSE(Flow()->IsPlayerTime());
    // Taken: three more shots and the player's turn.
    game::UIManager::Instance()->PopUI();
    Flow()->GameRevive();
    EXPECT_EQ(Flow()->CueRest(), 3);
    UntilAimReady();
    ASSERT_TRUE(Flow()->IsPlayerTime());
    // Spent without a pot: no second offer, the level is lost on its own.
    Play({kNudgeLeft, kNudgeLeft, kNudgeLeft});
    EXPECT_EQ(m_result, R"({"result":"fail","stars":0,"crown":false})");
    EXPECT_EQ(m_services->popUps.size(), 1u);
    EXPECT_EQ(m_services->shown.back(), UIType::LevelFail);
    EXPECT_EQ(game::ApplicationModel::GetLevelFailCount(0, 4), 1);
    EXPECT_EQ(game::ApplicationModel::GetProgressLevel(game::GameMode::Normal), progress);
}

TEST_F(GameFlowSceneTest, ADeclinedReviveFailsTheLevel) {
    Start(4);
    Play({kPotRight}, 1);
    ASSERT_EQ(m_services->popUps, std::vector<UIType>{UIType::Revive});
    game::UIManager::Instance()->PopUI();
    Flow()->GameFailed();
    EXPECT_EQ(m_services->shown.back(), UIType::LevelFail);
    EXPECT_EQ(game::ApplicationModel::GetLevelFailCount(0, 4), 1);
    EXPECT_EQ(game::ApplicationModel::GetNormaLevelStarStatus(4), 0);
    // A retry is a new run with its own revive.
    ASSERT_TRUE(Flow()->GameFailToStart(false));
    EXPECT_TRUE(Run().CanRevive());
    EXPECT_EQ(Flow()->CueRest(), 1);
}

TEST_F(GameFlowSceneTest, AnUndoPutsBackTheBallsAndTheCounters) {
    Start(1);
    UntilAimReady();
    const std::vector<glm::vec3> before = Places();
    const game::StepData counters = Run().CurrentData();
    const glm::vec3 aim = Run().CueTarget();
    Play({kGlance}, 1);
    ASSERT_EQ(m_lines, std::vector<std::string>{R"({"shot":1,"potted":[],"shotsLeft":3})"});
    ASSERT_NE(Places(), before);
    // The undo comes at once, before the next aim is prepared; it is not overwritten by it.
    for (int frame = 0; frame < 60 * 20 && Flow()->State() != GameState::Player; ++frame)
        Frames(1);
    ASSERT_TRUE(Flow()->CanStepBack());
    Flow()->UseProp(102);
    UntilAimReady();
    EXPECT_EQ(Places(), before);
    const game::StepData& now = Run().CurrentData();
    EXPECT_EQ(now.restStep, counters.restStep); // a missed shot undone leaves the shots it had
    EXPECT_EQ(now.playStep, counters.playStep);
    EXPECT_EQ(now.goalStep, counters.goalStep);
    EXPECT_EQ(now.loseStep, counters.loseStep);
    EXPECT_EQ(now.inRowNumber, counters.inRowNumber);
    EXPECT_EQ(now.maxRowNumber, counters.maxRowNumber);
    EXPECT_EQ(now.currentBuffId, counters.currentBuffId);
    EXPECT_EQ(Run().CueTarget(), aim);
    EXPECT_FALSE(Flow()->CanStepBack());
    EXPECT_TRUE(Flow()->IsPlayerTime());
    // The level still plays to its crown from the restored table.
    Play({kPotRight});
    EXPECT_EQ(m_result, R"({"result":"success","stars":3,"crown":true})");
    EXPECT_EQ(game::ApplicationModel::GetNormaLevelStarStatus(1), 4);
}

TEST_F(GameFlowSceneTest, TheInterstitialComesOnlyPastTheSixthLevel) {
    struct Case {
        int progress;
        std::vector<std::string> expected;
    };
    for (const Case& c : {Case{5, {}}, Case{6, {"game_retry", "game_fail", "game_quit", "game_success"}}}) {
        SCOPED_TRACE(c.progress);
        game::ApplicationModel::Reset();
        game::ApplicationModel::FreshProgressLevel(0, c.progress);
        m_services->adbreaks.clear();
        Start(1);
        Flow()->GameRestart();
        Flow()->GameFailed();
        Flow()->GameQuitInit();
        Start(1);
        UntilAimReady();
        Play({kPotRight});
        EXPECT_EQ(m_services->adbreaks, c.expected);
    }
}

TEST_F(GameFlowSceneTest, ARestartFromThePauseMenuIsANewRunWithoutTheLongLine) {
    // The analytics hub over the local sinks, as the game starts it.
    engine::testutil::TempFolder folder;
    auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
    ASSERT_TRUE(settings.Ok());
    game::AnalyticsStartup::Run(folder.Path(), settings.Value());
    Start(1, true);
    EXPECT_TRUE(Flow()->EndlessGuidLine());
    UntilAimReady();
    Play({kNudgeLeft}, 1);
    UntilAimReady();
    const std::size_t screens = m_services->shown.size();
    Flow()->GameRestart();
    EXPECT_FALSE(Flow()->EndlessGuidLine());
    EXPECT_FALSE(Run().EndlessGuidLine());
    EXPECT_FALSE(Run().GetCurrentPropStatusDic().at(101)); // the Aim prop can be used again
    EXPECT_EQ(Flow()->CueRest(), 4);
    EXPECT_EQ(Flow()->GetCurrentLevelStar(), 4);  // a fresh run has missed nothing
    EXPECT_EQ(m_services->shown.size(), screens); // the table screen stays
    UntilAimReady();
    EXPECT_TRUE(Flow()->IsPlayerTime());
    // The left run is reported as a retry without stars, with the shots it had left.
    RunSeconds(2.0);
    game::AnalyticsServices::Reset();
    std::vector<nlohmann::json> finishes;
    for (const auto& json : testsupport::ReadJsonLines(folder / "analytics/firebase.jsonl"))
        if (json.value("name", "") == "game_finish")
            finishes.push_back(json["params"]);
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].value("result", ""), "retry");
    EXPECT_EQ(finishes[0].value("star_number", -1), 0);
    EXPECT_EQ(finishes[0].value("heart_rest", -1), 3);
}

TEST_F(GameFlowSceneTest, LeavingAChallengeLevelShowsTheChallengeMap) {
    for (game::GameMode mode : {game::GameMode::TargetBall, game::GameMode::Normal}) {
        Flow()->LoadLevelData(game::GameMode::Normal, 1);
        game::LevelData level = *Flow()->GetLevelData();
        level.SetGameMode(mode);
        Flow()->SetLevelData(level);
        ASSERT_TRUE(Flow()->GameStart(false));
        Flow()->GameInit();
        EXPECT_EQ(m_services->shown.back(),
                  mode == game::GameMode::Normal ? UIType::MainMenu : UIType::SpecialGame);
        EXPECT_EQ(Flow()->State(), GameState::Init);
    }
}

TEST_F(GameFlowSceneTest, ALevelWithoutGoalGroupsIsRefused) {
    Flow()->LoadLevelData(game::GameMode::Normal, 1);
    game::LevelData level = *Flow()->GetLevelData();
    level.SetGoalGroupDatas(std::nullopt);
    Flow()->SetLevelData(level);
    EXPECT_FALSE(Flow()->GameStart(false));
    EXPECT_EQ(Flow()->GetLevelStep(), nullptr);
    EXPECT_EQ(Flow()->State(), GameState::Init);
}

TEST_F(GameFlowSceneTest, TheSameShotsPlayTheSameWayTwice) {
    auto play = [this] {
        testsupport::BitHash strikes;
        testsupport::BitHash shots;
        Flow()->onStrikeReport = [&strikes](const game::BillardPhysicsData& strike) {
            strikes.Mix(strike.position());
            strikes.Mix(strike.velocity());
            strikes.Mix(strike.angularVelocity());
        };
        // Where the balls on the table come to rest after every shot (the frames sample the fixed steps
        // at whatever phase the run began in; the steps themselves are the same).
        GameState last = GameState::Init;
        const engine::HookId hook = GetEngine().AddHook(engine::Phase::EndOfFrame, [&shots, &last] {
            const GameState now = Flow()->State();
            const bool rested = last == GameState::Moving && now != GameState::Moving;
            last = now;
            if (!rested)
                return;
            for (const auto& ball : Balls().GetAllBillardLst())
                if (const game::Billard* b = ball.Get();
                    b != nullptr && b->PhysicsState() != game::BillardState::pocketed)
                    shots.Mix(b->GetTransform().Position());
        });
        Start(2);
        Play({kNudgeLeft, kNudgeLeft, kPotRightDraw, kPotLeftDraw});
        GetEngine().RemoveHook(hook);
        Flow()->onStrikeReport = {};
        return std::pair{strikes.Value(), shots.Value()};
    };
    const auto first = play();
    const auto second = play();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST_F(GameFlowSceneTest, AShotTakenBeforeTheAimIsPreparedKeepsItsAim) {
    Start(1);
    UntilAimReady();
    Play({kNudgeLeft}, 1);
    ASSERT_EQ(m_stateAt.back().first, GameState::Player);
    const std::int64_t turn = m_stateAt.back().second;
    ASSERT_LT(GetEngine().Time().frameCount, turn + 4);
    // The slider is released in the frames before the next aim is prepared.
    const glm::vec3 aim = Run().CueTarget();
    Flow()->StepStart(0.3f);
    ASSERT_NE(Flow()->State(), GameState::Player);
    Frames(6);
    EXPECT_EQ(std::count(m_effects.hiddenAt.begin(), m_effects.hiddenAt.end(), turn + 4), 0);
    EXPECT_EQ(Run().CueTarget(), aim);
}

TEST_F(GameFlowSceneTest, ARestartOrQuitDropsTheCompletionStillToCome) {
    // Left in the 0.2 s before the level completes, or while the level-clear banner shows.
    for (const bool duringBanner : {false, true}) {
        SCOPED_TRACE(duringBanner ? "banner" : "completion");
        game::ApplicationModel::Reset();
        m_lastGoalAt = -1.0;
        m_completeCount = 0;
        m_services->bannerAt.clear();
        m_services->shown.clear();
        Start(1);
        UntilAimReady();
        game::ShotScript script;
        script.lines = {kPotRight};
        m_scene->PlayShots(std::move(script), {}, {});
        for (int frame = 0;
             frame < 60 * 20 && (duringBanner ? m_services->bannerAt.empty() : m_lastGoalAt < 0); ++frame)
            Frames(1);
        ASSERT_EQ(game::ApplicationModel::LevelCompleteCount, duringBanner ? 1 : 0);
        for (game::ShotPlayer* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>(true))
            GetEngine().GetWorld().Destroy(&player->GetGameObject());
        if (duringBanner)
            Flow()->GameQuitInit();
        else
            Flow()->GameRestart();
        RunSeconds(4.0);
        EXPECT_EQ(game::ApplicationModel::LevelCompleteCount, duringBanner ? 1 : 0);
        EXPECT_EQ(std::count(m_services->shown.begin(), m_services->shown.end(), UIType::LevelComplete), 0);
        EXPECT_EQ(Flow()->State(), duringBanner ? GameState::Init : GameState::Player);
    }
}

TEST_F(GameFlowSceneTest, ALevelOnATableWithoutThresholdsStillCompletesWithOneStar) {
    game::LevelStarSetting empty;
    Flow()->levelStarSetting = &empty;
    Start(1);
    Play({kPotRight});
    EXPECT_EQ(m_result, R"({"result":"success","stars":1,"crown":false})");
    EXPECT_EQ(m_services->shown.back(), UIType::LevelComplete);
    EXPECT_EQ(game::ApplicationModel::GetNormaLevelStarStatus(1), 1);
    EXPECT_EQ(game::ApplicationModel::LevelCompleteCount, 1);
    Flow()->levelStarSetting = nullptr;
}

} // namespace
