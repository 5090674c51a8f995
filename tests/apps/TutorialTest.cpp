// The tutorial overlay on the game's own table scene: the first shot's two steps, the mode introductions and
// the prop tutorial, driven by the pointer as a player would.

#include "apps/billiards/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/CueController.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PowerSlider.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/PropManager.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::ui::PointerAction;
using game::ApplicationModel;
using game::CueController;
using game::GameManager;
using game::Tutorial;

class TutorialTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        ApplicationModel::Reset();
        auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
        ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
        game::DataSettings::From(settings.Value()).Apply();
        ASSERT_TRUE(game::GamePhysics::Start(0.02f).Ok());
    }
    void TearDown() override {
        m_scene.reset();
        ApplicationModel::Reset();
        engine::Log::SetEnabled(true);
        EngineFixture::TearDown();
    }

    /// The table scene, drawn into a picture or not drawn at all.
    void BuildScene(bool drawn) {
        if (drawn) {
            auto target = engine::render::OffscreenTarget::Create(540, 1170);
            ASSERT_TRUE(target) << target.ErrorMessage();
            m_target = std::move(target.Value());
        }
        m_scene = std::make_unique<billiards::MainScene>(GetEngine(), drawn ? m_target->Native() : nullptr);
        ASSERT_TRUE(m_scene->Load());
        ASSERT_NE(Overlay(), nullptr);
    }

    static Tutorial* Overlay() {
        game::UIManager* screens = game::UIManager::Instance();
        return screens != nullptr ? screens->tutorial.Get() : nullptr;
    }
    static CueController& Cue() { return *CueController::Instance(); }
    static GameManager& Flow() { return *GameManager::Instance(); }
    static engine::ui::Slider& RealSlider() { return *Overlay()->powerSlider.Get()->GetSlider(); }

    /// The first game, run until the cue has come to the ball.
    void StartFirstGame() {
        Flow().TutorialGameStart();
        // The cue's aim start comes 4 frames into the run.
        Frames(5);
        for (int i = 0; i < 120 && !Cue().canRotate; ++i)
            Frames(1);
        ASSERT_TRUE(Cue().canRotate);
    }

    [[nodiscard]] static glm::vec2 Pixel(glm::vec3 world) { return Cue().ViewCamera()->WorldToScreen(world); }
    [[nodiscard]] static glm::vec2 CanvasPixel(glm::vec2 canvasPoint) {
        return Overlay()->GetGameObject().GetComponent<engine::ui::Canvas>()->CanvasToScreen(canvasPoint);
    }
    [[nodiscard]] static glm::vec2 NodePixel(const engine::GameObject& object) {
        const auto* node = object.GetComponent<engine::ui::RectNode>();
        return CanvasPixel(node->LocalToCanvas(node->LocalRect().Center()));
    }
    void Pointer(PointerAction action, glm::vec2 pixel) {
        m_scene->Pointers()->Push({action, pixel});
        Frames(1);
    }

    /// Drags on the table from the drag hint's point leftwards, a few pixels a frame, until the power step
    /// opens; answers whether it did.
    bool TurnTheCue() {
        const glm::vec2 from = Pixel(Tutorial::kDragHintPoint);
        Pointer(PointerAction::Down, from);
        for (int i = 1; i <= 60 && Overlay()->step == 1; ++i)
            Pointer(PointerAction::Move, from - glm::vec2(2.0f * static_cast<float>(i), 0.0f));
        Pointer(PointerAction::Up, from - glm::vec2(120.0f, 0.0f));
        return Overlay()->step == 2;
    }

    /// Presses the tutorial slider, sets it to the value (as a drag would) and lets go.
    void ReleaseSliderAt(float value) {
        const glm::vec2 at = NodePixel(Overlay()->tutorialSlider.Get()->GetGameObject());
        Pointer(PointerAction::Down, at);
        Overlay()->tutorialSlider.Get()->SetValue(value);
        Frames(1);
        Pointer(PointerAction::Up, at);
    }

    /// Saves the picture as a test artefact when the artefact folder is set.
    void SaveArtefact(const char* name) {
        if (const char* folder = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(m_target->SavePng(std::filesystem::path(folder) / name));
        }
    }

    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<billiards::MainScene> m_scene;
};

TEST_F(TutorialTest, TheFirstShotPotsTheGoalAtEveryPowerTheTutorialSliderLetsThrough) {
    BuildScene(false);
    std::vector<float> powers{0.201f};
    for (int i = 5; i <= 20; ++i)
        powers.push_back(static_cast<float>(i) * 0.05f);
    for (const float power : powers) {
        SCOPED_TRACE(power);
        std::optional<std::vector<int>> potted;
        Flow().onShotReport = [&potted](const std::vector<int>& balls, int) { potted = balls; };
        StartFirstGame();
        ASSERT_TRUE(Overlay()->IsShown());
        ASSERT_TRUE(TurnTheCue());
        EXPECT_NEAR(Cue().Yaw(), Tutorial::kAimTurn, 1e-4f);
        ReleaseSliderAt(power);
        for (int i = 0; i < 60 * 12 && !potted; ++i)
            Frames(1);
        ASSERT_TRUE(potted.has_value()) << "the shot never ended";
        EXPECT_EQ(*potted, std::vector<int>{1});
        EXPECT_FALSE(Overlay()->IsShown());
        EXPECT_EQ(Overlay()->step, 3);
    }
}

TEST_F(TutorialTest, TheAimStepTurnsOneWayOnlyAndStopsAtExactly23AndAHalfDegrees) {
    BuildScene(false);
    StartFirstGame();
    Tutorial& tutorial = *Overlay();
    EXPECT_EQ(tutorial.tutorialIndex, 1);
    EXPECT_EQ(tutorial.step, 1);
    EXPECT_TRUE(tutorial.step1AnimGo.Get()->ActiveInHierarchy()) << "the drag hint shows";
    EXPECT_NEAR(Cue().Yaw(), 0.0f, 1e-4f) << "the cue starts straight up the table";

    // A drag the wrong way (to the right of the hint) turns nothing, though the cue itself would have
    // turned for it.
    const glm::vec2 from = Pixel(Tutorial::kDragHintPoint);
    Pointer(PointerAction::Down, from);
    EXPECT_FALSE(tutorial.step1AnimGo.Get()->ActiveInHierarchy()) << "the hint hides while dragging";
    for (int i = 1; i <= 10; ++i)
        Pointer(PointerAction::Move, from + glm::vec2(6.0f * static_cast<float>(i), 0.0f));
    EXPECT_FLOAT_EQ(tutorial.cueAngle, 0.0f);
    EXPECT_NEAR(Cue().Yaw(), 0.0f, 1e-4f);
    const glm::vec3 ended = tutorial.dragPos;
    Pointer(PointerAction::Up, from + glm::vec2(60.0f, 0.0f));
    EXPECT_TRUE(tutorial.step1AnimGo.Get()->ActiveInHierarchy()) << "the hint is back after the release";

    // The next turn is measured from where that drag ended: a small step left of it turns by five times
    // the angle it sweeps about the cue.
    const glm::vec3 p = Cue().GetTransform().Position();
    const glm::vec2 next = from + glm::vec2(58.0f, 0.0f);
    const glm::vec3 w = Cue().ScreenToWorld(next);
    const float swept =
        glm::degrees(std::atan2(w.x - p.x, w.z - p.z) - std::atan2(ended.x - p.x, ended.z - p.z));
    Pointer(PointerAction::Down, next);
    Pointer(PointerAction::Move, next);
    EXPECT_NEAR(tutorial.cueAngle, swept * 5.0f, 1e-3f);
    EXPECT_NEAR(Cue().Yaw(), tutorial.cueAngle, 1e-3f);
    EXPECT_EQ(tutorial.step, 1);

    // One long sweep adds up past 23.5 degrees: the power step opens at once with the cue at 23.5.
    Pointer(PointerAction::Move, next - glm::vec2(200.0f, 0.0f));
    EXPECT_EQ(tutorial.step, 2);
    EXPECT_FLOAT_EQ(tutorial.cueAngle, Tutorial::kAimTurn);
    EXPECT_NEAR(Cue().Yaw(), Tutorial::kAimTurn, 1e-4f);
    EXPECT_TRUE(tutorial.step2Go.Get()->ActiveInHierarchy());
    EXPECT_FALSE(tutorial.step1Go.Get()->ActiveInHierarchy());
    EXPECT_TRUE(tutorial.tutorialSlider.Get()->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(tutorial.step2AnimGo.Get()->ActiveInHierarchy());
    // Further drags no longer turn the cue.
    Pointer(PointerAction::Move, next - glm::vec2(260.0f, 0.0f));
    Pointer(PointerAction::Up, next - glm::vec2(260.0f, 0.0f));
    EXPECT_NEAR(Cue().Yaw(), Tutorial::kAimTurn, 1e-4f);
}

TEST_F(TutorialTest, ThePowerStepShootsOnlyAboveAFifthAndOtherwiseTweensBack) {
    BuildScene(false);
    StartFirstGame();
    ASSERT_TRUE(TurnTheCue());
    Tutorial& tutorial = *Overlay();

    // A press below the slider that moves onto it moves nothing; its release shows the slider hint.
    const glm::vec2 bar = NodePixel(tutorial.tutorialSlider.Get()->GetGameObject());
    Pointer(PointerAction::Down, bar - glm::vec2(200.0f, 0.0f));
    Pointer(PointerAction::Move, bar - glm::vec2(100.0f, 0.0f));
    Pointer(PointerAction::Move, bar);
    EXPECT_FLOAT_EQ(RealSlider().Value(), 0.0f);
    Pointer(PointerAction::Up, bar);
    EXPECT_TRUE(tutorial.step2AnimGo.Get()->ActiveInHierarchy());
    EXPECT_FALSE(tutorial.isPointDown);

    // Held on the slider, the real slider follows it (and the hint hides).
    Pointer(PointerAction::Down, bar);
    EXPECT_TRUE(tutorial.isPointDown);
    tutorial.tutorialSlider.Get()->SetValue(0.2f);
    Frames(1);
    EXPECT_FLOAT_EQ(RealSlider().Value(), 0.2f);
    EXPECT_FALSE(tutorial.step2AnimGo.Get()->ActiveInHierarchy());
    // Let go at exactly 0.2: no shot; the tutorial slider drops to 0 and the real one tweens back in 0.1 s.
    Pointer(PointerAction::Up, bar);
    EXPECT_EQ(Flow().State(), game::GameState::Player);
    EXPECT_FLOAT_EQ(tutorial.tutorialSlider.Get()->Value(), 0.0f);
    EXPECT_GT(RealSlider().Value(), 0.0f);
    RunSeconds(0.05);
    EXPECT_GT(RealSlider().Value(), 0.0f);
    RunSeconds(0.07);
    EXPECT_FLOAT_EQ(RealSlider().Value(), 0.0f);
    EXPECT_EQ(tutorial.step, 2);
    EXPECT_TRUE(tutorial.IsShown());

    // Just above it shoots: the overlay stops taking input, the real slider shows the power and tweens back
    // over 0.2 s, then the overlay closes at step 3.
    ReleaseSliderAt(0.21f);
    EXPECT_NE(Flow().State(), game::GameState::Player);
    EXPECT_FALSE(tutorial._canvasGroup.Get()->interactable);
    EXPECT_FALSE(tutorial.tutorialSlider.Get()->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(tutorial.IsShown());
    RunSeconds(0.25);
    EXPECT_FLOAT_EQ(RealSlider().Value(), 0.0f);
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_EQ(tutorial.step, 3);
    EXPECT_FALSE(Cue().tutorialHoldsTouch) << "the cue takes touches again";
}

TEST_F(TutorialTest, TheModeIntroductionsWaitForTheirButtonsAndMarkTheirStepDone) {
    BuildScene(false);
    StartFirstGame();
    Tutorial& tutorial = *Overlay();
    tutorial.Hide();

    tutorial.Show(2, 0);
    ASSERT_TRUE(tutorial.IsShown());
    EXPECT_TRUE(Cue().tutorialHoldsTouch);
    EXPECT_TRUE(tutorial.mask_l_go.Get()->ActiveInHierarchy());
    EXPECT_FALSE(tutorial.mask_r_go.Get()->ActiveInHierarchy());
    EXPECT_TRUE(tutorial.descGoLst[0].Get()->ActiveInHierarchy());
    EXPECT_FALSE(tutorial.descGoLst[1].Get()->ActiveInHierarchy());
    // The rectangles over the top bar sit 90 units above its y.
    for (const auto& node : tutorial.topFixedRectTransLst2)
        EXPECT_FLOAT_EQ(node.Get()->AnchoredPosition().y,
                        game::IngamePositionCalculator::GetFixedTopY() + 90.0f);
    // The left button, then the right one.
    Pointer(PointerAction::Down, NodePixel(*tutorial.btn_l_go.Get()));
    Pointer(PointerAction::Up, NodePixel(*tutorial.btn_l_go.Get()));
    EXPECT_FALSE(tutorial.mask_l_go.Get()->ActiveInHierarchy());
    EXPECT_TRUE(tutorial.mask_r_go.Get()->ActiveInHierarchy());
    EXPECT_EQ(ApplicationModel::Tutorial2_0, 0);
    Pointer(PointerAction::Down, NodePixel(*tutorial.btn_r_go.Get()));
    Pointer(PointerAction::Up, NodePixel(*tutorial.btn_r_go.Get()));
    EXPECT_EQ(ApplicationModel::Tutorial2_0, 1);
    EXPECT_FALSE(tutorial.IsShown());

    // Each other step shows its own description and its mask, and its button finishes it.
    struct Case {
        int step;
        engine::Ref<engine::GameObject> Tutorial::*mask;
        std::int32_t* flag;
    };
    const Case cases[] = {{1, &Tutorial::mask_r_go, &ApplicationModel::Tutorial2_1},
                          {2, &Tutorial::mask_p_go, &ApplicationModel::Tutorial2_2},
                          {4, &Tutorial::mask_r_go, &ApplicationModel::Tutorial2_4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        tutorial.Show(2, c.step);
        EXPECT_TRUE((tutorial.*c.mask).Get()->ActiveInHierarchy());
        EXPECT_TRUE(tutorial.descGoLst[static_cast<std::size_t>(c.step)].Get()->ActiveInHierarchy());
        const glm::vec2 button = NodePixel(*tutorial.btnGoLst[static_cast<std::size_t>(c.step)].Get());
        Pointer(PointerAction::Down, button);
        Pointer(PointerAction::Up, button);
        EXPECT_EQ(*c.flag, 1);
        EXPECT_FALSE(tutorial.IsShown());
    }
    // Past the last introduction there is nothing to show.
    tutorial.Show(2, 5);
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_FALSE(Cue().tutorialHoldsTouch);
}

TEST_F(TutorialTest, ThePropTutorialSwitchesTheHoldPropOnAndGuidesTheCueBallByHand) {
    BuildScene(false);
    StartFirstGame();
    Tutorial& tutorial = *Overlay();
    tutorial.Hide();
    game::PropManager& props = *game::PropManager::Instance();

    // No aim prop left: nothing opens and nothing is recorded.
    ApplicationModel::NormalLevelProgress = 12;
    ApplicationModel::PropAimCount = 0;
    props.ResetPropStatus();
    tutorial.Show(3, 101);
    EXPECT_FALSE(tutorial.IsShown());
    EXPECT_EQ(ApplicationModel::Tutorial101, 0);
    // With one: the highlight's button switches the prop on, records the tutorial and closes.
    ApplicationModel::PropAimCount = 1;
    props.ResetPropStatus();
    tutorial.Show(3, 101);
    ASSERT_TRUE(tutorial.IsShown());
    EXPECT_TRUE(tutorial.mask_go_lst[1].Get()->ActiveInHierarchy());
    EXPECT_FALSE(tutorial.mask_go_lst[0].Get()->ActiveInHierarchy());
    Pointer(PointerAction::Down, NodePixel(*tutorial.btn_go_lst[1].Get()));
    Pointer(PointerAction::Up, NodePixel(*tutorial.btn_go_lst[1].Get()));
    EXPECT_TRUE(props.IsPropInUse(101));
    EXPECT_EQ(ApplicationModel::Tutorial101, 1);
    EXPECT_FALSE(tutorial.IsShown());

    // Hold: the button switches it on, then the cue ball is lifted, moved and put down.
    ApplicationModel::PropHoldCount = 2;
    Flow().TutorialGameStart();
    for (int i = 0; i < 120 && !Cue().canRotate; ++i)
        Frames(1);
    tutorial.Hide();
    tutorial.Show(3, 100);
    ASSERT_TRUE(tutorial.IsShown());
    Pointer(PointerAction::Down, NodePixel(*tutorial.btn_go_lst[0].Get()));
    Pointer(PointerAction::Up, NodePixel(*tutorial.btn_go_lst[0].Get()));
    EXPECT_TRUE(props.IsPropInUse(100));
    EXPECT_EQ(ApplicationModel::Tutorial100, 1);
    EXPECT_EQ(tutorial.step, 2);
    EXPECT_TRUE(tutorial.prop_cueMask.Get()->ActiveInHierarchy());
    EXPECT_FALSE(tutorial.mask_go_lst[0].Get()->ActiveInHierarchy());
    const game::Billard* ball = game::BillardController::Instance()->GetWhitBillard();
    ASSERT_EQ(tutorial.whiteBillard.Get(), ball);
    const glm::vec3 start = ball->GetTransform().Position();

    // A press away from the ball lifts nothing.
    Pointer(PointerAction::Down, Pixel(start + glm::vec3(0.2f, 0.0f, 0.0f)));
    Pointer(PointerAction::Up, Pixel(start + glm::vec3(0.2f, 0.0f, 0.0f)));
    EXPECT_TRUE(tutorial.IsShown());
    EXPECT_FALSE(tutorial.isPointDown);
    // On the ball: lifted, dragged and put down elsewhere; the overlay closes.
    const glm::vec3 to = start + glm::vec3(-0.15f, 0.0f, -0.1f);
    Pointer(PointerAction::Down, Pixel(start));
    EXPECT_TRUE(tutorial.isPointDown);
    EXPECT_FALSE(tutorial.tutorial3Go.Get()->ActiveInHierarchy());
    for (int i = 1; i <= 10; ++i)
        Pointer(PointerAction::Move, Pixel(start + (to - start) * (static_cast<float>(i) / 10.0f)));
    Pointer(PointerAction::Up, Pixel(to));
    EXPECT_EQ(tutorial.step, -1);
    EXPECT_FALSE(tutorial.IsShown());
    const glm::vec3 now = ball->GetTransform().Position();
    EXPECT_NEAR(now.z, to.z, 0.02f);
    EXPECT_LT(now.x, start.x - 0.1f);
    EXPECT_FLOAT_EQ(now.y, start.y) << "put down on the table";
}

TEST_F(TutorialTest, TheFirstStepDimsTheTableAroundTheGoalBall) {
    BuildScene(true);
    StartFirstGame();
    Frames(30);
    SaveArtefact("tutorial_step1.png");
    auto pixel = [this](glm::vec3 world) {
        const glm::vec2 at = Pixel(world);
        return m_target->Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
    };
    auto brightness = [](engine::render::Color c) { return c.r + c.g + c.b; };
    // The cloth inside the highlight keeps its green; the cloth far from it is dimmed.
    const engine::render::Color lit = pixel({0.3f, 0.0f, 0.55f});
    const engine::render::Color dimmed = pixel({-0.35f, 0.0f, 0.2f});
    EXPECT_GT(lit.g, lit.r + 0.15f);
    EXPECT_LT(brightness(dimmed), brightness(lit) * 0.5f);

    ASSERT_TRUE(TurnTheCue());
    Frames(30);
    SaveArtefact("tutorial_step2.png");
    // The power step lights the slider and dims the table.
    EXPECT_LT(brightness(pixel({0.3f, 0.0f, 0.55f})), brightness(lit) * 0.5f);
}

TEST_F(TutorialTest, ScriptedPlayShowsNoTutorialAndRecordsNone) {
    BuildScene(false);
    std::string error;
    // Normal level 2 opens the first mode introduction for a player...
    ASSERT_TRUE(m_scene->StartLevel(game::GameMode::Normal, 2, error)) << error;
    EXPECT_TRUE(Overlay()->IsShown());
    EXPECT_EQ(Overlay()->tutorialIndex, 2);
    Overlay()->Hide();
    // ...but not for a shot list.
    ASSERT_TRUE(m_scene->StartLevel(game::GameMode::Normal, 2, error, false)) << error;
    EXPECT_FALSE(Overlay()->IsShown());
    EXPECT_FALSE(Cue().tutorialHoldsTouch);
    // The first game under a shot list neither shows the first tutorial nor records it when won.
    Flow().TutorialGameStart();
    EXPECT_FALSE(Overlay()->IsShown());
    Flow().GameComplete();
    EXPECT_EQ(ApplicationModel::Tutorial1, 0);
}

TEST_F(TutorialTest, TheMaskGroupPutsOneImagePerPointAndHidesTheRest) {
    BuildScene(false);
    engine::GameObject& canvas = Overlay()->GetGameObject();
    engine::GameObject* groupObject = engine::GameObject::Create("Masks", &canvas);
    auto* groupNode = groupObject->AddComponent<engine::ui::RectNode>();
    groupNode->SetAnchors({0, 0}, {1, 1});
    groupNode->SetSizeDelta({0, 0});
    auto* group = groupObject->AddComponent<game::CubeMaskGroup>();
    group->camera = Cue().ViewCamera();
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* image = engine::GameObject::Create("Mask", groupObject);
        image->AddComponent<engine::ui::RectNode>();
        group->images.emplace_back(image->AddComponent<engine::ui::Image>());
    }
    canvas.SetActive(true);
    groupObject->SetActive(false);
    group->Show(std::vector<glm::vec3>{{0.35f, 0.0f, 0.75f}, {-0.2f, 0.0f, -0.4f}});
    EXPECT_TRUE(groupObject->ActiveSelf());
    EXPECT_TRUE(group->images[0].Get()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(group->images[1].Get()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(group->images[2].Get()->GetGameObject().ActiveSelf());
    const glm::vec2 goal = Overlay()->WorldToCanvas({0.35f, 0.0f, 0.75f});
    const glm::vec2 placed =
        group->images[0].Get()->GetGameObject().GetComponent<engine::ui::RectNode>()->AnchoredPosition();
    EXPECT_NEAR(placed.x, goal.x, 1e-3f);
    EXPECT_NEAR(placed.y, goal.y, 1e-3f);
    group->Show(std::vector<glm::vec2>{{10.0f, 20.0f}});
    EXPECT_FALSE(group->images[1].Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(
        group->images[0].Get()->GetGameObject().GetComponent<engine::ui::RectNode>()->AnchoredPosition(),
        glm::vec2(10.0f, 20.0f));
    group->Hide();
    EXPECT_FALSE(groupObject->ActiveSelf());
}

TEST_F(TutorialTest, TheModeAndPropTutorialsLightTheirHighlights) {
    BuildScene(true);
    StartFirstGame();
    Tutorial& tutorial = *Overlay();
    auto brightness = [this](glm::vec2 canvasPoint) {
        const glm::vec2 at = CanvasPixel(canvasPoint);
        const engine::render::Color c = m_target->Pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        return c.r + c.g + c.b;
    };
    const float top = game::IngamePositionCalculator::GetFixedTopY();
    tutorial.Show(2, 0);
    Frames(2);
    SaveArtefact("tutorial_mode_intro.png");
    const float litBar = brightness({-190, top + 60});
    const float dimBar = brightness({330, top + 60});
    EXPECT_GT(litBar, dimBar * 1.5f) << "the left of the top bar is lit, the goal counter dimmed";

    ApplicationModel::NormalLevelProgress = 12;
    ApplicationModel::PropHoldCount = 1;
    game::PropManager::Instance()->ResetPropStatus();
    tutorial.Hide();
    tutorial.Show(3, 100);
    Frames(2);
    SaveArtefact("tutorial_prop.png");
    const glm::vec2 hold = *game::IngamePositionCalculator::GetPropSlotPosition(100);
    const glm::vec2 back = *game::IngamePositionCalculator::GetPropSlotPosition(102);
    EXPECT_GT(brightness(hold), brightness(back) * 1.5f) << "the Hold button is lit, the Back button dimmed";
}

} // namespace
