/*
 * Turns a stored mesh into a physics shape, built anew whenever the mesh or the collider's
 * settings change.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void MeshCollider::SetMesh(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices) {
    m_positions = std::move(positions);
    m_indices = std::move(indices);
    Rebuild();
}

Result<ColliderId> MeshCollider::Build(PhysicsWorld& world, BodyId body, glm::vec3 bodyPosition) {
    if (m_positions.empty())
        return Error{"no mesh"};
    std::vector<glm::vec3> offsets;
    offsets.reserve(m_positions.size());
    const Transform& transform = GetTransform();
    // Rotation and scale are baked in here: a vertex at world x = 5 on a body at x = 3 becomes
    // offset 2.
    for (glm::vec3 p : m_positions)
        offsets.push_back(transform.TransformPoint(p) - bodyPosition);
    return world.AddMesh(body, {.positions = offsets, .indices = m_indices, .layer = Layer()});
}

} // namespace engine
