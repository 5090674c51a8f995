#pragma once

#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasGroup.h"

#include <glm/vec2.hpp>

#include <functional>

namespace game {

/// The popup sounds the entrance and exit tweens play; the sound facade installs itself in
/// engine::InstallSlot<PopUpSounds> while it lives, and nothing plays without it.
class PopUpSounds {
public:
    virtual ~PopUpSounds() = default;
    virtual void PlaySFXPopShow() {}
    virtual void PlaySFXPopHide() {}
};

/// The entrance and exit tweens every popup uses: the group is the popup's canvas group (its
/// interactable switch is the popup's input), the box its dialog transform (may be null). Each operation
/// first cancels the tweens running on the group and on the box. Callbacks may be empty.
class UIAnimation {
public:
    using Action = std::function<void()>;

    /// The dim colour behind a popup.
    static constexpr engine::render::Color showColor{0.0f, 0.0f, 0.0f, 0.7f};

    /// Fades the group in over 0.2 s and pops the box from 0.6 to full size over 0.25 s (out-back);
    /// input is off until the fade ends, then on, then the callback.
    static void PopUpScaleShow(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                               Action callback);
    /// Input off; shrinks the box to 0.6 over 0.25 s (in-back) after the delay and fades the group out
    /// over 0.15 s after the delay + 0.1 s; the callback runs when the fade ends.
    static void PopUpScaleHide(engine::ui::CanvasGroup* group, engine::Transform* popupTrans, Action callback,
                               float delay);
    /// Input off; fades the group out over 0.2 s after the delay, then the callback.
    static void FadeHide(engine::ui::CanvasGroup* group, Action callback, float delay);
    /// Sets the group's image to the dim colour and fades the group in over 0.2 s with input off; at the
    /// end input on, then the callback.
    static void FadeShow(engine::ui::CanvasGroup* group, Action callback);
    /// Drops the box from above the screen to the position over 0.35 s (out-back) while the group fades to
    /// 0.7 over 0.25 s with input off; at the fade's end input on, then the callback.
    static void PopUpDropShow(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                              glm::vec2 initPos, Action callback);
    /// Input off; raises the box above the screen over 0.4 s (in-back) after the delay and fades the group
    /// out over 0.2 s after the delay + 0.2 s; the callback runs when the fade ends.
    static void PopUpRiseHide(engine::ui::CanvasGroup* group, engine::Transform* popupTrans,
                              glm::vec2 initPos, Action callback, float delay);
};

} // namespace game
