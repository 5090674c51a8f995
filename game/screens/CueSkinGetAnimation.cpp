/*
 * Presents one newly obtained cue on a full-screen layer. Show looks the cue up in the catalogue,
 * fills in the name and picture, fades the canvas group in and leaves two delayed steps behind:
 * the picture with its sound, then input. Init, Show and Hide each raise m_showing, and a delayed
 * step or a fade's end acts only while the number it captured still matches, so work left by an
 * earlier showing does nothing. Build assigns the canvas group, picture and label before it calls
 * Init, which hides the finished layer.
 */
#include "game/screens/CueSkinGetAnimation.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/UITweens.h"
#include "game/screens/UiBuild.h"

#include <algorithm>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;

constexpr float kFadeSeconds = 0.2f;
// Both delays count from the call to Show, not from each other: the layer is in at 0.2 s, the
// picture fades from 0.3 s to 0.5 s, and taps count from 1.2 s.
constexpr float kCueShowSeconds = 0.3f;
constexpr float kInputOnSeconds = 1.2f;
/// The widest and tallest the cue's picture is drawn, in canvas units.
constexpr glm::vec2 kCueBox{900.0f, 440.0f};

void SetInput(engine::ui::CanvasGroup* group, bool on) {
    if (group == nullptr)
        return;
    // The two flags change together, so while input is off the group neither answers taps nor
    // holds them back from what lies beneath.
    group->interactable = on;
    group->blocksRaycasts = on;
}

} // namespace

void CueSkinGetAnimation::Init() {
    ++m_showing;
    cueId = -1;
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        // A fade still running would write alpha again after the reset below, so it is killed
        // first.
        engine::Tweens::Kill(group->GetGameObject());
        group->alpha = 0.0f;
        SetInput(group, false);
    }
    GetGameObject().SetActive(false);
}

void CueSkinGetAnimation::Show(std::int32_t id) {
    CueSkinDataSet& cues = CueSkinDataSet::Get();
    CueSkinData data;
    if (!cues.TryGetData(id, data)) {
        engine::Log::Error("Cue skin {} is not in the catalogue; the cue-obtained overlay stays hidden", id);
        // Init hides at once, without a fade, and raises the count, so an earlier cue's pending
        // steps are dropped too.
        Init();
        return;
    }
    const std::uint32_t showing = ++m_showing;
    cueId = id;
    if (Label* label = nameText.Get())
        label->SetText(data.name + "  " + data.Grade());
    if (Image* icon = cueIcon.Get()) {
        CueSkinSprite sprite;
        const bool found = cues.TryGetSprite(id, sprite) && sprite.width > 0 && sprite.height > 0;
        // The empty path is also the signal for the delayed step below that there is no picture to
        // fade in.
        icon->sprite = found ? sprite.path : std::string();
        icon->color = engine::render::Color{1, 1, 1, 0}; // shown once the overlay has come in
        if (found) {
            // The smaller ratio keeps the picture's proportions and fits it inside the box. A 1800
            // by 440 sprite gives min(0.5, 1) = 0.5 and is drawn 900 by 220; a 450 by 110 one
            // gives min(2, 4) = 2 and is enlarged to the same size. The size check above keeps
            // zero out of these divisions.
            const float scale = std::min(kCueBox.x / static_cast<float>(sprite.width),
                                         kCueBox.y / static_cast<float>(sprite.height));
            if (auto* node = icon->GetGameObject().GetComponent<engine::ui::RectNode>())
                node->SetSizeDelta(
                    {static_cast<float>(sprite.width) * scale, static_cast<float>(sprite.height) * scale});
        }
    }
    GetGameObject().SetActive(true);
    if (engine::ui::CanvasGroup* group = canvasGroup.Get()) {
        engine::Tweens::Kill(group->GetGameObject());
        group->alpha = 0.0f;
        SetInput(group, false);
        UITweens::Fade(*group, 1.0f, kFadeSeconds);
    }
    engine::Ref<CueSkinGetAnimation> self(this);
    DelayToInvoke::DelayToInvokeBySecond(
        [self, showing] {
            CueSkinGetAnimation* overlay = self.Get();
            if (overlay == nullptr || overlay->m_showing != showing)
                return;
            // The sound below plays even when the cue has no picture.
            if (Image* icon = overlay->cueIcon.Get(); icon != nullptr && !icon->sprite->empty())
                UITweens::Fade(*icon, 1.0f, kFadeSeconds);
            if (AudioPlayer* sound = AudioPlayer::Instance())
                sound->PlaySFXCueGet();
        },
        kCueShowSeconds, engine::Ref<engine::Object>(&GetGameObject()));
    DelayToInvoke::DelayToInvokeBySecond(
        [self, showing] {
            CueSkinGetAnimation* overlay = self.Get();
            if (overlay != nullptr && overlay->m_showing == showing)
                SetInput(overlay->canvasGroup.Get(), true);
        },
        kInputOnSeconds, engine::Ref<engine::Object>(&GetGameObject()));
    cues.FreshCueGotStatus();
}

void CueSkinGetAnimation::Hide() {
    // Raising the count here stops a pending input step from switching taps back on during the
    // fade-out.
    ++m_showing;
    engine::ui::CanvasGroup* group = canvasGroup.Get();
    if (group == nullptr) {
        GetGameObject().SetActive(false);
        return;
    }
    SetInput(group, false);
    engine::Tweens::Kill(group->GetGameObject());
    engine::Ref<CueSkinGetAnimation> self(this);
    // Read after the increment above, so it names this hiding. A Show during the fade raises the
    // count again, and the ending then leaves the new cue on screen.
    const std::uint32_t showing = m_showing;
    UITweens::Fade(*group, 0.0f, kFadeSeconds).OnComplete([self, showing] {
        CueSkinGetAnimation* overlay = self.Get();
        if (overlay != nullptr && overlay->m_showing == showing) {
            overlay->cueId = -1;
            overlay->GetGameObject().SetActive(false);
        }
    });
}

void CueSkinGetAnimation::OnContinueBtnClick() {
    Hide();
    if (AudioPlayer* sound = AudioPlayer::Instance())
        sound->PlayUIButtonClick();
}

CueSkinGetAnimation* CueSkinGetAnimation::Build(GameObject& parent) {
    using uibuild::Picture;
    using uibuild::Stretched;
    using uibuild::Text;
    engine::ui::RectNode* layer = Stretched("CueSkinGet", parent);
    GameObject& root = layer->GetGameObject();
    // The dim backdrop takes every tap while the overlay shows.
    root.AddComponent<Image>()->color = engine::render::Color{0.02f, 0.04f, 0.08f, 0.92f};
    auto* overlay = root.AddComponent<CueSkinGetAnimation>();
    overlay->canvasGroup = root.AddComponent<engine::ui::CanvasGroup>();

    Image* ribbon = Picture("Ribbon", root, "Art/ui/title_ribbon", {820, 200}, {0, 380});
    Label* title = Text(ribbon->GetGameObject(), "New Cue!", 80, {740, 140}, {0, 10});
    title->bold = true;
    Image* glow = Picture("Glow", root, "Art/fx/glow", {860, 640}, {0, 40});
    glow->color = engine::render::Color{1.0f, 0.84f, 0.25f, 0.55f};
    glow->raycastTarget = false;
    overlay->cueIcon = Picture("Cue", root, "", kCueBox, {0, 40});
    overlay->cueIcon->raycastTarget = false;
    overlay->cueIcon->color = engine::render::Color{1, 1, 1, 0};
    overlay->nameText = Text(root, "", 64, {820, 110}, {0, -200});
    overlay->nameText->bold = true;

    Image* button = Picture("Continue", root, "Art/ui/button_green", {480, 192}, {0, -440});
    engine::Ref<CueSkinGetAnimation> held(overlay);
    button->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add([held] {
        if (CueSkinGetAnimation* o = held.Get())
            o->OnContinueBtnClick();
    });
    Label* label = Text(button->GetGameObject(), "Continue", 64, {440, 150}, {0, 10});
    label->bold = true;
    // Comes last because Init clears alpha and input through the canvas group assigned above.
    overlay->Init();
    return overlay;
}

} // namespace game
