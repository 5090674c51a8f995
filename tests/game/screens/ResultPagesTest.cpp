// The screens after a level: the level-clear banner's timing, the level-complete page's stars, crown and
// combo, and the four-step level-complete screen's coin panel and star flights.

#include "game/screens/ResultPages.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/KLOVADCustom.h"
#include "game/screens/HeadCoin.h"
#include "game/screens/ScreenFlowServices.h"
#include "game/screens/TestAdNetwork.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using game::GameMode;
using game::GoalType;
using game::LevelType;
using game::UIType;

// Sets just the id, mode and type and leaves the rest of the level at its defaults. Tests that
// need a goal go through GoalLevel, which starts from this one.
game::LevelData Level(int id, GameMode mode, LevelType type) {
    game::LevelData level;
    level.SetId(id);
    level.SetGameMode(mode);
    level.SetLevelType(type);
    return level;
}

/// A level whose goal is the balls, in this order, of one goal group.
game::LevelData GoalLevel(game::GoalType goal, std::vector<int> balls, int goalPocket = -1) {
    // The id, mode and type are fixed because the goal tests look at none of them. The order of
    // balls is kept: with {7, 2, 5}, ball 7 is the first goal and 5 the last, and the tests below
    // tell the two apart by colour. A pocket id of -1 stands for a goal without a pocket, and the
    // retry popup then hides its pocket row.
    game::LevelData level = Level(6, GameMode::Normal, LevelType::Normal);
    level.SetGoalType(goal);
    level.SetFirstGoalPocketId(goalPocket);
    game::BillardGroupData group;
    for (const int number : balls)
        group.initDatas.push_back({number, std::nullopt, std::nullopt});
    level.SetGoalGroupDatas(std::vector<game::BillardGroupData>{group});
    return level;
}

// Holds one manager, one set of result pages and one item manager on a shared canvas. A test fills
// a page's result callback first and opens the page after that, either through the manager or by
// calling OnEnter directly, then reads the page's public widgets as frames run.
class ResultPagesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // Every payout below is reckoned from this balance of 40, and the header counter is
        // expected to read 40 before a claim. The balance is static, so it is set before the pages
        // are built and put back to 0 in TearDown.
        game::ApplicationModel::CurrentCoin = 40;
        m_canvas = engine::GameObject::Create("Canvas");
        m_canvas->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1170);
        engine::GameObject* holder = engine::GameObject::Create("UIManager");
        // The holder stays inactive while the manager is added and the pages are built with it,
        // and is switched on only after that, so the manager never becomes active without its
        // pages.
        holder->SetActive(false);
        m_manager = holder->AddComponent<game::UIManager>();
        m_pages = game::ResultPages::Build(*m_manager, *m_canvas);
        holder->SetActive(true);
        m_items = game::UIItemManager::CreateDefault(*m_canvas);
        Frames(1);
    }
    void TearDown() override { game::ApplicationModel::CurrentCoin = 0; }

    double Now() { return GetEngine().Time().frameTime; }
    /// Runs frames until the condition holds (at most the seconds); the time it came.
    template <typename Fn> double Until(Fn done, double seconds) {
        // The condition is polled once a frame, so a returned time can be up to a frame late,
        // which the tolerances of 1.5 / 60 allow for. Running out of time is not reported as a
        // failure: the caller has to check the time or the state afterwards. The limit is counted
        // on the game clock, so this suits only waits during which that clock moves.
        const double end = Now() + seconds;
        while (!done() && Now() < end)
            Frames(1);
        return Now();
    }

    engine::GameObject* m_canvas = nullptr;
    game::UIManager* m_manager = nullptr;
    game::UIItemManager* m_items = nullptr;
    game::ResultPages m_pages;
};

TEST_F(ResultPagesTest, TheBannerWithoutStarsCallsBackAtTwoPointSevenSecondsAndHides) {
    // The game flow's request goes through the screens' services to the banner.
    game::ScreenFlowServices services;
    int done = 0;
    // Taken before the request, so the 2.7 seconds include the delay before the banner appears.
    // Right after the call the banner is still inactive, and by 0.55 seconds it must be up.
    const double start = Now();
    services.ShowLevelClear(0, [&done] { ++done; });
    game::LevelClearAnimation& banner = *m_items->levelClearAnimation.Get();
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
    RunSeconds(0.55);
    EXPECT_TRUE(banner.GetGameObject().ActiveSelf());
    EXPECT_EQ(banner.animState, "LevelClear");
    const double at = Until([&done] { return done > 0; }, 3.0);
    EXPECT_NEAR(at - start, 2.7, 1.5 / 60.0);
    EXPECT_FALSE(banner.GetGameObject().ActiveSelf());
    // A further second after the callback shows that it came once and is not repeated by the
    // banner that has already hidden.
    RunSeconds(1.0);
    EXPECT_EQ(done, 1);
}

TEST_F(ResultPagesTest, TheBannerWithStarsCountsThemUpThenCallsBack) {
    int done = 0;
    const double start = Now();
    m_items->ShowLevelClear(3, [&done] { ++done; });
    game::LevelClearAnimation& banner = *m_items->levelClearAnimation.Get();
    // The star text is empty until the count begins, so its first non-empty value marks that
    // moment, 1.6 seconds after the request. It must read 0 there and 3 by 0.45 seconds later. The
    // callback comes at 3.2 seconds, half a second later than for a banner without stars.
    const double counting = Until([&banner] { return !banner.starText->Text().empty(); }, 2.0);
    EXPECT_EQ(banner.animState, "LevelClear_AddStar");
    EXPECT_NEAR(counting - start, 1.6, 1.5 / 60.0);
    EXPECT_EQ(banner.starText->Text(), "0");
    RunSeconds(0.45);
    EXPECT_EQ(banner.starText->Text(), "3");
    const double at = Until([&done] { return done > 0; }, 2.0);
    EXPECT_NEAR(at - start, 3.2, 1.5 / 60.0);
}

TEST_F(ResultPagesTest, TheCompletePageShowsTheStarsTheCrownAndTheCombo) {
    struct Case {
        GameMode mode;
        int star;
        const char* state;
        int starsShown;
        bool crown;
        bool combo;
    };
    // In Normal mode 1 star state differs per result: 2 stars play StarAni2 with two star objects
    // on, while 4 swaps both the stars and the combo for the crown. The last case gives the same 4
    // in TargetBall mode, where it must fall back to the plain LVClear state with no crown, so the
    // choice depends on mode and star count together.
    for (const Case c : {Case{GameMode::Normal, 0, "LVClear", 0, false, true},
                         Case{GameMode::Normal, 2, "StarAni2", 2, false, true},
                         Case{GameMode::Normal, 3, "StarAni3", 3, false, true},
                         Case{GameMode::Normal, 4, "CrownAni", 0, true, false},
                         Case{GameMode::TargetBall, 4, "LVClear", 0, false, true}}) {
        game::GameCompletePage& page = *m_pages.completePage;
        // The case is captured by value because the page keeps this callback after the pass that
        // set it has ended; a reference to the loop variable would dangle.
        page.result = [c] {
            game::LevelResult run;
            run.level = Level(12, c.mode, LevelType::Normal);
            run.star = c.star;
            run.maxCombo = 7;
            return run;
        };
        // No type opens this page: it is entered directly.
        page.OnEnter();
        RunSeconds(0.1);
        EXPECT_EQ(page.animState, c.state) << c.star;
        EXPECT_EQ(page.levelText->Text(), "LEVEL 12");
        int shown = 0;
        for (const auto& star : page.starGos)
            shown += star->ActiveSelf() ? 1 : 0;
        EXPECT_EQ(shown, c.starsShown) << c.star;
        EXPECT_EQ(page.crownGo->ActiveSelf(), c.crown) << c.star;
        EXPECT_EQ(page.comboText->GetGameObject().ActiveSelf(), c.combo) << c.star;
        if (c.combo) {
            EXPECT_EQ(page.comboText->Text(), "7");
        }
        EXPECT_FLOAT_EQ(page.GetGameObject().GetComponent<engine::ui::CanvasGroup>()->alpha.Get(), 1.0f);
        EXPECT_TRUE(page.InputOn());
        // The page is left and given 0.2 seconds to switch itself off, so the next case enters it
        // from the closed state and cannot pass on widgets still showing from this one.
        page.OnExit();
        RunSeconds(0.2);
        EXPECT_FALSE(page.GetGameObject().ActiveSelf());
    }
}

TEST_F(ResultPagesTest, TheStarFlightsOfTwoShotsAndThreeGoalsLastOnePointSixFiveSeconds) {
    game::LevelComplete& screen = *m_pages.levelComplete;
    screen.result = [] {
        game::LevelResult run;
        run.level = Level(3, GameMode::Normal, LevelType::Normal);
        // Two shots left and three goals done make 2 + 3 = 5 star flights. These two numbers also
        // feed StarFlightSeconds below, and the star counter has to end at 5.
        run.cueRest = 2;
        run.goalComplete = 3;
        return run;
    };
    m_manager->ShowUI(UIType::LevelComplete);
    EXPECT_EQ(screen.levelText->Text(), "LEVEL3");
    EXPECT_EQ(screen.step, 1);
    // A normal level pays nothing: no coin panel, straight on to the halo.
    Until([&screen] { return screen.step == 3; }, 1.0);
    EXPECT_FALSE(screen.step2Go->ActiveSelf());
    // The moment step 4 is first seen is the zero point for the flight and button timings that
    // follow.
    const double step4 = Until([&screen] { return screen.step == 4; }, 3.0);
    EXPECT_FALSE(screen.InputOn());
    auto& layer = *screen.step4Go->GetComponent<engine::ui::CanvasGroup>();
    EXPECT_FLOAT_EQ(game::LevelComplete::StarFlightSeconds(2, 3), 1.65f);
    // The layer fades in, stays while the stars fly, and starts to fade out 1.65 s in.
    Until([&layer] { return layer.alpha.Get() >= 1.0f; }, 0.5);
    // The wait for full alpha just before this one is needed: during the fade-in alpha is below 1
    // as well, and without it this would return at once. Start and end are both found by polling,
    // hence the wider tolerance of 2.5 frames.
    const double fading = Until([&layer] { return layer.alpha.Get() < 1.0f; }, 3.0);
    EXPECT_NEAR(fading - step4, 1.65, 2.5 / 60.0);
    // The continue button stays at zero scale while the layer fades out. It reaches full size by
    // step 5, which is due 1.85 + 0.25 = 2.10 seconds after step 4 began, or 0.45 seconds after
    // the fade started, and input is off until then.
    EXPECT_EQ(screen.continueTrans->GetTransform().LocalScale().x, 0.0f);
    const double shown = Until([&screen] { return screen.step == 5; }, 1.0);
    EXPECT_NEAR(shown - step4, 1.85 + 0.25, 1.5 / 60.0);
    EXPECT_FALSE(screen.step4Go->ActiveSelf());
    EXPECT_TRUE(screen.InputOn());
    EXPECT_FLOAT_EQ(screen.continueTrans->GetTransform().LocalScale().x, 1.0f);
    // Every shot left and every goal done flew one star into the counter.
    EXPECT_EQ(screen.starText->Text(), "5");
    // The two source counters run down as the star counter fills: 2 and 3 both end at 0 and the
    // stars at 5.
    EXPECT_EQ(screen.cueRestText->Text(), "0");
    EXPECT_EQ(screen.completeText->Text(), "0");
    // A page that has reached step 5 counts as settled when it is on top of the manager's stack.
    EXPECT_TRUE(game::ResultPageSettled(m_manager->Top()));
}

TEST_F(ResultPagesTest, AHardLevelPaysItsCoinsOnceThroughTheHeaderCounter) {
    game::LevelComplete& screen = *m_pages.levelComplete;
    screen.result = [] {
        game::LevelResult run;
        run.level = Level(5, GameMode::Normal, LevelType::Hard);
        run.cueRest = 1;
        return run;
    };
    m_manager->ShowUI(UIType::LevelComplete);
    Until([&screen] { return screen.step == 2; }, 1.0);
    ASSERT_TRUE(screen.step2Go->ActiveSelf());
    EXPECT_EQ(screen.coinText->Text(), "+10");
    EXPECT_EQ(screen.multiText->Text(), "x2");
    EXPECT_EQ(screen.headCoin->current, 40);
    // The multiplier climbs while the panel waits, and a claim freezes it.
    RunSeconds(0.55);
    EXPECT_NE(screen.multiText->Text(), "x2");
    // A claim with false pays the plain 10 coins whatever the multiplier shows, and the second
    // call must be ignored: 40 + 10 = 50, not 60. The multiplier text is read after the claim and
    // compared 0.3 seconds later, because it would have moved on by then if it were still
    // climbing.
    screen.OnCoinGetClick(false);
    screen.OnCoinGetClick(false);
    const std::string frozen = screen.multiText->Text();
    RunSeconds(0.3);
    EXPECT_EQ(screen.multiText->Text(), frozen);
    EXPECT_EQ(game::ApplicationModel::CurrentCoin, 50) << "a second claim pays nothing";
    Until([&screen] { return screen.step == 3; }, 3.0);
    EXPECT_FALSE(screen.step2Go->ActiveSelf());
    // The model already holds 50 right after the claim, while the header counter catches up as the
    // coins land, so it is checked only once step 3 is reached.
    EXPECT_EQ(screen.headCoin->current, 50);
}

TEST_F(ResultPagesTest, AVeryHardLevelsVideoPaysTheMultiplierShownAndASkipPaysNothing) {
    for (const bool rewards : {true, false}) {
        game::ApplicationModel::CurrentCoin = 40;
        game::AdSettings settings;
        settings.mode = game::AdSettings::Mode::Test;
        // The video loads in 0.1 seconds to be ready once the coin panel opens; the claim by video
        // below requires that.
        settings.loadSeconds = 0.1;
        settings.showSeconds = 0.5;
        settings.rewards = rewards;
        game::TestAdNetwork* network = game::TestAdNetwork::Create(settings);
        game::LevelComplete& screen = *m_pages.levelComplete;
        screen.result = [] {
            game::LevelResult run;
            run.level = Level(9, GameMode::Normal, LevelType::VeryHard);
            return run;
        };
        m_manager->ShowUI(UIType::LevelComplete);
        Until([&screen] { return screen.step == 2; }, 1.0);
        EXPECT_EQ(screen.coinText->Text(), "+15");
        ASSERT_TRUE(game::KLOVADCustom::IsRewardReady(screen.coin_ad_origin));
        screen.OnCoinGetClick(true);
        // Counts frames instead of using Until, because the game clock stands still while the ad
        // shows and a limit in game time would not come nearer. The rewarded pass leaves as soon
        // as the balance changes; the skipped one runs all 120 frames, well past the half-second
        // ad, so an unchanged 40 means that nothing was paid.
        for (int i = 0; i < 120 && game::ApplicationModel::CurrentCoin == 40; ++i)
            Frames(1);
        if (rewards) {
            // The video pays the base 15 times the multiplier held at the claim: a claimMulti of
            // 3, for instance, gives 40 + 45 = 85. The text has to show that same multiplier.
            EXPECT_EQ(game::ApplicationModel::CurrentCoin, 40 + 15 * screen.claimMulti) << screen.claimMulti;
            EXPECT_EQ(screen.multiText->Text(), "x" + std::to_string(screen.claimMulti));
            Until([&screen] { return screen.step == 3; }, 3.0);
            EXPECT_EQ(screen.headCoin->current, 40 + 15 * screen.claimMulti);
        } else {
            EXPECT_EQ(game::ApplicationModel::CurrentCoin, 40) << "a skipped video pays nothing";
            EXPECT_EQ(screen.step, 2) << "the panel waits for a claim";
            EXPECT_FALSE(screen.isCoinGot);
        }
        // The screen is closed and the network destroyed before the next pass, which opens the
        // screen again with a network of its own and a balance set back to 40.
        m_manager->PopAll();
        RunSeconds(0.3);
        engine::Destroy(&network->GetGameObject());
        Frames(1);
    }
}

TEST_F(ResultPagesTest, ACoinFlightOfTenInFourPiecesAddsUpOnTheHeaderCounter) {
    game::HeadCoin& counter = *m_pages.levelComplete->headCoin.Get();
    m_manager->ShowUI(UIType::LevelComplete);
    Frames(1);
    std::vector<int> shown;
    auto& layer = *m_pages.levelComplete->GetGameObject().GetComponent<engine::ui::RectNode>();
    int done = 0;
    m_items->FlyCoin(4, 10, layer, {0, 0}, {340, 900}, [&done] { ++done; });
    while (done == 0 && shown.size() < 200) {
        Frames(1);
        // Only changes are recorded, so the many frames on which the counter stands still collapse
        // into one entry and the list reads as the sequence of landings.
        if (shown.empty() || shown.back() != counter.current)
            shown.push_back(counter.current);
    }
    // Ten coins in four pieces make 10 / 4 = 2 for each of the first three, and the last carries
    // what is left: 40, 42, 44, 46, then 4 more to 50. The total stays exact although the division
    // is not.
    EXPECT_EQ(shown, (std::vector<int>{40, 42, 44, 46, 50}));
    EXPECT_EQ(done, 1);
}

TEST_F(ResultPagesTest, TheSinglePanelScreenPaysAHardLevelOnceThenGoesHome) {
    game::LevelAnimComplete& screen = *m_pages.animComplete;
    // Registered under Setting just to give PushUI a type that opens this screen.
    m_manager->Register(UIType::Setting, &screen);
    for (const auto& [type, pays] :
         {std::pair{LevelType::Normal, false}, std::pair{LevelType::VeryHard, true}}) {
        game::ApplicationModel::CurrentCoin = 40;
        screen.result = [type] {
            game::LevelResult run;
            run.level = Level(8, GameMode::Normal, type);
            return run;
        };
        m_manager->PushUI(UIType::Setting);
        EXPECT_EQ(screen.coinPanel->ActiveSelf(), pays);
        EXPECT_EQ(screen.animState, pays ? "LevelGetcoinsNew" : "LevelCompleteNew");
        RunSeconds(0.4);
        // Both claims are made for the Normal level too, where they must leave the balance at 40.
        // The VeryHard level pays its 15 once, 40 + 15 = 55, and not 70.
        screen.OnCoinGetClick(false);
        screen.OnCoinGetClick(false);
        EXPECT_EQ(game::ApplicationModel::CurrentCoin, pays ? 55 : 40);
        // Only the level without coins needs the next button. After a claim that paid, the screen
        // goes home by itself, so an empty stack two seconds later is expected in both cases.
        if (!pays)
            screen.OnNextBtnClick();
        RunSeconds(2.0);
        EXPECT_EQ(m_manager->Top(), nullptr) << "home after the coins landed";
        EXPECT_EQ(screen.headCoin->current, pays ? 55 : 40);
    }
}

TEST_F(ResultPagesTest, ARetryFromThePopupOverTheFailedPageShowsTheHudAgain) {
    // The failed page is the one under LevelFail; the retry popup sits on it (no type opens it in the
    // game, so the test gives it one).
    engine::GameObject* hudObject = engine::GameObject::Create("Hud", m_canvas);
    hudObject->AddComponent<engine::ui::CanvasGroup>();
    auto* hud = hudObject->AddComponent<game::UIBase>();
    m_manager->Register(UIType::InGame, hud);
    m_manager->Register(UIType::Setting, m_pages.failPopUp);
    // With lives in hand the popup hides its heart and lets the start button begin a new try. The
    // count is static, so it is set back to 0 at the end of the test.
    game::ApplicationModel::CurrentLife = 3;
    m_manager->ShowUI(UIType::LevelFail);
    ASSERT_EQ(m_manager->Top(), m_pages.failPage);
    m_manager->PushUI(UIType::Setting);
    RunSeconds(0.3);
    EXPECT_FALSE(m_pages.failPopUp->heartGo->ActiveSelf()) << "a life can be spent";
    m_pages.failPopUp->OnGameStartBtnClick();
    EXPECT_EQ(m_manager->Top(), hud);
    // The retry has to clear the popup and the failed page under it, not just the popup: the HUD
    // is left as the single entry on the stack. The two pages are checked 0.3 seconds later, when
    // they have had time to switch off.
    EXPECT_EQ(m_manager->Stack().size(), 1u);
    RunSeconds(0.3);
    EXPECT_TRUE(hudObject->ActiveSelf());
    EXPECT_FALSE(m_pages.failPopUp->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m_pages.failPage->GetGameObject().ActiveSelf());
    game::ApplicationModel::CurrentLife = 0;
}

TEST_F(ResultPagesTest, TheRetryPopupShowsTheFailedLevelsGoal) {
    struct Case {
        GoalType goal;
        int pocket;
        const char* sprite;
        bool ball;
        const char* text;
    };
    game::GameFailPopUp& popup = *m_pages.failPopUp;
    const game::BillardIconSpriteSet icons = game::BillardIconSpriteSet::Default();
    for (const Case c : {Case{GoalType::Normal, -1, "Art/icon/target", false, "Balls to pot: 3"},
                         Case{GoalType::Sequentially, 2, "Art/icon/star", false, "Balls to pot in order: 3"},
                         Case{GoalType::Target, 4, "Art/ui/round_dark", true, "Target balls to pot: 3"}}) {
        popup.result = [c] {
            game::LevelResult run;
            // Each case uses the same three balls, so the texts all count 3. What differs is the
            // icon, the wording, the ball picture, which only the Target goal shows, and the
            // pocket row, which needs a pocket id of 0 or more.
            run.level = GoalLevel(c.goal, {7, 2, 5}, c.pocket);
            return run;
        };
        popup.OnEnter();
        engine::Transform& row = popup.billardTypeTrans->GetTransform();
        // The row is read by position: child 0 is the goal icon, with the ball picture as its own
        // first child, and child 1 is the label. Reordering them in the popup breaks these
        // lookups.
        engine::GameObject& type = row.GetChild(0).GetGameObject();
        EXPECT_EQ(type.GetComponent<engine::ui::Image>()->sprite.Get(), c.sprite);
        engine::GameObject& ball = type.GetTransform().GetChild(0).GetGameObject();
        EXPECT_EQ(ball.ActiveSelf(), c.ball) << c.text;
        if (c.ball) {
            // The sprite list is indexed by ball number, so entry 7 belongs to the first of {7, 2,
            // 5}.
            EXPECT_EQ(ball.GetComponent<engine::ui::Image>()->color.Get(), icons.spriteLst[7].color)
                << "the first goal ball";
        }
        EXPECT_EQ(row.GetChild(1).GetGameObject().GetComponent<engine::ui::Label>()->Text(), c.text);
        EXPECT_EQ(popup.pocketTypeTrans->ActiveSelf(), c.pocket >= 0) << c.text;
        popup.OnExit();
        RunSeconds(0.3);
    }
}

TEST_F(ResultPagesTest, TheCompleteScreensGoalWidgetShowsTheLevelsGoal) {
    game::LevelComplete& screen = *m_pages.levelComplete;
    const game::BillardIconSpriteSet icons = game::BillardIconSpriteSet::Default();
    // The checks below tell the first ball from the last by colour alone, so they would prove
    // nothing if balls 7 and 5 shared one.
    ASSERT_NE(icons.spriteLst[7].color, icons.spriteLst[5].color);
    for (const GoalType goal : {GoalType::Normal, GoalType::Sequentially, GoalType::Target}) {
        screen.result = [goal] {
            game::LevelResult run;
            run.level = GoalLevel(goal, {7, 2, 5});
            run.goalType = goal;
            run.goalNumber = 3;
            // All three goals are done but the queue still holds all three balls, so the widget
            // has to choose which to show: the Target goal shows the first, 7, and the
            // Sequentially goal the last, 5.
            run.goalComplete = 3;
            run.goalQueue = std::vector<std::int32_t>{7, 2, 5};
            return run;
        };
        m_manager->ShowUI(UIType::LevelComplete);
        engine::Transform& widget = screen.goalTrans->GetTransform();
        // The widget's children stand in the order of the GoalType values, and the goal's number
        // picks the one child that is on. A new goal type needs its child at the matching index.
        for (std::size_t child = 0; child < 3; ++child)
            EXPECT_EQ(widget.GetChild(child).GetGameObject().ActiveSelf(),
                      static_cast<int>(child) == static_cast<int>(goal))
                << "goal type " << static_cast<int>(goal) << ", child " << child;
        if (goal == GoalType::Target) {
            EXPECT_EQ(screen.targetIcon->color.Get(), icons.spriteLst[7].color) << "the first queued ball";
        } else if (goal == GoalType::Sequentially) {
            // The last goal ball in front, nothing behind it.
            engine::Transform& balls = screen.sequenceTrans->GetTransform();
            // Child 0 is the ball that would come next and child 1 the current one. With the
            // sequence finished, the current ball is at full scale, and the next one is hidden by
            // zero alpha rather than by being switched off.
            auto* next = balls.GetChild(0).GetGameObject().GetComponent<engine::ui::Image>();
            auto* current = balls.GetChild(1).GetGameObject().GetComponent<engine::ui::Image>();
            EXPECT_EQ(current->color.Get(), icons.spriteLst[5].color);
            EXPECT_FLOAT_EQ(current->GetTransform().LocalScale().x, 1.0f);
            EXPECT_FLOAT_EQ(next->color.Get().a, 0.0f);
        }
        m_manager->PopAll();
        RunSeconds(0.3);
    }
}

} // namespace
