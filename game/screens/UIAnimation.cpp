/*
 * Runs the fades, scale pops and slides with which popups come and go. The operations share one
 * path: Begin cancels running tweens and takes input away, an entrance sets its start values, the
 * box tween runs on its own, and FadeGroup fades the canvas group. The end of an operation hangs
 * on the group's fade alone, so input and the callback follow the fade and not the box. No state
 * is kept between calls; it lives in the group and the transform.
 */
#include "game/screens/UIAnimation.h"

#include "game/screens/UIBase.h"
#include "game/screens/UITweens.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"

#include <utility>

namespace game {

namespace {

// The scale entrance starts here and the scale exit ends here, so the two mirror each other.
constexpr float kBoxFromScale = 0.6f;

/// Cancels what runs on the group and the box, then switches the popup's input off.
void Begin(engine::ui::CanvasGroup* group, engine::Transform* box) {
    if (group != nullptr) {
        engine::Tweens::Kill(group->GetGameObject());
        // Input goes off after the cancel, so whatever state the cancelled tween left, the new one
        // starts without input.
        group->interactable = false;
    }
    if (box != nullptr)
        engine::Tweens::Kill(*box);
}

/// Fades the group to the end; at the end input on when asked, then the callback. Without a group the
/// callback runs at once.
void FadeGroup(engine::ui::CanvasGroup* group, float end, float duration, float delay, bool inputOnAtEnd,
               UIAnimation::Action callback) {
    if (group == nullptr) {
        if (callback)
            callback();
        return;
    }
    // The fade ends after this call has returned, so the lambda keeps a Ref and asks it again
    // instead of holding the raw pointer.
    engine::Ref<engine::ui::CanvasGroup> ref(group);
    engine::Tween fade = UITweens::Fade(*group, end, duration);
    if (delay > 0.0f)
        fade.SetDelay(delay);
    // Input comes on before the callback, so a callback that switches it off again has the last
    // word.
    fade.OnComplete([ref, inputOnAtEnd, callback = std::move(callback)] {
        if (engine::ui::CanvasGroup* g = ref.Get(); inputOnAtEnd && g != nullptr)
            UIBase::InputOnAfterFade(*g);
        // This does not depend on the group still being there, so a callback must check its own
        // objects, as the one in UIBase::PopUpHideThenExit does.
        if (callback)
            callback();
    });
}

// Half the height reaches from the centre to the top edge and 100 more goes past it: a screen 1920
// high gives 1060.
float OffScreenY() {
    return static_cast<float>(engine::ui::Screen::Current().Size().y) * 0.5f + 100.0f;
}

} // namespace

void UIAnimation::PopUpScaleShow(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                                 Action callback) {
    Begin(group, popupTrans);
    if (group != nullptr)
        group->alpha = 0.0f;
    if (popupTrans != nullptr) {
        popupTrans->SetLocalScale(glm::vec3(kBoxFromScale));
        engine::Tweens::Scale(*popupTrans, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
    }
    engine::InstallSlot<PopUpSounds>::Get().PlaySFXPopShow();
    // The fade ends 0.05 s before the box reaches full size, so input and the callback come while
    // the box still settles.
    FadeGroup(group, 1.0f, 0.2f, 0.0f, true, std::move(callback));
}

void UIAnimation::PopUpScaleHide(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                                 Action callback, float delay) {
    Begin(group, popupTrans);
    if (popupTrans != nullptr) {
        engine::Tween shrink =
            engine::Tweens::Scale(*popupTrans, kBoxFromScale, 0.25f).SetEase(engine::Ease::InBack);
        if (delay > 0.0f)
            shrink.SetDelay(delay);
    }
    engine::InstallSlot<PopUpSounds>::Get().PlaySFXPopHide();
    // Without a delay the fade runs from 0.1 to 0.25 s and ends together with the shrink, so a
    // callback that hides the popup does not cut the shrink short.
    FadeGroup(group, 0.0f, 0.15f, delay + 0.1f, false, std::move(callback));
}

void UIAnimation::FadeHide(engine::ui::CanvasGroup* group, Action callback, float delay) {
    Begin(group, nullptr);
    // A hide fades out: tweening towards opaque would leave the panel showing until it is switched off.
    FadeGroup(group, 0.0f, 0.2f, delay, false, std::move(callback));
}

void UIAnimation::FadeShow(engine::ui::CanvasGroup* group, Action callback) {
    Begin(group, nullptr);
    if (group != nullptr) {
        group->alpha = 0.0f;
        // The image is optional. Its opacity of 0.7 is multiplied by the group's alpha, so halfway
        // through the fade the dim stands at 0.35.
        if (auto* image = group->GetGameObject().GetComponent<engine::ui::Image>())
            image->color = showColor;
    }
    FadeGroup(group, 1.0f, 0.2f, 0.0f, true, std::move(callback));
}

void UIAnimation::PopUpDropShow(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                                glm::vec2 initPos, Action callback) {
    Begin(group, popupTrans);
    if (group != nullptr) {
        group->alpha = 0.0f;
        if (auto* image = group->GetGameObject().GetComponent<engine::ui::Image>())
            image->color = {0.0f, 0.0f, 0.0f, 0.0f};
    }
    if (popupTrans != nullptr) {
        popupTrans->SetLocalPosition({0.0f, OffScreenY(), 0.0f});
        engine::Tweens::MoveLocal(*popupTrans, {initPos.x, initPos.y, 0.0f}, 0.35f)
            .SetEase(engine::Ease::OutBack);
    }
    // The drop takes 0.1 s longer than this fade, so input is on shortly before the box has
    // landed.
    FadeGroup(group, 0.7f, 0.25f, 0.0f, true, std::move(callback));
}

void UIAnimation::PopUpRiseHide(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                                glm::vec2 initPos, Action callback, float delay) {
    (void)initPos; // the box always leaves upwards, wherever it stood
    Begin(group, popupTrans);
    if (popupTrans != nullptr) {
        // The rise ends at delay + 0.4 s, the same moment as the fade (delay + 0.2 s, then 0.2 s
        // long); change the two together.
        engine::Tween rise = engine::Tweens::MoveLocal(*popupTrans, {0.0f, OffScreenY(), 0.0f}, 0.4f)
                                 .SetEase(engine::Ease::InBack);
        if (delay > 0.0f)
            rise.SetDelay(delay);
    }
    // As with the fade hide: the group fades out rather than towards opaque.
    FadeGroup(group, 0.0f, 0.2f, delay + 0.2f, false, std::move(callback));
}

} // namespace game
