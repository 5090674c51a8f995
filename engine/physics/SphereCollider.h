#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// A sphere seen from above: a circle of the radius (times the object's largest scale) in the x-z plane.
class SphereCollider : public Collider {
public:
    [[nodiscard]] float Radius() const { return m_radius; }
    void SetRadius(float radius);
    /// Offset from the object in its own units.
    [[nodiscard]] glm::vec3 Center() const { return m_center; }
    void SetCenter(glm::vec3 center);
    /// The radius in world units.
    [[nodiscard]] float WorldRadius() const;

protected:
    Result<ColliderId> Build(PhysicsWorld& world, BodyId body, glm::vec3 bodyPosition) override;

private:
    float m_radius = 0.5f;
    glm::vec3 m_center{0.0f};
};

} // namespace engine
