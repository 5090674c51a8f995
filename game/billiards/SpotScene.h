#pragma once

#include <glm/vec3.hpp>

#include <span>

namespace game {

class TableBounds;

/// A pocket as the ball-spot checks see it.
struct SpotPocket {
    glm::vec3 position{0.0f};           ///< pocket centre
    glm::vec3 foward{0.0f, 0.0f, 1.0f}; ///< into the pocket; the mouth faces the other way ("foward" sic)
    float radius = 0.0f;                ///< world units
};

/// A ball as the ball-spot checks see it.
struct SpotBillard {
    glm::vec3 position{0.0f};
    bool onTable = false; ///< active and not potted
    int number = 0;
};

/// What the ball-spot checks read: the table (outline and pockets) and the balls, in list order.
/// Nothing is owned; a scene without bounds has no table.
struct SpotScene {
    const TableBounds* bounds = nullptr;
    std::span<const SpotPocket> pockets;
    std::span<const SpotBillard> balls;

    [[nodiscard]] bool HasTable() const { return bounds != nullptr; }
};

} // namespace game
