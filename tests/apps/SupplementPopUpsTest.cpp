// The popups that spend coins or videos, on the game's own table scene: the revive offered when the shots
// run out, the prop purchase and the lives refill, driven by taps on their buttons.

#include "apps/billiards/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/AdManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStep.h"
#include "game/levels/LifeCalculater.h"
#include "game/levels/LifeManager.h"
#include "game/levels/PropManager.h"
#include "game/screens/ResultPages.h"
#include "game/screens/ShotPlayer.h"
#include "game/screens/SupplementPopUps.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UIManager.h"
#include "game/foundation/UserDataManager.h"
#include "tests/game/foundation/SaveStoreContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using game::UIType;

// SetUp's reader answers this one path from the decoded flow levels and passes every other path to
// the normal loader. A level load that asks for a different path would therefore miss the test
// data.
constexpr const char* kNormalGroup = "Level/07a1936219ade8ace3d3a8cff2384f9d";
// Level 4 of the flow levels has one shot, and this one drops the ball into the wrong pocket.
const game::ScriptedShot kPotRight{90.0f, 0.5f, {0.0f, 0.0f}, std::nullopt, false};
// Against kPotRight the first value is 270 instead of 90 and the second is a tenth (0.05 against
// 0.5). The tests use it to spend a shot without potting anything.
const game::ScriptedShot kNudgeLeft{270.0f, 0.05f, {0.0f, 0.0f}, std::nullopt, false};

// Binary mode keeps each byte as stored, which the XOR decoding in SetUp depends on. A file that
// cannot be opened gives an empty string and no error, so the caller has to check the result.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Goes two levels up from the executable: build/bin/game gives build/tests/artefacts. The folder
// is created on demand, and an existing one is left as it is.
std::filesystem::path ArtefactFolder() {
    const std::filesystem::path folder =
        std::filesystem::path(BILLIARDS_EXE).parent_path().parent_path() / "tests" / "artefacts";
    std::filesystem::create_directories(folder);
    return folder;
}

/// Every video is loaded; a show keeps its answer until the test gives it.
class HeldAnswerAds final : public game::AdManager {
public:
    bool IsInterReady(const std::string&, const std::string&) override { return false; }
    bool IsRewardReady(const std::string&, const std::string&) override { return true; }
    // Answers at once, so a flow that waits for an interstitial goes on in the same call and only
    // reward videos are held back.
    void ShowInter(const std::string&, std::function<void()> callback, bool, float,
                   const std::string&) override {
        if (callback)
            callback();
    }
    // Nothing is answered here. The test calls the stored callback itself, which lets it close a
    // popup first, report a skip with false or answer twice.
    void ShowReward(const std::string&, std::function<void(bool)> callback, const std::string&) override {
        held.push_back(std::move(callback));
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    bool AdRemoved() const override { return false; }
    // One entry for each reward video shown, in order. Entries stay after they are called, so
    // size() counts the shows so far and the same callback can be called again.
    std::vector<std::function<void(bool)>> held;
};

// SetUp prepares physics, level data and the save, but no scene. A test calls Load itself, or lets
// UntilRevive do it, and installs m_ads only when it needs videos to be ready.
class SupplementPopUpsTest : public game::testing::SaveStoreTest {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        ASSERT_TRUE(game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime).Ok());
        game::ApplicationModel::Reset();
        const std::string levels = game::GameDataEncryption::XorToString(
            ReadFile(engine::Resources::Root().parent_path() / "tests/data/levels/flow/level_0_x0.json"));
        ASSERT_FALSE(levels.empty());
        // Drops what an earlier test loaded before the reader changes; otherwise cached levels
        // could be used and the reader never asked.
        game::DataBase::ResetLoadedData();
        // The levels are captured by value because the reader is called long after SetUp's local
        // string is gone.
        game::DataBase::SetResourceReader([levels](std::string_view path) -> engine::Result<std::string> {
            if (path == kNormalGroup)
                return levels;
            return engine::Resources::LoadText(path);
        });
        // The player's save on a simulated device, so what the popups spend is stored.
        UseDevice(game::testing::kDeviceA);
        // The store has to be running before the user data bridge below takes it, and Init comes
        // last, once both the bridge and the model services are configured.
        StartStore(Settings("", "00112233445566778899aabbccddeeff"));
        game::UserDataManager::Dependencies bridge;
        bridge.store = m_store;
        bridge.applicationVersion = "1.0.0";
        game::UserDataManager::Configure(std::move(bridge));
        game::ApplicationModelServices services;
        // A plain pointer into the simulated device, which keeps ownership. TearDown resets the
        // model before the base class teardown runs.
        services.prefs = m_device->prefs.get();
        game::ApplicationModel::Configure(std::move(services));
        game::UserDataManager::Init();
    }
    /// The table scene; drawn into a 540 x 1170 picture when asked.
    void Load(bool picture = false) {
        if (picture) {
            auto target = engine::render::OffscreenTarget::Create(540, 1170);
            ASSERT_TRUE(target.Ok()) << target.ErrorMessage();
            m_target = std::move(target).Value();
        }
        // Without a picture the scene receives a null target. The handle belongs to m_target, so
        // the target has to exist before the scene and outlive it.
        m_scene =
            std::make_unique<billiards::MainScene>(GetEngine(), m_target ? m_target->Native() : nullptr);
        ASSERT_TRUE(m_scene->Load());
    }
    void TearDown() override {
        // The fake is a member of this fixture, so the game must let go of it before the fixture
        // ends. The call is made for tests that never installed it too.
        game::AdManager::Uninstall(&m_ads);
        game::AnalyticsServices::Reset();
        // The scene goes before the target because it was built on the target's native handle.
        m_scene.reset();
        m_target.reset();
        // Removes the reader that serves the flow levels, then the data loaded through it, so that
        // the next test does not start from this one's levels.
        game::DataBase::SetResourceReader({});
        game::DataBase::ResetLoadedData();
        game::ApplicationModel::Reset();
        game::testing::SaveStoreTest::TearDown();
        engine::Log::SetEnabled(true);
    }

    static game::GameManager* Flow() { return game::GameManager::Instance(); }
    static game::UIManager& Screens() { return *game::UIManager::Instance(); }
    // With no screen open this gives an empty string, so a comparison in a test fails with a
    // readable message instead of dereferencing null.
    static std::string TopName() {
        game::UIBase* top = Screens().Top();
        return top != nullptr ? top->GetGameObject().Name() : std::string();
    }

    /// Starts level 4 and spends its one shot: the revive popup comes up, and its entry tween ends.
    void UntilRevive() {
        // Loads only when the test has not done so. A test that wants a picture must call
        // Load(true) first, because a scene made here has no target.
        if (!m_scene)
            Load();
        Flow()->tutorialsOn = false;
        Flow()->LoadLevelData(game::GameMode::Normal, 4);
        ASSERT_TRUE(Flow()->GameStart(false));
        Play({kPotRight});
        ASSERT_EQ(TopName(), "Revive");
        RunSeconds(0.4);
    }
    /// Plays shots through the controls; a revive line's place is never reached (the test answers).
    void Play(std::vector<game::ScriptedShot> shots) {
        game::ShotScript script;
        script.lines = std::move(shots);
        // Counted before the script is moved into PlayShots, since the lines cannot be relied on
        // afterwards.
        const std::size_t count = script.lines.size();
        std::size_t reported = 0;
        bool done = false;
        // The callbacks hold references to this function's locals, so the players have to be gone
        // before it returns; the destroy loop below sees to that.
        m_scene->PlayShots(
            std::move(script),
            [&](const std::string& line) {
                // The counter moves only on lines that report a shot. At the last one the player
                // is disabled, so it does nothing more on its own: with three nudges, the third
                // report stops it and the popup is left for the test to answer.
                if (line.find("\"shot\"") != std::string::npos && ++reported == count)
                    for (auto* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>())
                        player->SetEnabled(false);
            },
            [&done] { done = true; });
        // Ends when the script is done or the last shot is reported, whichever comes first, and
        // gives up after 3600 frames so that a stuck shot cannot hang the run.
        for (int frame = 0; frame < 60 * 60 && !done && reported != count; ++frame)
            Frames(1);
        for (auto* player : GetEngine().GetWorld().FindObjectsOfType<game::ShotPlayer>(true))
            GetEngine().GetWorld().Destroy(&player->GetGameObject());
        // The shot's end: the balls stop and the flow decides.
        for (int frame = 0;
             frame < 60 * 20 && Flow()->CurrentState() == game::GameState::Moving && TopName() != "Revive";
             ++frame)
            Frames(1);
        Frames(2);
    }

    /// The centre of a named button under a screen, in screen pixels.
    static glm::vec2 PixelOf(game::UIBase& screen, const std::string& name) {
        // The first button with that object name wins. Its local origin is taken to canvas space
        // and then to screen pixels, the space in which taps are pushed.
        for (auto* button : screen.GetGameObject().GetComponentsInChildren<engine::ui::Button>(true))
            if (button->GetGameObject().Name() == name) {
                auto* node = button->GetGameObject().GetComponent<engine::ui::RectNode>();
                return node->GetCanvas()->CanvasToScreen(node->LocalToCanvas({0, 0}));
            }
        // ASSERT macros need a void function, so a missing button is recorded as a non-fatal
        // failure and the test goes on with pixel (0, 0).
        ADD_FAILURE() << "no button " << name;
        return {};
    }
    /// Taps a button of the top screen `times` times within one frame.
    glm::vec2 TopButton(const std::string& name) {
        game::UIBase* top = Screens().Top();
        // With no screen open the result is (-1, -1), a point outside the picture, and no failure
        // is recorded here.
        return top != nullptr ? PixelOf(*top, name) : glm::vec2(-1.0f);
    }
    // Looks the button up on whatever screen is on top at this moment. To tap the same spot after
    // the popup has started to leave, keep the pixel from TopButton and use TapAt.
    void Tap(const std::string& name, int times = 1) { TapAt(TopButton(name), times); }
    void TapAt(glm::vec2 pixel, int times = 1) {
        for (int i = 0; i < times; ++i) {
            // All presses are queued before the single frame below runs. Two taps make four events
            // in one frame, which is how the tests imitate a double click faster than the game can
            // react.
            m_scene->Pointers()->Push({engine::ui::PointerAction::Down, pixel});
            m_scene->Pointers()->Push({engine::ui::PointerAction::Up, pixel});
        }
        Frames(1);
    }

    // Null unless Load(true) was called. It is declared before the scene, so the scene is also
    // destroyed first when the members go by default order.
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<billiards::MainScene> m_scene;
    HeldAnswerAds m_ads;
};

TEST_F(SupplementPopUpsTest, ReviveForCoinsDebitsOnceAndIsOfferedOnlyOnce) {
    game::ApplicationModel::AddCoin(200);
    UntilRevive();
    // The pixel is kept because the later taps must hit the same place even if another screen is
    // on top by then.
    const glm::vec2 coin = TopButton("CoinButton");
    TapAt(coin, 2); // a double click
    TapAt(coin);    // and a late third tap while the popup leaves
    // The revive costs 150, so 200 leaves 50.
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 50);
    // Compares the stored balance with the one in memory. The -1 cannot be mistaken for the
    // expected 50.
    EXPECT_EQ(game::ApplicationModel::GetRemote("CurrentCoin", -1), 50);
    EXPECT_EQ(Flow()->CueRest(), 3) << "three more shots, once";
    RunSeconds(0.5);
    EXPECT_EQ(TopName(), "InGame");

    // The revived shots spent without a pot: no second offer, the level is lost, nothing more charged.
    for (int frame = 0; frame < 60 * 20 && !Flow()->IsPlayerTime(); ++frame)
        Frames(1);
    Frames(6);
    Play({kNudgeLeft, kNudgeLeft, kNudgeLeft});
    RunSeconds(1.0);
    EXPECT_EQ(TopName(), "GameFailPage");
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 50);
    // The level counts as failed once, for the final loss. Running out of shots before the revive
    // adds no failure of its own.
    EXPECT_EQ(game::ApplicationModel::GetLevelFailCount(0, 4), 1);
}

TEST_F(SupplementPopUpsTest, ReviveWithTooFewCoinsOpensTheShopAndSpendsNothing) {
    // One coin short of the price of 150, so this checks the boundary itself.
    game::ApplicationModel::AddCoin(149);
    UntilRevive();
    Tap("CoinButton");
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 149);
    EXPECT_EQ(Screens().ShopOrigin(), "revive");
    EXPECT_EQ(Flow()->CueRest(), 0);
    // Guards the index below: sizes are unsigned, so with fewer than two screens size() - 2 would
    // wrap round to a huge number.
    ASSERT_GE(Screens().Stack().size(), 2u);
    EXPECT_EQ(Screens().Stack()[Screens().Stack().size() - 2]->GetGameObject().Name(), "Revive")
        << "the popup stays open under the shop";
}

TEST_F(SupplementPopUpsTest, AVideoAnswerAfterADeclineIsIgnored) {
    game::AdManager::Install(&m_ads);
    UntilRevive();
    Tap("VideoButton", 2);
    ASSERT_EQ(m_ads.held.size(), 1u) << "one video per press";
    // The player gives up before the video answers; the answer then comes.
    Tap("Close");
    EXPECT_EQ(Flow()->CueRest(), 0);
    RunSeconds(1.0);
    EXPECT_EQ(TopName(), "GameFailPage");
    // The depth is taken before the late answer, so that a popped or pushed screen would show even
    // if the top name stayed the same.
    const std::size_t depth = Screens().Stack().size();
    m_ads.held[0](true);
    Frames(2);
    EXPECT_EQ(Flow()->CueRest(), 0) << "no revive after the decline";
    EXPECT_EQ(TopName(), "GameFailPage") << "and no screen popped";
    EXPECT_EQ(Screens().Stack().size(), depth);
    // The day's allowance is untouched: a video whose reward came too late is not counted as used.
    EXPECT_EQ(game::ApplicationModel::GetCurrentReviveCount(), game::DataBase::ADReviveFullCount);
}

TEST_F(SupplementPopUpsTest, AVideoThatRewardsRevivesAndUsesOneOfTheDay) {
    game::AdManager::Install(&m_ads);
    UntilRevive();
    Tap("VideoButton");
    ASSERT_EQ(m_ads.held.size(), 1u);
    m_ads.held[0](false); // skipped: nothing, the popup stays
    Frames(2);
    EXPECT_EQ(TopName(), "Revive");
    EXPECT_EQ(Flow()->CueRest(), 0);
    // The second tap has to wait for this, or the button could ignore it and no second video would
    // be held.
    RunSeconds(1.1); // the press lock has let go
    Tap("VideoButton");
    ASSERT_EQ(m_ads.held.size(), 2u);
    m_ads.held[1](true);
    // If the second answer counted, CueRest would be 6 instead of 3 and the day's count would drop
    // by two.
    m_ads.held[1](true); // a network that answers twice
    EXPECT_EQ(Flow()->CueRest(), 3);
    EXPECT_EQ(game::ApplicationModel::GetCurrentReviveCount(), game::DataBase::ADReviveFullCount - 1);
}

TEST_F(SupplementPopUpsTest, BuyingAPropSpendsItsCostOnceAndStoresTheProps) {
    Load();
    game::ApplicationModel::AddCoin(300);
    game::PropManager* props = game::PropManager::Instance();
    ASSERT_NE(props, nullptr);
    game::PropData aim;
    // Cost and pack size come from the game data, so the expected values follow it. The test still
    // needs one pack to be affordable and a second not: with 300 coins, a cost above 150 and at
    // most 300.
    ASSERT_TRUE(props->TryGetPropData(101, aim));
    const int before = props->GetCurrentPropNumber(101);
    Screens().ShowPropSupplement(101);
    ASSERT_EQ(TopName(), "PropSupplement");
    RunSeconds(0.4);
    const glm::vec2 buy = TopButton("BuyButton");
    TapAt(buy, 2);
    TapAt(buy);
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 300 - aim.Cost);
    EXPECT_EQ(game::ApplicationModel::GetRemote("CurrentCoin", -1), 300 - aim.Cost);
    EXPECT_EQ(props->GetCurrentPropNumber(101), before + aim.BoughtCnt);
    // The stored prop count has to match the one in memory, otherwise the coins would be saved as
    // spent without the props they bought.
    EXPECT_EQ(game::ApplicationModel::GetRemote("PropAimCount", -1), before + aim.BoughtCnt);
    RunSeconds(0.5);
    EXPECT_NE(TopName(), "PropSupplement");

    // Too few coins for a second pack: the shop opens with the prop's origin, nothing is spent.
    Screens().ShowPropSupplement(101);
    RunSeconds(0.4);
    Tap("BuyButton");
    // The origin is built from the prop's id, so 101 gives "prop_101".
    EXPECT_EQ(Screens().ShopOrigin(), "prop_101");
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 300 - aim.Cost);
    EXPECT_EQ(props->GetCurrentPropNumber(101), before + aim.BoughtCnt);
}

TEST_F(SupplementPopUpsTest, TheRevivePopupIsDrawnOverTheTable) {
    // Has to come before UntilRevive, which would otherwise load a scene without a picture.
    Load(true);
    game::ApplicationModel::AddCoin(200);
    UntilRevive();
    Frames(2);
    const engine::Status saved = m_target->SavePng(ArtefactFolder() / "revive_popup.png");
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();
    // The other two popups, kept for a look.
    game::ApplicationModel::SaveLifeStatus(3, game::ApplicationModel::Current());
    Screens().ShowLifeSupplementPopup(1);
    RunSeconds(0.4);
    ASSERT_TRUE(m_target->SavePng(ArtefactFolder() / "life_popup.png").Ok());
    // Each extra popup is popped after its picture, which leaves the revive popup on top for the
    // pixel checks at the end.
    Screens().PopUI();
    Screens().ShowPropSupplement(101);
    RunSeconds(0.4);
    ASSERT_TRUE(m_target->SavePng(ArtefactFolder() / "prop_popup.png").Ok());
    Screens().PopUI();
    // And the cue-obtained overlay over every screen.
    game::UIItemManager::Instance()->ShowCueSkin(2001);
    RunSeconds(1.3);
    ASSERT_TRUE(m_target->SavePng(ArtefactFolder() / "cue_obtained.png").Ok());
    // The overlay is closed through its own animation, not popped from the screen stack. It has to
    // be gone before colours are sampled, because it covers every screen.
    game::UIItemManager::Instance()->cueSkinGetAnimation->Hide();
    RunSeconds(0.4);

    game::UIBase* popup = Screens().Top();
    ASSERT_NE(popup, nullptr);
    // Red is in the highest byte and alpha in the lowest, which is dropped: 0x20C04080 gives (32,
    // 192, 64). Fractions of a pixel are cut off.
    const auto pixel = [this](glm::vec2 at) {
        const std::uint32_t rgba = m_target->PixelRgba(static_cast<int>(at.x), static_cast<int>(at.y));
        return glm::ivec3(static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                          static_cast<int>((rgba >> 8) & 0xff));
    };
    // The coin button is green; with no video loaded the video button is greyed; the corners are dimmed.
    const glm::ivec3 coin = pixel(PixelOf(*popup, "CoinButton") + glm::vec2(-110, 0));
    // On a grey pixel the channels are nearly equal, so a lead of more than 40 for green tells the
    // coloured button from a greyed one.
    EXPECT_GT(coin.g, coin.r + 40) << testing::PrintToString(coin);
    const glm::ivec3 video = pixel(PixelOf(*popup, "VideoButton") + glm::vec2(-110, 0));
    EXPECT_LT(std::abs(video.b - video.r), 24) << testing::PrintToString(video);
    // A black pixel would also pass the check for near-equal channels, so a minimum brightness is
    // needed as well.
    EXPECT_GT(video.r, 120) << testing::PrintToString(video);
    const glm::ivec3 corner = pixel({8, 1160});
    // The three channels together must stay under 200, an average below 67 each.
    EXPECT_LT(corner.r + corner.g + corner.b, 200) << testing::PrintToString(corner);
}

} // namespace

namespace {

TEST_F(SupplementPopUpsTest, TheRefillPaysForTheLivesMissingWhenItIsPressed) {
    Load();
    game::ApplicationModel::AddCoin(200);
    game::ApplicationModel::SaveLifeStatus(2, game::ApplicationModel::Current());
    Screens().ShowLifeSupplementPopup(7);
    EXPECT_EQ(Screens().LifeSupplyOrigin(), "origin_7");
    ASSERT_EQ(TopName(), "LifeSupplement");
    RunSeconds(0.4);
    // Two lives come back while the popup is open: the refill then adds only the one still missing.
    game::LifeCalculater::AddLife(2);
    auto* popup = dynamic_cast<game::LifeSupplementPopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    // Two lives out of five leave three missing. The number is taken when the popup opens and is
    // not changed by lives that come back later.
    EXPECT_EQ(popup->needLife, 3) << "as it opened";
    const glm::vec2 coin = TopButton("CoinButton");
    TapAt(coin, 2);
    // At the press the need is worked out again: 2 + 2 = 4 lives, so one is missing. Adding the
    // old 3 would go past the maximum.
    EXPECT_EQ(popup->needLife, 1) << "the heart gain shows the one life paid for";
    EXPECT_EQ(game::ApplicationModel::CurrentLife, game::DataBase::MaxLife);
    // The price is the same for one life as for three, and the double tap pays it once.
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 200 - game::DataBase::RefillCoin);
    RunSeconds(0.5);
    EXPECT_NE(TopName(), "LifeSupplement");

    // Full lives: the buttons do nothing at all.
    Screens().ShowLifeSupplementPopup(0);
    RunSeconds(0.4);
    game::ApplicationModel::AddCoin(200);
    // The balance is 250 here: 200 - 150 + 200. That is enough for another refill, so it is the
    // full lives that stop it and not the price.
    Tap("CoinButton");
    EXPECT_EQ(TopName(), "LifeSupplement");
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 250);
    EXPECT_EQ(game::ApplicationModel::CurrentLife, game::DataBase::MaxLife);
}

TEST_F(SupplementPopUpsTest, ALifeVideoAnsweringAfterThePopupClosedAddsNothing) {
    Load();
    game::AdManager::Install(&m_ads);
    game::ApplicationModel::SaveLifeStatus(3, game::ApplicationModel::Current());
    Screens().ShowLifeSupplementPopup(1);
    RunSeconds(0.4);
    Tap("VideoButton");
    ASSERT_EQ(m_ads.held.size(), 1u);
    Tap("Close");
    RunSeconds(0.5);
    // The answer arrives when the popup has already left. Lives must stay at 3 and the day's video
    // count must stay full.
    m_ads.held[0](true);
    Frames(2);
    EXPECT_EQ(game::ApplicationModel::CurrentLife, 3);
    EXPECT_EQ(game::ApplicationModel::GetCurrentADLifeCount(), game::DataBase::ADLifeFullCount);
}

} // namespace

namespace {

TEST_F(SupplementPopUpsTest, AScriptedReviveClosesThePopupAndRevivesAtNoCost) {
    Load();
    Flow()->tutorialsOn = false;
    Flow()->LoadLevelData(game::GameMode::Normal, 4);
    ASSERT_TRUE(Flow()->GameStart(false));
    // The script goes straight to PlayShots here: the Play helper stops the player at the last
    // shot report, while this test needs the script to carry out its own revive line.
    game::ShotScript script;
    game::ScriptedShot revive{};
    revive.revive = true;
    script.lines = {kPotRight, revive, kNudgeLeft};
    std::vector<std::string> lines;
    bool done = false;
    m_scene->PlayShots(
        std::move(script), [&](const std::string& line) { lines.push_back(line); }, [&done] { done = true; });
    for (int frame = 0; frame < 60 * 60 && !done; ++frame)
        Frames(1);
    ASSERT_TRUE(done);
    // The second shot can be played only if the revive gave new shots, since the level's single
    // shot was spent by the first line. Exactly one report of it is expected.
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("\"shot\":2") != std::string::npos; }),
        1)
        << testing::PrintToString(lines);
    // No coins were added in this test, so an unchanged zero shows that the scripted revive was
    // not charged.
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 0);
    // Every screen is checked, because a popup left under another one would not show in the top
    // name.
    for (game::UIBase* screen : Screens().Stack())
        EXPECT_NE(screen->GetGameObject().Name(), "Revive");
}

} // namespace

namespace {

TEST_F(SupplementPopUpsTest, TheLivesLabelShowsInfinityWhileAnUnlimitedPeriodRuns) {
    Load();
    game::ApplicationModel::SaveLifeStatus(4, game::ApplicationModel::Current());
    Screens().ShowLifeSupplementPopup(0);
    auto* popup = dynamic_cast<game::LifeSupplementPopUp*>(Screens().Top());
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->lifeText->Text(), "4");
    // The timer callback is called directly with its flag, lives and seconds, so the label can be
    // tested without waiting ten minutes.
    popup->OnTimerChange(true, 4, 600);
    EXPECT_EQ(popup->lifeText->Text(), game::LifeSupplementPopUp::kInfinityText);
    // A second tick within the period must not turn the label back to the number.
    popup->OnTimerChange(true, 4, 599);
    EXPECT_EQ(popup->lifeText->Text(), game::LifeSupplementPopUp::kInfinityText);
    popup->OnTimerChange(false, 4, 120);
    EXPECT_EQ(popup->lifeText->Text(), "4") << "back to the number when the period ends";
    EXPECT_EQ(popup->freshTimeText->Text(), game::LifeManager::ConvertTime(false, 120));
}

} // namespace

namespace {

/// The retry popup over the failed page of level 4 (no type opens it in the game: the test gives it one).
class RetryPopUpTest : public SupplementPopUpsTest {
protected:
    // Declining the revive leads to the failed page, and the popup is then pushed on top of it.
    // The ads go in first and the level progress is set before the push, so the popup finds both
    // when it opens.
    game::GameFailPopUp& OpenRetry() {
        game::AdManager::Install(&m_ads);
        UntilRevive();
        Tap("Close");
        RunSeconds(0.5);
        EXPECT_EQ(TopName(), "GameFailPage");
        game::ApplicationModel::NormalLevelProgress = 20; // the long guide line is on offer
        auto* popup = GetEngine().GetWorld().FindObjectOfType<game::GameFailPopUp>(true);
        // Borrows the Setting type for this scene, since PushUI opens screens by type.
        Screens().Register(UIType::Setting, popup);
        Screens().PushUI(UIType::Setting);
        RunSeconds(0.4);
        return *popup;
    }
};

TEST_F(RetryPopUpTest, TheVideoStartReplaysWithTheLongGuideLineOnlyOnceItRewards) {
    game::ApplicationModel::SaveLifeStatus(3, game::ApplicationModel::Current());
    game::GameFailPopUp& popup = OpenRetry();
    ASSERT_TRUE(popup.endlessGuidLineButton->GetGameObject().ActiveSelf());
    Tap("VideoPlay", 2);
    ASSERT_EQ(m_ads.held.size(), 1u) << "one video per press";
    m_ads.held[0](false);
    Frames(2);
    EXPECT_EQ(TopName(), "GameFailPopUp") << "a skipped video keeps the popup";
    // No waiting here: the skip itself frees the button, within the two frames above.
    Tap("VideoPlay");
    ASSERT_EQ(m_ads.held.size(), 2u) << "the skip freed the button";
    m_ads.held[1](true);
    m_ads.held[1](true); // a network that answers twice
    Frames(2);
    EXPECT_EQ(TopName(), "InGame");
    // The failed page and the retry popup must both be gone, not merely covered by the game
    // screen.
    EXPECT_EQ(Screens().Stack().size(), 1u);
    EXPECT_TRUE(Flow()->EndlessGuidLine());
    // One shot is what level 4 starts with. A revive would have given three.
    EXPECT_EQ(Flow()->CueRest(), 1) << "the level from its start";
}

TEST_F(RetryPopUpTest, AVideoAnsweringAfterThePlayerWentHomeReplaysNothing) {
    game::ApplicationModel::SaveLifeStatus(3, game::ApplicationModel::Current());
    OpenRetry();
    Tap("VideoPlay");
    ASSERT_EQ(m_ads.held.size(), 1u);
    RunSeconds(1.1); // no answer yet: the press lock has let go
    Tap("Close");
    RunSeconds(1.5);
    EXPECT_EQ(TopName(), "MainMenu");
    m_ads.held[0](true);
    Frames(2);
    EXPECT_EQ(TopName(), "MainMenu");
    EXPECT_EQ(Screens().Stack().size(), 1u);
    EXPECT_FALSE(Flow()->EndlessGuidLine());
}

TEST_F(RetryPopUpTest, WithoutALifeBothStartsOpenTheRefillOverThePopupUntilALifeIsBack) {
    game::ApplicationModel::SaveLifeStatus(0, game::ApplicationModel::Current());
    game::GameFailPopUp& popup = OpenRetry();
    EXPECT_TRUE(popup.heartGo->ActiveSelf()) << "the no-life mark";
    // Both starts must check for a life first. For the video start this means that no video is
    // shown, so the player does not watch one for a game that cannot begin.
    for (const char* button : {"Play", "VideoPlay"}) {
        Tap(button);
        EXPECT_EQ(TopName(), "LifeSupplement") << button;
        EXPECT_EQ(Screens().LifeSupplyOrigin(), "gamebefore");
        const std::vector<game::UIBase*> stack = Screens().Stack();
        EXPECT_EQ(stack[stack.size() - 2], &popup) << "the retry popup stays beneath";
        EXPECT_TRUE(m_ads.held.empty()) << button;
        Screens().PopUI();
        // Long enough for the press lock to end, so that the next button in the loop is not
        // ignored.
        RunSeconds(1.1);
    }
    // A life comes back while the popup is open: the retry goes ahead, decided at the tap.
    game::LifeCalculater::AddLife(1);
    // The popup opened with no lives. This start succeeds only if the lives are read at the tap
    // and not kept from the opening.
    Tap("Play");
    EXPECT_EQ(TopName(), "InGame");
}

TEST_F(RetryPopUpTest, TheRetryPopupIsDrawnWithItsGoalAndBothStarts) {
    Load(true);
    game::ApplicationModel::SaveLifeStatus(3, game::ApplicationModel::Current());
    OpenRetry();
    Frames(2);
    ASSERT_TRUE(m_target->SavePng(ArtefactFolder() / "retry_popup.png").Ok());
    const auto pixel = [this](glm::vec2 at) {
        const std::uint32_t rgba = m_target->PixelRgba(static_cast<int>(at.x), static_cast<int>(at.y));
        return glm::ivec3(static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff),
                          static_cast<int>((rgba >> 8) & 0xff));
    };
    // With a video ready the green retry and the blue guide-line start share the row.
    game::UIBase& popup = *Screens().Top();
    const glm::vec2 retry = PixelOf(popup, "Play");
    const glm::vec2 video = PixelOf(popup, "VideoPlay");
    // 270 is half of the 540 pixel width: the retry must sit in the left half and the video start
    // in the right.
    EXPECT_LT(retry.x, 270.0f);
    EXPECT_GT(video.x, 270.0f);
    const glm::ivec3 green = pixel(retry + glm::vec2(30, 35));
    EXPECT_GT(green.g, green.r + 40) << testing::PrintToString(green);
    const glm::ivec3 blue = pixel(video + glm::vec2(-60, -30));
    // The same margin of 40 as for green, so a greyed video button would fail here.
    EXPECT_GT(blue.b, blue.r + 40) << testing::PrintToString(blue);
}

} // namespace
