/*
 * Runs the test ad network through its cycle of loading, showing, closing and loading again, asked
 * through KLOVADCustom, the UI manager or the network itself. While an ad runs the game clock
 * stands still, so tests count frames or real time there and use game seconds elsewhere. Requests
 * differ in how they answer: a rewarded video that has not loaded gives no callback, an ad break
 * with nothing loaded answers false at once, and a refused interstitial answers a frame later.
 */
#include "game/screens/TestAdNetwork.h"

#include "game/levels/KLOVADCustom.h"
#include "game/screens/UIManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "engine/core/Resources.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawer.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

// Load and show times in seconds. Tests wait kLoad + 0.1 to be just past loading.
constexpr double kLoad = 1.0;
constexpr double kShow = 2.0;

class TestAdNetworkTest : public testsupport::EngineFixture {
protected:
    game::TestAdNetwork* Make(bool rewards) {
        game::AdSettings settings;
        settings.mode = game::AdSettings::Mode::Test;
        settings.loadSeconds = kLoad;
        settings.showSeconds = kShow;
        settings.rewards = rewards;
        return game::TestAdNetwork::Create(settings);
    }
    /// A button in the middle of a game screen, under where the card shows.
    engine::ui::Button* GameButton() {
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1170);
        engine::GameObject* go = engine::GameObject::Create("Play", canvas);
        go->AddComponent<engine::ui::RectNode>()->SetSizeDelta({400, 200});
        go->AddComponent<engine::ui::Image>();
        auto* button = go->AddComponent<engine::ui::Button>();
        button->onClick.Add([this] { ++m_clicks; });
        return button;
    }
    // The point is the middle of the 540 by 1170 screen, where the game's button lies and the ad
    // card shows above it. Press and release are queued together and handled in the one frame that
    // follows.
    void Tap() {
        m_events.Queue().Push({engine::ui::PointerAction::Down, {270, 585}});
        m_events.Queue().Push({engine::ui::PointerAction::Up, {270, 585}});
        Frames(1);
    }
    // This clock stops while an ad runs; frameCount and realtime go on.
    double GameTime() { return GetEngine().Time().frameTime; }

    engine::ui::EventSystem m_events;
    int m_clicks = 0;
};

TEST_F(TestAdNetworkTest, AVideoAskedForBeforeItLoadedNeverAnswers) {
    Make(true);
    EXPECT_FALSE(game::KLOVADCustom::IsRewardReady("mute"));
    int answers = 0;
    // A request made too early is dropped with its callback, not kept until the video has loaded.
    // Code that waits for an answer has to ask IsRewardReady first. The 4 seconds run afterwards
    // would cover a load and a full show.
    game::KLOVADCustom::ShowReward("daily_reward", [&](bool) { ++answers; });
    RunSeconds(kLoad + kShow + 1.0);
    EXPECT_EQ(answers, 0) << "nothing loaded: nothing shown and no callback at all";
    EXPECT_TRUE(game::KLOVADCustom::IsRewardReady("mute")) << "loaded by now";
}

TEST_F(TestAdNetworkTest, ARewardedVideoFreezesTheGameBlocksInputAndRewardsOnALaterFrame) {
    game::TestAdNetwork* network = Make(true);
    m_events.Attach(GetEngine());
    GameButton();
    RunSeconds(kLoad + 0.1);
    ASSERT_TRUE(game::KLOVADCustom::IsRewardReady("mute"));
    Tap();
    EXPECT_EQ(m_clicks, 1) << "the button works before the ad";

    std::vector<std::int64_t> answeredAt;
    std::vector<bool> answers;
    game::KLOVADCustom::ShowReward("finish_coin", [&](bool rewarded) {
        answers.push_back(rewarded);
        answeredAt.push_back(GetEngine().Time().frameCount);
    });
    EXPECT_TRUE(answers.empty()) << "never inside the call that asked";
    EXPECT_TRUE(network->AdRunning());
    EXPECT_TRUE(network->Card()->ActiveSelf());
    EXPECT_FALSE(game::KLOVADCustom::IsRewardReady("mute")) << "one video at a time";

    // Read once the ad is running, so the clock must still have exactly this value when the ad
    // closes.
    const double frozenAt = GameTime();
    Tap();
    EXPECT_EQ(m_clicks, 1) << "touches below the card reach nothing";
    // The cue on the table ignores a touch when anything under it is a button; the card's page is one.
    const auto hits = m_events.RaycastAll({270, 585});
    EXPECT_TRUE(std::any_of(hits.begin(), hits.end(), [&](engine::GameObject* hit) {
        return hit->GetComponent<engine::ui::Button>() != nullptr &&
               hit->GetTransform().IsChildOf(network->Card()->GetTransform());
    }));
    std::int64_t closedAt = 0;
    // Bounded by real time, since game time does not advance here and could never end the loop.
    while (network->Showing() && GetEngine().Time().realtime < 10.0)
        Frames(1);
    closedAt = GetEngine().Time().frameCount;
    EXPECT_DOUBLE_EQ(GameTime(), frozenAt) << "game time stood still while the ad showed";
    EXPECT_TRUE(answers.empty()) << "the answer comes on the frame after the close";
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    // The callback runs on a later frame than the close, so the game gets its answer when the ad
    // is already gone.
    EXPECT_GT(answeredAt.front(), closedAt);
    EXPECT_FLOAT_EQ(GetEngine().Time().timeScale, 1.0f);
    Frames(2);
    EXPECT_GT(GameTime(), frozenAt) << "the clock runs again";
    Tap();
    EXPECT_EQ(m_clicks, 2) << "input is back";
    // Closing an ad starts a new load, so another video is ready only after kLoad has passed
    // again.
    EXPECT_FALSE(game::KLOVADCustom::IsRewardReady("mute")) << "the next video loads first";
    RunSeconds(kLoad + 0.1);
    EXPECT_TRUE(game::KLOVADCustom::IsRewardReady("mute"));
    // The event system was attached by this test alone and is a member of the fixture, so it is
    // taken off the engine before the test ends.
    m_events.Detach();
}

TEST_F(TestAdNetworkTest, ASkippedVideoAnswersFalse) {
    Make(false);
    RunSeconds(kLoad + 0.1);
    std::optional<bool> answer;
    game::KLOVADCustom::ShowReward("free_coin", [&](bool rewarded) { answer = rewarded; });
    RunSeconds(0.1); // the game clock is frozen meanwhile; this runs until it moves again
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

TEST_F(TestAdNetworkTest, TheAdBreakShowsForHalfASecondThenTheInterstitial) {
    game::TestAdNetwork* network = Make(true);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::ui::Canvas>();
    engine::GameObject* managerObject = engine::GameObject::Create("UIManager");
    // Kept inactive until its menu screen is registered and the overlay is set, so the manager
    // does not start without them.
    managerObject->SetActive(false);
    auto* manager = managerObject->AddComponent<game::UIManager>();
    auto* screen = engine::GameObject::Create("Menu", canvas)->AddComponent<game::UIBase>();
    manager->Register(game::UIType::MainMenu, screen);
    manager->adbreak = game::Adbreak::Build(*canvas);
    managerObject->SetActive(true);

    std::vector<bool> answers;
    manager->ShowAdbreak("game_success", [&](bool shown) { answers.push_back(shown); });
    EXPECT_EQ(answers, (std::vector<bool>{false})) << "nothing loaded yet: false at once, no overlay";
    EXPECT_FALSE(manager->adbreak->GetGameObject().ActiveSelf());
    EXPECT_FALSE(network->Showing());

    RunSeconds(kLoad + 0.1);
    answers.clear();
    manager->ShowAdbreak("game_success", [&](bool shown) { answers.push_back(shown); });
    EXPECT_TRUE(manager->adbreak->GetGameObject().ActiveSelf());
    // At 0.45 seconds the overlay must still be up with no answer given; at 0.55 it is gone, the
    // answer has come and the network has taken over. True therefore means that the ad was handed
    // on, not that it has closed.
    RunSeconds(0.45);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(network->Showing());
    RunSeconds(0.1);
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_FALSE(manager->adbreak->GetGameObject().ActiveSelf());
    EXPECT_TRUE(network->Showing());
    EXPECT_FALSE(network->AdRunning()) << "the network's own break comes first";
    EXPECT_EQ(network->LastPlacement(), "game_success");
    // Frames, not game seconds: the game clock stops once the ad runs.
    Frames(static_cast<int>((game::KLOVADCustom::kAdBreakSeconds + 0.05f) * 60.0f));
    EXPECT_TRUE(network->AdRunning());
    const double frozenAt = GameTime();
    Frames(60);
    EXPECT_DOUBLE_EQ(GameTime(), frozenAt);
    // The show lasts 2 * 60 = 120 frames and 60 have been run above, so the other 60 bring it to
    // its end.
    Frames(static_cast<int>(kShow * 60) - 60);
    EXPECT_FALSE(network->Showing()) << "closed after its show time";
    EXPECT_FALSE(game::KLOVADCustom::IsInterReady("game_success")) << "reloading";
}

TEST_F(TestAdNetworkTest, AnInterstitialAnswersOnceClosedAndRemovedAdsKeepItAndTheBannerAway) {
    // Declared before the preferences, so the store, destroyed first, is closed by the time the
    // folder object goes.
    engine::testutil::TempFolder folder;
    auto prefs = engine::Preferences::Open(folder / "prefs.db");
    ASSERT_TRUE(prefs);
    engine::Preferences& store = *prefs.Value();
    game::AdSettings settings;
    settings.loadSeconds = kLoad;
    settings.showSeconds = kShow;
    game::TestAdNetwork* network = game::TestAdNetwork::Create(settings, &store);
    RunSeconds(kLoad + 0.1);
    network->ShowBanner();
    EXPECT_TRUE(network->BannerShown());
    network->HideBanner();
    EXPECT_FALSE(network->BannerShown());
    int closed = 0;
    // With false and 0.0 there is no break before the ad. The callback must come once it has
    // closed; the 0.1 game seconds run next cannot pass until then, because the clock is stopped.
    network->ShowInter(
        "game_fail", [&] { ++closed; }, false, 0.0f, "default");
    EXPECT_TRUE(network->AdRunning()) << "no break asked for: the ad at once";
    RunSeconds(0.1);
    EXPECT_EQ(closed, 1) << "the callback once it closed";

    // Set after the network was made, and it must still take effect. The wait that follows is long
    // enough for a new interstitial to load, so its not being ready is due to this key and not to
    // loading.
    store.SetInt(game::AdManager::kAdRemovedKey, 1);
    RunSeconds(kLoad + 0.1);
    EXPECT_TRUE(network->AdRemoved());
    EXPECT_FALSE(game::KLOVADCustom::IsInterReady("game_fail"));
    network->ShowInter(
        "game_fail", [&] { ++closed; }, true, 0.7f, "default");
    EXPECT_FALSE(network->Showing());
    EXPECT_EQ(closed, 1) << "refused, answered on a later frame";
    // A refused interstitial still calls back, so a game flow waiting on it goes on, but never
    // inside the call itself: the count is 1 right after the request and 2 one frame later.
    Frames(1);
    EXPECT_EQ(closed, 2);
    network->ShowBanner();
    EXPECT_FALSE(network->BannerShown());
    EXPECT_TRUE(game::KLOVADCustom::IsRewardReady("mute")) << "rewarded videos stay";
}

TEST_F(TestAdNetworkTest, TheCardCoversTheGameWithItsCountdown) {
    // The same size as the game canvas, so a pixel here and a point on the canvas have the same
    // coordinates.
    auto target = engine::render::OffscreenTarget::Create(540, 1170);
    ASSERT_TRUE(target) << target.ErrorMessage();
    engine::render::TextureCache textures(target.Value()->Native(), engine::Resources::Root());
    engine::render::FontCache fonts(target.Value()->Native());
    // Clears to white first, so dark pixels can only come from what the canvases draw. The picture
    // is written to disk under the given name only when the environment variable names a folder;
    // the pixel checks work without it.
    auto draw = [&](const char* name) {
        engine::render::Renderer renderer(target.Value()->Native());
        renderer.Clear(engine::render::Color::White());
        engine::ui::DrawCanvases(renderer, textures, fonts);
        if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
            std::filesystem::create_directories(artefacts);
            EXPECT_TRUE(target.Value()->SavePng(std::filesystem::path(artefacts) / name));
        }
    };
    GameButton()->GetGameObject().GetComponent<engine::ui::Image>()->color = {0.1f, 0.9f, 0.2f, 1.0f};
    Make(true);
    RunSeconds(kLoad + 0.1);
    draw("test_ad_before.png");
    const auto before = target.Value()->Pixel(270, 585);
    EXPECT_GT(before.g, 0.8f) << "the game's green button shows";
    game::KLOVADCustom::ShowReward("free_coin", [](bool) {});
    Frames(1);
    draw("test_ad_card.png");
    // The corner lies outside the game's button, where the cleared white would add up to 3.0. A
    // sum below 0.25 shows that the page reaches the edge of the screen and is not just a panel in
    // the middle.
    const auto corner = target.Value()->Pixel(10, 10);
    EXPECT_LT(corner.r + corner.g + corner.b, 0.25f) << "a dark page over the whole screen";
    const auto card = target.Value()->Pixel(100, 700);
    EXPECT_LT(card.g, 0.5f) << "the button is covered by the card";
    EXPECT_GT(card.b, card.r) << "the card is the game's dark blue panel";
}

} // namespace
