/*
 * Formats a ball's kinematic record as text; the angles print in the stored radians, and three
 * decimals turn a value like 0.0004 into 0.000.
 */
#include "game/billiards/BillardPhysicsData.h"

#include <fmt/format.h>

namespace game {
namespace {

std::string Vec(glm::vec3 v) {
    return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
}

} // namespace

std::string BillardPhysicsData::ToString() const {
    return fmt::format("PhysicsData {{ _position: {}, _angular: {}, _velocity: {}, _angularVelocity: {} }}",
                       Vec(_position), Vec(_angular), Vec(_velocity), Vec(_angularVelocity));
}

} // namespace game
