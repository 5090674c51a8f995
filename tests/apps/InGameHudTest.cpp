// The in-game HUD on the game's own table scene, headless: what it shows as the game flow raises its
// channels, its prop buttons, the pause it puts on the flow while covered, and a picture of it mid-level
// kept as a test artefact (hud.png in the build's test-artifacts folder).

#include "apps/billiards/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenTarget.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/AnalyticsStartup.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStep.h"
#include "game/levels/PropManager.h"
#include "game/screens/InGame.h"
#include "game/screens/UIManager.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Artefacts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using game::UIType;

class InGameHudTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::Log::SetEnabled(false);
        game::ApplicationModel::Reset();
        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        ASSERT_TRUE(target.Ok()) << target.ErrorMessage();
        m_target = std::move(target).Value();
        m_scene = std::make_unique<billiards::MainScene>(GetEngine(), m_target->Native());
        ASSERT_TRUE(m_scene->Load());
    }
    void TearDown() override {
        game::AnalyticsServices::Reset();
        m_scene.reset();
        game::ApplicationModel::Reset();
        EngineFixture::TearDown();
        engine::Log::SetEnabled(true);
    }

    void Start(game::GameMode mode, int level) {
        std::string error;
        // Scripted play: no tutorial overlay holds the cue or dims the table.
        ASSERT_TRUE(m_scene->StartLevel(mode, level, error, false)) << error;
        for (int frame = 0; frame < 600 && !Flow()->IsPlayerTime(); ++frame)
            Frames(1);
        Frames(30);
        ASSERT_TRUE(Flow()->IsPlayerTime());
        m_hud = Hud();
        ASSERT_NE(m_hud, nullptr);
    }

    static game::GameManager* Flow() { return game::GameManager::Instance(); }
    static game::UIManager& Screens() { return *game::UIManager::Instance(); }
    static game::InGame* Hud() {
        for (game::UIBase* screen : Screens().Stack())
            if (auto* hud = dynamic_cast<game::InGame*>(screen))
                return hud;
        return nullptr;
    }
    static game::Billard* Ball(int number) {
        for (const auto& ref : game::BillardController::Instance()->GetAllBillardLst())
            if (game::Billard* ball = ref.Get(); ball != nullptr && ball->Number() == number)
                return ball;
        return nullptr;
    }
    game::PropButton* Prop(int id) const {
        for (const auto& ref : m_hud->propButtons)
            if (ref && ref->id == id)
                return ref.Get();
        return nullptr;
    }

    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::unique_ptr<billiards::MainScene> m_scene;
    game::InGame* m_hud = nullptr;
};

TEST_F(InGameHudTest, TheShotsHeartFollowsTheShotsLeft) {
    Start(game::GameMode::Normal, 3);
    ASSERT_EQ(m_hud->cueRest, Flow()->CueRest());
    const int start = Flow()->CueRest();
    struct Case {
        int change;
        const char* state;
        float time;
        int sparkles;
    };
    // Gained shots replay the heart with its sparkle, lost ones break it, an unchanged count re-poses.
    const Case cases[] = {{+3, "Lives", 0.0f, 1}, {-2, "BrokenLives", 0.0f, 0}, {0, "Lives", 1.0f, 0}};
    for (const Case& c : cases) {
        const int sparkles = m_hud->cueRestAddPlays;
        if (c.change > 0)
            Flow()->GetLevelStep()->AddRestStep(c.change);
        else if (c.change < 0)
            Flow()->GetLevelStep()->ReduceRestStep(-c.change);
        Flow()->OnCueRestChange();
        EXPECT_EQ(m_hud->cueRestState, c.state) << c.change;
        EXPECT_EQ(m_hud->cueRestStateTime, c.time) << c.change;
        EXPECT_EQ(m_hud->cueRestAddPlays - sparkles, c.sparkles) << c.change;
        EXPECT_EQ(m_hud->cueRest, Flow()->CueRest());
        EXPECT_EQ(m_hud->cueRestText->Text(), std::to_string(Flow()->CueRest()));
    }
    EXPECT_EQ(Flow()->CueRest(), start + 1);
}

TEST_F(InGameHudTest, SequenceStepsPlayOneAfterAnother) {
    Start(game::GameMode::Squence, 1);
    ASSERT_EQ(Flow()->GetGoalType(), game::GoalType::Sequentially);
    const std::vector<std::int32_t> queue = m_hud->goalQueue;
    ASSERT_GE(queue.size(), 3u);
    // Entering played one step onto the first goal ball: it is in front, the next one beside it.
    EXPECT_EQ(m_hud->goalStepsPlayed, 1);
    EXPECT_EQ(m_hud->goalStep, 0);
    EXPECT_FALSE(m_hud->Stepping());
    EXPECT_EQ(m_hud->completeText->Text(), "0/" + std::to_string(Flow()->GoalNumber()));
    game::BillardIcon first;
    ASSERT_TRUE(m_hud->billardIconSpriteSet.TryGetValue(queue[0], first));
    EXPECT_EQ(m_hud->SequenceIcon(1)->color.Get().r, first.color.r);
    EXPECT_EQ(
        m_hud->SequenceIcon(0)->GetGameObject().GetComponent<engine::ui::RectNode>()->AnchoredPosition().x,
        54.0f);

    // Two goal balls drop in the same frame: the second step waits for the first to end.
    for (int i = 0; i < 2; ++i) {
        game::Billard* ball = Ball(queue[static_cast<std::size_t>(i)]);
        ASSERT_NE(ball, nullptr);
        ASSERT_NE(ball->physics(), nullptr);
        ball->physics()->OutPocket();
        Flow()->GetLevelStep()->pocketAction(0, *ball);
    }
    ASSERT_EQ(Flow()->GoalComplete(), 2);
    Flow()->cueCompleteChangeSO->RaiseEvent();
    EXPECT_EQ(m_hud->completeText->Text(), "2/" + std::to_string(Flow()->GoalNumber()));
    EXPECT_EQ(m_hud->aimStep, 2);
    EXPECT_TRUE(m_hud->Stepping());
    EXPECT_EQ(m_hud->goalStepsPlayed, 2) << "only one step at a time";
    EXPECT_EQ(m_hud->goalStep, 1);
    Frames(15); // one step takes 0.2 s: the second has begun
    EXPECT_EQ(m_hud->goalStep, 2);
    EXPECT_EQ(m_hud->goalStepsPlayed, 3);
    EXPECT_TRUE(m_hud->Stepping());
    Frames(15);
    EXPECT_FALSE(m_hud->Stepping());
    EXPECT_EQ(m_hud->goalStep, 2);
    game::BillardIcon third;
    ASSERT_TRUE(m_hud->billardIconSpriteSet.TryGetValue(queue[2], third));
    EXPECT_EQ(m_hud->SequenceIcon(1)->color.Get().r, third.color.r);
    EXPECT_EQ(m_hud->SequenceIcon(1)->color.Get().a, 1.0f);
}

TEST_F(InGameHudTest, TheBarsHideForTheShotAndComeBackOnce) {
    Start(game::GameMode::Normal, 3);
    ASSERT_TRUE(m_hud->isItemShowed);
    game::BoolEventChannelSO* items = Flow()->inGameItemShowSO;
    ASSERT_NE(items, nullptr);
    items->RaiseEvent(false);
    EXPECT_FALSE(m_hud->isItemShowed);
    EXPECT_FALSE(m_hud->bottomGroup->interactable);
    EXPECT_FALSE(m_hud->rightGroup->interactable);
    EXPECT_FALSE(m_hud->pauseBtn->Interactable());
    Frames(45); // 0.3 s wait, 0.3 s fade; the pause button greys over 0.2 s
    EXPECT_EQ(m_hud->pauseImage->MaterialInstance().GetFloat("_Grey", 1.0f), 0.0f);
    EXPECT_EQ(m_hud->bottomGroup->alpha, 0.0f);
    EXPECT_EQ(m_hud->rotateStripGroup->alpha, 0.0f) << "the rotation strip goes with the props";
    EXPECT_FALSE(m_hud->rotateStripGroup->blocksRaycasts);

    items->RaiseEvent(true);
    const glm::vec2 off = m_hud->rightTrans->AnchoredPosition();
    items->RaiseEvent(true); // already shown: the slide is not restarted
    EXPECT_EQ(m_hud->rightTrans->AnchoredPosition(), off);
    EXPECT_TRUE(m_hud->bottomGroup->interactable);
    EXPECT_TRUE(m_hud->pauseBtn->Interactable());
    Frames(40);
    EXPECT_EQ(m_hud->bottomGroup->alpha, 1.0f);
    EXPECT_EQ(m_hud->rotateStripGroup->alpha, 1.0f);
    EXPECT_EQ(m_hud->pauseImage->MaterialInstance().GetFloat("_Grey", 0.0f), 1.0f);
    EXPECT_EQ(m_hud->rightTrans->AnchoredPosition(), glm::vec2(-30.0f, 0.0f));
}

TEST_F(InGameHudTest, PropButtonsShowLocksStockAndUse) {
    // The analytics hub, as the game starts it, carries the prop-count channel.
    engine::testutil::TempFolder folder;
    auto settings = engine::Settings::Load(engine::Resources::Root() / "settings.json", {});
    ASSERT_TRUE(settings.Ok());
    game::AnalyticsStartup::Run(folder.Path(), settings.Value());
    Start(game::GameMode::Normal, 3);
    game::ApplicationModel::NormalLevelProgress = 7; // Aim (lv 6) open, Hold (lv 12) not
    game::PropButton* hold = Prop(100);
    game::PropButton* aim = Prop(101);
    ASSERT_NE(hold, nullptr);
    ASSERT_NE(aim, nullptr);
    aim->propInit();
    hold->propInit();
    EXPECT_FALSE(hold->isUnlock);
    EXPECT_TRUE(hold->lockGo->ActiveSelf());
    EXPECT_FALSE(hold->button->Interactable());
    EXPECT_EQ(hold->unLockText->Text(), "lv12");
    ASSERT_TRUE(aim->isUnlock);
    ASSERT_TRUE(aim->normalGo->ActiveSelf());

    // None in stock: the plus, and a tap asks to buy.
    ASSERT_EQ(game::PropManager::Instance()->GetCurrentPropNumber(101), 0);
    EXPECT_EQ(aim->numberText->Text(), "<size=+12>+</size>");
    aim->OnPropBtnClick();
    EXPECT_EQ(Screens().PropId(), 101);
    while (Screens().Top() != m_hud)
        Screens().PopUI();

    // Two bought: the count shows; a tap spends one for the shot and greys the button.
    game::PropManager::Instance()->AddPropNumber(101, 2, "test");
    EXPECT_EQ(aim->numberText->Text(), "2");
    aim->OnPropBtnClick();
    EXPECT_TRUE(game::PropManager::Instance()->IsPropLockUse(101));
    EXPECT_TRUE(aim->IsInUse());
    EXPECT_FALSE(aim->button->Interactable());
    EXPECT_EQ(aim->badge->MaterialInstance().GetFloat("_Grey", 1.0f), 0.0f);
    EXPECT_EQ(
        aim->GetGameObject().GetComponent<engine::ui::Image>()->MaterialInstance().GetFloat("_Grey", 1.0f),
        0.0f);
    EXPECT_EQ(aim->numberText->color.Get(), aim->greyColor);
}

TEST_F(InGameHudTest, TheFlowIsPausedWhileTheHudIsCovered) {
    Start(game::GameMode::Normal, 3);
    Screens().PushUI(UIType::Revive);
    EXPECT_TRUE(Flow()->inGamePause);
    EXPECT_FALSE(Flow()->IsPlayerTime());
    Screens().PopUI();
    EXPECT_FALSE(Flow()->inGamePause);
    EXPECT_TRUE(Flow()->IsPlayerTime());

    // Emptying the stack from under a popup leaves the HUD paused; entering it again releases the flow.
    Screens().PushUI(UIType::Revive);
    Screens().PopAll();
    ASSERT_TRUE(Flow()->inGamePause);
    Screens().PushUI(UIType::InGame);
    EXPECT_FALSE(Flow()->inGamePause);
}

TEST_F(InGameHudTest, APictureOfTheHudMidLevel) {
    Start(game::GameMode::Squence, 1);
    Frames(10);
    ASSERT_TRUE(m_target->SavePng(testsupport::ArtefactFolder() / "hud.png").Ok());
    // Canvas (1080 wide, origin at the centre) to the 540 x 1170 picture.
    const auto at = [this](glm::vec2 p) {
        return m_target->Pixel(static_cast<int>(270.0f + p.x * 0.5f), static_cast<int>(585.0f - p.y * 0.5f));
    };
    const float top = m_hud->topRectRrans->AnchoredPosition().y;
    const auto pause = at({-460, top});
    EXPECT_GT(pause.b, pause.r + 0.3f) << "the blue pause button";
    const auto heart = at({-150, top + 15});
    EXPECT_GT(heart.r, heart.g + 0.4f) << "the red shots heart";
    game::BillardIcon first;
    ASSERT_TRUE(m_hud->billardIconSpriteSet.TryGetValue(m_hud->goalQueue[0], first));
    const auto ball = at({360 - 27, top});
    EXPECT_NEAR(ball.r, first.color.r, 0.1f) << "the first goal ball in front";
    EXPECT_NEAR(ball.g, first.color.g, 0.1f);
    EXPECT_NEAR(ball.b, first.color.b, 0.1f);
    const float bottom = m_hud->bottomRectTrans->AnchoredPosition().y;
    const auto lock = at({-300, bottom + 12});
    EXPECT_GT(lock.r, lock.b + 0.3f) << "the gold lock of the Hold button";
}

} // namespace

namespace {

TEST_F(InGameHudTest, TheLongLineButtonShowsOnlyWithAVideoReady) {
    Start(game::GameMode::Normal, 3);
    game::ApplicationModel::NormalLevelProgress = 20; // the Aim prop is long past its level
    engine::GameObject* popup = engine::GameObject::Create("Popup");
    auto* play = engine::GameObject::Create("Play", popup)->AddComponent<engine::ui::RectNode>();
    auto* button = engine::GameObject::Create("LongLine", popup)->AddComponent<game::EndlessGuidLineButton>();
    button->playBtnTrans = play;
    play->SetSizeDelta(button->playBtnSize);
    // The game's ads are off ("none"): no video is ever ready, so the plain start button takes its place.
    button->Init("i_g_gamebefore");
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    EXPECT_EQ(play->SizeDelta(), button->playBtnOriginSize);
    EXPECT_EQ(play->AnchoredPosition(), button->playBtnOriginPosition);
}

} // namespace
