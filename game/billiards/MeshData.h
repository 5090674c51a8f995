#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace game {

/// A plain triangle mesh: world positions, texture coordinates (one per position) and indices.
struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<glm::vec2> uvs;
    std::vector<std::uint32_t> indices;

    [[nodiscard]] bool Empty() const { return positions.empty(); }
};

} // namespace game
