/*
 * Gives the physics world a circle for a sphere, with radius and offset taken from the object's
 * transform; each setter stores its value, then calls Rebuild.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetRadius(float radius) {
    m_radius = radius;
    Rebuild();
}

void SphereCollider::SetCenter(glm::vec3 center) {
    m_center = center;
    Rebuild();
}

float SphereCollider::WorldRadius() const {
    const glm::vec3 scale = GetTransform().LossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 with scale (-2, 1, 3)
    // gives 1.5.
    return m_radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

Result<ColliderId> SphereCollider::Build(PhysicsWorld& world, BodyId body, glm::vec3 bodyPosition) {
    const float radius = WorldRadius();
    // The negated comparison also refuses NaN, which "radius <= 0" would let through.
    if (!(radius > 0.0f))
        return Error{"a sphere needs a positive radius"};
    const glm::vec3 offset = GetTransform().TransformPoint(m_center) - bodyPosition;
    return world.AddCircle(body,
                           {.center = offset, .radius = radius, .layer = Layer(), .isTrigger = IsTrigger()});
}

} // namespace engine
