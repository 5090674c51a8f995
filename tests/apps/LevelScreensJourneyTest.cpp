// A player's way through the screens around a level on the game's own table scene, driven only by taps
// through the pointer queue the mouse feeds and by shots played through the real controls: the pre-level
// popup, the HUD's pause and prop buttons, the prop purchase, the revive for coins, the win and its result
// screens, the quit from the pause popup and the quit confirmation. After every step the coins and the
// rest of the player's save are checked, in memory and as read back from the save.

#include "apps/billiards/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStep.h"
#include "game/levels/PropManager.h"
#include "game/screens/InGame.h"
#include "game/screens/LevelPopups.h"
#include "game/screens/ResultPages.h"
#include "game/screens/ShotPlayer.h"
#include "game/screens/UIManager.h"
#include "tests/game/foundation/SaveStoreContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::ApplicationModel;
using game::UIType;

constexpr const char* kNormalGroup = "Level/07a1936219ade8ace3d3a8cff2384f9d";
// The flow levels (tests/data/levels/flow): the cue ball starts at the centre, goal ball 1 sits on the line
// to the right middle pocket and, in level 2, goal ball 2 on the line to the left one.
const game::ScriptedShot kNudgeLeft{270.0f, 0.05f, {0.0f, 0.0f}, std::nullopt, false};
const game::ScriptedShot kPotRight{90.0f, 0.5f, {0.0f, 0.0f}, std::nullopt, false};
const game::ScriptedShot kPotRightDraw{90.0f, 0.5f, {0.0f, -0.5f}, std::nullopt, false};

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

/// What the player owns and has done, as the game keeps it in memory.
struct Owned {
    int coins = 0;
    int lives = 0;
    int hold = 0, aim = 0, back = 0;
    int progress = 0;
    int completed = 0;
    int starOfLevel1 = 0;
    int failsOfLevel2 = 0;

    static Owned Now() {
        return {ApplicationModel::CurrentCoin,
                ApplicationModel::CurrentLife,
                ApplicationModel::PropHoldCount,
                ApplicationModel::PropAimCount,
                ApplicationModel::PropBackCount,
                ApplicationModel::NormalLevelProgress,
                ApplicationModel::LevelCompleteCount,
                ApplicationModel::GetNormaLevelStarStatus(1),
                ApplicationModel::GetLevelFailCount(0, 2)};
    }
    bool operator==(const Owned&) const = default;
};

void PrintTo(const Owned& o, std::ostream* out) {
    *out << "{coins " << o.coins << ", lives " << o.lives << ", props " << o.hold << "/" << o.aim << "/"
         << o.back << ", progress " << o.progress << ", completed " << o.completed << ", star of 1 "
         << o.starOfLevel1 << ", fails of 2 " << o.failsOfLevel2 << "}";
}

class LevelScreensJourneyTest : public game::testing::SaveStoreTest {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        ApplicationModel::Reset();
        const std::string levels = game::GameDataEncryption::XorToString(
            ReadFile(engine::Resources::Root().parent_path() / "tests/data/levels/flow/level_0_x0.json"));
        ASSERT_FALSE(levels.empty());
        game::DataBase::ResetLoadedData();
        game::DataBase::SetResourceReader([levels](std::string_view path) -> engine::Result<std::string> {
            if (path == kNormalGroup)
                return levels;
            return engine::Resources::LoadText(path);
        });
        // The player's save on a simulated device, so what the screens spend and grant is stored.
        UseDevice(game::testing::kDeviceA);
        StartStore(Settings("", "00112233445566778899aabbccddeeff"));
        game::UserDataManager::Dependencies bridge;
        bridge.store = m_store;
        bridge.applicationVersion = "1.0.0";
        game::UserDataManager::Configure(std::move(bridge));
        game::ApplicationModelServices services;
        services.prefs = m_device->prefs.get();
        ApplicationModel::Configure(std::move(services));
        game::UserDataManager::Init();
        // The start-up reads the save into the model before any screen shows.
        ApplicationModel::loadOrInit();

        m_scene = std::make_unique<billiards::MainScene>(GetEngine(), nullptr);
        ASSERT_TRUE(m_scene->Load());
        Flow()->tutorialsOn = false;
    }
    void TearDown() override {
        game::AnalyticsServices::Reset();
        m_scene.reset();
        game::DataBase::SetResourceReader({});
        game::DataBase::ResetLoadedData();
        ApplicationModel::Reset();
        game::testing::SaveStoreTest::TearDown();
        engine::Log::SetEnabled(true);
    }

    static game::GameManager* Flow() { return game::GameManager::Instance(); }
    static game::UIManager& Screens() { return *game::UIManager::Instance(); }
    static std::vector<std::string> StackNames() {
        std::vector<std::string> out;
        for (game::UIBase* screen : Screens().Stack())
            out.push_back(screen->GetGameObject().Name());
        return out;
    }
    static std::string TopName() {
        game::UIBase* top = Screens().Top();
        return top != nullptr ? top->GetGameObject().Name() : std::string();
    }
    template <typename T> T* Find() {
        for (T* found : GetEngine().GetWorld().FindObjectsOfType<T>(true))
            return found;
        return nullptr;
    }

    /// The model as held now equals what it was and what the save reads back.
    void ExpectOwned(const Owned& expected) {
        const Owned held = Owned::Now();
        EXPECT_EQ(held, expected) << "in memory";
        ApplicationModel::LoadAllRemoteData();
        ApplicationModel::LoadLife();
        EXPECT_EQ(Owned::Now(), expected) << "read back from the save";
    }

    /// The screen pixel at the centre of a button of the top screen, found by its object's name or by the
    /// text of its label.
    glm::vec2 ButtonOnTop(const std::string& name) {
        game::UIBase* top = Screens().Top();
        if (top == nullptr) {
            ADD_FAILURE() << "no screen is open for " << name;
            return glm::vec2(-1.0f);
        }
        for (auto* button : top->GetGameObject().GetComponentsInChildren<engine::ui::Button>()) {
            const auto* label = button->GetGameObject().GetComponentInChildren<engine::ui::Label>();
            if (button->GetGameObject().Name() == name || (label != nullptr && label->Text() == name)) {
                auto* node = button->GetGameObject().GetComponent<engine::ui::RectNode>();
                return node->GetCanvas()->CanvasToScreen(node->LocalToCanvas(node->LocalRect().Center()));
            }
        }
        ADD_FAILURE() << "no button " << name << " on " << TopName();
        return glm::vec2(-1.0f);
    }
    /// Presses and releases at a pixel `times` times within one frame (a double click when twice).
    void TapAt(glm::vec2 pixel, int times = 1) {
        for (int i = 0; i < times; ++i) {
            m_scene->Pointers()->Push({engine::ui::PointerAction::Down, pixel});
            m_scene->Pointers()->Push({engine::ui::PointerAction::Up, pixel});
        }
        Frames(1);
    }
    void Tap(const std::string& button, int times = 1) { TapAt(ButtonOnTop(button), times); }
    /// Taps the HUD's button of a prop.
    void TapProp(int id) {
        auto* hud = dynamic_cast<game::InGame*>(Screens().Top());
        ASSERT_NE(hud, nullptr) << TopName();
        for (const auto& ref : hud->propButtons)
            if (ref && ref->id == id) {
                auto* node = ref->GetGameObject().GetComponent<engine::ui::RectNode>();
                TapAt(node->GetCanvas()->CanvasToScreen(node->LocalToCanvas(node->LocalRect().Center())));
                return;
            }
        ADD_FAILURE() << "no button for prop " << id;
    }
    /// Runs frames until the entry tweens are over.
    void Settle() { RunSeconds(0.5); }
    void UntilPlayerTime() {
        for (int frame = 0; frame < 60 * 20 && !Flow()->IsPlayerTime(); ++frame)
            Frames(1);
        Frames(6);
        ASSERT_TRUE(Flow()->IsPlayerTime());
    }

    /// Plays shots through the controls, then waits for the flow to decide: the player's next turn, the
    /// revive offer or the level's end.
    void Play(std::vector<game::ScriptedShot> shots) {
        game::ShotScript script;
        script.lines = std::move(shots);
        const std::size_t count = script.lines.size();
        std::size_t reported = 0;
        m_scene->PlayShots(
            std::move(script),
            [&](const std::string& line) {
                if (line.find("\"shot\"") != std::string::npos && ++reported == count)
                    for (auto* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>())
                        player->SetEnabled(false);
            },
            [] {});
        for (int frame = 0; frame < 60 * 60 && reported != count; ++frame)
            Frames(1);
        for (auto* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>(true))
            GetEngine().GetWorld().Destroy(&player->GetGameObject());
        for (int frame = 0;
             frame < 60 * 20 && Flow()->CurrentState() == game::GameState::Moving && TopName() == "InGame";
             ++frame)
            Frames(1);
        Frames(2);
    }

    /// Opens the pre-level popup over the home, as the level map does, and taps its start.
    void StartFromThePreLevelPopup(int level) {
        Screens().ShowUI(UIType::MainMenu);
        Screens().ShowLevelSelectPop(game::GameMode::Normal, level);
        Settle();
        ASSERT_EQ(StackNames(), (std::vector<std::string>{"MainMenu", "GameBeforePopUp"}));
        Tap("Play");
        ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
        UntilPlayerTime();
        ASSERT_EQ(Flow()->GetLevelData()->Id(), level);
        Settle(); // the popup's exit tween
        ASSERT_FALSE(Screens().Screen(UIType::GameBeforePopUp)->GetGameObject().ActiveSelf());
    }

    std::unique_ptr<billiards::MainScene> m_scene;
};

TEST_F(LevelScreensJourneyTest, APlayerBuysAPropRevivesForCoinsAndWins) {
    // Level 1 again for a player on level 7 (the Aim prop is open), with none of it left and 500 coins.
    ApplicationModel::FreshProgressLevel(0, 7);
    ApplicationModel::ReduceProp(ApplicationModel::kPropAim);
    ApplicationModel::AddCoin(500);
    Owned owned = Owned::Now();
    ASSERT_EQ(owned.aim, 0);
    ASSERT_EQ(owned.starOfLevel1, 0);

    StartFromThePreLevelPopup(1);
    EXPECT_EQ(Flow()->CueRest(), 4);
    ExpectOwned(owned);

    // Pause and resume through the HUD's button: the flow's pause flag follows the popup.
    Tap("Pause");
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame", "InGameSettingPopUp"}));
    EXPECT_TRUE(Flow()->inGamePause);
    EXPECT_FALSE(Flow()->IsPlayerTime());
    Tap("Resume");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    EXPECT_FALSE(Flow()->inGamePause);
    EXPECT_TRUE(Flow()->IsPlayerTime());
    Settle();
    ExpectOwned(owned);

    // The empty Aim button offers a pack; a double click on Buy pays for one pack.
    game::PropData aim;
    ASSERT_TRUE(game::PropManager::Instance()->TryGetPropData(ApplicationModel::kPropAim, aim));
    TapProp(ApplicationModel::kPropAim);
    ASSERT_EQ(TopName(), "PropSupplement");
    EXPECT_TRUE(Flow()->inGamePause);
    Settle();
    Tap("BuyButton", 2);
    EXPECT_EQ(TopName(), "InGame");
    owned.coins -= aim.Cost;
    owned.aim += aim.BoughtCnt;
    ExpectOwned(owned);
    Settle();
    EXPECT_FALSE(Flow()->inGamePause);
    EXPECT_EQ(game::PropManager::Instance()->GetCurrentPropNumber(ApplicationModel::kPropAim), aim.BoughtCnt);

    // Four shots spent without a pot: the revive is offered, and a double click on the coins revives once.
    Play({kNudgeLeft, kNudgeLeft, kNudgeLeft, kNudgeLeft});
    ASSERT_EQ(TopName(), "Revive");
    EXPECT_EQ(Flow()->CueRest(), 0);
    Settle();
    const glm::vec2 coins = ButtonOnTop("CoinButton");
    TapAt(coins, 2);
    TapAt(coins); // a late tap while the popup leaves
    EXPECT_EQ(Flow()->CueRest(), 3) << "three more shots, once";
    EXPECT_FALSE(Flow()->GetLevelStep()->CanRevive()) << "one revive a run";
    owned.coins -= 150;
    ExpectOwned(owned);
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    UntilPlayerTime();

    // The pot wins the level (a scoring shot costs none): three shots left and its one goal, the banner,
    // then the four steps.
    Play({kPotRight});
    for (int frame = 0; frame < 60 * 5 && TopName() != "LevelComplete"; ++frame)
        Frames(1);
    ASSERT_EQ(TopName(), "LevelComplete");
    auto* complete = dynamic_cast<game::LevelComplete*>(Screens().Top());
    ASSERT_NE(complete, nullptr);
    EXPECT_EQ(complete->cueRestText->Text(), "3");
    EXPECT_EQ(complete->completeText->Text(), "1");
    for (int frame = 0; frame < 60 * 8 && !game::ResultPageSettled(Screens().Top()); ++frame)
        Frames(1);
    ASSERT_TRUE(game::ResultPageSettled(Screens().Top()));
    EXPECT_EQ(complete->starText->Text(), "4") << "one star for each shot left and each goal done";
    // Four missed shots cost the crown: three stars, kept for the level; a Normal level pays no coins.
    const int star = Flow()->GetCurrentLevelStar();
    EXPECT_EQ(star, 3);
    owned.starOfLevel1 = star;
    owned.completed += 1;
    ExpectOwned(owned);

    // The complete page entered directly over this run shows the same rating and the run's best combo.
    game::GameCompletePage* page = Find<game::GameCompletePage>();
    ASSERT_NE(page, nullptr);
    page->OnEnter();
    RunSeconds(0.1);
    EXPECT_EQ(page->star, star);
    EXPECT_EQ(page->animState, "StarAni" + std::to_string(star));
    int shown = 0;
    for (const auto& go : page->starGos)
        shown += go->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(shown, star);
    EXPECT_FALSE(page->crownGo->ActiveSelf());
    EXPECT_TRUE(page->comboText->GetGameObject().ActiveSelf());
    EXPECT_EQ(page->comboText->Text(), std::to_string(Flow()->GetMaxCombo()));
    page->OnExit();
    RunSeconds(0.2);

    // Continue goes home; a double tap leaves one home screen.
    const glm::vec2 next = ButtonOnTop("Continue");
    TapAt(next, 2);
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Flow()->State(), game::GameState::Init);
    ExpectOwned(owned);
}

TEST_F(LevelScreensJourneyTest, AWinWithoutHelpShowsTheCrownOnTheCompletePage) {
    StartFromThePreLevelPopup(1);
    Play({kPotRight});
    for (int frame = 0; frame < 60 * 5 && TopName() != "LevelComplete"; ++frame)
        Frames(1);
    ASSERT_EQ(TopName(), "LevelComplete");
    ASSERT_EQ(Flow()->GetCurrentLevelStar(), 4);
    EXPECT_EQ(ApplicationModel::GetNormaLevelStarStatus(1), 4);
    game::GameCompletePage* page = Find<game::GameCompletePage>();
    ASSERT_NE(page, nullptr);
    page->OnEnter();
    RunSeconds(0.1);
    EXPECT_EQ(page->animState, "CrownAni");
    EXPECT_TRUE(page->crownGo->ActiveSelf());
    EXPECT_FALSE(page->comboText->GetGameObject().ActiveSelf()) << "no combo under the crown";
    page->OnExit();
}

TEST_F(LevelScreensJourneyTest, TheConfirmationRestartsWithALifeAndThePausePopupQuitsAtOnce) {
    ApplicationModel::AddCoin(80);
    StartFromThePreLevelPopup(2);
    // No life left to spend on a restart.
    ApplicationModel::SaveLifeStatus(0, ApplicationModel::Current());
    Owned owned = Owned::Now();

    // A goal potted: the restart confirmation shows the goal it would cost.
    Play({kNudgeLeft, kPotRightDraw});
    UntilPlayerTime();
    ASSERT_EQ(Flow()->GetGoalStep(), 1);
    Screens().ShowQuitConfirmPop(1);
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame", "QuitConfirmPopUp"}));
    auto* confirm = dynamic_cast<game::QuitConfirmPopUp*>(Screens().Top());
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->btnText->Text(), "Restart");
    EXPECT_EQ(confirm->starText->Text(), "-1");
    const auto shown = [confirm](const char* row) {
        for (auto* node : confirm->GetGameObject().GetComponentsInChildren<engine::ui::RectNode>(true))
            if (node->GetGameObject().Name() == row)
                return node->GetGameObject().ActiveInHierarchy();
        return false;
    };
    EXPECT_TRUE(shown("GoalRow"));
    EXPECT_EQ(shown("LifeRow"), Flow()->NeedReduceLife());

    // Without a life the restart asks for lives over the confirmation, which stays; nothing is spent.
    Tap("Confirm");
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame", "QuitConfirmPopUp", "LifeSupplement"}));
    EXPECT_EQ(Screens().LifeSupplyOrigin(), "retrypage");
    EXPECT_EQ(Flow()->GetGoalStep(), 1);
    ExpectOwned(owned);
    Tap("Close");
    Settle();
    ASSERT_EQ(StackNames(), (std::vector<std::string>{"InGame", "QuitConfirmPopUp"}));

    // With a life back the restart plays the level again from its start under the HUD.
    ApplicationModel::SaveLifeStatus(1, ApplicationModel::Current());
    owned = Owned::Now();
    Tap("Confirm");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"InGame"}));
    UntilPlayerTime();
    EXPECT_EQ(Flow()->GetGoalStep(), 0);
    EXPECT_EQ(Flow()->CueRest(), Flow()->GetLevelData()->CueNumber());
    ExpectOwned(owned);
    Settle(); // the confirmation's fade-out

    // Quit on the pause popup leaves at once: home in the same frame, the level given up.
    Tap("Pause");
    Settle();
    Tap("Quit");
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_EQ(Flow()->State(), game::GameState::Init);
    Settle();
    EXPECT_EQ(StackNames(), (std::vector<std::string>{"MainMenu"}));
    EXPECT_TRUE(Screens().Top()->InputOn());
    ExpectOwned(owned);
}

} // namespace
