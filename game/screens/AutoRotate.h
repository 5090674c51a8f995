#pragma once

#include "engine/core/Component.h"

#include <glm/vec3.hpp>

namespace game {

/// Spins its object at a constant rate: speed degrees per second about each axis, added every frame to
/// the local (or world) Euler angles.
class AutoRotate : public engine::Component {
public:
    glm::vec3 speed{0.0f, 0.0f, -90.0f};
    /// On enable, start from zero angles; otherwise the angles are only brought within a turn.
    bool resetWhenEnable = false;
    bool isLocalRotate = true;

protected:
    void OnEnable() override;
    void Update() override;

private:
    [[nodiscard]] glm::vec3 Angles() const;
    void SetAngles(glm::vec3 degrees);
};

} // namespace game
