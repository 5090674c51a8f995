/*
 * Checks the coin counter at the head of the screen, from its stored starting value to the pixels
 * it draws. Coins reach it as events on the coin-add channel, and each one raises the number and
 * pulses the icon. The stored total in ApplicationModel is read when the counter starts or is
 * enabled again, not while it is running. SetUp therefore stores 120 coins before it builds the
 * counter, and the expected numbers start from there.
 */
#include "game/screens/HeadCoin.h"

#include "game/foundation/model/ApplicationModel.h"
#include "game/screens/UIUtils.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace {

class HeadCoinTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        (void)engine::AnimationSystem::Of(GetEngine());
        game::ApplicationModel::CurrentCoin = 120;
        m_canvas = engine::GameObject::Create("Canvas");
        m_canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1170);
        m_counter = game::HeadCoin::Build(*m_canvas, {300, 500});
    }
    // CurrentCoin is static, so it is put back to 0 to keep this test's coins out of the next one.
    void TearDown() override {
        game::ApplicationModel::CurrentCoin = 0;
        EngineFixture::TearDown();
    }
    // The channel is looked up by name among the engine's assets, so the tests raise events on the
    // same object the counter listens to.
    game::IntEventChannelSO& CoinAdd() {
        return GetEngine().GetAssets().Get<game::IntEventChannelSO>(game::EventManager::kCoinAddChannel);
    }
    std::string Shown() const { return m_counter->coinText->Text(); }
    float IconScale() const { return m_counter->IconTrans()->GetTransform().LocalScale().y; }
    // Handed to FlyDiamond as the function that makes each flying coin.
    static engine::GameObject* Coin(engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create("Coin", parent);
        go->AddComponent<engine::ui::RectNode>()->SetSizeDelta({60, 60});
        go->AddComponent<engine::ui::Image>()->sprite = "Art/icon/coin";
        return go;
    }

    engine::GameObject* m_canvas = nullptr;
    game::HeadCoin* m_counter = nullptr;
};

TEST_F(HeadCoinTest, StartsFromTheStoredCoinsAndCountsUpWithEachLandingCoin) {
    EXPECT_EQ(Shown(), "120");
    // A result screen stores the coins first, then flies them to the counter's icon.
    game::ApplicationModel::CurrentCoin = 170;
    std::vector<int> landed;
    float biggest = 0.0f;
    bool done = false;
    game::UIUtils::FlyDiamond(
        Coin, m_counter->IconTrans(), 4, 50,
        [&](int share) {
            landed.push_back(share);
            CoinAdd().RaiseEvent(share);
            // The text must follow at once, inside the event, without waiting for a frame.
            EXPECT_EQ(Shown(), std::to_string(m_counter->current));
        },
        [&] { done = true; });
    EXPECT_EQ(Shown(), "120") << "the counter does not jump to the saved total";
    // The time limit keeps the test from hanging if the last coin never lands; the ASSERT below
    // then reports it.
    while (!done && GetEngine().Time().frameTime < 5.0) {
        Frames(1);
        biggest = std::max(biggest, IconScale());
    }
    ASSERT_TRUE(done);
    // 50 shared by 4 coins gives 50 / 4 = 12 each, and the last one takes the rest: 50 - 3 * 12 =
    // 14. The counter so goes from 120 to exactly 170, the total stored before the flight.
    EXPECT_EQ(landed, (std::vector<int>{12, 12, 12, 14}));
    EXPECT_EQ(m_counter->current, 170);
    EXPECT_EQ(Shown(), "170");
    EXPECT_GT(biggest, 1.1f) << "each landing pulses the icon";
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(IconScale(), 1.0f) << "the pulse settles back";
}

TEST_F(HeadCoinTest, APulseRestartsFromAtMostOnePointOne) {
    CoinAdd().RaiseEvent(5);
    // Stops in the middle of a pulse, while the icon is larger than 1.1, so that the second event
    // has something to cut back.
    RunSeconds(0.07);
    ASSERT_GT(IconScale(), 1.1f);
    CoinAdd().RaiseEvent(5);
    EXPECT_FLOAT_EQ(IconScale(), 1.1f);
    EXPECT_EQ(Shown(), "130");
}

TEST_F(HeadCoinTest, HearsNothingWhileDisabledAndRefreshesWhenEnabledAgain) {
    m_counter->GetGameObject().SetActive(false);
    // Raised while the counter is off, so the 30 is never added. Enabling it reads the stored 300,
    // and the last event then adds exactly 1, which also shows that the counter listens again and
    // only once.
    CoinAdd().RaiseEvent(30);
    game::ApplicationModel::CurrentCoin = 300;
    EXPECT_EQ(m_counter->current, 120);
    m_counter->GetGameObject().SetActive(true);
    EXPECT_EQ(Shown(), "300");
    CoinAdd().RaiseEvent(1);
    EXPECT_EQ(Shown(), "301");
}

TEST_F(HeadCoinTest, DrawsTheCoinIconBesideTheNumber) {
    auto target = engine::render::OffscreenTarget::Create(540, 1170);
    ASSERT_TRUE(target) << target.ErrorMessage();
    engine::render::TextureCache textures(target.Value()->Native(), engine::Resources::Root());
    engine::render::FontCache fonts(target.Value()->Native());
    engine::render::Renderer renderer(target.Value()->Native());
    // On a white ground red and blue are equal, so the colour check below fails if no icon is
    // drawn at that spot.
    renderer.Clear(engine::render::Color::White());
    engine::ui::DrawCanvases(renderer, textures, fonts);
    // The picture is saved only when the variable is set; the pixel check runs either way.
    if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(target.Value()->SavePng(std::filesystem::path(artefacts) / "head_coin.png"));
    }
    // The icon's centre: canvas (300 - 110, 500) is pixel (270 + 95, 585 - 250).
    const auto coin = target.Value()->Pixel(365, 335);
    EXPECT_GT(coin.r, coin.b) << "a golden coin";
}

} // namespace
