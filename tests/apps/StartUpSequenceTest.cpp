// The start-up screen in the game's own scene: the progress bar's rule, and the sequence driven frame by
// frame until the first screen, on a save of a fresh data folder.

#include "apps/billiards/MainScene.h"
#include "apps/billiards/StartScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "game/billiards/CueController.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/KLOVDataManager.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/foundation/model/LegacyRemoteData.h"
#include "game/levels/GameManager.h"
#include "game/screens/PreLoading.h"
#include "game/screens/ScreenOverlays.h"
#include "game/screens/UIManager.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using game::PreLoading;
using ::testing::ElementsAre;

// --- The bar --------------------------------------------------------------------------------------------

struct BarCase {
    const char* name;
    /// (seconds since the start, real progress, the bar expected afterwards), in order.
    std::vector<std::array<float, 3>> frames;
};

TEST(PreLoadingBar, FollowsTheTimeToNinetyPercentThenTheRealProgressToNinetyFive) {
    const std::vector<BarCase> cases = {
        {"Everything ready after 1 s",
         {{0.5f, 0.3f, 0.5f / 2.4f},
          {1.0f, 0.99f, 1.0f / 2.4f},
          {2.0f, 0.99f, 2.0f / 2.4f},
          {2.16f, 0.99f, 0.9f},
          {2.3f, 0.99f, 2.3f / 2.4f},
          {2.4f, 0.99f, 2.3f / 2.4f}}},
        {"Loading slower than 2.4 s",
         {{2.0f, 0.45f, 2.0f / 2.4f},
          {2.2f, 0.5f, 0.9f},
          {3.0f, 0.7f, 0.9f},
          {3.5f, 0.92f, 0.92f},
          {4.0f, 0.97f, 0.97f},
          {4.5f, 0.99f, 0.97f}}},
        {"Real progress passes 0.95 before the time does",
         {{2.2f, 0.99f, 2.2f / 2.4f}, {2.25f, 0.99f, 2.25f / 2.4f}, {2.35f, 0.99f, 2.35f / 2.4f}}},
        {"Real progress back below 0.9 never pulls the bar under it",
         {{2.2f, 0.96f, 2.2f / 2.4f}, {2.21f, 0.2f, 0.9f}}},
    };
    for (const BarCase& c : cases) {
        // Each result is fed into the next call, so the frames of a case build on one another and
        // their order matters.
        float shown = 0.0f;
        for (const auto& [elapsed, real, expected] : c.frames) {
            shown = PreLoading::BarValue(shown, elapsed, real);
            EXPECT_NEAR(shown, expected, 1e-5f) << c.name << " at " << elapsed << " s";
        }
    }
}

// --- The sequence ---------------------------------------------------------------------------------------

/// Records the tutorial the game flow opens.
class RecordingTutorial : public game::Tutorial {
public:
    // Only notes the request and opens nothing, so a tutorial cannot get in the way of the checks
    // that follow.
    void Show(int index, int atStep) override { shown.push_back({index, atStep}); }
    std::vector<std::array<int, 2>> shown;
};

/// The game's start-up on a fresh data folder: the platform, the save store and the model as the game
/// sets them up, the table scene and the start-up screen drawn into an offscreen picture.
class StartUpSequenceTest : public testsupport::EngineFixture {
protected:
    // The order follows the dependencies: the platform supplies the settings and the save
    // services, the data manager and the model come next, and only then are the scenes built that
    // use them.
    void SetUp() override {
        engine::PlatformOptions options;
        options.dataDir = m_folder.Path();
        options.headless = true;
        auto platform = engine::Platform::Create(options);
        ASSERT_TRUE(platform.Ok()) << platform.ErrorMessage();
        m_platform = std::move(platform.Value());
        game::DataSettings::From(m_platform->GetSettings()).Apply();
        // Pumps the platform in the input phase of each frame. The hook reaches it through this
        // fixture, so m_platform must exist for as long as frames run.
        GetEngine().AddHook(engine::Phase::Input, [this] { m_platform->Pump(); });
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        game::SaveStoreSettings save = game::SaveStoreSettings::From(m_platform->GetSettings());
        // A fixed id keeps the save from depending on the machine the test runs on.
        save.deviceUuid = "start-up-test";
        game::SaveStoreServices services{&m_platform->Files(),
                                         &m_platform->Prefs(),
                                         &m_platform->Http(),
                                         nullptr,
                                         {},
                                         &game::ApplicationModel::CheckRemoteCopy};
        engine::GameObject::Create("KLOVDataManager")
            ->AddComponent<game::KLOVDataManager>(std::move(save), std::move(services));
        game::UserDataManager::Dependencies bridge;
        // The bridge gets the address of a member, which outlives the Reset call in TearDown.
        bridge.legacy = &m_legacy;
        bridge.applicationVersion = "1.0.0";
        game::UserDataManager::Configure(std::move(bridge));
        game::ApplicationModel::Configure(game::ApplicationModelServices{});

        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        ASSERT_TRUE(target.Ok()) << target.ErrorMessage();
        m_target = std::move(target.Value());
        m_main = std::make_unique<billiards::MainScene>(GetEngine(), m_target->Native());
        // The start scene takes the main scene by reference, which is why TearDown destroys the
        // start scene first.
        m_start = std::make_unique<billiards::StartScene>(GetEngine(), m_target->Native(), *m_main);
        m_preLoading = &m_start->Build();
        // Hooked up after Build but before the first frame, so the record starts with the very
        // first step, "keep canvas".
        m_preLoading->onStep = [this](const char* step) {
            m_steps.push_back(step);
            // The flow's objects are ready by now: watch the tutorial overlay it opens.
            if (std::string(step) == "first screen")
                if (game::UIManager* screens = game::UIManager::Instance())
                    screens->tutorial = screens->GetGameObject().AddComponent<RecordingTutorial>();
        };
        // Reads the value back from the slider, so m_bars holds what the slider really shows after
        // the change and not the number passed in.
        m_preLoading->slider->onValueChanged.Add(
            [this](float) { m_bars.push_back(m_preLoading->slider->Value()); });
    }

    void TearDown() override {
        m_start.reset();
        m_main.reset();
        game::UserDataManager::Reset();
        EngineFixture::TearDown();
        // Logging is a process-wide switch; it is turned on again so that later tests do not
        // depend on what this one left.
        engine::Log::SetEnabled(true);
    }

    /// Runs frames until the start-up canvas is gone (at most the given count); the frames it took.
    int RunUntilFinished(int most) {
        // Frames are counted from 1, so a positive answer means the start-up ended and -1 means
        // the limit was reached first. Callers have to check for that.
        for (int frame = 1; frame <= most; ++frame) {
            GetEngine().Frame();
            // The canvas is tested before the progress is read, because m_preLoading keeps its old
            // address after the start-up objects are gone. The -1 stored for such a frame lies
            // outside the ranges that DistinctIn is asked about.
            m_progress.push_back(
                m_preLoading != nullptr && m_start->Canvas() != nullptr ? m_preLoading->realProg : -1.0f);
            if (m_start->Canvas() == nullptr)
                return frame;
        }
        return -1;
    }

    RecordingTutorial* Tutorial() {
        game::UIManager* screens = game::UIManager::Instance();
        // Null until the "first screen" step has put the recorder in place, and also if the
        // overlay is some other tutorial.
        return screens != nullptr ? dynamic_cast<RecordingTutorial*>(screens->tutorial.Get()) : nullptr;
    }

    /// Saves the last frame drawn with the test artefacts (or in the test's folder without them).
    void SavePicture(const char* name) {
        const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS");
        const std::filesystem::path folder = artefacts != nullptr ? artefacts : m_folder.Path().string();
        std::filesystem::create_directories(folder);
        const std::filesystem::path picture = folder / name;
        ASSERT_TRUE(m_target->SavePng(picture).Ok());
        EXPECT_TRUE(std::filesystem::exists(picture));
    }

    // Counts exact float values with both bounds included, so a progress of exactly 0.6 would
    // count in each of the two ranges the first test uses.
    static int DistinctIn(const std::vector<float>& values, float from, float to) {
        std::set<float> seen;
        for (float v : values)
            if (v >= from && v <= to)
                seen.insert(v);
        return static_cast<int>(seen.size());
    }

    // Declared before the platform and therefore destroyed after it, so the data folder outlasts
    // the object that was pointed at it.
    engine::testutil::TempFolder m_folder;
    std::unique_ptr<engine::Platform> m_platform;
    game::LegacyRemoteData m_legacy;
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<billiards::MainScene> m_main;
    std::unique_ptr<billiards::StartScene> m_start;
    // Not owned here: it points into what m_start built and may be followed only while the
    // start-up canvas exists.
    PreLoading* m_preLoading = nullptr;
    std::vector<std::string> m_steps;
    // One entry per frame run by RunUntilFinished, unlike m_bars, which grows only when the slider
    // reports a change.
    std::vector<float> m_progress;
    std::vector<float> m_bars;
};

TEST_F(StartUpSequenceTest, ANewPlayerGetsTheFirstTutorialGameAfterTheMinimumTime) {
    const int frames = RunUntilFinished(400);
    ASSERT_GT(frames, 0) << "the start-up never ended";
    EXPECT_THAT(m_steps, ElementsAre("keep canvas", "start clock", "save bridge", "first-start migration",
                                     "model load", "start-up objects", "main scene load", "flow objects",
                                     "first screen", "fade", "destroy"));
    // 2.4 s at 60 frames a second, then the fade.
    EXPECT_GE(frames, 144 + 9);
    // The minimum is 2.4 * 60 = 144 frames. With the bound above, the total must lie between 153
    // and 173, which leaves 9 to 29 frames for the fade and the steps around it.
    EXPECT_LT(frames, 144 + 30);
    // The real progress moves with the work: the scene's build steps, then the flow's objects.
    EXPECT_GE(DistinctIn(m_progress, 0.3f, 0.6f), 5);
    // At least five different values in each range show that the progress moves in small steps and
    // does not jump from one end to the other.
    EXPECT_GE(DistinctIn(m_progress, 0.6f, 0.95f), 5);
    // Equal neighbours count as sorted, so the bar may rest at 0.9 but not fall. This holds here
    // because the real progress does not drop back as in the last bar case.
    EXPECT_TRUE(std::is_sorted(m_bars.begin(), m_bars.end())) << "the bar never goes back";
    EXPECT_GE(m_bars.back(), 0.95f);

    game::GameManager* flow = game::GameManager::Instance();
    ASSERT_NE(flow, nullptr);
    ASSERT_TRUE(flow->GetLevelData().has_value());
    EXPECT_EQ(flow->GetLevelData()->GameMode(), game::GameMode::Normal);
    EXPECT_EQ(flow->GetLevelData()->Id(), 1);
    ASSERT_NE(Tutorial(), nullptr);
    // Exactly one tutorial was asked for, with index 1 at step 1.
    EXPECT_THAT(Tutorial()->shown, ElementsAre(std::array<int, 2>{1, 1}));
    EXPECT_EQ(game::UIManager::Instance()->Top()->GetGameObject().Name(), "InGame");
    EXPECT_TRUE(game::UIManager::Instance()->Top()->InputOn());
    // Aiming is checked only after a few more frames, since it need not be on in the very frame
    // the start-up ends.
    Frames(6);
    ASSERT_NE(game::CueController::Instance(), nullptr);
    EXPECT_TRUE(game::CueController::Instance()->canRotate) << "the player can aim";
}

TEST_F(StartUpSequenceTest, APlayerPastLevelOneGetsTheHomeWithTheTutorialFlagLeftAlone) {
    m_preLoading->waiveMinimum = true;
    // Runs inside the start-up, before the first screen is chosen, so the changed progress decides
    // what opens. The arguments are the mode and the level, and the popup further down accordingly
    // shows Normal level 3.
    m_preLoading->onModelLoaded = [] { game::ApplicationModel::FreshProgressLevel(0, 3); };
    const int frames = RunUntilFinished(200);
    ASSERT_GT(frames, 0) << "the start-up never ended";
    // Far below the 144 frames of the minimum time, which proves that waiving it took effect.
    EXPECT_LT(frames, 60) << "without the minimum the start-up takes only its own frames";
    EXPECT_EQ(game::ApplicationModel::Tutorial1, 0) << "the flag stays unset; the progress alone decides";
    ASSERT_NE(game::UIManager::Instance(), nullptr);
    EXPECT_EQ(game::UIManager::Instance()->Top()->GetGameObject().Name(), "MainMenu");
    ASSERT_NE(Tutorial(), nullptr);
    EXPECT_TRUE(Tutorial()->shown.empty());
    EXPECT_EQ(game::GameManager::Instance()->CurrentState(), game::GameState::Init);

    // Its one button opens the pre-level popup on the level the player is on, whose Play starts it.
    Frames(20);
    SavePicture("home_placeholder.png");
    // More than one screen has a button named "Play", so the button is picked by the name of its
    // direct parent. If several matched, the last one found would be pressed.
    const auto pressPlay = [this](const std::string& screen) {
        engine::ui::Button* play = nullptr;
        for (engine::ui::Button* button : GetEngine().GetWorld().FindObjectsOfType<engine::ui::Button>())
            if (const engine::Transform* parent = button->GetGameObject().GetTransform().Parent();
                button->GetGameObject().Name() == "Play" && parent != nullptr &&
                parent->GetGameObject().Name() == screen)
                play = button;
        // A failed ASSERT returns from the lambda only, so the test goes on to its next check
        // without a press.
        ASSERT_NE(play, nullptr);
        play->onClick.Invoke();
        // Gives the screen change time to finish before the caller looks at the top screen.
        Frames(20);
    };
    pressPlay("MainMenu");
    ASSERT_TRUE(game::GameManager::Instance()->GetLevelData().has_value());
    EXPECT_EQ(game::GameManager::Instance()->GetLevelData()->GameMode(), game::GameMode::Normal);
    EXPECT_EQ(game::GameManager::Instance()->GetLevelData()->Id(), 3);
    EXPECT_EQ(game::UIManager::Instance()->Top()->GetGameObject().Name(), "GameBeforePopUp");
    // The button's direct parent is the panel inside the popup, so the popup's own name would find
    // nothing.
    pressPlay("Panel"); // the popup's panel
    EXPECT_EQ(game::UIManager::Instance()->Top()->GetGameObject().Name(), "InGame");
}

/// Normal level 2 (its mode tutorial is due) opened in place of the first screen, as --level does;
/// scripted play turns the tutorials off. Answers the tutorials shown.
class LevelInPlaceTest : public StartUpSequenceTest {
protected:
    // Sets the hooks first and then runs the start-up, which calls them along the way; nothing is
    // opened before RunUntilFinished.
    std::vector<std::array<int, 2>> OpenLevelTwo(bool scripted) {
        m_preLoading->waiveMinimum = true;
        m_preLoading->onModelLoaded = [] { game::ApplicationModel::FreshProgressLevel(0, 2); };
        m_preLoading->openFirstScreen = [scripted] {
            game::GameManager* flow = game::GameManager::Instance();
            // Has to be set before GameStart, which is where a due tutorial would be shown.
            flow->tutorialsOn = !scripted;
            flow->LoadLevelData(game::GameMode::Normal, 2);
            EXPECT_TRUE(flow->GameStart(false));
        };
        // EXPECT is used because a function that returns a value cannot contain a fatal ASSERT.
        EXPECT_GT(RunUntilFinished(200), 0);
        EXPECT_EQ(game::UIManager::Instance()->Top()->GetGameObject().Name(), "InGame");
        // The pair {-1, -1} stands for a missing recorder and makes both tests fail. An empty list
        // would look like "no tutorial shown" and let the scripted test pass.
        return Tutorial() != nullptr ? Tutorial()->shown : std::vector<std::array<int, 2>>{{-1, -1}};
    }
};

TEST_F(LevelInPlaceTest, APlayedLevelShowsItsTutorial) {
    // Index 2 at step 0, unlike the first tutorial game of a new player, which starts at step 1.
    EXPECT_THAT(OpenLevelTwo(false), ElementsAre(std::array<int, 2>{2, 0}));
}

TEST_F(LevelInPlaceTest, AScriptedLevelShowsNone) {
    EXPECT_TRUE(OpenLevelTwo(true).empty());
}

// A picture of the start-up screen a second in, kept with the test artefacts.
TEST_F(StartUpSequenceTest, TheStartUpScreenMidWayShowsItsBarPartlyFilled) {
    // Sixty frames make one second, so the bar should stand near 1 / 2.4 = 0.417. The tolerance of
    // 0.05 equals about 7 frames.
    Frames(60);
    // Asserted first because the slider read next belongs to the start-up screen and is gone once
    // the canvas is.
    ASSERT_NE(m_start->Canvas(), nullptr);
    const float bar = m_preLoading->slider->Value();
    EXPECT_NEAR(bar, 1.0f / 2.4f, 0.05f);
    SavePicture("startup_midway.png");
}

} // namespace
