/*
 * Runs the level-clear banner as delayed steps that are all scheduled up front by one call. Build
 * lays out the pictures and labels, keeps the count label in starText and leaves the banner hidden
 * until ShowLevelClear wakes it. The steps share no timer: each holds a Ref to the banner, looks
 * it up again when its time comes and skips its work on the banner if that yields null. The last
 * step hides the banner and hands control back through the callback.
 */
#include "game/screens/LevelClearAnimation.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/screens/AudioPlayer.h"

#include <memory>
#include <string>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

// Returns the RectNode rather than the object, so callers reach the object through it to add a
// picture or label.
RectNode* Node(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 at) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    return node;
}

} // namespace

void LevelClearAnimation::Init() {
    GetGameObject().SetActive(false);
}

void LevelClearAnimation::ShowLevelClear(int starCnt, std::function<void()> callback) {
    engine::Ref<LevelClearAnimation> self(this);
    // Held by shared pointer so that copies of the end step refer to one callback, and emptying it
    // in one copy empties it for the others.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    const auto end = [self, done] {
        // The null check guards only the hiding; the callback below still runs when the banner is
        // gone, so whoever waits for it is not left hanging.
        if (LevelClearAnimation* banner = self.Get())
            banner->GetGameObject().SetActive(false);
        if (*done) {
            // Once only, even if the banner is shown again meanwhile.
            auto action = std::move(*done);
            *done = nullptr;
            // The stored callback is already cleared here, so it may safely start another banner
            // itself.
            action();
        }
    };
    // Every step is timed from the call, so the banner's end comes on the frame its time is up.
    DelayToInvoke::DelayToInvokeBySecond(
        [self, starCnt] {
            LevelClearAnimation* banner = self.Get();
            if (banner == nullptr)
                return;
            banner->GetGameObject().SetActive(true);
            if (AudioPlayer* sound = AudioPlayer::Instance())
                sound->PlaySFXFinishClap();
            if (Label* text = banner->starText.Get()) {
                // The star picture is a child of this label's object, so one switch covers both.
                text->GetGameObject().SetActive(starCnt > 0);
                if (starCnt > 0)
                    text->SetText("");
            }
            banner->animState = starCnt <= 0 ? "LevelClear" : "LevelClear_AddStar";
        },
        kShowDelay);
    if (starCnt <= 0) {
        DelayToInvoke::DelayToInvokeBySecond(end, kShowDelay + kPlainSeconds);
        return;
    }
    DelayToInvoke::DelayToInvokeBySecond(
        [self, starCnt] {
            LevelClearAnimation* shown = self.Get();
            Label* text = shown != nullptr ? shown->starText.Get() : nullptr;
            if (text == nullptr)
                return;
            engine::Ref<Label> label(text);
            // The getter and setter of the tween outlive this step, so the running number lives on
            // the heap and is shared by both.
            auto value = std::make_shared<int>(0);
            text->SetText("0");
            engine::Tweens::To<int>(
                text, [value] { return *value; },
                [value, label](int v) {
                    *value = v;
                    if (Label* l = label.Get())
                        l->SetText(std::to_string(v));
                },
                starCnt, 0.4f);
            if (AudioPlayer* sound = AudioPlayer::Instance())
                sound->PlayFinishStarFlyEnd();
        },
        kShowDelay + 1.1f);
    DelayToInvoke::DelayToInvokeBySecond(end, kShowDelay + kStarSeconds);
}

LevelClearAnimation* LevelClearAnimation::Build(GameObject& parent) {
    RectNode* root = Node("LevelClear", parent, {1080, 420}, {0, 260});
    GameObject& banner = root->GetGameObject();
    Image* glow = Node("Glow", banner, {1000, 520}, {0, 0})->GetGameObject().AddComponent<Image>();
    glow->sprite = "Art/fx/glow";
    glow->color = {1.0f, 0.85f, 0.35f, 0.8f};
    Image* ribbon = Node("Ribbon", banner, {900, 225}, {0, 0})->GetGameObject().AddComponent<Image>();
    ribbon->sprite = "Art/ui/title_ribbon";
    auto* title =
        Node("Title", ribbon->GetGameObject(), {820, 160}, {0, 14})->GetGameObject().AddComponent<Label>();
    title->SetText("Level Clear!");
    title->fontSize = 96;
    title->bold = true;
    auto* count = Node("StarText", banner, {160, 120}, {70, -170})->GetGameObject().AddComponent<Label>();
    Image* star =
        Node("Star", count->GetGameObject(), {150, 150}, {-130, 0})->GetGameObject().AddComponent<Image>();
    star->sprite = "Art/icon/star";
    count->fontSize = 84;
    count->bold = true;
    // Added once the children exist; starText is filled before Init switches the object off.
    auto* animation = banner.AddComponent<LevelClearAnimation>();
    animation->starText = count;
    animation->Init();
    return animation;
}

} // namespace game
