#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "game/foundation/EventChannelSO.h"

namespace engine {
class GameObject;
}

namespace game {

class DragHitPoint;
class DragRotate;
class PowerSlider;

/// The shot controls of the table screen as one template: the power slider and the hit-point pad's button
/// in the right bar, the pad's panel that the button opens, and the fine-rotation strip at the bottom.
/// It finds its three controls by component and hands out their channels, which the scene wires to the
/// cue. The small marker on the pad button follows the hit point.
class ShotControls : public engine::Component {
public:
    static constexpr const char* kTemplatePath = "UI/ShotControls";
    /// The channel assets the template's controls raise.
    static constexpr const char* kPowerChannel = "Channels/CuePowerChange";
    static constexpr const char* kHitPointChannel = "Channels/CuePointChange";
    static constexpr const char* kRotateChannel = "Channels/CueLittleRotate";

    /// The pad button and the small marker on it.
    engine::Ref<engine::ui::Button> padButton;
    engine::Ref<engine::ui::RectNode> padButtonPoint;
    /// How far the button's marker travels for a hit point on the rim, in the button's units.
    float padButtonPointRange = 40.0f;

    [[nodiscard]] PowerSlider* Power() const;
    [[nodiscard]] DragHitPoint* HitPoint() const;
    [[nodiscard]] DragRotate* Rotate() const;
    /// The pad's panel (the pad's grandparent), or null.
    [[nodiscard]] engine::GameObject* PadPanel() const;

    /// The channels of the power, the hit point and the fine rotation; null while a part is missing.
    [[nodiscard]] FloatEventChannelSO* PowerChannel() const;
    [[nodiscard]] Vector3EventChannelSO* HitPointChannel() const;
    [[nodiscard]] FloatEventChannelSO* RotateChannel() const;

    /// The pad button: during the player's time, opens the pad's panel with the click sound.
    void OnPointSetClick();
    /// The panel's close button: closes it, shows the hit point on the button and clicks.
    void OnPointCloseClick();
    /// Puts the button's marker at the hit point.
    void OnPointChange(glm::vec3 point);

    /// Registers "UI/ShotControls": built under a canvas (or a node of one), stretched over it.
    static void Register();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::ListenerId m_pointListener = 0;
    Vector3EventChannelSO* m_listened = nullptr;
};

} // namespace game
