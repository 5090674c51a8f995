#pragma once

#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

namespace engine {

/// A mesh in the object's own space: a vertical wall strip becomes a cushion chain along its footprint
/// (balls inside collide), a flat mesh becomes pieces that collide with nothing.
class MeshCollider : public Collider {
public:
    /// Replaces the mesh and rebuilds; a mesh of neither kind is logged and leaves no shape.
    void SetMesh(std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices);
    [[nodiscard]] const std::vector<glm::vec3>& Positions() const { return m_positions; }

protected:
    Result<ColliderId> Build(PhysicsWorld& world, BodyId body, glm::vec3 bodyPosition) override;

private:
    std::vector<glm::vec3> m_positions;
    std::vector<std::uint32_t> m_indices;
};

} // namespace engine
