#pragma once

#include <glm/vec3.hpp>

namespace game {

/// One straight segment of a dropped ball's path inside a pocket.
struct PocketBallStatus {
    PocketBallStatus(glm::vec3 start, glm::vec3 end, float time)
        : start_pos(start), end_pos(end), duration(time) {}

    glm::vec3 start_pos{0.0f};
    glm::vec3 end_pos{0.0f};
    float duration = 0.0f; ///< seconds; 0 or less passes at once
};

} // namespace game
