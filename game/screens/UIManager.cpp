/*
 * Drives the game's screens through a stack: a registry maps each type to a screen, a push pauses
 * the current top and enters the new screen, and a pop exits the top and resumes the one beneath.
 * Rows have to be registered before the object wakes, because waking with an empty registry
 * installs nothing. The first manager to wake claims a static slot, installs the flow services and
 * the rate-us host, and initialises the registered screens. Popups with an argument find it in a
 * member written before their push. The purchase, ad and tutorial overlays stay outside the stack.
 */
#include "game/screens/UIManager.h"

#include "game/screens/LevelPopups.h"

#include "engine/core/InstallSlot.h"

#include "game/foundation/analytics/EventManager.h"
#include "game/levels/KLOVADCustom.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {
namespace {

// Local to the function, the slot is built on first use and does not depend on the order in which
// other statics are initialised.
engine::Ref<UIManager>& InstanceSlot() {
    static engine::Ref<UIManager> instance;
    return instance;
}

} // namespace

UIManager* UIManager::Instance() {
    UIManager* instance = InstanceSlot().Get();
    // A manager that is being destroyed counts as absent, so another one waking meanwhile can
    // already claim the slot.
    return instance != nullptr && !instance->IsBeingDestroyed() ? instance : nullptr;
}

void UIManager::Register(UIType type, UIBase* screen) {
    // Duplicates are not checked: lookups scan from the front, so the first row of a type wins,
    // while init() reaches both.
    uiBaseArry.push_back({type, screen});
}

void UIManager::Awake() {
    if (Instance() != nullptr)
        return; // the first manager stays the instance; this one does nothing
    if (uiBaseArry.empty()) {
        engine::Log::Error("The screen manager on '{}' has no registered screen; it cannot show any",
                           GetGameObject().Name());
        return;
    }
    // The slot and the services are set before init(), so a screen's Init() can already use them.
    InstanceSlot() = this;
    m_isInstance = true;
    GameFlowServices::Install(&m_flowServices);
    engine::InstallSlot<RateUsPopUpHost>::Install(&m_rateUsHost);
    init();
}

void UIManager::OnDestroy() {
    // The slot is emptied only if it still holds this manager, since a successor may have claimed
    // it. A manager that returned early from Awake() has installed nothing and so removes nothing.
    if (m_isInstance && InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
    if (m_isInstance) {
        engine::InstallSlot<GameFlowServices>::Uninstall(&m_flowServices);
        engine::InstallSlot<RateUsPopUpHost>::Uninstall(&m_rateUsHost);
    }
}

void UIManager::init() {
    for (const UIInfo& row : uiBaseArry)
        if (UIBase* screen = row.uiBase.Get())
            screen->Init();
}

UIBase* UIManager::getUiBase(UIType type) const {
    for (const UIInfo& row : uiBaseArry)
        if (row.uiType == type)
            return row.uiBase.Get();
    // The fallback covers only a type without a row. A row whose own reference is empty has
    // already returned null above.
    if (uiBaseArry.empty())
        return nullptr;
    engine::Log::Error("No screen is registered for {}; showing the first registered screen instead",
                       UITypeName(type));
    return uiBaseArry.front().uiBase.Get();
}

void UIManager::PushUI(UIType type) {
    if (UIBase* top = Top())
        top->OnPause();
    UIBase* screen = getUiBase(type);
    if (screen == nullptr)
        return;
    // Input goes on before the enter, so a show tween that switches it off again is not undone later.
    screen->SetInput(true);
    // The screen joins the stack after its enter, so Top() still gives the previous screen while
    // OnEnter() runs.
    screen->OnEnter();
    uiBaseStack.push_back(screen);
}

void UIManager::PopUI() {
    if (uiBaseStack.empty())
        return;
    UIBase* top = uiBaseStack.back().Get();
    // The entry leaves the stack before its exit runs, so OnExit() already sees the screen below
    // as the top.
    uiBaseStack.pop_back();
    if (top != nullptr)
        top->OnExit();
    if (UIBase* next = Top())
        next->OnResume();
}

void UIManager::ShowUI(UIType type) {
    // With A below B, showing C exits B, resumes A, pauses A again and enters C, which leaves A
    // below C.
    PopUI();
    PushUI(type);
}

void UIManager::PopAll() {
    // The stack is read afresh each turn, so a screen pushed from an OnExit() is closed as well.
    while (!uiBaseStack.empty()) {
        UIBase* top = uiBaseStack.back().Get();
        uiBaseStack.pop_back();
        if (top != nullptr)
            top->OnExit();
    }
}

UIBase* UIManager::Top() const {
    return uiBaseStack.empty() ? nullptr : uiBaseStack.back().Get();
}

std::vector<UIBase*> UIManager::Stack() const {
    std::vector<UIBase*> out;
    // References are copied out unchecked, so callers must expect null entries, as PopUI() does.
    for (const auto& screen : uiBaseStack)
        out.push_back(screen.Get());
    return out;
}

void UIManager::ShowLifeSupplementPopup(int origin) {
    switch (origin) {
    case 0:
        lifeSupplyOrigin = "mainpage";
        break;
    case 1:
        lifeSupplyOrigin = "gamebefore";
        break;
    case 2:
        lifeSupplyOrigin = "retrypage";
        break;
    case 3:
        lifeSupplyOrigin = "failpage";
        break;
    default:
        lifeSupplyOrigin = "origin_" + std::to_string(origin);
        break;
    }
    PushUI(UIType::LifeSupplement);
}

void UIManager::ShowQuitConfirmPop(int type) {
    quitType = type;
    // What leaving would cost is read now, before anything moves on the stack; with nothing to lose the
    // confirmation does not open and the stack stays as it is.
    const QuitLoss loss = QuitLoss::Now();
    if (!loss.Any()) {
        engine::Log::Info("Nothing to lose: the quit confirmation does not open");
        return;
    }
    // The cast also yields null when getUiBase() falls back to a screen of another kind; the loss
    // is then not handed over.
    if (auto* popup = dynamic_cast<QuitConfirmPopUp*>(getUiBase(UIType::QuitConfirm)))
        popup->loss = loss;
    PushUI(UIType::QuitConfirm);
}

void UIManager::ShowPropSupplement(int id) {
    propId = id;
    PushUI(UIType::PropSupplement);
}

void UIManager::ShowShop(const std::string& origin) {
    shopOrigin = origin;
    PushUI(UIType::ShopPopUp);
    if (EventManager* events = EventManager::Instance())
        events->LogShopPageShow(origin);
}

void UIManager::ShowSpecial(GameMode mode) {
    specialMode = mode;
    PopUI();
    PushUI(UIType::SpecialGame);
}

void UIManager::ShowBoxPop(std::function<void(int)> callback) {
    // The callback stays stored after the box closes, until the next call replaces it.
    boxEndAction = std::move(callback);
    PushUI(UIType::BoxPopUp);
}

void UIManager::ShowLevelSelectPop(GameMode mode, int level) {
    if (levelLoader)
        levelLoader(mode, level);
    else
        engine::Log::Warning("No game flow loads levels yet; the pre-level popup opens on the last level");
    PushUI(UIType::GameBeforePopUp);
}

void UIManager::ShowIapLoading(std::function<void()> callback) {
    if (IapLoading* overlay = iapLoading.Get())
        overlay->Show(std::move(callback));
}

void UIManager::HideIapLoading() {
    if (IapLoading* overlay = iapLoading.Get())
        overlay->GetGameObject().SetActive(false);
}

void UIManager::ShowAdbreak(const std::string& name, std::function<void(bool)> callback) {
    Adbreak* overlay = adbreak.Get();
    if (!KLOVADCustom::IsInterReady(name) || overlay == nullptr) {
        if (callback)
            callback(false);
        return;
    }
    // The name is captured by value because the parameter is a reference that may be gone by the
    // time the overlay runs this.
    overlay->Show([callback = std::move(callback), name] {
        if (callback)
            callback(true);
        KLOVADCustom::ShowInter(name);
    });
}

void UIManager::HideAdbreak() {
    if (Adbreak* overlay = adbreak.Get())
        overlay->Hide();
}

void UIManager::TutorialShow(int tutorialIndex, int step) {
    if (Tutorial* overlay = tutorial.Get())
        overlay->Show(tutorialIndex, step);
}

void UIManager::TutorialHide() {
    if (Tutorial* overlay = tutorial.Get())
        overlay->Hide();
}

} // namespace game
