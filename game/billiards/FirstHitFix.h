#pragma once

#include "game/billiards/BillardStatus.h"

#include <glm/vec3.hpp>

namespace game {

/// The first-hit fix: while the cue ball runs toward the contact the aim predicted, its collider is off
/// and its own motion status is stepped beside the physics; once that status has covered the distance to
/// the contact, the ball is put exactly there.
class FirstHitFix {
public:
    enum class Step {
        Running, ///< still short of the contact
        Reached, ///< at or past the contact: place the ball on it and end the fix
        Rested,  ///< died short of the contact: the ball keeps its own place; end the fix
    };

    /// Advances the fix's status by one fixed step of dt and answers where it stands.
    [[nodiscard]] static Step Advance(BillardStatus& status, glm::vec3 firstHitPos, float dt);
};

} // namespace game
