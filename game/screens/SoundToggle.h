#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

namespace game {

/// The sliding on/off switch of the sound settings: a knob that sits right when on and left when off, and
/// two fills (on and off) that meet under the knob's centre.
class SoundToggle : public engine::Component {
public:
    bool isOn = false;
    /// The knob.
    engine::Ref<engine::ui::RectNode> toggleTrans;
    /// The on fill (from the left) and the off fill (from the right).
    engine::Ref<engine::ui::Image> enableImage;
    engine::Ref<engine::ui::Image> disableImage;
    /// The knob's offset from the centre.
    float changeX = 0.0f;
    float duration = 0.15f;
    float width = 0.0f;
    float halfWidth = 0.0f;
    engine::render::Color fadeColor{1.0f, 1.0f, 1.0f, 0.0f};

    /// Places the knob for the state at once.
    void Init(bool on);
    /// Slides the knob to the state (nothing when it is already there).
    void Set(bool on);

private:
    void readWidth();
    /// Fills the two images for the knob at x.
    void fillFor(float knobX);
};

} // namespace game
