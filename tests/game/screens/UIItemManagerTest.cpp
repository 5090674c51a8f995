// The interface's reward effects: how many coins fly, what each landing pays, the hit particles and the
// heart-gain layer.

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/records/EventRewardData.h"
#include "game/screens/UIItemManager.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using game::UIItemManager;
using ::testing::ElementsAre;

// The count grows far more slowly than the amount: from 10 to 1000 the amount is a hundred times
// larger, the coins go from 3 to 32. The pair 99 and 100 pins the step from 10 to 12, and an
// amount of 2 gives no coin at all, which a flight must cope with.
TEST(UIItemManagerCount, CoinsShownForAnAmount) {
    struct Case {
        int amount;
        int coins;
    };
    for (Case c : {Case{2, 0}, Case{10, 3}, Case{99, 10}, Case{100, 12}, Case{150, 13}, Case{999, 32},
                   Case{1000, 32}, Case{3500, 40}})
        EXPECT_EQ(UIItemManager::GetCoinShowCount(c.amount), c.coins) << c.amount;
}

// Listens on the coin channel and keeps each paid amount in m_paid in the order of payment, so the
// tests can check single payments as well as their sum.
class UIItemManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        m_canvas = engine::GameObject::Create("Canvas");
        m_canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1170);
        m_items = UIItemManager::CreateDefault(*m_canvas);
        GetEngine()
            .GetAssets()
            .Get<game::IntEventChannelSO>(game::EventManager::kCoinAddChannel)
            .OnEventRaised.Add([this](int amount) { m_paid.push_back(amount); });
        Frames(1);
    }
    // The item manager's own rectangle, passed to the flights along with their start and end
    // points.
    engine::ui::RectNode& Layer() { return *m_items->GetGameObject().GetComponent<engine::ui::RectNode>(); }

    engine::GameObject* m_canvas = nullptr;
    UIItemManager* m_items = nullptr;
    std::vector<int> m_paid;
};

// The share is 10 / 4 rounded down, 2. Three coins pay 2 each and the last pays 10 - 6 = 4, so
// rounding loses nothing.
TEST_F(UIItemManagerTest, EachCoinPaysItsShareAndTheLastPaysTheRest) {
    EXPECT_EQ(m_items->FreeCoins(), 2u);
    int done = 0;
    m_items->FlyCoin(4, 10, Layer(), {0, 0}, {-200, 500}, [&done, this] {
        ++done;
        EXPECT_EQ(std::accumulate(m_paid.begin(), m_paid.end(), 0), 10) << "paid before the callback";
    });
    // Two coins were free and four are needed, so the pool grows by two. It keeps them, which is
    // why four are free at the end.
    EXPECT_EQ(m_items->FreeCoins(), 0u);
    RunSeconds(0.5);
    EXPECT_TRUE(m_paid.empty());
    RunSeconds(0.5);
    EXPECT_THAT(m_paid, ElementsAre(2, 2, 2, 4));
    EXPECT_EQ(done, 1);
    // Every coin went back and waits for the next flight.
    EXPECT_EQ(m_items->FreeCoins(), 4u);
}

TEST_F(UIItemManagerTest, OneCoinPaysTheWholeAmount) {
    int done = 0;
    m_items->FlyCoin(1, 7, Layer(), {0, 0}, {0, 400}, [&done] { ++done; });
    RunSeconds(1.0);
    EXPECT_THAT(m_paid, ElementsAre(7));
    EXPECT_EQ(done, 1);
}

// A share forced up to 1 would go wrong here. With 4 pieces for 1 coin, three would pay 1 each and
// the last 1 - 3 = -2: the sum is still right, so each payment is checked for its sign as well.
TEST_F(UIItemManagerTest, AFlightWithFewerCoinsThanPiecesPaysExactlyAndCallsBackOnce) {
    struct Case {
        int pieces;
        int amount;
    };
    for (const Case c : {Case{4, 3}, Case{4, 1}, Case{3, 0}}) {
        m_paid.clear();
        int done = 0;
        m_items->FlyCoin(c.pieces, c.amount, Layer(), {0, 0}, {0, 400}, [&done] { ++done; });
        // The flight must end within this pass, since its callback writes to the local done.
        RunSeconds(1.5);
        EXPECT_EQ(std::accumulate(m_paid.begin(), m_paid.end(), 0), c.amount) << c.pieces << "/" << c.amount;
        for (const int paid : m_paid)
            EXPECT_GE(paid, 0) << c.pieces << "/" << c.amount;
        EXPECT_EQ(done, 1) << c.pieces << "/" << c.amount;
    }
}

TEST_F(UIItemManagerTest, AFlightWithNoCoinStillPaysAndCallsBack) {
    int done = 0;
    // The count for 2 is 0, so no coin can land to pay or to call back. Both happen inside the
    // call, before any frame.
    m_items->FlyCoin(UIItemManager::GetCoinShowCount(2), 2, Layer(), {0, 0}, {0, 400}, [&done] { ++done; });
    EXPECT_THAT(m_paid, ElementsAre(2));
    EXPECT_EQ(done, 1);
}

TEST_F(UIItemManagerTest, AHitParticlePlaysAtTheOverlaysDepthAndGoesBackAfterTwoSeconds) {
    const std::size_t free = m_items->FreeHitEffects();
    m_items->ShowHitEff({0.3f, -1.0f, 0.4f}, 2.0f);
    EXPECT_EQ(m_items->FreeHitEffects(), free - 1);
    engine::ParticleSystem* shown = nullptr;
    for (engine::ParticleSystem* p : GetEngine().GetWorld().FindObjectsOfType<engine::ParticleSystem>())
        if (p->GetGameObject().Name() == "HitEffect")
            shown = p;
    ASSERT_NE(shown, nullptr);
    const glm::vec3 at = shown->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 0.3f);
    // Only x and z come from the caller. The height of -1 passed above gives way to that of the
    // effects' parent.
    EXPECT_FLOAT_EQ(at.y, m_items->hitEffParent->GetTransform().Position().y);
    EXPECT_FLOAT_EQ(at.z, 0.4f);
    EXPECT_FLOAT_EQ(shown->GetTransform().LocalScale().x, 2.0f);
    RunSeconds(2.05);
    // The effect is switched off, not destroyed, so the pointer found earlier is still good and
    // the pool can hand the effect out again.
    EXPECT_FALSE(shown->GetGameObject().ActiveSelf());
    EXPECT_EQ(m_items->FreeHitEffects(), free);
}

TEST_F(UIItemManagerTest, TheHeartGainShowsItsCountThenHidesItsLayer) {
    m_items->ShowHeartGet(3, {0, -100});
    engine::ui::CanvasGroup& layer = *m_items->heartGet.Get();
    EXPECT_TRUE(layer.GetGameObject().ActiveSelf());
    // The third child is the count label. Its text is set at once, but it stays hidden until later
    // in the animation.
    engine::GameObject& plus = m_items->heartGroup->GetTransform().GetChild(2).GetGameObject();
    EXPECT_EQ(plus.GetComponent<engine::ui::Label>()->Text(), "+3");
    EXPECT_FALSE(plus.ActiveSelf());
    RunSeconds(1.2);
    EXPECT_TRUE(plus.ActiveSelf());
    RunSeconds(0.5);
    EXPECT_FALSE(layer.GetGameObject().ActiveSelf());
}

TEST_F(UIItemManagerTest, NoRewardIconIsPooled) {
    EXPECT_EQ(m_items->RequestRewardSkin(100), nullptr);
    // Request gives null, so Return has to accept null: a caller may hand back whatever it was
    // given.
    m_items->ReturnRewardSkin(nullptr);
}

// ---------------------------------------------------------------------------------------------------------
// The reward overlay.

game::EventRewardData Reward(int rewardId, std::vector<game::GameRewardData> items) {
    game::EventRewardData reward;
    reward.RewardId = rewardId;
    // Each item is a kind and a count: {0, 30} appears as "+30" on the coin label, {100, 2} as
    // "+2" on the prop 100 label.
    reward.Rewards = std::move(items);
    return reward;
}

TEST_F(UIItemManagerTest, AChestShowsTheSpritesOfItsKind) {
    game::ShopItemGetAnimation& overlay = *m_items->shopItemGetAnimation.Get();
    overlay.boxTopSprites = {"top0", "top1", "top2"};
    overlay.boxBodySprites = {"body0", "body1", "body2"};
    overlay.boxBlurSprites = {"blur0", "blur1", "blur2"};
    // Chest ids count from 600, so 602 picks index 2 in all three sprite lists. Each list needs an
    // entry for that index.
    m_items->ShowShopReward(Reward(602, {{0, 50}}));
    EXPECT_TRUE(overlay.Shown());
    EXPECT_EQ(overlay.boxTopImage->sprite, "top2");
    EXPECT_EQ(overlay.boxBodyImage->sprite, "body2");
    EXPECT_EQ(overlay.boxBlurImage->sprite, "blur2");
}

TEST_F(UIItemManagerTest, ClaimingAChestFliesOnlyItsCoins) {
    game::ShopItemGetAnimation& overlay = *m_items->shopItemGetAnimation.Get();
    m_items->ShowShopReward(Reward(600, {{0, 30}, {100, 2}}));
    RunSeconds(0.3);
    EXPECT_EQ(overlay.coinTexts.front()->Text(), "+30");
    EXPECT_EQ(overlay.prop100Texts.front()->Text(), "+2");
    EXPECT_TRUE(overlay._canvasGroup->interactable);
    // Opening the chest pays nothing; the coins wait for the claim.
    EXPECT_TRUE(m_paid.empty());
    overlay.OnClaimBtnClick();
    RunSeconds(1.5);
    // The 2 props of kind 100 must not reach the coin channel: the sum is 30, not 32.
    EXPECT_EQ(std::accumulate(m_paid.begin(), m_paid.end(), 0), 30);
    EXPECT_FALSE(overlay.Shown());
}

TEST_F(UIItemManagerTest, CoinRewardsFlyAtOnceAndUnknownRewardsShowNothing) {
    game::ShopItemGetAnimation& overlay = *m_items->shopItemGetAnimation.Get();
    m_items->ShowShopReward(Reward(0, {{0, 12}}));
    EXPECT_FALSE(overlay.Shown());
    RunSeconds(1.0);
    EXPECT_EQ(std::accumulate(m_paid.begin(), m_paid.end(), 0), 12);
    // Carries the same 12 coins as the reward above, so it is the id and not the content that
    // decides what happens.
    m_items->ShowShopReward(Reward(500, {{0, 12}}));
    EXPECT_FALSE(overlay.Shown());
}

} // namespace
