/*
 * Covers the canvas with a dimmed page for a short wait, then continues with the action the caller
 * passed in. Show stores the action and starts a routine; that routine hides the page and calls
 * the action, while Hide drops it. Both endings clear the handle and the action, so the next Show
 * starts from an empty state.
 */
#include "game/screens/Adbreak.h"

#include "game/screens/UIAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"

#include <utility>

namespace game {

void Adbreak::Show(std::function<void()> action) {
    thisCallBack = std::move(action);
    engine::RoutineRunner& routines = engine::Engine::Current().Routines();
    // An earlier showing's routine ends here; its action was replaced above and never runs.
    if (!thisCoro.IsNull())
        routines.Stop(thisCoro);
    thisCoro = {};
    // The object is activated before the start, because the routine stops when the object goes
    // inactive.
    GetGameObject().SetActive(true);
    thisCoro = routines.Start(this, loadingAnimation());
}

void Adbreak::Hide() {
    // The routine stops with the object, so the stored action is not called.
    GetGameObject().SetActive(false);
    thisCoro = {};
    thisCallBack = {};
}

engine::Routine Adbreak::loadingAnimation() {
    co_await engine::WaitSeconds{kShowSeconds};
    // Handle and action are emptied before the call, so an action that calls Show again neither
    // stops this routine nor loses the action it has just stored.
    thisCoro = {};
    GetGameObject().SetActive(false);
    if (auto action = std::exchange(thisCallBack, {}))
        action();
}

Adbreak* Adbreak::Build(engine::GameObject& canvasRoot) {
    using engine::ui::RectNode;
    engine::GameObject* root = engine::GameObject::Create("Adbreak", &canvasRoot);
    auto* page = root->AddComponent<RectNode>();
    // Anchors at opposite corners with no extra size stretch the page over its whole parent.
    page->SetAnchors({0, 0}, {1, 1});
    page->SetSizeDelta({0, 0});
    // The dimmed page takes every touch while it shows.
    root->AddComponent<engine::ui::Image>()->color = UIAnimation::showColor;

    engine::GameObject* box = engine::GameObject::Create("Card", root);
    auto* boxNode = box->AddComponent<RectNode>();
    boxNode->SetSizeDelta({620, 220});
    auto* panel = box->AddComponent<engine::ui::Image>();
    panel->sprite = "Art/ui/panel_dark";
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {48, 48, 48, 48};
    engine::GameObject* text = engine::GameObject::Create("Text", box);
    text->AddComponent<RectNode>()->SetSizeDelta({560, 160});
    auto* label = text->AddComponent<engine::ui::Label>();
    label->SetText("Ad break");
    label->fontSize = 72;
    label->bold = true;

    root->SetActive(false);
    return root->AddComponent<Adbreak>();
}

} // namespace game
