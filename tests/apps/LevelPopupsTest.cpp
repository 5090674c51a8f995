// The popups around a level on the game's own table scene, driven by taps through the pointer queue the
// mouse feeds: the pre-level popup, the pause popup and the quit confirmation. The pictures are kept as
// test artefacts (tests/artefacts/*.png in the build tree).

#include "apps/billiards/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScriptedPointer.h"
#include "engine/ui/Slider.h"
#include "game/billiards/CueController.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PowerSlider.h"
#include "game/billiards/ShotControls.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/AdManager.h"
#include "game/levels/LevelStep.h"
#include "game/screens/LevelPopups.h"
#include "game/screens/ResultPages.h"
#include "game/screens/ShotPlayer.h"
#include "game/screens/TestAdNetwork.h"
#include "game/screens/UIAnimation.h"
#include "game/screens/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::UIType;

// The resource path that QuitConfirmTest's reader answers with its own level text. The reader
// compares for an exact match, so a path that differs in one character falls through to
// Resources::LoadText and gives the repository's levels instead.
constexpr const char* kNormalGroup = "Level/07a1936219ade8ace3d3a8cff2384f9d";

// Found from the executable's place: the file name and one folder are dropped, so an executable at
// build/apps/billiards gives build/tests/artefacts. The folder is created on demand, and one that
// already exists is no error.
std::filesystem::path ArtefactFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(BILLIARDS_EXE).parent_path().parent_path() / "tests" / "artefacts";
    std::filesystem::create_directories(folder);
    return folder;
}

// Binary mode keeps the bytes exactly as they lie on disk, with no line-end translation before
// they go through XorToString. A file that cannot be opened gives an empty string, not an error,
// so the caller has to check.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

/// Whether the object lies under one named so (itself included).
bool Under(const engine::GameObject& go, const std::string& rootName) {
    // The match is by name and not by identity, so two objects of the same name in different
    // places both count as the root. The walk starts at the object itself and ends at the
    // parentless top.
    for (const engine::Transform* t = &go.GetTransform(); t != nullptr; t = t->Parent())
        if (t->GetGameObject().Name() == rootName)
            return true;
    return false;
}

// Builds the real table scene afresh for each test and offers helpers that find a widget by screen
// and name, tap it through the pointer queue and read the screen stack back. The game's state sits
// in statics that outlive a test, so SetUp resets it before the scene loads and TearDown resets it
// again after the scene is gone.
class LevelPopupsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        // Physics gets the fixed step of default engine settings, and a failed start ends SetUp
        // before a scene is built on it.
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        game::ApplicationModel::Reset();
        game::DataBase::ResetLoadedData();
        // Read here after the constructors have run, so a derived fixture can turn drawing off in
        // its own constructor. Undrawn, the target stays null and the scene is given a null
        // window.
        if (m_drawn) {
            auto target = engine::render::OffscreenTarget::Create(540, 1170);
            ASSERT_TRUE(target.Ok()) << target.ErrorMessage();
            m_target = std::move(target).Value();
        }
        m_scene =
            std::make_unique<billiards::MainScene>(GetEngine(), m_target ? m_target->Native() : nullptr);
        ASSERT_TRUE(m_scene->Load());
        Flow()->tutorialsOn = false;
    }
    // GoogleTest calls this even when SetUp stopped at a fatal failure, so the scene may be null
    // here. The scene goes first, while the engine it was built on still stands and before the
    // data and model behind it are reset.
    void TearDown() override {
        game::AnalyticsServices::Reset();
        m_scene.reset();
        // Drops the reader that QuitConfirmTest installs. It is static state, so it would
        // otherwise serve the flow levels to the next test in the process. Resetting the loaded
        // data afterwards discards what was read through it.
        game::DataBase::SetResourceReader({});
        game::DataBase::ResetLoadedData();
        game::ApplicationModel::Reset();
        EngineFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    static game::GameManager* Flow() { return game::GameManager::Instance(); }
    static game::UIManager& Screens() { return *game::UIManager::Instance(); }

    /// The open screens by their objects' names, bottom first.
    static std::vector<std::string> StackNames() {
        std::vector<std::string> out;
        for (game::UIBase* screen : Screens().Stack())
            out.push_back(screen->GetGameObject().Name());
        return out;
    }

    /// The canvas point at the centre of a named object under a named screen.
    glm::vec2 CentreOf(const std::string& screen, const std::string& name) {
        // The first match is taken, so a name has to be unique within its screen but not across
        // screens: both MainMenu and GameBeforePopUp have a "Play". A miss records a failure
        // without stopping the test and returns the canvas origin, where a following tap would
        // still land.
        for (auto* node : GetEngine().GetWorld().FindObjectsOfType<engine::ui::RectNode>(true))
            if (node->GetGameObject().Name() == name && Under(node->GetGameObject(), screen))
                return node->LocalToCanvas(node->LocalRect().Center());
        ADD_FAILURE() << "no " << name << " on " << screen;
        return {};
    }
    /// A finger's tap at a canvas point: pressed, held for a few frames, released.
    void TapAt(glm::vec2 canvasPoint) {
        const engine::ui::Canvas* canvas = GetEngine().GetWorld().FindObjectOfType<engine::ui::Canvas>();
        ASSERT_NE(canvas, nullptr);
        // The pointer queue takes screen pixels, as the mouse gives them, while the widgets are
        // laid out in canvas units.
        const glm::vec2 pixel = canvas->CanvasToScreen(canvasPoint);
        m_scene->Pointers()->Push({engine::ui::PointerAction::Down, pixel});
        // Holding the press over three frames makes it visible to the scene as a press before the
        // release arrives. The release then gets a single frame, so a caller's next line sees the
        // state right after the click, with tweens still under way. Callers that need the end of a
        // tween call Settle.
        Frames(3);
        m_scene->Pointers()->Push({engine::ui::PointerAction::Up, pixel});
        Frames(1);
    }
    void Tap(const std::string& screen, const std::string& name) { TapAt(CentreOf(screen, name)); }
    /// Runs frames until the entrance tweens are over.
    void Settle() { Frames(30); }

    /// Starts Normal level n on the table with the HUD.
    void StartLevel(int level) {
        // A fatal failure in this helper returns from the helper alone. The test marks itself
        // failed and goes on with its next line.
        std::string error;
        ASSERT_TRUE(m_scene->StartLevel(game::GameMode::Normal, level, error, false)) << error;
        Settle();
    }
    // Needs the offscreen target, so it may be called only where m_drawn is true. A picture that
    // cannot be written fails the test but does not stop it.
    void Save(const char* file) {
        const engine::Status saved = m_target->SavePng(ArtefactFolder() / file);
        EXPECT_TRUE(saved.Ok()) << saved.ErrorMessage();
    }

    /// Whether the scene draws into a picture (the tests that only tap run faster without).
    bool m_drawn = true;
    // Declared before m_scene because members are destroyed in reverse order: the scene was given
    // this target's native pointer, so the target has to outlive it.
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<billiards::MainScene> m_scene;
};

TEST_F(LevelPopupsTest, PlayOnTheHomeOpensThePreLevelPopupAndItsStartBeginsTheLevel) {
    game::ApplicationModel::FreshProgressLevel(0, 1);
    Screens().ShowUI(UIType::MainMenu);
    Settle();
    Tap("MainMenu", "Play");
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"MainMenu", "GameBeforePopUp"}));
    ASSERT_TRUE(Flow()->GetLevelData().has_value());
    EXPECT_EQ(Flow()->GetLevelData()->Id(), 1);
    const auto* popup = dynamic_cast<game::GameBeforePopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->Text(), "LEVEL1");
    EXPECT_EQ(game::GameState::Init, Flow()->State());
    Save("pre_level_popup.png");

    Tap("GameBeforePopUp", "Play");
    // Checked straight after the tap: starting the level replaces the whole stack, home included,
    // and does not wait for the popup's exit tween.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    Frames(30);
    EXPECT_NE(Flow()->State(), game::GameState::Init);
    EXPECT_TRUE(Flow()->IsPlayerTime());
    // The plain start leaves the long guide line off. The video start further down is the
    // counterpart that turns it on.
    EXPECT_FALSE(Flow()->GetLevelStep()->EndlessGuidLine());
    // The popup has gone out with its tween.
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
}

TEST_F(LevelPopupsTest, ThePreLevelPopupsBackLeavesTheHomeAndTheVideoStartWithoutAVideoDoesNothing) {
    Screens().ShowUI(UIType::MainMenu);
    // Pushes the popup over the home with its level already chosen, so the label reads LEVEL2
    // without a tap on the home's Play.
    Screens().ShowLevelSelectPop(game::GameMode::Normal, 2);
    Settle();
    const auto* popup = dynamic_cast<game::GameBeforePopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->levelText->Text(), "LEVEL2");
    // No video is ready (ads off): the guide-line start is not offered and the plain start takes the row.
    EXPECT_FALSE(popup->endlessGuidLineButton->GetGameObject().ActiveSelf());
    // Called directly because the button is inactive and a tap could not reach it. The handler
    // itself has to refuse when no video is ready, which the unchanged stack shows ten frames
    // later.
    const_cast<game::GameBeforePopUp*>(popup)->OnADGameStartBtnClick();
    Frames(10);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu", "GameBeforePopUp"}));
    Tap("GameBeforePopUp", "Close");
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu"}));
    // Being covered took the home's input away. Closing the popup has to give it back, or the home
    // would be visible but dead.
    EXPECT_TRUE(Screens().Top()->InputOn());
    EXPECT_EQ(Flow()->State(), game::GameState::Init);
}

TEST_F(LevelPopupsTest, TheVideoStartBeginsTheLevelWithTheLongGuideLineOnceTheVideoRewards) {
    // The Aim prop is behind the player, and the test network's video loads in a tenth of a second.
    game::ApplicationModel::FreshProgressLevel(0, 20);
    game::AdSettings settings;
    settings.mode = game::AdSettings::Mode::Test;
    settings.loadSeconds = 0.1;
    settings.showSeconds = 0.5;
    settings.rewards = true;
    game::TestAdNetwork::Create(settings);
    // Runs past the 0.1 second load, so the video is ready before the popup opens and decides
    // whether to offer the button.
    RunSeconds(0.3);
    Screens().ShowUI(UIType::MainMenu);
    Screens().ShowLevelSelectPop(game::GameMode::Normal, 1);
    Settle();
    const auto* popup = dynamic_cast<game::GameBeforePopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    const game::EndlessGuidLineButton& video = *popup->endlessGuidLineButton.Get();
    ASSERT_TRUE(video.GetGameObject().ActiveSelf());
    // With the video on offer, the plain start stands at its stored place in the row instead of
    // taking the whole row.
    EXPECT_EQ(video.playBtnTrans->AnchoredPosition(), video.playBtnPosition);
    Save("pre_level_popup_video.png");

    Tap("GameBeforePopUp", "VideoPlay");
    Tap("GameBeforePopUp", "VideoPlay"); // a second press while the video shows asks for nothing more
    // Two taps take eight frames, about 0.13 seconds at 60 frames a second, so the half-second
    // video is still showing and neither the stack nor the flow may have moved.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu", "GameBeforePopUp"}));
    EXPECT_EQ(Flow()->State(), game::GameState::Init);
    // Waits out the video's 0.5 seconds and half a second more for the reward to arrive and the
    // level to start.
    RunSeconds(settings.showSeconds + 0.5);
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    ASSERT_NE(Flow()->GetLevelStep(), nullptr);
    EXPECT_TRUE(Flow()->GetLevelStep()->EndlessGuidLine());
}

TEST_F(LevelPopupsTest, PausingHoldsTheFlowAndResumingReleasesIt) {
    StartLevel(1);
    ASSERT_TRUE(Flow()->IsPlayerTime());
    Screens().ShowPopUp(UIType::InGamePause);
    Settle();
    EXPECT_TRUE(Flow()->inGamePause);
    EXPECT_FALSE(Flow()->IsPlayerTime());
    Save("pause_popup.png");

    // The sound switch flips the setting and slides the knob.
    auto* popup = dynamic_cast<game::InGameSettingPopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    // Both settings are noted first, so the test holds whichever way they stand, and the music
    // value shows that the sound switch leaves it alone.
    const bool sfx = game::ApplicationModel::IsSFXOn();
    const bool music = game::ApplicationModel::IsMusicOn();
    Tap("InGameSettingPopUp", "Sound");
    Frames(12);
    EXPECT_EQ(game::ApplicationModel::IsSFXOn(), !sfx);
    EXPECT_EQ(game::ApplicationModel::IsMusicOn(), music);
    // The knob rests at plus changeX when the setting is on and at minus changeX when it is off.
    // Sound that was on before the tap is now off, so the expected place is the negative one.
    EXPECT_FLOAT_EQ(popup->sfxToggle->toggleTrans->AnchoredPosition().x,
                    sfx ? -popup->sfxToggle->changeX : popup->sfxToggle->changeX);

    Tap("InGameSettingPopUp", "Resume");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    EXPECT_FALSE(Flow()->inGamePause);
    EXPECT_TRUE(Flow()->IsPlayerTime());
}

TEST_F(LevelPopupsTest, QuitFromThePausePopupGoesHomeAtOnce) {
    StartLevel(1);
    Screens().ShowPopUp(UIType::InGamePause);
    Settle();
    Tap("InGameSettingPopUp", "Quit");
    // No Settle comes between the tap and these checks: the home has to replace both screens, and
    // the flow has to be back in Init, within the frame that takes the release.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Flow()->State(), game::GameState::Init);
}

TEST_F(LevelPopupsTest, RetryRestartsUnderTheHudAndThePopupVanishesAtOnce) {
    StartLevel(1);
    Screens().ShowPopUp(UIType::InGamePause);
    Settle();
    auto* popup = Screens().Top();
    Tap("InGameSettingPopUp", "Retry");
    // One frame after the release the popup is already inactive, so Retry skips the exit tween
    // that Resume plays.
    EXPECT_FALSE(popup->GetGameObject().ActiveSelf());
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    Frames(30);
    EXPECT_TRUE(Flow()->IsPlayerTime());
    // The restarted run holds the level's full number of shots.
    EXPECT_EQ(Flow()->CueRest(), Flow()->GetLevelData()->CueNumber());
}

TEST_F(LevelPopupsTest, ThePopOutTweenEndsTheExitAfterAQuarterSecondOfGameTime) {
    StartLevel(1);
    Screens().ShowPopUp(UIType::InGamePause);
    Settle();
    game::UIBase* popup = Screens().Top();
    const auto& time = GetEngine().Time();
    // The exit starts in the frame that takes the release; the popup hides when its fade ends.
    const glm::vec2 resume = CentreOf("InGameSettingPopUp", "Resume");
    const engine::ui::Canvas* canvas = GetEngine().GetWorld().FindObjectOfType<engine::ui::Canvas>();
    m_scene->Pointers()->Push({engine::ui::PointerAction::Down, canvas->CanvasToScreen(resume)});
    Frames(2);
    m_scene->Pointers()->Push({engine::ui::PointerAction::Up, canvas->CanvasToScreen(resume)});
    Frames(1);
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    // Taken after the frame that handled the release, so it marks the start of the exit. The clock
    // is held by reference and reads the current frame each time.
    const double tapped = time.frameTime;
    double hidden = -1.0;
    // Gives up after 60 frames. The time then stays at -1, and the assertion below reports a popup
    // that never hid.
    for (int frame = 0; frame < 60 && hidden < 0.0; ++frame) {
        Frames(1);
        if (!popup->GetGameObject().ActiveSelf())
            hidden = time.frameTime;
    }
    ASSERT_GE(hidden, 0.0);
    // A quarter second is 15 frames at 60 a second. The tolerance of 1.5 frames accepts 14 to 16,
    // since the hiding can only be seen on a frame boundary.
    EXPECT_NEAR(hidden - tapped, 0.25, 1.5 / 60.0);
}

// ---------------------------------------------------------------------------------------------------------

/// The same scene with the hand-made flow levels, where level 2 has two goal balls and four shots.
class QuitConfirmTest : public LevelPopupsTest {
protected:
    // Puts the flow levels in place before the base SetUp, which resets the loaded data and then
    // loads the scene. Installed later, the reader would miss whatever the scene had read by then.
    void SetUp() override {
        const std::string levels = game::GameDataEncryption::XorToString(
            ReadFile(engine::Resources::Root().parent_path() / "tests/data/levels/flow/level_0_x0.json"));
        ASSERT_FALSE(levels.empty());
        // The text is captured by value because the reader is kept in static state and outlives
        // this function. Paths other than the level group are served from the ordinary resources.
        game::DataBase::SetResourceReader([levels](std::string_view path) -> engine::Result<std::string> {
            if (path == kNormalGroup)
                return levels;
            return engine::Resources::LoadText(path);
        });
        LevelPopupsTest::SetUp();
    }
    /// Plays shots through the controls until that many are accounted.
    void Play(std::vector<game::ScriptedShot> shots) {
        game::ShotScript script;
        // Counted before the move on the next line empties the vector.
        const int count = static_cast<int>(shots.size());
        script.lines = std::move(shots);
        int reported = 0;
        m_scene->PlayShots(
            std::move(script),
            [&reported](const std::string& line) {
                // Only report lines with a "shot" key count. Other lines the player reports pass
                // by without ending the wait early.
                if (line.find("\"shot\"") != std::string::npos)
                    ++reported;
            },
            [] {});
        // At most 3600 frames, a minute at 60 a second. Running out raises no failure here, so the
        // caller has to check the outcome, as the goal test does with GetGoalStep.
        for (int frame = 0; frame < 60 * 60 && reported < count; ++frame)
            Frames(1);
        // The report callback holds a reference to the local counter, so the players have to go
        // before this function returns.
        for (game::ShotPlayer* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>(true))
            GetEngine().GetWorld().Destroy(&player->GetGameObject());
        // A shot can be accounted before the table is ready again, so up to 20 more seconds are
        // given for the turn to come back to the player.
        for (int frame = 0; frame < 60 * 20 && !Flow()->IsPlayerTime(); ++frame)
            Frames(1);
        Settle();
    }
    // Asks for activity in the whole hierarchy, so a row that is on itself but lies under a hidden
    // parent counts as not shown. A name that is not found gives false too.
    static bool Shown(const game::QuitConfirmPopUp& popup, const char* name) {
        for (auto* node : popup.GetGameObject().GetComponentsInChildren<engine::ui::RectNode>(true))
            if (node->GetGameObject().Name() == name)
                return node->GetGameObject().ActiveInHierarchy();
        return false;
    }
};

TEST_F(QuitConfirmTest, WithNothingToLoseTheConfirmationDoesNotOpen) {
    StartLevel(2);
    Screens().ShowPopUp(UIType::InGamePause);
    Settle();
    ASSERT_EQ(Flow()->GetGoalStep(), 0);
    // The request is refused because the goal step is still 0: there is no loss to confirm.
    Screens().ShowQuitConfirmPop(0);
    Frames(2);
    // The stack is as before the request: the pause popup on top, with its input.
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame", "InGameSettingPopUp"}));
    EXPECT_TRUE(Screens().Top()->InputOn());
}

TEST_F(QuitConfirmTest, AfterAGoalTheConfirmationShowsItsLossAndQuits) {
    // The two shots belong to the flow layout of level 2 and are played in this order: a soft one
    // to the left at 270 degrees, then a stronger one to the right at 90. Together they leave one
    // of the two goals made with two of the four shots unused, so the run is still open and has
    // something to lose.
    const game::ScriptedShot kNudgeLeft{270.0f, 0.05f, {0.0f, 0.0f}, std::nullopt, false};
    const game::ScriptedShot kPotRightDraw{90.0f, 0.5f, {0.0f, -0.5f}, std::nullopt, false};
    StartLevel(2);
    Play({kNudgeLeft, kPotRightDraw});
    ASSERT_EQ(Flow()->GetGoalStep(), 1);
    Screens().ShowQuitConfirmPop(0);
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame", "QuitConfirmPopUp"}));
    const auto* popup = dynamic_cast<game::QuitConfirmPopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->btnText->Text(), "Quit");
    // One goal made gives "-1", the goals that quitting would throw away.
    EXPECT_EQ(popup->starText->Text(), "-1");
    EXPECT_TRUE(Shown(*popup, "GoalRow"));
    EXPECT_FALSE(Shown(*popup, "LifeRow")); // no life is at stake in a run yet
    EXPECT_TRUE(Flow()->inGamePause);
    Save("quit_confirm_popup.png");

    Tap("QuitConfirmPopUp", "Confirm");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Flow()->State(), game::GameState::Init);
}

TEST_F(QuitConfirmTest, TheLossRowsFollowTheLossDecidedAtThePush) {
    struct Case {
        game::QuitLoss loss;
        int type;
        const char* button;
        bool lifeRow, goalRow, lifeMark;
    };
    // Each row gives the loss as goals and life, the type passed to the popup, and what has to
    // show. The goal row follows a goal count above zero, while the life row and the life mark
    // follow the life flag. The last case has both and is the one whose picture is kept.
    const std::vector<Case> cases{
        {{2, false}, 0, "Quit", false, true, false},
        {{0, true}, 1, "Restart", true, false, true},
        {{3, true}, 5, "Restart", true, true, true},
    };
    StartLevel(2);
    game::QuitConfirmPopUp* popup = nullptr;
    for (auto* screen : GetEngine().GetWorld().FindObjectsOfType<game::QuitConfirmPopUp>(true))
        popup = screen;
    ASSERT_NE(popup, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button + std::to_string(c.loss.goals));
        // Set by hand before the push, because the popup lays out its rows from this value when it
        // is pushed.
        popup->loss = c.loss;
        // The screen manager's context value, as ShowQuitConfirmPop stores it.
        Screens().ShowQuitConfirmPop(c.type); // nothing to lose in the run: it does not open
        EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
        // Pushing by type goes past the check for something to lose, so the popup opens with the
        // loss set above and the type the refused call left behind.
        Screens().PushUI(UIType::QuitConfirm);
        Settle();
        EXPECT_EQ(popup->btnText->Text(), c.button);
        // The text is written even when its row is hidden: the second case, with no goals, expects
        // "-0" while GoalRow is not shown.
        EXPECT_EQ(popup->starText->Text(), "-" + std::to_string(c.loss.goals));
        EXPECT_EQ(Shown(*popup, "LifeRow"), c.lifeRow);
        EXPECT_EQ(Shown(*popup, "GoalRow"), c.goalRow);
        // Reached by position: the first child of innerTrans, then that one's second child, and
        // its fourth child on the next line. Reordering the popup's children moves these indices.
        const engine::GameObject& goalRow =
            popup->innerTrans->GetTransform().GetChild(0).GetChild(1).GetGameObject();
        // Asks for the mark's own flag and not the hierarchy's. In the second case the mark is on
        // while the goal row around it is hidden, so ActiveInHierarchy would give false.
        EXPECT_EQ(goalRow.GetTransform().GetChild(3).GetGameObject().ActiveSelf(), c.lifeMark);
        if (c.lifeRow && c.goalRow)
            Save("quit_confirm_restart_popup.png");
        // Closing brings the stack back to InGame alone, which the next case expects at its start.
        Tap("QuitConfirmPopUp", "Close");
        Settle();
    }
}

// ---------------------------------------------------------------------------------------------------------

/// The button (or its nearest ancestor with one) that a tap at the pixel would go to.
engine::ui::Button* ButtonHit(glm::vec2 pixel) {
    // The ray usually meets a graphic such as a label inside the button, so the walk goes up from
    // the hit object to the first ancestor with a button. Null means that nothing was hit, or that
    // what was hit belongs to no button, such as a popup's backdrop.
    const engine::ui::EventSystem probe;
    engine::GameObject* hit = probe.Raycast(pixel);
    for (engine::Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr;
         t = t->Parent())
        if (auto* button = t->GetGameObject().GetComponent<engine::ui::Button>())
            return button;
    return nullptr;
}

/// The same scene, not drawn: the taps need no picture.
class StackedScreensTest : public LevelPopupsTest {
protected:
    // Has to happen in the constructor: the base SetUp reads the flag when it decides whether to
    // create a target. Save cannot be used in this fixture.
    StackedScreensTest() { m_drawn = false; }
};

TEST_F(StackedScreensTest, ATapNeverReachesAScreenBelowTheTopOne) {
    // The stacks of screens around a level, bottom first. Every button of every screen
    // under the top one is tapped, and none may act; the top screen is the one drawn over them all.
    struct Case {
        UIType base;
        std::vector<UIType> over;
    };
    const std::vector<Case> cases{
        {UIType::MainMenu, {UIType::GameBeforePopUp}},
        {UIType::MainMenu, {UIType::RateUsPopUp}},
        {UIType::InGame, {UIType::InGamePause}},
        {UIType::InGame, {UIType::InGamePause, UIType::GameBeforePopUp}},
        {UIType::InGame, {UIType::InGamePause, UIType::QuitConfirm}},
        {UIType::InGame, {UIType::QuitConfirm, UIType::LifeSupplement}},
        {UIType::InGame, {UIType::QuitConfirm, UIType::LifeSupplement, UIType::ShopPopUp}},
        {UIType::InGame, {UIType::Revive}},
        {UIType::InGame, {UIType::Revive, UIType::ShopPopUp}},
        {UIType::InGame, {UIType::PropSupplement}},
        {UIType::InGame, {UIType::PropSupplement, UIType::ShopPopUp}},
        {UIType::InGame, {UIType::CueChangePopUp}},
        {UIType::LevelFail, {UIType::Setting}},
        {UIType::LevelFail, {UIType::Setting, UIType::LifeSupplement}},
    };
    StartLevel(1);
    game::ApplicationModel::NormalLevelProgress = 20; // every prop button is open
    game::ApplicationModel::CurrentLife = 0;          // the retry popup asks for lives
    // No code pushes the retry popup by type; here it stands under Setting, over the failed page.
    game::GameFailPopUp* retry = nullptr;
    for (auto* popup : GetEngine().GetWorld().FindObjectsOfType<game::GameFailPopUp>(true))
        retry = popup;
    ASSERT_NE(retry, nullptr);
    // Puts the retry popup under the Setting type, so the cases below can push it like any other
    // screen.
    Screens().Register(UIType::Setting, retry);
    game::QuitConfirmPopUp* confirm = nullptr;
    for (auto* popup : GetEngine().GetWorld().FindObjectsOfType<game::QuitConfirmPopUp>(true))
        confirm = popup;
    ASSERT_NE(confirm, nullptr);
    // Called for its side effect of choosing the popup's level. The stack is emptied straight
    // after, so the cases start from nothing.
    Screens().ShowLevelSelectPop(game::GameMode::Normal, 1); // the level the pre-level popup shows
    Screens().PopAll();

    for (const Case& c : cases) {
        std::string what(game::UITypeName(c.base));
        for (UIType type : c.over)
            what += " < " + std::string(game::UITypeName(type));
        SCOPED_TRACE(what);
        Screens().PopAll();
        Settle();
        Screens().ShowUI(c.base);
        // One goal and a life, set before the pushes, so that a confirmation in this case opens
        // with both of its rows.
        confirm->loss = {1, true};
        for (UIType type : c.over)
            Screens().PushUI(type);
        Settle();
        const std::vector<game::UIBase*> stack = Screens().Stack();
        // Stops here if a push was refused, since the checks below take the last entry for the
        // intended top screen.
        ASSERT_EQ(stack.size(), c.over.size() + 1);
        game::UIBase* top = stack.back();

        // The top screen's own buttons are under no other screen's graphics.
        for (auto* button : top->GetGameObject().GetComponentsInChildren<engine::ui::Button>()) {
            auto* node = button->GetGameObject().GetComponent<engine::ui::RectNode>();
            const glm::vec2 pixel =
                node->GetCanvas()->CanvasToScreen(node->LocalToCanvas(node->LocalRect().Center()));
            const engine::ui::Button* hit = ButtonHit(pixel);
            // The hit need not be this same button, but it has to belong to the top screen.
            EXPECT_TRUE(hit != nullptr && Under(hit->GetGameObject(), top->GetGameObject().Name()))
                << button->GetGameObject().Name() << " of " << top->GetGameObject().Name() << " is covered";
        }

        // Every button below, tapped where it is drawn, reaches nothing.
        int tapped = 0;
        // Stops one short of the end, which leaves out the top screen.
        for (std::size_t level = 0; level + 1 < stack.size(); ++level) {
            const std::string below = stack[level]->GetGameObject().Name();
            EXPECT_FALSE(stack[level]->InputOn())
                << below << " takes input under " << top->GetGameObject().Name();
            for (auto* button : stack[level]->GetGameObject().GetComponentsInChildren<engine::ui::Button>()) {
                auto* node = button->GetGameObject().GetComponent<engine::ui::RectNode>();
                const engine::ui::Canvas* canvas = node->GetCanvas();
                // The button's centre, else a point near one of its corners: a point where the top screen
                // has a button of its own is a tap on the top screen.
                const auto rect = node->LocalRect();
                std::optional<glm::vec2> at;
                // Fractions of the button's size measured from its minimum corner. For a button of
                // 100 by 40 around its centre, 0.5 is the centre (0, 0), 0.2 is (-30, -12) and
                // (0.2, 0.8) is (-30, 12).
                for (const glm::vec2 f : {glm::vec2(0.5f), glm::vec2(0.2f), glm::vec2(0.8f),
                                          glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.2f)}) {
                    const glm::vec2 point = node->LocalToCanvas(rect.min + rect.size * f);
                    const engine::ui::Button* hit = ButtonHit(canvas->CanvasToScreen(point));
                    // A point is usable when it hits no button or one outside the top screen. A
                    // hit on the lower button itself is accepted on purpose: the tap is then made
                    // and has to be ignored.
                    if (hit == nullptr || !Under(hit->GetGameObject(), top->GetGameObject().Name())) {
                        at = point;
                        break;
                    }
                }
                // A button whose five points all lie under the top screen's own buttons cannot be
                // tested and is skipped. The count after the loops makes sure that a case did not
                // skip them all.
                if (!at)
                    continue;
                int clicks = 0;
                // Counts clicks directly, while the values noted next catch effects outside the
                // button. The listener refers to a local counter, so it is removed before this
                // pass ends.
                const engine::ListenerId spy = button->onClick.Add([&clicks] { ++clicks; });
                const int coins = game::ApplicationModel::CurrentCoin;
                const bool sfx = game::ApplicationModel::IsSFXOn();
                const game::GameState state = Flow()->State();
                const int shots = Flow()->CueRest();
                // Pressed and released within a frame, then the frames for anything it set off.
                m_scene->Pointers()->Push({engine::ui::PointerAction::Down, canvas->CanvasToScreen(*at)});
                m_scene->Pointers()->Push({engine::ui::PointerAction::Up, canvas->CanvasToScreen(*at)});
                Frames(3);
                button->onClick.Remove(spy);
                ++tapped;
                EXPECT_EQ(clicks, 0) << button->GetGameObject().Name() << " of " << below;
                EXPECT_EQ(Screens().Stack(), stack) << button->GetGameObject().Name() << " of " << below;
                EXPECT_EQ(game::ApplicationModel::CurrentCoin, coins);
                EXPECT_EQ(game::ApplicationModel::IsSFXOn(), sfx);
                EXPECT_EQ(Flow()->State(), state);
                EXPECT_EQ(Flow()->CueRest(), shots);
            }
        }
        EXPECT_GT(tapped, 0) << "nothing below was tapped";

        // Under a popup over the HUD, the cue does not turn to a drag across the table and a full pull of
        // the power slider strikes nothing.
        if (c.base != UIType::InGame)
            continue;
        auto* controls = stack.front()->GetGameObject().GetComponentInChildren<game::ShotControls>(true);
        ASSERT_NE(controls, nullptr);
        engine::ui::Slider* slider = controls->Power()->GetSlider();
        const auto* track = slider->GetGameObject().GetComponent<engine::ui::RectNode>();
        const engine::ui::Rect rect = track->LocalRect();
        // The slider's direction gives the axis to pull along and which end is empty. For
        // TopToBottom the axis is y, the pull starts at the rectangle's maximum y and ends at its
        // minimum, and x stays at the centre.
        const bool vertical = slider->direction == engine::ui::SliderDirection::BottomToTop ||
                              slider->direction == engine::ui::SliderDirection::TopToBottom;
        const bool reversed = slider->direction == engine::ui::SliderDirection::RightToLeft ||
                              slider->direction == engine::ui::SliderDirection::TopToBottom;
        glm::vec2 low = rect.Center();
        glm::vec2 high = rect.Center();
        const int axis = vertical ? 1 : 0;
        low[axis] = reversed ? rect.Max()[axis] : rect.min[axis];
        high[axis] = reversed ? rect.min[axis] : rect.Max()[axis];
        const engine::ui::Canvas* canvas = track->GetCanvas();
        const float yaw = game::CueController::Instance()->Yaw();
        const game::GameState state = Flow()->State();
        const int shots = Flow()->CueRest();
        engine::ui::ScriptedPointer hand(*m_scene->Pointers());
        // The first drag crosses the table from 0 to 0.3 seconds and the second pulls the slider
        // from 0.5 to 0.8. The run of 1.1 seconds leaves 0.3 more for a strike to show itself.
        hand.Drag(0.0, canvas->CanvasToScreen({-300, 200}), canvas->CanvasToScreen({300, -200}), 0.3);
        hand.Drag(0.5, canvas->CanvasToScreen(track->LocalToCanvas(low)),
                  canvas->CanvasToScreen(track->LocalToCanvas(high)), 0.3);
        hand.Attach(GetEngine());
        RunSeconds(1.1);
        hand.Detach();
        // Compared exactly, without a tolerance: an ignored drag leaves the yaw untouched, so even
        // a tiny turn is a failure.
        EXPECT_EQ(game::CueController::Instance()->Yaw(), yaw);
        EXPECT_EQ(slider->Value(), 0.0f);
        EXPECT_EQ(Flow()->State(), state);
        EXPECT_EQ(Flow()->CueRest(), shots);
        EXPECT_EQ(Screens().Stack(), stack);
    }
}

} // namespace
