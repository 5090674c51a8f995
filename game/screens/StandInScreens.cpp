#include "game/screens/StandInScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/ShotControls.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/PropManager.h"
#include "game/screens/HeadCoin.h"
#include "game/screens/InGame.h"
#include "game/screens/ResultPages.h"
#include "game/screens/SupplementPopUps.h"
#include "game/screens/LevelPopups.h"
#include "game/screens/UIAnimation.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiBuild.h"

#include <array>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

constexpr engine::render::Color kInk{0.125f, 0.19f, 0.29f, 1.0f};

using uibuild::Node;
using uibuild::Picture;
using uibuild::Stretched;
using uibuild::Text;

void ClickSound() {
    BillardSound::Instance().PlayUIButtonClick();
}

struct ButtonSpec {
    std::string text;
    const char* sprite;
    std::function<void()> onClick;
};

/// A dimmed page with a panel: ribbon title, message and a column of buttons.
PlainScreen* BuildPlain(GameObject& canvasRoot, const std::string& name, const std::string& title,
                        const std::string& message, std::vector<ButtonSpec> buttons, bool popup) {
    RectNode* root = Stretched(name, canvasRoot);
    GameObject& rootObject = root->GetGameObject();
    auto* dim = rootObject.AddComponent<Image>();
    dim->color = UIAnimation::showColor;
    rootObject.AddComponent<engine::ui::CanvasGroup>();
    auto* screen = rootObject.AddComponent<PlainScreen>();
    screen->isPopup = popup;

    const float height = 560.0f + 210.0f * static_cast<float>(buttons.size());
    Image* panel = Picture("Panel", rootObject, "Art/ui/panel", {820, height}, {0, 0});
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {64, 64, 64, 64};
    screen->panel = &panel->GetGameObject();
    Image* ribbon =
        Picture("Ribbon", panel->GetGameObject(), "Art/ui/title_ribbon", {640, 150}, {0, height / 2.0f});
    Text(ribbon->GetGameObject(), title, 64, {600, 110}, {0, 8});
    Label* body = Text(panel->GetGameObject(), message, 52, {700, 220}, {0, height / 2.0f - 240.0f});
    body->color = kInk;
    screen->message = body;

    float y = height / 2.0f - 460.0f;
    for (ButtonSpec& spec : buttons) {
        Image* image = Picture("Button", panel->GetGameObject(), spec.sprite, {480, 192}, {0, y});
        auto* button = image->GetGameObject().AddComponent<engine::ui::Button>();
        button->onClick.Add([action = std::move(spec.onClick)] {
            ClickSound();
            if (action)
                action();
        });
        Text(image->GetGameObject(), spec.text, 64, {440, 150}, {0, 10});
        y -= 210.0f;
    }
    return screen;
}

template <typename Fn> void WithFlow(Fn fn) {
    if (GameManager* flow = GameManager::Instance())
        fn(*flow);
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

void PlainScreen::OnEnter() {
    UIBase::OnEnter();
    if (describe)
        if (Label* text = message.Get())
            text->SetText(describe());
    GameObject* box = panel.Get();
    if (isPopup && box != nullptr)
        UIAnimation::PopUpScaleShow(_canvasGroup.Get(), &box->GetTransform(), {});
    else
        UIAnimation::FadeShow(_canvasGroup.Get(), {});
}

void PlainScreen::OnExit() {
    UIBase::OnExit();
}

// ---------------------------------------------------------------------------------------------------------

// ---------------------------------------------------------------------------------------------------------

namespace {

/// The home until the real one is built: the backdrop, the title over a rack of balls, the level the player
/// is on and one Play button that starts it.
PlainScreen* BuildHome(GameObject& canvasRoot, std::function<void()> play) {
    RectNode* root = Stretched("MainMenu", canvasRoot);
    GameObject& rootObject = root->GetGameObject();
    rootObject.AddComponent<engine::ui::CanvasGroup>();
    auto* screen = rootObject.AddComponent<PlainScreen>();
    Stretched("Backdrop", rootObject)->GetGameObject().AddComponent<Image>()->sprite = "Art/bg/backdrop";

    // A rack of three balls over the title.
    constexpr std::array<engine::render::Color, 3> kRack{engine::render::Color{0.98f, 0.78f, 0.16f, 1.0f},
                                                         engine::render::Color{0.14f, 0.36f, 0.85f, 1.0f},
                                                         engine::render::Color{0.86f, 0.18f, 0.16f, 1.0f}};
    constexpr std::array<glm::vec2, 3> kSpots{glm::vec2{0, 560}, glm::vec2{-80, 420}, glm::vec2{80, 420}};
    for (std::size_t i = 0; i < kRack.size(); ++i) {
        Picture("Shadow", rootObject, "Art/ball/ball_shadow", {200, 200}, kSpots[i] + glm::vec2(10, -14));
        Image* ball = Picture("Ball", rootObject, "Art/ui/dot", {156, 156}, kSpots[i]);
        ball->color = kRack[i];
        Picture("Shade", ball->GetGameObject(), "Art/ball/ball_shade", {156, 156}, {0, 0});
        Picture("Shine", ball->GetGameObject(), "Art/ball/ball_highlight", {156, 156}, {0, 0});
    }
    Image* ribbon = Picture("Title", rootObject, "Art/ui/title_ribbon", {900, 225}, {0, 180});
    screen->panel = &ribbon->GetGameObject();
    Label* title = Text(ribbon->GetGameObject(), "Billiards", 110, {820, 160}, {0, 14});
    title->bold = true;

    // The level the player is on, on a dark plate.
    Image* plate = Picture("Level", rootObject, "Art/ui/panel_dark", {560, 150}, {0, -120});
    plate->type = engine::ui::ImageType::Sliced;
    plate->border = {48, 48, 48, 48};
    screen->message = Text(plate->GetGameObject(), "Level 1", 64, {520, 120});
    screen->message->bold = true;

    Image* button = Picture("Play", rootObject, "Art/ui/button_green", {560, 224}, {0, -420});
    button->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add([action = std::move(play)] {
        ClickSound();
        if (action)
            action();
    });
    Picture("Icon", button->GetGameObject(), "Art/icon/play", {96, 96}, {-130, 10});
    Label* label = Text(button->GetGameObject(), "Play", 84, {300, 150}, {50, 10});
    label->bold = true;
    return screen;
}

} // namespace

void StandInScreens::Build(UIManager& manager, GameObject& canvasRoot) {
    // Play opens the pre-level popup on the level the player is on.
    const auto startProgress = [] {
        if (UIManager* screens = UIManager::Instance())
            screens->ShowLevelSelectPop(GameMode::Normal, ApplicationModel::GetProgressLevelSafe(0));
    };
    PlainScreen* menu = BuildHome(canvasRoot, startProgress);
    menu->describe = [] { return "Level " + std::to_string(ApplicationModel::GetProgressLevelSafe(0)); };
    // The header's coin counter, where coin flights land.
    HeadCoin::Build(menu->GetGameObject(), {340, IngamePositionCalculator::GetFixedTopY()});

    PlainScreen* special = BuildPlain(canvasRoot, "SpecialGame", "Challenges", "Challenge levels",
                                      {{"Back", "Art/ui/button_orange",
                                        [] {
                                            if (UIManager* screens = UIManager::Instance())
                                                screens->ShowUI(UIType::MainMenu);
                                        }}},
                                      false);

    InGame* inGame = InGame::Build(canvasRoot);

    // The registry's first row is the fallback for an unregistered type: the menu. The screens are built
    // in the order they can stack, so a popup draws over every screen it can open above: the result pages
    // and the popups over the HUD, the lives refill over the quit confirmation and the retry popup, and the
    // shop over every popup that lacks coins.
    manager.Register(UIType::MainMenu, menu);
    manager.Register(UIType::InGame, inGame);
    ResultPages::Build(manager, canvasRoot);
    // The popups that spend coins or videos; the revive popup's root is named "Revive".
    manager.Register(UIType::Revive, GameRevivePopUp::Build(canvasRoot));
    manager.Register(UIType::PropSupplement, PropSupplementPopUp::Build(canvasRoot));
    LevelPopups::Build(manager, canvasRoot);
    manager.Register(UIType::LifeSupplement, LifeSupplementPopUp::Build(canvasRoot));
    manager.Register(UIType::SpecialGame, special);

    // The shop, the cue change and the rating prompt open from these screens before their own screens are
    // built: plain popups that close again, built last so they draw over the popups that open them.
    const auto close = [] {
        if (UIManager* screens = UIManager::Instance())
            screens->PopUI();
    };
    manager.Register(UIType::ShopPopUp, BuildPlain(canvasRoot, "ShopPopUp", "Shop", "The shop opens soon",
                                                   {{"Close", "Art/ui/button_orange", close}}, true));
    manager.Register(UIType::CueChangePopUp,
                     BuildPlain(canvasRoot, "CueChangePopUp", "Cues", "Your cues are coming soon",
                                {{"Close", "Art/ui/button_orange", close}}, true));
    manager.Register(UIType::RateUsPopUp,
                     BuildPlain(canvasRoot, "RateUsPopUp", "Enjoying the game?", "Thank you for playing",
                                {{"Close", "Art/ui/button_orange", close}}, true));
}

} // namespace game
