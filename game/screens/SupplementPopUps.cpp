/*
 * Builds and runs three popups that offer a revive, lives or a prop for coins, the first two also
 * for a rewarded video. Each Build assembles its object tree once from the shared helpers and
 * binds the buttons to member functions. OnEnter reopens the popup's guard flag and refreshes what
 * it shows; a press checks that flag, takes payment or starts a video, closes through the screen
 * manager and logs. OnExit shuts the flag again, so an answer that arrives late changes nothing.
 * Balances and counts live in the shared models, and the popups keep only copies for display and
 * logging.
 */
#include "game/screens/SupplementPopUps.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectNode.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/KLOVADCustom.h"
#include "game/levels/LifeCalculater.h"
#include "game/levels/LifeManager.h"
#include "game/levels/PropManager.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/CustomUIButtonAnimation.h"
#include "game/screens/UIAnimation.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UIManager.h"
#include "game/screens/UiBuild.h"

#include <functional>
#include <utility>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

constexpr engine::render::Color kInk{0.125f, 0.19f, 0.29f, 1.0f};
/// Where the lives label sits on the canvas (the heart gain starts there).
constexpr glm::vec2 kLifeTextAt{-170.0f, 150.0f};

using uibuild::Node;
using uibuild::Picture;
using uibuild::Text;

// Like the four helpers after it, this does nothing when its manager is missing, so the handlers
// can call it without checking.
void ClickSound() {
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayUIButtonClick();
}

void CoinCostSound() {
    if (AudioPlayer* audio = AudioPlayer::Instance())
        audio->PlayUICoinCost();
}

void PopTop() {
    if (UIManager* screens = UIManager::Instance())
        screens->PopUI();
}

void ShowShop(std::string_view origin) {
    if (UIManager* screens = UIManager::Instance())
        screens->ShowShop(std::string(origin));
}

// Runs the callable at once, so callers may capture locals by reference. Without an event manager
// the callable is not run at all, so nothing the game depends on belongs inside it.
template <typename Fn> void Log(Fn fn) {
    if (EventManager* events = EventManager::Instance())
        fn(*events);
}

/// The current level's mode and id, or (Normal, 0) without one.
std::pair<GameMode, int> CurrentLevel() {
    if (const GameManager* flow = GameManager::Instance())
        if (const auto& level = flow->GetLevelData())
            return {level->GameMode(), level->Id()};
    return {GameMode::Normal, 0};
}

/// The dimmed root with its canvas group, the screen component and the dialog panel with its title.
template <typename Screen>
Screen* Frame(GameObject& canvasRoot, const std::string& name, const std::string& title, glm::vec2 panelSize,
              GameObject*& panelOut) {
    GameObject* root = GameObject::Create(name, &canvasRoot);
    auto* node = root->AddComponent<RectNode>();
    // Anchors on opposite corners with a zero size delta stretch the root over the whole canvas,
    // whatever its size.
    node->SetAnchors({0, 0}, {1, 1});
    node->SetSizeDelta({0, 0});
    root->AddComponent<Image>()->color = UIAnimation::showColor;
    root->AddComponent<engine::ui::CanvasGroup>();
    auto* screen = root->AddComponent<Screen>();

    Image* panel = Picture("Panel", *root, "Art/ui/panel", panelSize, {0, 0});
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {64, 64, 64, 64};
    panelOut = &panel->GetGameObject();
    // Half the panel height centres the ribbon on the panel's top edge: a 1040 high panel puts it
    // at y = 520.
    Image* ribbon = Picture("Ribbon", *panelOut, "Art/ui/title_ribbon", {640, 150}, {0, panelSize.y / 2.0f});
    Label* heading = Text(ribbon->GetGameObject(), title, 64, {600, 110}, {0, 8});
    heading->bold = true;
    return screen;
}

/// A sprite button with a press animation; the breathing variant when asked for.
engine::ui::Button* MakeButton(GameObject& parent, const std::string& name, const char* sprite,
                               glm::vec2 size, glm::vec2 at, std::function<void()> onClick,
                               bool breathing = false) {
    Image* image = Picture(name, parent, sprite, size, at);
    GameObject& go = image->GetGameObject();
    auto* button = go.AddComponent<engine::ui::Button>();
    button->onClick.Add(std::move(onClick));
    // The breathing component replaces the plain one instead of joining it, so a button has one
    // press animation, and freshVideoButton can find the breathing kind by its type.
    CustomUIButtonAnimation* press = breathing ? go.AddComponent<CustomUIBreathButtonAnimation>()
                                               : go.AddComponent<CustomUIButtonAnimation>();
    press->scaleTrans = &go;
    return button;
}

/// A close button at the panel's top right corner.
void CloseButton(GameObject& panel, glm::vec2 panelSize, std::function<void()> onClick) {
    // For an 860 by 1040 panel the centre lands at (380, 480). The button is 120 wide, so it
    // reaches 440 and 540 and overhangs the corner by 10 and 20.
    engine::ui::Button* close =
        MakeButton(panel, "Close", "Art/ui/circle_button", {120, 120},
                   {panelSize.x / 2.0f - 50.0f, panelSize.y / 2.0f - 40.0f}, std::move(onClick));
    Picture("Icon", close->GetGameObject(), "Art/icon/close", {64, 64}, {0, 2});
}

/// A video button: the video icon, a caption and the uses left, greyed while unusable.
engine::ui::Button* MakeVideoButton(GameObject& parent, glm::vec2 at, const std::string& caption,
                                    const char* placement, std::function<void()> onClick) {
    engine::ui::Button* button =
        MakeButton(parent, "VideoButton", "Art/ui/button_blue", {560, 200}, at, std::move(onClick), true);
    GameObject& go = button->GetGameObject();
    Image* iconImage = Picture("Icon", go, "Art/icon/video", {96, 96}, {-170, 10});
    Label* text = Text(go, caption, 64, {300, 120}, {40, 10});
    text->bold = true;
    // VideoButton and GreyButton must share this object: VideoButton passes its enabled state on
    // to the GreyButton it finds beside it.
    auto* video = go.AddComponent<VideoButton>();
    video->ad_position = placement;
    auto* grey = go.AddComponent<GreyButton>();
    grey->greyImages = {go.GetComponent<Image>(), iconImage};
    grey->greyTexts = {text};
    Image* badge = Picture("Badge", go, "Art/ui/badge", {72, 72}, {250, 80});
    video->timesText = Text(badge->GetGameObject(), "", 40, {72, 72});
    // The badge picture greys with the rest, but its number is not in greyTexts and keeps its
    // colour.
    grey->greyImages.emplace_back(badge);
    return button;
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

bool GreyButton::Interactable() const {
    // The engine button holds the only enabled state; this component stores no copy. An object
    // without a button reads as not interactable.
    const auto* button = GetGameObject().GetComponent<engine::ui::Button>();
    return button != nullptr && button->Interactable();
}

// Changes the button and its look together. Enabling paints the listed labels plain white, so a
// label built in another colour loses it at the first call. References that no longer resolve are
// skipped.
void GreyButton::SetInteractable(bool on) {
    if (auto* button = GetGameObject().GetComponent<engine::ui::Button>())
        button->SetInteractable(on);
    for (const auto& ref : greyImages)
        if (Image* image = ref.Get())
            image->grey = !on;
    for (const auto& ref : greyTexts)
        if (Label* label = ref.Get())
            label->color = on ? engine::render::Color{1, 1, 1, 1} : greyColor;
}

// Applies the button's present state again, so pictures and labels agree with it whenever the
// object is enabled.
void GreyButton::OnEnable() {
    SetInteractable(Interactable());
}

// Besides updating the badge, this keeps the count that the press handlers later read to number
// the video in the log.
void VideoButton::FreshBtnTimes(std::int32_t times) {
    btnTimes = times;
    if (Label* label = timesText.Get())
        label->SetText(std::to_string(times));
}

bool VideoButton::IsAdReady() const {
    return KLOVADCustom::IsRewardReady(ad_position);
}

// Without a GreyButton on the object this answers false, and SetInteratable does nothing.
bool VideoButton::Interatable() const {
    const auto* grey = GetGameObject().GetComponent<GreyButton>();
    return grey != nullptr && grey->Interactable();
}

void VideoButton::SetInteratable(bool on) {
    if (auto* grey = GetGameObject().GetComponent<GreyButton>())
        grey->SetInteractable(on);
}

// ---------------------------------------------------------------------------------------------------------

GameRevivePopUp* GameRevivePopUp::Build(GameObject& canvasRoot) {
    constexpr glm::vec2 kPanel{860, 1040};
    GameObject* panel = nullptr;
    auto* screen = Frame<GameRevivePopUp>(canvasRoot, "Revive", "Revive", kPanel, panel);
    screen->bgTrans = panel;
    engine::Ref<GameRevivePopUp> self = screen;
    // Turns a member function into a button callback. It captures a Ref instead of a bare pointer,
    // so a press that arrives after the screen is gone finds nothing and is dropped.
    const auto call = [self](void (GameRevivePopUp::*fn)()) {
        return [self, fn] {
            if (GameRevivePopUp* popup = self.Get())
                (popup->*fn)();
        };
    };
    CloseButton(*panel, kPanel, call(&GameRevivePopUp::OnBackBtnClick));

    GameObject& inner = Node("Inner", *panel, {760, 300}, {0, 200})->GetGameObject();
    screen->innerTrans = &inner;
    Picture("Cue", inner, "Art/icon/cue", {170, 170}, {-120, 40});
    Label* more = Text(inner, "+3", 110, {220, 150}, {110, 40});
    more->bold = true;
    more->color = kInk;
    Label* body = Text(inner, "Out of shots! Take 3 more?", 48, {740, 90}, {0, -110});
    body->color = kInk;

    screen->videoBtn =
        MakeVideoButton(*panel, {0, -90}, "Free", kVideoPlacement, call(&GameRevivePopUp::OnVideoBtnClick));
    engine::ui::Button* coin = MakeButton(*panel, "CoinButton", "Art/ui/button_green", {560, 200}, {0, -320},
                                          call(&GameRevivePopUp::OnCoinBtnClick));
    Picture("Icon", coin->GetGameObject(), "Art/icon/coin", {96, 96}, {-150, 10});
    // The label and the charge in OnCoinBtnClick both use kReviveCost, so the price shown is the
    // price taken. It is written once, here, and not refreshed on opening.
    Label* price = Text(coin->GetGameObject(), std::to_string(kReviveCost), 72, {260, 120}, {50, 10});
    price->bold = true;
    screen->coinBtn = coin;
    return screen;
}

// Writes the remaining count first, then asks whether the button can be used. It takes both a use
// left and a ready ad; lacking either, the button greys and stops breathing. Runs on opening and
// again after a video that gave no reward.
void GameRevivePopUp::freshVideoButton() {
    engine::ui::Button* button = videoBtn.Get();
    if (button == nullptr)
        return;
    auto* video = button->GetGameObject().GetComponent<VideoButton>();
    if (video == nullptr)
        return;
    video->FreshBtnTimes(ApplicationModel::GetCurrentReviveCount());
    const bool usable = video->IsTimesReady() && video->IsAdReady();
    video->SetInteratable(usable);
    if (auto* breath = button->GetGameObject().GetComponent<CustomUIBreathButtonAnimation>())
        breath->SetBreath(usable);
}

void GameRevivePopUp::OnEnter() {
    // The popup is built once and shown many times, so the decision flag and the video lock left
    // from the last showing are cleared here.
    m_decided = false;
    m_videoLock.Release();
    UIBase::OnEnter();
    freshVideoButton();
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});
    const auto [mode, level] = CurrentLevel();
    Log([&](EventManager& events) { events.LogRevivePopShow(mode, level); });
}

void GameRevivePopUp::hide() {
    PopUpHideThenExit(bgTrans.Get());
}

void GameRevivePopUp::OnExit() {
    // Nothing decided after the popup is gone: a late press or answer finds it closed.
    m_decided = true;
    hide();
}

// Starts a rewarded video; the revive itself happens in the answer. m_decided allows one outcome
// per showing, and the lock keeps a second press from starting another video while the first is
// still unanswered.
void GameRevivePopUp::OnVideoBtnClick() {
    if (m_decided || !m_videoLock.TryLock())
        return;
    auto* video = videoBtn.Get() != nullptr ? videoBtn->GetGameObject().GetComponent<VideoButton>() : nullptr;
    if (video == nullptr || !video->IsTimesReady())
        return;
    // Read before the video starts, because the answer may refresh the button and overwrite
    // btnTimes before the log below uses it.
    const std::int32_t left = video->btnTimes;
    engine::Ref<GameRevivePopUp> self = this;
    KLOVADCustom::ShowReward(video->ADPosition(), WhileShown([self](bool rewarded) {
                                 GameRevivePopUp* popup = self.Get();
                                 // The popup may have been closed or paid with coins while the
                                 // video ran; either sets m_decided, and the reward is then
                                 // ignored.
                                 if (popup == nullptr || popup->m_decided)
                                     return;
                                 popup->m_videoLock.Release();
                                 // Without a reward the popup stays open and undecided, the lock
                                 // is free again and no use is spent.
                                 if (!rewarded) {
                                     popup->freshVideoButton();
                                     return;
                                 }
                                 // Set before the flow resumes and the popup closes, so no other
                                 // button can decide a second time during those calls.
                                 popup->m_decided = true;
                                 if (GameManager* flow = GameManager::Instance())
                                     flow->GameRevive();
                                 ApplicationModel::ReduceReviveCount();
                                 popup->animHide = true;
                                 PopTop();
                             }));
    ClickSound();
    const auto [mode, level] = CurrentLevel();
    Log([&](EventManager& events) {
        // Numbers the attempt from 1: with a full count of 3, a press with 3 left logs 1 and a
        // press with 1 left logs 3.
        events.LogReviveVideoButtonClick(mode, level, DataBase::ADReviveFullCount - left + 1);
    });
}

void GameRevivePopUp::OnCoinBtnClick() {
    if (m_decided)
        return;
    // Affordability is settled once, before anything changes, and the same answer goes to the log
    // after the coins are gone.
    const bool paid = ApplicationModel::CanReduceCoin(kReviveCost);
    if (paid) {
        m_decided = true;
        if (GameManager* flow = GameManager::Instance())
            flow->GameRevive();
        ApplicationModel::ReduceCoin(kReviveCost);
        animHide = true;
        PopTop();
        CoinCostSound();
        Log([](EventManager& events) { events.LogConsumeCoin(kReviveCost, "game_revive", ""); });
    } else {
        // Too few coins leaves m_decided false, so the popup can still be used once the shop
        // closes.
        ShowShop(DataBase::ReviveToShopOrigin);
    }
    ClickSound();
    const auto [mode, level] = CurrentLevel();
    Log([&, paid](EventManager& events) { events.LogReviveButtonClick(mode, level, paid); });
}

// Declining is also a decision: it shuts out the other buttons and fails the level.
void GameRevivePopUp::OnBackBtnClick() {
    if (m_decided)
        return;
    m_decided = true;
    animHide = false;
    // Closes before the level is failed, since PopTop removes whatever is on top: a screen opened
    // by GameFailed first would be popped in this one's place.
    PopTop();
    if (GameManager* flow = GameManager::Instance())
        flow->GameFailed();
    ClickSound();
}

// ---------------------------------------------------------------------------------------------------------

LifeSupplementPopUp* LifeSupplementPopUp::Build(GameObject& canvasRoot) {
    constexpr glm::vec2 kPanel{860, 1000};
    GameObject* panel = nullptr;
    auto* screen = Frame<LifeSupplementPopUp>(canvasRoot, "LifeSupplement", "Lives", kPanel, panel);
    screen->bgTrans = panel;
    engine::Ref<LifeSupplementPopUp> self = screen;
    const auto call = [self](void (LifeSupplementPopUp::*fn)()) {
        return [self, fn] {
            if (LifeSupplementPopUp* popup = self.Get())
                (popup->*fn)();
        };
    };
    CloseButton(*panel, kPanel, call(&LifeSupplementPopUp::OnBackBtnClick));

    Image* heart = Picture("Heart", *panel, "Art/icon/heart", {200, 200}, kLifeTextAt);
    screen->lifeText = Text(heart->GetGameObject(), "0", 84, {180, 140}, {0, 6});
    screen->lifeText->bold = true;
    Label* next = Text(*panel, "Next life", 44, {340, 70}, {150, 190});
    next->color = kInk;
    // Starts empty, as does the coin label further down; status fills both each time the popup
    // opens.
    screen->freshTimeText = Text(*panel, "", 64, {340, 90}, {150, 110});
    screen->freshTimeText->color = kInk;
    screen->freshTimeText->bold = true;

    screen->videoBtn = MakeVideoButton(*panel, {0, -100}, "+1", kVideoPlacement,
                                       call(&LifeSupplementPopUp::OnVideoBtnClick));
    engine::ui::Button* coin = MakeButton(*panel, "CoinButton", "Art/ui/button_green", {560, 200}, {0, -320},
                                          call(&LifeSupplementPopUp::OnCoinBtnClick));
    Picture("Icon", coin->GetGameObject(), "Art/icon/coin", {96, 96}, {-150, 10});
    screen->coinText = Text(coin->GetGameObject(), "", 72, {260, 120}, {50, 10});
    screen->coinText->bold = true;
    return screen;
}

void LifeSupplementPopUp::freshVideoButton() {
    engine::ui::Button* button = videoBtn.Get();
    auto* video = button != nullptr ? button->GetGameObject().GetComponent<VideoButton>() : nullptr;
    if (video == nullptr)
        return;
    video->FreshBtnTimes(ApplicationModel::GetCurrentADLifeCount());
    video->SetInteratable(video->IsTimesReady() && video->IsAdReady());
}

// Copies the current lives, price and countdown into the fields and labels. InitLife comes first
// so that the life count and the missing lives are read after it has run.
void LifeSupplementPopUp::status() {
    LifeCalculater::InitLife();
    needLife = LifeCalculater::GetLifeNeed();
    // The refill has one flat price, the same whether one life is missing or several.
    needCoin = DataBase::RefillCoin;
    if (Label* label = coinText.Get())
        label->SetText(std::to_string(needCoin));
    cLife = ApplicationModel::CurrentLife;
    // The countdown has already told an unlimited period on subscribing: keep its infinity sign.
    if (Label* label = lifeText.Get())
        label->SetText(isReward ? std::string(kInfinityText) : std::to_string(cLife));
    cTime = LifeCalculater::GetSaveLifeRemaining();
    if (Label* label = freshTimeText.Get())
        label->SetText(LifeManager::ConvertTime(isReward, cTime));
    freshVideoButton();
}

// Subscribes to the countdown before calling status, which needs isReward to be up to date when it
// chooses between the infinity sign and a number.
void LifeSupplementPopUp::OnEnter() {
    m_open = true;
    m_videoLock.Release();
    if (LifeManager* lives = LifeManager::Instance()) {
        engine::Ref<LifeSupplementPopUp> self = this;
        // Drops a subscription left from an earlier opening, so that two never feed the popup at
        // once. Zero means there is none.
        if (m_timer != 0)
            lives->MinusTimer(m_timer);
        m_timer = lives->PlusTimer([self](bool unlimited, std::int32_t life, std::int32_t seconds) {
            if (LifeSupplementPopUp* popup = self.Get())
                popup->OnTimerChange(unlimited, life, seconds);
        });
    }
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});
    UIBase::OnEnter();
    status();
    const std::string origin =
        UIManager::Instance() != nullptr ? UIManager::Instance()->LifeSupplyOrigin() : "";
    Log([&](EventManager& events) { events.LogLifePopShow(origin); });
}

// Handles a countdown tick and rewrites a label only when its content changes. The comparisons
// need the previous values, so cLife, isReward and cTime are updated after the lives label is
// handled.
void LifeSupplementPopUp::OnTimerChange(bool unlimited, std::int32_t lives, std::int32_t seconds) {
    Label* label = lifeText.Get();
    if (!unlimited) {
        // The isReward test covers the end of an unlimited period: going from unlimited with 3
        // lives to limited with 3 lives leaves the number equal, yet the infinity sign must give
        // way to "3".
        if ((lives != cLife || isReward) && label != nullptr)
            label->SetText(std::to_string(lives));
    } else if (!isReward && label != nullptr) {
        label->SetText(kInfinityText);
    }
    cLife = lives;
    if (unlimited != isReward || seconds != cTime) {
        isReward = unlimited;
        cTime = seconds;
        if (Label* time = freshTimeText.Get())
            time->SetText(LifeManager::ConvertTime(isReward, cTime));
    }
}

// Starts a video worth one life. Full lives refuse the press, and the lock admits one video at a
// time; the life is added in the answer, not here.
void LifeSupplementPopUp::OnVideoBtnClick() {
    if (LifeCalculater::IsFull() || !m_videoLock.TryLock())
        return;
    auto* video = videoBtn.Get() != nullptr ? videoBtn->GetGameObject().GetComponent<VideoButton>() : nullptr;
    if (video == nullptr || !video->IsTimesReady())
        return;
    const std::int32_t left = video->btnTimes;
    engine::Ref<LifeSupplementPopUp> self = this;
    KLOVADCustom::ShowReward(video->ADPosition(), WhileShown([self](bool rewarded) {
                                 LifeSupplementPopUp* popup = self.Get();
                                 // OnExit clears m_open, so an answer that comes after closing
                                 // gives no life and spends no use.
                                 if (popup == nullptr || !popup->m_open)
                                     return;
                                 popup->m_videoLock.Release();
                                 // Lives filled some other way meanwhile: a video never lifts them past full.
                                 if (!rewarded || LifeCalculater::IsFull())
                                     return;
                                 LifeCalculater::AddLife(1);
                                 ApplicationModel::ReduceADLifeCount();
                                 if (UIItemManager* items = UIItemManager::Instance())
                                     items->ShowHeartGet(1, kLifeTextAt);
                                 PopTop();
                             }));
    ClickSound();
    const std::string origin =
        UIManager::Instance() != nullptr ? UIManager::Instance()->LifeSupplyOrigin() : "";
    Log([&](EventManager& events) {
        // Counts attempts from 1: with a full count of 5 and 4 left, this is number 2.
        events.LogLifeVideoButtonClick(origin, DataBase::ADLifeFullCount - left + 1);
    });
}

void LifeSupplementPopUp::OnCoinBtnClick() {
    if (!m_open || LifeCalculater::IsFull())
        return;
    // What is missing now, not when the popup opened: a life may have come back meanwhile.
    LifeCalculater::InitLife();
    needLife = LifeCalculater::GetLifeNeed();
    // The price stays the one shown on opening, while the lives were just counted again: if 3 were
    // missing then and one has returned, the same coins now buy 2.
    const bool paid = ApplicationModel::CanReduceCoin(needCoin);
    if (paid) {
        LifeCalculater::AddLife(needLife);
        ApplicationModel::ReduceCoin(needCoin);
        if (UIItemManager* items = UIItemManager::Instance())
            items->ShowHeartGet(needLife, kLifeTextAt);
        const std::int32_t cost = needCoin;
        PopTop();
        CoinCostSound();
        Log([cost](EventManager& events) { events.LogConsumeCoin(cost, "game_life", ""); });
    } else {
        // The popup stays open under the shop, so the player can come back and pay.
        ShowShop(DataBase::LifeSupplyToShopOrigin);
    }
    ClickSound();
    const std::string origin =
        UIManager::Instance() != nullptr ? UIManager::Instance()->LifeSupplyOrigin() : "";
    Log([&, paid](EventManager& events) { events.LogLifeButtonClick(origin, paid); });
}

void LifeSupplementPopUp::OnBackBtnClick() {
    if (!m_open)
        return;
    PopTop();
    ClickSound();
}

// Clears m_open before anything else, then ends the countdown subscription. Zeroing m_timer keeps
// the next OnEnter from removing the same subscription again.
void LifeSupplementPopUp::OnExit() {
    m_open = false;
    if (LifeManager* lives = LifeManager::Instance(); lives != nullptr && m_timer != 0)
        lives->MinusTimer(m_timer);
    m_timer = 0;
    PopUpHideThenExit(bgTrans.Get());
}

// ---------------------------------------------------------------------------------------------------------

PropSupplementPopUp* PropSupplementPopUp::Build(GameObject& canvasRoot) {
    constexpr glm::vec2 kPanel{860, 1000};
    GameObject* panel = nullptr;
    auto* screen = Frame<PropSupplementPopUp>(canvasRoot, "PropSupplement", "Props", kPanel, panel);
    screen->bgTrans = panel;
    engine::Ref<PropSupplementPopUp> self = screen;
    const auto call = [self](void (PropSupplementPopUp::*fn)()) {
        return [self, fn] {
            if (PropSupplementPopUp* popup = self.Get())
                (popup->*fn)();
        };
    };
    CloseButton(*panel, kPanel, call(&PropSupplementPopUp::OnBackBtnClick));

    Image* plate = Picture("IconPlate", *panel, "Art/ui/circle_button", {240, 240}, {-180, 170});
    // Has no sprite yet: the same popup serves different props, and status sets the picture, name,
    // amount and price for the one being offered.
    screen->icon = Picture("Icon", plate->GetGameObject(), "", {150, 150}, {0, 4});
    Image* badge = Picture("Badge", plate->GetGameObject(), "Art/ui/badge", {90, 90}, {90, -80});
    screen->numberText = Text(badge->GetGameObject(), "", 40, {90, 90});
    screen->nameText = Text(*panel, "", 72, {400, 110}, {150, 170});
    screen->nameText->bold = true;
    screen->nameText->color = kInk;
    screen->descText = Text(*panel, "", 44, {720, 170}, {0, -20});
    screen->descText->color = kInk;
    screen->descText->wrap = true;

    engine::ui::Button* buy = MakeButton(*panel, "BuyButton", "Art/ui/button_green", {560, 200}, {0, -300},
                                         call(&PropSupplementPopUp::OnBuyBtnClick));
    Picture("Icon", buy->GetGameObject(), "Art/icon/coin", {96, 96}, {-150, 10});
    screen->costText = Text(buy->GetGameObject(), "", 72, {260, 120}, {50, 10});
    screen->costText->bold = true;
    return screen;
}

// Loads the prop chosen in the screen manager and fills the labels from it. Without a screen
// manager the id is 0.
void PropSupplementPopUp::status() {
    propId = UIManager::Instance() != nullptr ? UIManager::Instance()->PropId() : 0;
    // Reset first, so a failed lookup cannot leave the previously shown prop on sale.
    propData = PropData{};
    const PropManager* props = PropManager::Instance();
    if (props == nullptr || !props->TryGetPropData(propId, propData))
        engine::Log::Error("propId {} not in Data Set", propId);
    if (Image* image = icon.Get())
        image->sprite = propData.Icon;
    if (Label* label = nameText.Get())
        label->SetText(propData.Name);
    if (Label* label = numberText.Get())
        label->SetText("x" + std::to_string(propData.BoughtCnt));
    if (Label* label = costText.Get())
        label->SetText(std::to_string(propData.Cost));
    // Has to come before the label is set, since it changes the description held in propData.
    propData.TrimDesc();
    if (Label* label = descText.Get())
        label->SetText(propData.Desc);
}

void PropSupplementPopUp::OnEnter() {
    m_done = false;
    status();
    GameObject* box = bgTrans.Get();
    UIAnimation::PopUpScaleShow(_canvasGroup.Get(), box != nullptr ? &box->GetTransform() : nullptr, {});
    UIBase::OnEnter();
    Log([this](EventManager& events) { events.LogPropBuyShow(propId); });
}

// Sells one pack: takes Cost coins, adds BoughtCnt props, closes and logs. Both numbers come from
// the copy made on opening, so the player gets what the labels showed.
void PropSupplementPopUp::OnBuyBtnClick() {
    // One purchase per showing; an id the catalogue lacks sells nothing.
    if (m_done || propData.Id == 0)
        return;
    const bool paid = ApplicationModel::CanReduceCoin(propData.Cost);
    if (paid) {
        // Marked done before the coins move and the popup closes, so a second press cannot buy
        // again.
        m_done = true;
        ApplicationModel::ReduceCoin(propData.Cost);
        if (PropManager* props = PropManager::Instance())
            props->AddPropNumber(propId, propData.BoughtCnt, "coins");
        PopTop();
        CoinCostSound();
        const std::string name =
            PropManager::Instance() != nullptr ? PropManager::Instance()->GetPropName(propId) : propData.Name;
        Log([&](EventManager& events) { events.LogConsumeCoin(propData.Cost, name, ""); });
    } else {
        // The shop is told which prop sent the player. Ids other than these three pass an empty
        // origin, and m_done stays false so the purchase can be tried again.
        std::string_view origin;
        if (propId == 100)
            origin = DataBase::Prop100ToShopOrigin;
        else if (propId == 101)
            origin = DataBase::Prop101ToShopOrigin;
        else if (propId == 102)
            origin = DataBase::Prop102ToShopOrigin;
        ShowShop(origin);
    }
    ClickSound();
    Log([this, paid](EventManager& events) { events.LogPropBuyButtonClick(propId, paid); });
}

// Shares m_done with the buy button, so whichever is pressed first wins and the popup is not
// popped twice.
void PropSupplementPopUp::OnBackBtnClick() {
    if (m_done)
        return;
    m_done = true;
    PopTop();
    ClickSound();
}

void PropSupplementPopUp::OnExit() {
    // Also covers a close that came from neither button, after which both presses are ignored
    // until the next OnEnter.
    m_done = true;
    PopUpHideThenExit(bgTrans.Get());
}

} // namespace game
