/*
 * Checks the screen stack through screens that write their enter, pause, resume and exit calls
 * into a shared journal. The fixture registers six such screens and activates the manager; a test
 * then runs stack operations and compares the journal, the names on the stack, or the visibility
 * and input of single screens. Other tests cover what hangs on the manager: the ad break, the
 * level loader, the single instance and the rating prompt. Services are installed for one scope at
 * a time, while the static game progress has to be reset by hand.
 */
#include "game/screens/UIManager.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/PlatformMiscUtilsServices.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/AdManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/CanvasGroup.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::UIType;

/// A screen that writes each stack call into the journal.
class RecordingScreen : public game::UIBase {
public:
    // Holds the journal by reference, so the journal has to outlive the screen.
    RecordingScreen(testsupport::Journal& journal, std::string name)
        : m_journal(journal), m_name(std::move(name)) {}
    void OnEnter() override {
        // Each override notes its line before it calls the base, so the journal keeps the order in
        // which the manager made its calls.
        m_journal.Add(m_name + " enter");
        UIBase::OnEnter();
        // Comes after the base's enter, so it is the last word of OnEnter. Only a manager that
        // touched input after the enter could undo it.
        if (switchInputOffOnEnter)
            SetInput(false); // as a show tween does until it ends
    }
    void OnPause() override {
        m_journal.Add(m_name + " pause");
        UIBase::OnPause();
    }
    void OnResume() override {
        m_journal.Add(m_name + " resume");
        UIBase::OnResume();
    }
    void OnExit() override {
        m_journal.Add(m_name + " exit");
        UIBase::OnExit();
    }
    bool switchInputOffOnEnter = false;

private:
    testsupport::Journal& m_journal;
    std::string m_name;
};

// m_screens follows the order of registration, and the tests index it: 0 is the menu, 2 is the
// revive popup. A second manager's screens are appended, so these indices hold.
class UIManagerTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { m_manager = MakeManager(true); }

    // Gives each screen a canvas group of its own, so switching one screen's input leaves the
    // others alone.
    RecordingScreen* Screen(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<engine::ui::CanvasGroup>();
        return go->AddComponent<RecordingScreen>(m_journal, name);
    }
    game::UIManager* MakeManager(bool withRows) {
        engine::GameObject* go = engine::GameObject::Create("UIManager");
        // The object stays inactive while the rows are added, since the manager looks at them when
        // it is activated. Without rows it is refused at that point.
        go->SetActive(false);
        auto* manager = go->AddComponent<game::UIManager>();
        if (withRows) {
            for (auto [type, name] :
                 {std::pair{UIType::MainMenu, "Menu"}, std::pair{UIType::InGame, "Hud"},
                  std::pair{UIType::Revive, "Revive"}, std::pair{UIType::SpecialGame, "Special"},
                  std::pair{UIType::LifeSupplement, "Lives"}, std::pair{UIType::GameBeforePopUp, "Before"}}) {
                RecordingScreen* screen = Screen(name);
                // The menu is registered first, which makes it the screen shown for a type that
                // has no row.
                manager->Register(type, screen);
                m_screens.push_back(screen);
            }
        }
        go->SetActive(true);
        return manager;
    }
    // Lists the stack from bottom to top.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (game::UIBase* s : m_manager->Stack())
            out.push_back(s->GetGameObject().Name());
        return out;
    }

    testsupport::Journal m_journal;
    std::vector<RecordingScreen*> m_screens;
    game::UIManager* m_manager = nullptr;
};

// Each case names the screens pushed beforehand, one operation, the calls it must cause in exact
// order and the stack it must leave. ShowUI is a pop followed by a push: with the revive popup
// over the menu, the menu is resumed by the pop and paused again by the push.
TEST_F(UIManagerTest, StackOperationsCallTheScreensInOrder) {
    struct Case {
        const char* name;
        std::vector<UIType> before;
        std::function<void(game::UIManager&)> operation;
        std::vector<std::string> calls;
        std::vector<std::string> stack;
    };
    const Case cases[] = {
        {"a popup pauses the screen below",
         {UIType::MainMenu},
         [](game::UIManager& m) { m.ShowPopUp(UIType::Revive); },
         {"Menu pause", "Revive enter"},
         {"Menu", "Revive"}},
        {"a pop exits the top and resumes the one below",
         {UIType::MainMenu, UIType::Revive},
         [](game::UIManager& m) { m.PopUI(); },
         {"Revive exit", "Menu resume"},
         {"Menu"}},
        {"show replaces the top, resuming and pausing the one below",
         {UIType::MainMenu, UIType::Revive},
         [](game::UIManager& m) { m.ShowUI(UIType::InGame); },
         {"Revive exit", "Menu resume", "Menu pause", "Hud enter"},
         {"Menu", "Hud"}},
        {"pop all exits top first and resumes none",
         {UIType::MainMenu, UIType::Revive},
         [](game::UIManager& m) { m.PopAll(); },
         {"Revive exit", "Menu exit"},
         {}},
        {"show on an empty stack is a plain push",
         {},
         [](game::UIManager& m) { m.ShowUI(UIType::InGame); },
         {"Hud enter"},
         {"Hud"}},
        {"a pop of an empty stack does nothing", {}, [](game::UIManager& m) { m.PopUI(); }, {}, {}},
        {"the challenge map replaces the menu",
         {UIType::MainMenu},
         [](game::UIManager& m) { m.ShowSpecial(game::GameMode::TargetBall); },
         {"Menu exit", "Special enter"},
         {"Special"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one manager, so the stack of the previous case is emptied first.
        m_manager->PopAll();
        for (UIType type : c.before)
            m_manager->PushUI(type);
        // Drops the lines written by the reset and the setup pushes, so that only the operation's
        // own calls are compared.
        m_journal.Clear();
        c.operation(*m_manager);
        EXPECT_EQ(m_journal.lines, c.calls);
        EXPECT_EQ(Names(), c.stack);
    }
}

TEST_F(UIManagerTest, ScreensStartHiddenAndPausedOnesKeepShowingWithInputOff) {
    for (RecordingScreen* screen : m_screens) {
        // Initialised though never shown: activating the manager prepares and hides every
        // registered screen.
        EXPECT_TRUE(screen->IsInit());
        EXPECT_FALSE(screen->GetGameObject().ActiveSelf());
    }
    m_manager->ShowUI(UIType::MainMenu);
    m_manager->ShowPopUp(UIType::Revive);
    // A popup covers only part of the screen, so the paused menu stays active and loses just its
    // input.
    EXPECT_TRUE(m_screens[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(m_screens[0]->InputOn());
    m_manager->PopUI();
    EXPECT_TRUE(m_screens[0]->InputOn());
    EXPECT_FALSE(m_screens[2]->GetGameObject().ActiveSelf());
}

// PopAll resumes nothing, so the menu leaves the stack with its input still off from the pause.
// The next push has to switch it on, and must do so before OnEnter, or it would overwrite the
// input-off of a show tween.
TEST_F(UIManagerTest, APushSwitchesInputOnBeforeTheScreenEnters) {
    m_manager->ShowUI(UIType::MainMenu);
    m_manager->ShowPopUp(UIType::Revive);
    m_manager->PopAll(); // leaves the menu's input off, as the pause left it
    m_manager->ShowUI(UIType::MainMenu);
    EXPECT_TRUE(m_screens[0]->InputOn());
    m_screens[2]->switchInputOffOnEnter = true;
    m_manager->ShowPopUp(UIType::Revive);
    EXPECT_FALSE(m_screens[2]->InputOn()) << "the enter's own input-off is kept";
}

TEST_F(UIManagerTest, AnUnregisteredTypeShowsTheFirstScreenAndSaysSo) {
    // Has to exist before the call, or the message would be missed.
    testsupport::LogCapture log;
    m_manager->ShowUI(UIType::RateUsPopUp);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Menu"}));
    EXPECT_TRUE(log.Contains("RateUsPopUp"));
}

TEST_F(UIManagerTest, ContextOperationsStoreTheirValueBeforeThePush) {
    struct Case {
        int code;
        const char* origin;
    };
    // Codes 0 to 3 have names of their own. Any other code, negative ones included, becomes
    // "origin_" and the number.
    const Case cases[] = {{0, "mainpage"}, {1, "gamebefore"}, {2, "retrypage"},
                          {3, "failpage"}, {7, "origin_7"},   {-1, "origin_-1"}};
    for (const Case& c : cases) {
        m_manager->ShowLifeSupplementPopup(c.code);
        EXPECT_EQ(m_manager->LifeSupplyOrigin(), c.origin);
        EXPECT_EQ(m_manager->Top()->GetGameObject().Name(), "Lives");
    }
    int loaded = 0;
    m_manager->levelLoader = [&](game::GameMode mode, int level) {
        // Packs both arguments into one number: mode 3 and level 4 give 3 * 100 + 4 = 304.
        loaded = static_cast<int>(mode) * 100 + level;
    };
    m_manager->ShowLevelSelectPop(game::GameMode::Squence, 4);
    EXPECT_EQ(loaded, 304);
}

/// An ad manager whose interstitial is always ready and that records what it shows.
struct ReadyAds final : game::AdManager {
    bool IsInterReady(const std::string&, const std::string&) override { return true; }
    bool IsRewardReady(const std::string&, const std::string&) override { return true; }
    // Only notes the placement. The callback it is given is never run, so nothing in the test may
    // wait for the ad to close.
    void ShowInter(const std::string& placement, std::function<void()>, bool, float,
                   const std::string&) override {
        shown.push_back(placement);
    }
    void ShowReward(const std::string&, std::function<void(bool)>, const std::string&) override {}
    void ShowBanner() override {}
    void HideBanner() override {}
    bool AdRemoved() const override { return false; }
    std::vector<std::string> shown;
};

TEST_F(UIManagerTest, TheAdBreakRunsOnlyWhenAnInterstitialIsReady) {
    m_manager->adbreak = game::Adbreak::Build(*engine::GameObject::Create("Canvas"));
    std::vector<bool> answers;
    m_manager->ShowAdbreak("game_success", [&](bool shown) { answers.push_back(shown); });
    // No frame has run: without a ready ad the answer comes inside the call and the break does not
    // open.
    EXPECT_EQ(answers, (std::vector<bool>{false})) << "no ad manager: false at once";
    m_manager->ShowAdbreak("game_fail"); // no callback: nothing at all
    EXPECT_FALSE(m_manager->adbreak->GetGameObject().ActiveSelf());

    ReadyAds ads;
    // Declared after ads, so the install ends before the object it points to.
    engine::ScopedInstall<game::AdManager, game::NoAdManager> installed(&ads);
    m_manager->ShowAdbreak("game_retry", [&](bool shown) {
        answers.push_back(shown);
        // The interstitial's placement is recorded when it is shown, so an empty list here proves
        // the order.
        EXPECT_TRUE(ads.shown.empty()) << "the callback runs before the interstitial";
    });
    EXPECT_TRUE(m_manager->adbreak->GetGameObject().ActiveSelf());
    RunSeconds(0.45);
    EXPECT_EQ(answers, (std::vector<bool>{false})) << "the break stays up for 0.5 s";
    // 0.45 s and 0.1 s add up to 0.55 s, just past the half second. By then the answer has come,
    // the ad is shown and the break is hidden.
    RunSeconds(0.1);
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_EQ(ads.shown, (std::vector<std::string>{"game_retry"}));
    EXPECT_FALSE(m_manager->adbreak->GetGameObject().ActiveSelf());
}

TEST_F(UIManagerTest, TheFirstManagerStaysTheInstanceAndAnEmptyOneIsRefused) {
    EXPECT_EQ(game::UIManager::Instance(), m_manager);
    game::UIManager* second = MakeManager(true);
    EXPECT_EQ(game::UIManager::Instance(), m_manager);
    EXPECT_FALSE(second->IsBeingDestroyed()) << "a later manager is left alone";
    engine::Destroy(&m_manager->GetGameObject());
    Frames(1);
    // The second manager is still alive, yet it does not move up: the instance stays empty once
    // the first is gone.
    EXPECT_EQ(game::UIManager::Instance(), nullptr);
    testsupport::LogCapture log;
    // The slot is free at this point, so it is the lack of screens, not an earlier instance, that
    // keeps this manager out.
    MakeManager(false);
    EXPECT_EQ(game::UIManager::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("no registered screen"));
}

TEST_F(UIManagerTest, TheRatingPromptOpensOverTheTopScreenOnceItsGateOpens) {
    // The game's support services on this device, as the game installs them.
    engine::testutil::TempFolder folder;
    auto prefs = engine::Preferences::Open(folder / "prefs.db");
    ASSERT_TRUE(prefs.Ok()) << prefs.ErrorMessage();
    engine::RecordingUrlOpener urls;
    // Keeps using the opener and the preferences it is given, so both are declared before it. The
    // install comes last and is therefore undone first.
    game::PlatformMiscUtilsServices services({}, urls, *prefs.Value());
    engine::ScopedInstall<game::MiscUtilsServices> install(&services);
    // Rows can also be added after activation.
    m_manager->Register(UIType::RateUsPopUp, Screen("RateUs"));
    m_manager->PushUI(UIType::MainMenu);

    game::ApplicationModel::NormalLevelProgress = game::DataBase::ADProductLevel + 1;
    game::ApplicationModel::TryRateUS(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Menu"})) << "a level short of the gate";

    // The gate opens two levels past ADProductLevel; one level past it was still too few.
    game::ApplicationModel::NormalLevelProgress = game::DataBase::ADProductLevel + 2;
    game::ApplicationModel::TryRateUS(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Menu", "RateUs"}));
    m_manager->PopUI();
    // Progress still meets the gate, so only the memory of the first prompt keeps the screen
    // closed.
    game::ApplicationModel::TryRateUS(false);
    EXPECT_EQ(Names(), (std::vector<std::string>{"Menu"})) << "the player is asked once";

    // These are static and outlive the fixture. Left as they are, they would carry the progress
    // and the answered prompt into whichever test runs next.
    game::ApplicationModel::NormalLevelProgress = 0;
    game::ApplicationModel::RateUs = 0;
}

} // namespace
