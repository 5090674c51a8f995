#pragma once

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectNode.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>

namespace engine::render {
class Camera;
}

namespace game {

/// What the player sees of the extra-shot heart: it stands glowing in its pocket, bursts when a ball
/// collects it and flies to the goal icon. The rules keep the heart itself (BuffHeartEffect); this view
/// only shows its stages and says when a flight has landed.
class BuffHeartView : public engine::Component {
public:
    enum class Step { None, Standing, Collected };

    /// Animator with the states "Eff_Heart", "Eff_Heart_Get" and "Moveheart".
    engine::Ref<engine::Animator> buffAnimtor;
    engine::Ref<engine::ParticleSystem> eff;
    /// The icon of the in-game bar a collected heart flies to, and the camera the table is seen through:
    /// the heart lands on the table point under the icon.
    engine::Ref<engine::ui::RectNode> goalIconTrans;
    const engine::render::Camera* camera = nullptr;
    /// Where it flies without an icon or a camera: above the table's far end, under the bar.
    glm::vec3 goalIconPosition{0.3f, 0.12f, 1.15f};
    std::int32_t buffId = -1;
    glm::vec3 pocket{0.0f};
    Step step = Step::None;

    /// Tweens cancelled, scale 1, hidden, no pocket, no buff; a flight under way never lands.
    void Init();
    /// Stands the heart at the pocket (height -0.02) for the extra-shot id; other ids show nothing.
    void ShowBuff(std::int32_t id, const glm::vec3& pocketPosition);
    /// The standing heart is collected: its burst and sound.
    void Collect();
    /// A collected heart flies to the goal icon (1.25 s) and done runs then; without one, done runs at once.
    void BuffFly(std::function<void()> done);
    /// The table point the heart flies to, read as the flight starts.
    [[nodiscard]] glm::vec3 Aim() const;

    /// The heart's place on the table.
    [[nodiscard]] glm::vec3 Position() const;
    [[nodiscard]] bool Shown() const;

private:
    void play(const char* state);
    std::uint32_t m_flight = 0;
};

} // namespace game
