// The levels that open a tutorial, played as a player meets them on the game's own table scene: the
// tutorial shows, its buttons close it, and the level's stored shot list then wins it.

#include "apps/billiards/MainScene.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/PropManager.h"
#include "game/levels/ShotScript.h"
#include "game/screens/Tutorial.h"
#include "game/screens/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using engine::ui::PointerAction;
using game::ApplicationModel;
using game::GameMode;
using game::Tutorial;

// Starts levels that open a tutorial, presses the overlay's buttons with pointer events and then
// replays a stored shot list to see the level won. The scene is built without a draw target, so
// the checks rest on the overlay's state, the player's model and the result line of the replay.
// The model, the loaded data and the log switch are static and outlive a test, which is why both
// SetUp and TearDown reset them. The parameterised test covers the mode introductions, and a
// separate one covers the two prop tutorials.
class TutorialLevelsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        ApplicationModel::Reset();
        game::DataBase::ResetLoadedData();
        auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
        ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
        game::DataSettings::From(settings.Value()).Apply();
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        m_scene = std::make_unique<billiards::MainScene>(GetEngine(), nullptr);
        ASSERT_TRUE(m_scene->Load());
    }
    void TearDown() override {
        m_scene.reset();
        game::DataBase::SetResourceReader(nullptr);
        game::DataBase::ResetLoadedData();
        ApplicationModel::Reset();
        engine::Log::SetEnabled(true);
        EngineFixture::TearDown();
    }

    // Needs a loaded scene, because neither the screen manager nor its tutorial is checked for
    // null.
    static Tutorial& Overlay() { return *game::UIManager::Instance()->tutorial.Get(); }

    // Takes the centre of the button's own rectangle through canvas units to screen pixels, so the
    // press goes through the pointer queue like a player's touch. The button must have a RectNode.
    void Press(const engine::GameObject& button) {
        const auto* node = button.GetComponent<engine::ui::RectNode>();
        const glm::vec2 at = Overlay().GetGameObject().GetComponent<engine::ui::Canvas>()->CanvasToScreen(
            node->LocalToCanvas(node->LocalRect().Center()));
        // Down and up each get a frame of their own, so the press is handled before the release
        // arrives.
        m_scene->Pointers()->Push({PointerAction::Down, at});
        Frames(1);
        m_scene->Pointers()->Push({PointerAction::Up, at});
        Frames(1);
    }

    /// Plays the level's stored shot list (from `folder`, by default the shipped ones) through the controls;
    /// answers its result line.
    std::string PlayStoredSolution(int mode, int id) {
        const std::filesystem::path folder =
            engine::Resources::Root().parent_path() / "content-src/solutions";
        std::string error;
        // The file name is the mode's number and the level id, so mode 0 with id 6 reads
        // 0_6.jsonl.
        auto script = game::ShotScript::Load((folder / fmt::format("{}_{}.jsonl", mode, id)).string(), error);
        // The load error is returned in place of a result line, so the caller's search for a
        // success fails and prints the reason.
        if (!script)
            return error;
        // This text is what the caller sees if the run ends without a result line.
        std::string result = "(no result)";
        bool done = false;
        m_scene->PlayShots(
            *script,
            [&result](const std::string& line) {
                // The callback gets other lines as well; only one holding a "result" key is kept,
                // and a later one replaces it.
                if (line.find("\"result\"") != std::string::npos)
                    result = line;
            },
            [&done] { done = true; });
        // The bound of 7200 frames, two minutes at 60 a second, ends a replay that never reports
        // it is done.
        for (int frame = 0; frame < 60 * 120 && !done; ++frame)
            Frames(1);
        return result;
    }

    std::unique_ptr<billiards::MainScene> m_scene;
};

// The step is both the introduction expected to show and the index of the button that closes it,
// except for step 0, which has two buttons of its own.
struct TutorialLevel {
    GameMode mode;
    int id;
    int step;
};

// Every parameter value gets its own fixture, so each level starts from a fresh scene and a reset
// model.
class TutorialLevelTest : public TutorialLevelsTest, public testing::WithParamInterface<TutorialLevel> {};

TEST_P(TutorialLevelTest, ItsIntroductionShowsAndTheLevelIsWonAfterIt) {
    const TutorialLevel& c = GetParam();
    const int mode = static_cast<int>(c.mode);
    std::string error;
    ASSERT_TRUE(m_scene->StartLevel(c.mode, c.id, error)) << error;
    Tutorial& tutorial = Overlay();
    ASSERT_TRUE(tutorial.IsShown());
    EXPECT_EQ(tutorial.tutorialIndex, 2);
    EXPECT_EQ(tutorial.step, c.step);
    if (c.step == 0) {
        // The left button comes first: pressing it brings up the right one's highlight, and only
        // the right one finishes the step.
        Press(*tutorial.btn_l_go.Get());
        Press(*tutorial.btn_r_go.Get());
    } else {
        Press(*tutorial.btnGoLst[static_cast<std::size_t>(c.step)].Get());
    }
    EXPECT_FALSE(tutorial.IsShown());
    // Closing by the button also records the introduction, so the model no longer asks for it.
    EXPECT_FALSE(ApplicationModel::NeedTutorial2(mode, c.id));

    const std::string result = PlayStoredSolution(mode, c.id);
    EXPECT_NE(result.find(R"("result":"success")"), std::string::npos) << result;
}

// Steps 0 to 3 have one level each, while step 4 is reached from four levels in different modes.
INSTANTIATE_TEST_SUITE_P(
    ModeIntroductions, TutorialLevelTest,
    testing::Values(TutorialLevel{GameMode::Normal, 2, 0}, TutorialLevel{GameMode::TargetBall, 1, 1},
                    TutorialLevel{GameMode::TargetPocket, 1, 2}, TutorialLevel{GameMode::Squence, 1, 3},
                    TutorialLevel{GameMode::Squence, 8, 4}, TutorialLevel{GameMode::TargetBall, 10, 4},
                    TutorialLevel{GameMode::TargetPocket, 6, 4}, TutorialLevel{GameMode::Mixed, 5, 4}),
    [](const testing::TestParamInfo<TutorialLevel>& level) {
        // Test names must be unique and alphanumeric; Normal level 2 becomes Mode0Level2.
        return fmt::format("Mode{}Level{}", static_cast<int>(level.param.mode), level.param.id);
    });

// Normal levels 6 and 12 open the Aim and the Hold prop tutorials for a player who has the prop; the Aim
// prop's highlight switches it on, and the level is still won by its shot list.
TEST_F(TutorialLevelsTest, ThePropLevelsOpenTheirPropTutorials) {
    game::PropManager& props = *game::PropManager::Instance();
    // Without a prop in stock its tutorial would not open, so the player gets one of each.
    ApplicationModel::PropHoldCount = 1;
    ApplicationModel::PropAimCount = 1;
    std::string error;

    ApplicationModel::NormalLevelProgress = 12;
    // Runs after the counts and the progress are set and before the level starts, so the prop
    // status is worked out from the new values.
    props.ResetPropStatus();
    ASSERT_TRUE(m_scene->StartLevel(GameMode::Normal, 12, error)) << error;
    ASSERT_TRUE(Overlay().IsShown());
    EXPECT_EQ(Overlay().tutorialIndex, 3);
    // For tutorial 3 the step holds the prop's id, not a page number.
    EXPECT_EQ(Overlay().step, static_cast<int>(game::PropId::Hold));
    // Closed without pressing its button, so the next level starts with the overlay hidden.
    Overlay().Hide();

    ApplicationModel::NormalLevelProgress = 6;
    props.ResetPropStatus();
    ASSERT_TRUE(m_scene->StartLevel(GameMode::Normal, 6, error)) << error;
    ASSERT_TRUE(Overlay().IsShown());
    EXPECT_EQ(Overlay().step, static_cast<int>(game::PropId::Aim));
    // Entry 1 belongs to Aim and entry 0 to Hold.
    Press(*Overlay().btn_go_lst[1].Get());
    EXPECT_FALSE(Overlay().IsShown());
    EXPECT_TRUE(props.IsPropInUse(static_cast<int>(game::PropId::Aim)));
    const std::string result = PlayStoredSolution(0, 6);
    // Stricter than the mode levels: it wants three stars, and the stars must directly follow the
    // result in the line.
    EXPECT_NE(result.find(R"("result":"success","stars":3)"), std::string::npos) << result;
}

} // namespace
