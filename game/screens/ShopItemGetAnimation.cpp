/*
 * Presents a granted reward in one of two ways, chosen by its id: coins fly off at once, while a
 * chest fades in and waits for its claim button. `Show` stores the reward in `eventReward`, which
 * the fade's callback and `OnClaimBtnClick` read later, so it has to stay unchanged until the
 * claim. The canvas group takes input only between the end of the fade-in and the start of `Hide`.
 * Claiming grants nothing here; it refreshes displays, sends coins flying and closes the overlay.
 */
#include "game/screens/ShopItemGetAnimation.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/UIItemManager.h"
#include "game/screens/UITweens.h"

namespace game {

namespace {

constexpr int kCoinReward = 0;
constexpr int kChestFirst = 600;
constexpr int kChestLast = 699;

// A missing image or an index past the end of the list leaves the picture as it was, so a chest
// kind without its own sprite keeps the previous one.
void SetSprite(engine::ui::Image* image, const std::vector<std::string>& sprites, std::size_t index) {
    if (image != nullptr && index < sprites.size())
        image->sprite = sprites[index];
}

void SetTexts(const std::vector<engine::Ref<engine::ui::Label>>& texts, int number) {
    for (const auto& text : texts)
        if (engine::ui::Label* label = text.Get())
            label->SetText("+" + std::to_string(number));
}

} // namespace

bool ShopItemGetAnimation::Shown() const {
    return GetGameObject().ActiveSelf();
}

// The flight starts at the overlay's own anchored position, which is measured in its parent, so
// both rect nodes are needed. Without them or the item manager no coins fly, and the caller is not
// told.
void ShopItemGetAnimation::flyCoins(int amount) {
    UIItemManager* items = UIItemManager::Instance();
    engine::ui::RectNode* parent = nullptr;
    if (engine::Transform* up = GetTransform().Parent())
        parent = up->GetGameObject().GetComponent<engine::ui::RectNode>();
    auto* own = GetGameObject().GetComponent<engine::ui::RectNode>();
    if (items == nullptr || parent == nullptr || own == nullptr)
        return;
    items->FlyCoin(UIItemManager::GetCoinShowCount(amount), amount, *parent, own->AnchoredPosition(),
                   coinIconPosition, {});
}

void ShopItemGetAnimation::Show(const EventRewardData& reward) {
    eventReward = reward;
    if (reward.RewardId == kCoinReward) {
        // `front()` on an empty list is undefined behaviour, so this check has to come before the
        // coins fly.
        if (reward.Rewards.empty()) {
            engine::Log::Error("Coin reward {} has nothing in its reward list; nothing is shown",
                               reward.RewardId);
            return;
        }
        flyCoins(reward.Rewards.front().Number);
        return;
    }
    if (reward.RewardId < kChestFirst || reward.RewardId > kChestLast)
        return;
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    if (group == nullptr)
        return;
    engine::Log::Info("Show box!");
    // The range check above keeps this from going negative: id 600 gives index 0, id 605 gives 5
    // and id 699 gives 99.
    const auto kind = static_cast<std::size_t>(reward.RewardId - kChestFirst);
    SetSprite(boxTopImage.Get(), boxTopSprites, kind);
    SetSprite(boxBodyImage.Get(), boxBodySprites, kind);
    SetSprite(boxBlurImage.Get(), boxBlurSprites, kind);
    // Input stays off until the fade-in completes, so the claim button cannot be pressed on a
    // half-visible chest.
    group->interactable = false;
    group->blocksRaycasts = false;
    engine::Tweens::Kill(group->GetGameObject());
    // The fade may outlast the overlay, so its callback holds a `Ref` and checks it instead of
    // capturing `this`.
    engine::Ref<ShopItemGetAnimation> self(this);
    UITweens::Fade(*group, 1.0f, 0.2f).OnComplete([self] {
        ShopItemGetAnimation* overlay = self.Get();
        if (overlay == nullptr)
            return;
        if (engine::ui::CanvasGroup* g = overlay->_canvasGroup.Get()) {
            g->interactable = true;
            g->blocksRaycasts = true;
        }
        // The amounts are written once the fade has ended, from `eventReward` as it stands then.
        // Items with other ids, such as lives (1) or double-star time (2), have no text here.
        for (const GameRewardData& item : overlay->eventReward.Rewards) {
            if (item.Id == 0)
                SetTexts(overlay->coinTexts, item.Number);
            else if (item.Id == 100)
                SetTexts(overlay->prop100Texts, item.Number);
            else if (item.Id == 101)
                SetTexts(overlay->prop101Texts, item.Number);
        }
    });
    GetGameObject().SetActive(true);
    engine::Ref<engine::Object> owner(&GetGameObject());
    // Both sounds are timed in frames, not seconds: at 60 frames per second they come about 1 s
    // and 1.5 s after this call.
    DelayToInvoke::DelayToInvokeByFrame(
        [] {
            if (AudioPlayer* sound = AudioPlayer::Instance())
                sound->PlaySFXChestShow();
        },
        60, owner);
    DelayToInvoke::DelayToInvokeByFrame(
        [] {
            if (AudioPlayer* sound = AudioPlayer::Instance())
                sound->PlaySFXChestOpen();
        },
        90, owner);
}

void ShopItemGetAnimation::OnAnimationAction(const std::string& name) {
    if (name == "sfx_card_show")
        if (AudioPlayer* sound = AudioPlayer::Instance())
            sound->PlaySFXChestCardShow();
}

// Each item is handled by its id, so a chest with two coin entries starts two flights. The loop
// runs before `Hide`, while the overlay is still up.
void ShopItemGetAnimation::OnClaimBtnClick() {
    for (const GameRewardData& item : eventReward.Rewards) {
        if (item.Id == 2) {
            if (doubleStarTimeChanged)
                doubleStarTimeChanged();
        } else if (item.Id == 1) {
            if (EventManager* hub = EventManager::Instance())
                hub->OnLifeStatusChange();
        } else if (item.Id == 0) {
            flyCoins(item.Number);
        }
    }
    Hide();
    if (AudioPlayer* sound = AudioPlayer::Instance())
        sound->PlayUIButtonClick();
}

void ShopItemGetAnimation::Hide() {
    engine::ui::CanvasGroup* group = _canvasGroup.Get();
    // Without a canvas group there is nothing to fade, so the object is switched off at once.
    if (group == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    group->interactable = false;
    group->blocksRaycasts = false;
    // Ends a fade still running on this object, so that a fade-in does not pull the alpha against
    // this fade-out.
    engine::Tweens::Kill(group->GetGameObject());
    engine::Ref<ShopItemGetAnimation> self(this);
    UITweens::Fade(*group, 0.0f, 0.2f).OnComplete([self] {
        if (ShopItemGetAnimation* overlay = self.Get())
            overlay->GetGameObject().SetActive(false);
    });
}

} // namespace game
