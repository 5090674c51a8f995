// Draws a level's table with the table effects on it, through the scene's own drawing, and keeps the
// picture as a test artefact (table_effects.png in the build's test-artifacts folder).

#include "apps/billiards/MainScene.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenTarget.h"
#include "game/billiards/Billard.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/TableEffects.h"
#include "game/screens/EffectManager.h"
#include "game/screens/UIItemManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/Artefacts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// Each test runs a level on a real scene that draws into an offscreen target, calls the effects or
// the reward overlay directly, lets some frames pass and saves what was drawn. The fixture shares
// the target and the scene among its methods, and the scene is built on the target's native
// handle, so the target has to come first. The checks look at object state only; the pictures are
// written but never compared with a reference.
class TableEffectsPictureTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // A fatal failure here leaves SetUp before the scene exists, and gtest then skips the test
        // body but still runs TearDown, where resetting the empty pointer does nothing.
        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        ASSERT_TRUE(target.Ok()) << target.ErrorMessage();
        m_target = std::move(target).Value();
        m_scene = std::make_unique<billiards::MainScene>(GetEngine(), m_target->Native());
    }
    void TearDown() override {
        // The scene was built on the fixture's engine, so it goes before the base class tears
        // down.
        m_scene.reset();
        EngineFixture::TearDown();
    }

    // Declared before the scene so that it is destroyed after it, since members are destroyed in
    // reverse order.
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<billiards::MainScene> m_scene;
};

TEST_F(TableEffectsPictureTest, TheTableShowsTheHandTheMarkersAndTheHeart) {
    ASSERT_TRUE(m_scene->Load());
    std::string error;
    ASSERT_TRUE(m_scene->StartLevel(game::GameMode::TargetPocket, 1, error)) << error;
    Frames(30);
    game::EffectManager* effects = game::EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    // Both singletons must be one object, or effects started through one would not show in checks
    // made through the other.
    ASSERT_EQ(&game::TableEffects::Instance(), effects);

    engine::World& world = GetEngine().GetWorld();
    game::Billard* cueBall = nullptr;
    game::Billard* goal = nullptr;
    // Ball 0 is the cue ball and the highest number becomes the goal, whatever order the world
    // lists them in: 1, 4, 2 sets the goal to 1, then 4, and keeps 4.
    for (game::Billard* ball : world.FindObjectsOfType<game::Billard>()) {
        if (ball->Number() == 0)
            cueBall = ball;
        else if (goal == nullptr || ball->Number() > goal->Number())
            goal = ball;
    }
    ASSERT_NE(cueBall, nullptr);
    ASSERT_NE(goal, nullptr);
    // The heart stands in the left side pocket, clear of the power slider.
    game::PocketTrigger* heartPocket = nullptr;
    // Negative x selects the left side, and a z within 0.3 of the middle leaves out the corners.
    // If several matched, the last would win.
    for (game::PocketTrigger* pocket : world.FindObjectsOfType<game::PocketTrigger>())
        if (pocket->position().x < 0.0f && std::abs(pocket->position().z) < 0.3f)
            heartPocket = pocket;
    ASSERT_NE(heartPocket, nullptr);

    effects->HandIdle(cueBall->GetTransform().Position());
    engine::ParticleSystem* marker = effects->GetTargetBillard();
    ASSERT_NE(marker, nullptr);
    // The test moves the marker onto the goal ball itself; fetching it only hands back the
    // particle system.
    marker->GetTransform().SetPosition(goal->GetTransform().Position());
    effects->ShowBuff(99, heartPocket->position());
    Frames(40);
    ASSERT_TRUE(effects->IdleHand()->ActiveInHierarchy());
    ASSERT_TRUE(effects->targetPocket->ActiveSelf());
    ASSERT_TRUE(effects->buffHeartEffect->Shown());

    const std::filesystem::path folder = testsupport::ArtefactFolder();
    const engine::Status saved = m_target->SavePng(folder / "table_effects.png");
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();
}

TEST_F(TableEffectsPictureTest, APlayShowsTheHoldingHandABurstAndABanner) {
    ASSERT_TRUE(m_scene->Load());
    std::string error;
    ASSERT_TRUE(m_scene->StartLevel(game::GameMode::TargetBall, 1, error)) << error;
    Frames(30);
    game::EffectManager* effects = game::EffectManager::Instance();
    ASSERT_NE(effects, nullptr);
    engine::World& world = GetEngine().GetWorld();
    game::PocketTrigger* corner = nullptr;
    for (game::PocketTrigger* pocket : world.FindObjectsOfType<game::PocketTrigger>())
        if (corner == nullptr ||
            pocket->position().x + pocket->position().z < corner->position().x + corner->position().z)
            corner = pocket;
    ASSERT_NE(corner, nullptr);
    // A fixed count stands in for real play and is set before the banner is requested, so the
    // number is ready whenever it is asked for.
    effects->pocketEffect->inRowCount = [] { return 12; };
    effects->RequestInRowBanner();
    effects->HandHoldStart({0.0f, 0.0f, -0.3f});
    effects->HandHold({-0.25f, 0.0f, -0.35f}, false);
    effects->PlayClickBillard({0.2f, 0.03f, 0.3f}, 3);
    Frames(6);
    // The ball is pocketed 6 frames after the click burst, so the picture catches the burst at 14
    // frames and the pocketing at 8.
    effects->PlayBillardPocketed(corner->position());
    Frames(8);
    ASSERT_NE(effects->pocketEffect->Showing(), nullptr);
    ASSERT_TRUE(effects->IllegalMark()->ActiveInHierarchy());

    const std::filesystem::path folder = testsupport::ArtefactFolder();
    const engine::Status saved = m_target->SavePng(folder / "table_effects_play.png");
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();
}

TEST_F(TableEffectsPictureTest, TheRewardOverlayShowsAChestOverTheTable) {
    ASSERT_TRUE(m_scene->Load());
    std::string error;
    ASSERT_TRUE(m_scene->StartLevel(game::GameMode::Normal, 1, error)) << error;
    Frames(10);
    game::UIItemManager* items = game::UIItemManager::Instance();
    ASSERT_NE(items, nullptr);
    // The reward is filled in by hand and given straight to the overlay, so the test needs no
    // purchase to reach it.
    game::EventRewardData chest;
    chest.RewardId = 600;
    chest.Rewards = {{0, 120}, {100, 1}, {101, 2}};
    items->ShowShopReward(chest);
    Frames(30);
    ASSERT_TRUE(items->shopItemGetAnimation->Shown());
    const engine::Status saved = m_target->SavePng(testsupport::ArtefactFolder() / "reward_overlay.png");
    ASSERT_TRUE(saved.Ok()) << saved.ErrorMessage();
}

} // namespace
