#pragma once

namespace game {

/// A value and its rate (a position or angle and its speed), as the motion formulas return them ("SV":
/// S the value, V its rate).
struct SVCouple {
    float S = 0.0f;
    float V = 0.0f;
};

} // namespace game
