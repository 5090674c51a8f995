#pragma once

#include "game/billiards/BoundHit.h"
#include "game/billiards/SpotScene.h"

#include <glm/vec3.hpp>

namespace game {

/// The answer of a search for a legal ball spot.
struct SpotSearch {
    glm::vec3 position{0.0f}; ///< the legal spot; when none was found, the last spot tried
    bool found = false;       ///< the position is legal
    int cycles = 0;           ///< search passes run
    bool scanned = false;     ///< the passes gave up and the table was scanned for the nearest spot
};

/// Whether a point is a legal place for a ball, and where the nearest legal place is. A spot is legal
/// inside the outline, outside every pocket's radius and at least 2.05 ball radii from every other ball
/// on the table. Stateless; every operation reads the scene it is given. Distances are 3D, between
/// centres. Ball and pocket answers are list indices, -1 for none; `current` is a ball index or -1.
class PositionCheck {
public:
    static constexpr float kSpacingRadii = 2.05f;  ///< least distance between ball centres, in radii
    static constexpr float kToleranceRadii = 0.6f; ///< a resting ball may sink this far before it is moved
    static constexpr float kInwardStep = 0.001f;   ///< a point outside the outline is moved this far in
    static constexpr float kTurnDegrees = 15.0f;   ///< between candidate directions
    static constexpr int kBallDirections = 24;     ///< candidates around a ball
    static constexpr int kPocketDirections = 9;    ///< candidates around a pocket
    static constexpr int kMaxCycles = 1024;        ///< search passes at most

    /// The first pocket whose centre is strictly nearer to p than its radius.
    [[nodiscard]] static int GetOverLapPocket(const SpotScene& scene, glm::vec3 p);
    /// The first ball on the table strictly nearer to p than 2.05 R.
    [[nodiscard]] static int GetOverLapBillard(const SpotScene& scene, glm::vec3 p);
    /// The same, skipping the ball `current`.
    [[nodiscard]] static int GetOverLapBillardExcept(const SpotScene& scene, glm::vec3 p, int current);
    /// Inside the outline: false and hit = p itself; outside: true and hit = the closest-point answer.
    [[nodiscard]] static bool IsOutTableBounds(const TableBounds& bounds, glm::vec3 p, BoundHit& hit);

    /// A table is set, p is inside the outline, no pocket and no ball on the table overlaps it.
    [[nodiscard]] static bool IsInTableLegalPosition(const SpotScene& scene, glm::vec3 p);
    /// A table is set and neither a pocket nor a ball other than `current` overlaps p (outline untested).
    [[nodiscard]] static bool IsLegalBillard(const SpotScene& scene, int current, glm::vec3 p);
    /// A ball resting at p must be moved: outside the outline by 0.6 R or more, or sunk more than 0.6 R
    /// into a pocket's radius or another ball's spacing. False without a table.
    [[nodiscard]] static bool IsTrulyIllegalBillard(const SpotScene& scene, int current, glm::vec3 p);

    /// A legal spot at the pocket's edge, facing away from the pocket (the last candidate when none is).
    [[nodiscard]] static glm::vec3 GetFixedPositionByPocket(const SpotScene& scene, int pocket);
    /// A legal spot 2.05 R from the ball, toward p first (the last candidate when none is).
    [[nodiscard]] static glm::vec3 GetFixedPositionByBillard(const SpotScene& scene, int ball, glm::vec3 p);

    /// The nearby legal spot for ball `current`, searched from p; callers pass 0 as the counter.
    /// Needs a table.
    [[nodiscard]] static SpotSearch GetFixedBillardPositionExcept(const SpotScene& scene, glm::vec3 p,
                                                                  int current, int counter = 0);
    /// The nearby legal spot for a ball that is not on the table. Needs a table.
    [[nodiscard]] static SpotSearch GetFixedBillardPosition(const SpotScene& scene, glm::vec3 p);

    /// The legal spot nearest to p, from a fixed scan of the table (where p meets each ball's spacing,
    /// each pocket and the outline, the corners where two of those cross, and, when none of those is
    /// legal, a grid of half-radius steps); not found only when the scan meets no legal spot.
    [[nodiscard]] static SpotSearch ScanNearestLegal(const SpotScene& scene, glm::vec3 p, int current);

private:
    [[nodiscard]] static bool IsLegalSpot(const SpotScene& scene, glm::vec3 p, int current);
    [[nodiscard]] static SpotSearch Search(const SpotScene& scene, glm::vec3 p, int current, int counter,
                                           bool exceptCurrent);
};

} // namespace game
