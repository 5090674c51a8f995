#pragma once

namespace game {

class Billard;

/// How the ball set answers whether a shot is still running. The ball set fills it; the pockets rely on
/// a potted ball counting as moving until its drop animation has deactivated it.
class MovingBillardCounter {
public:
    virtual ~MovingBillardCounter() = default;
    /// Balls of the shot that still move.
    [[nodiscard]] virtual int MovingBillardCount() const = 0;

    /// The rule for one ball: not at rest, and either not potted or still active (animating).
    [[nodiscard]] static bool IsBillardMoving(const Billard& ball);
};

} // namespace game
