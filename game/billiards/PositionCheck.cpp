#include "game/billiards/PositionCheck.h"

#include "engine/core/Log.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/TableBounds.h"
#include "game/billiards/bezier/BezierPathNormal.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr float kCoincidentSquared = 1e-10f;
// Candidates beside a ball or at a pocket's edge lie a few millionths beyond the exact limit: at the limit
// itself, rounding would put most of them a hair inside their own ball or pocket and rule them out. This
// slack is our own mend: the search as designed puts them at the limit exactly, where a crowded table
// would then find no legal candidate at all.
constexpr float kCandidateSlack = 1.00001f;
// Scan candidates sit a hair outside the strict limits so rounding never puts them back inside.
constexpr float kScanMargin = 1.001f;
constexpr float kScanGridRadii = 0.5f;
constexpr int kScanGridMaxSide = 512;

std::string Fixed3(glm::vec3 v) {
    return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
}

struct Turn {
    float sin;
    float cos;
};

// sin and cos of i x 15 degrees, i = 0..23, so every search turns by exactly the same factors.
const std::array<Turn, PositionCheck::kBallDirections>& Turns() {
    static const std::array<Turn, PositionCheck::kBallDirections> turns = [] {
        std::array<Turn, PositionCheck::kBallDirections> t{};
        for (int i = 0; i < PositionCheck::kBallDirections; ++i) {
            const double radians =
                i * static_cast<double>(PositionCheck::kTurnDegrees) * std::numbers::pi / 180.0;
            t[static_cast<std::size_t>(i)] = {static_cast<float>(std::sin(radians)),
                                              static_cast<float>(std::cos(radians))};
        }
        return t;
    }();
    return turns;
}

// Turns v about the vertical axis by step x 15 degrees (negative steps turn the other way); a turn by
// theta maps (0, 0, 1) to (sin theta, 0, cos theta).
glm::vec3 TurnAboutUp(glm::vec3 v, int step) {
    const int index = ((step % PositionCheck::kBallDirections) + PositionCheck::kBallDirections) %
                      PositionCheck::kBallDirections;
    const Turn t = Turns()[static_cast<std::size_t>(index)];
    return {v.x * t.cos + v.z * t.sin, v.y, -v.x * t.sin + v.z * t.cos};
}

// Pocket candidates turn by 0, -15, +15, -30, +30, ... +60 degrees.
int PocketTurnStep(int i) {
    const int magnitude = (i + 1) / 2;
    return i % 2 == 1 ? -magnitude : magnitude;
}

bool ByDistance(glm::vec3 a, glm::vec3 b, float limit) {
    return glm::distance(a, b) < limit;
}

// A circle of the table plane that a ball centre must stay out of: another ball's spacing or a pocket.
struct KeepOut {
    glm::vec2 centre;
    float radius;

    // The point a hair outside the circle in the x-z direction d (the forward axis when d is zero).
    [[nodiscard]] glm::vec3 Edge(glm::vec2 d, float y) const {
        const float length = glm::length(d);
        const glm::vec2 dir = length > 0.0f ? d / length : glm::vec2(0.0f, 1.0f);
        const glm::vec2 at = centre + dir * radius * kScanMargin;
        return {at.x, y, at.y};
    }
};

std::vector<KeepOut> KeepOuts(const SpotScene& scene, int current) {
    std::vector<KeepOut> circles;
    circles.reserve(scene.balls.size() + scene.pockets.size());
    const float spacing = PositionCheck::kSpacingRadii * GamePhysics::R();
    for (std::size_t i = 0; i < scene.balls.size(); ++i) {
        const SpotBillard& ball = scene.balls[i];
        if (static_cast<int>(i) != current && ball.onTable)
            circles.push_back({{ball.position.x, ball.position.z}, spacing});
    }
    for (const SpotPocket& pocket : scene.pockets)
        circles.push_back({{pocket.position.x, pocket.position.z}, pocket.radius});
    return circles;
}

// The two points where the circles cross, each moved a hair away from both circles; none when they do not
// cross.
std::optional<std::array<glm::vec3, 2>> Corners(const KeepOut& a, const KeepOut& b, float y) {
    const glm::vec2 between = b.centre - a.centre;
    const float d = glm::length(between);
    if (!(d > 0.0f) || d >= a.radius + b.radius || d <= std::abs(a.radius - b.radius))
        return std::nullopt;
    const glm::vec2 u = between / d;
    const float along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2.0f * d);
    const float across = std::sqrt(std::max(0.0f, a.radius * a.radius - along * along));
    const float nudge = (kScanMargin - 1.0f) * std::min(a.radius, b.radius);
    std::array<glm::vec3, 2> corners{};
    for (std::size_t k = 0; k < corners.size(); ++k) {
        const float side = k == 0 ? 1.0f : -1.0f;
        const glm::vec2 x = a.centre + u * along + glm::vec2(-u.y, u.x) * (across * side);
        const glm::vec2 out = (x - a.centre) / a.radius + (x - b.centre) / b.radius;
        const float length = glm::length(out);
        const glm::vec2 moved = length > 0.0f ? x + out / length * nudge : x;
        corners[k] = {moved.x, y, moved.y};
    }
    return corners;
}

// Spots along the outline a hair to either side of it: the point of each edge nearest to p (with a step
// along the edge too, for corners) and the points where a keep-out circle crosses an edge (a hair outside
// the circle). The legality test keeps those inside.
template <typename Consider>
void ScanOutline(const SpotScene& scene, const std::vector<KeepOut>& keepOuts, glm::vec3 p,
                 Consider& consider) {
    const auto& nodes = scene.bounds->bezierPath->PathNodes;
    const float nudge = (kScanMargin - 1.0f) * GamePhysics::R();
    const glm::vec2 q{p.x, p.z};
    auto at = [&](glm::vec2 v) { consider({v.x, p.y, v.y}); };
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const glm::vec2 a{nodes[i]->Position.x, nodes[i]->Position.z};
        const glm::vec3 next = nodes[(i + 1) % nodes.size()]->Position;
        const glm::vec2 d = glm::vec2(next.x, next.z) - a;
        const float length2 = glm::dot(d, d);
        if (!(length2 > 0.0f))
            continue;
        const glm::vec2 u = d / std::sqrt(length2);
        const glm::vec2 n{-u.y, u.x};
        const glm::vec2 nearest = a + d * std::clamp(glm::dot(q - a, d) / length2, 0.0f, 1.0f);
        for (const float side : {-1.0f, 1.0f})
            for (const float along : {-1.0f, 0.0f, 1.0f})
                at(nearest + (n * side + u * along) * nudge);
        for (const KeepOut& circle : keepOuts) {
            const glm::vec2 f = a - circle.centre;
            const float b = glm::dot(f, d);
            const float disc = b * b - length2 * (glm::dot(f, f) - circle.radius * circle.radius);
            if (disc < 0.0f)
                continue;
            for (const float root : {-std::sqrt(disc), std::sqrt(disc)}) {
                const float t = (-b + root) / length2;
                if (t < 0.0f || t > 1.0f)
                    continue;
                const glm::vec2 x = a + d * t;
                const glm::vec2 out = glm::normalize(x - circle.centre);
                for (const float side : {-1.0f, 1.0f})
                    at(x + (out + n * side) * nudge);
            }
        }
    }
}

// A grid of half-radius steps over the outline's box.
template <typename Consider> void ScanGrid(const SpotScene& scene, Consider& consider, float y) {
    const auto& nodes = scene.bounds->bezierPath->PathNodes;
    if (nodes.empty())
        return;
    glm::vec3 lo = nodes.front()->Position;
    glm::vec3 hi = lo;
    for (const auto& node : nodes) {
        lo = glm::min(lo, node->Position);
        hi = glm::max(hi, node->Position);
    }
    const float side = std::max(hi.x - lo.x, hi.z - lo.z);
    const float step =
        std::max(kScanGridRadii * GamePhysics::R(), side / static_cast<float>(kScanGridMaxSide));
    if (!(step > 0.0f))
        return;
    const int nx = static_cast<int>((hi.x - lo.x) / step);
    const int nz = static_cast<int>((hi.z - lo.z) / step);
    for (int iz = 0; iz <= nz; ++iz)
        for (int ix = 0; ix <= nx; ++ix)
            consider({lo.x + static_cast<float>(ix) * step, y, lo.z + static_cast<float>(iz) * step});
}

} // namespace

// [SECTION] Overlap queries

int PositionCheck::GetOverLapPocket(const SpotScene& scene, glm::vec3 p) {
    for (std::size_t i = 0; i < scene.pockets.size(); ++i)
        if (ByDistance(scene.pockets[i].position, p, scene.pockets[i].radius))
            return static_cast<int>(i);
    return -1;
}

int PositionCheck::GetOverLapBillard(const SpotScene& scene, glm::vec3 p) {
    return GetOverLapBillardExcept(scene, p, -1);
}

int PositionCheck::GetOverLapBillardExcept(const SpotScene& scene, glm::vec3 p, int current) {
    const float spacing = kSpacingRadii * GamePhysics::R();
    for (std::size_t i = 0; i < scene.balls.size(); ++i) {
        const SpotBillard& ball = scene.balls[i];
        if (static_cast<int>(i) == current || !ball.onTable)
            continue;
        if (ByDistance(ball.position, p, spacing))
            return static_cast<int>(i);
    }
    return -1;
}

bool PositionCheck::IsOutTableBounds(const TableBounds& bounds, glm::vec3 p, BoundHit& hit) {
    if (bounds.Contains(p)) {
        hit = BoundHit{p, glm::vec3(0.0f), p, 0.0f};
        return false;
    }
    hit = bounds.ClosestPoint(p);
    return true;
}

// [SECTION] Legality

bool PositionCheck::IsInTableLegalPosition(const SpotScene& scene, glm::vec3 p) {
    return scene.HasTable() && IsLegalSpot(scene, p, -1);
}

bool PositionCheck::IsLegalBillard(const SpotScene& scene, int current, glm::vec3 p) {
    return scene.HasTable() && GetOverLapPocket(scene, p) < 0 &&
           GetOverLapBillardExcept(scene, p, current) < 0;
}

bool PositionCheck::IsTrulyIllegalBillard(const SpotScene& scene, int current, glm::vec3 p) {
    if (!scene.HasTable())
        return false;
    const float r = GamePhysics::R();
    const float tolerance = kToleranceRadii * r;
    BoundHit hit;
    if (IsOutTableBounds(*scene.bounds, p, hit))
        return glm::distance(p, hit.fixed_pos) >= tolerance;
    for (const SpotPocket& pocket : scene.pockets)
        if (ByDistance(pocket.position, p, pocket.radius - tolerance))
            return true;
    const float sunkSpacing = kSpacingRadii * r - tolerance;
    for (std::size_t i = 0; i < scene.balls.size(); ++i) {
        const SpotBillard& ball = scene.balls[i];
        if (static_cast<int>(i) != current && ball.onTable && ByDistance(ball.position, p, sunkSpacing))
            return true;
    }
    return false;
}

bool PositionCheck::IsLegalSpot(const SpotScene& scene, glm::vec3 p, int current) {
    // Cheapest tests first: on a crowded table most spots fail on a ball.
    return GetOverLapBillardExcept(scene, p, current) < 0 && GetOverLapPocket(scene, p) < 0 &&
           scene.bounds->Contains(p);
}

// [SECTION] Candidate spots

glm::vec3 PositionCheck::GetFixedPositionByPocket(const SpotScene& scene, int pocket) {
    const SpotPocket& hole = scene.pockets[static_cast<std::size_t>(pocket)];
    const glm::vec3 base = -hole.foward;
    glm::vec3 candidate = hole.position;
    for (int i = 0; i < kPocketDirections; ++i) {
        candidate = hole.position + TurnAboutUp(base, PocketTurnStep(i)) * (hole.radius * kCandidateSlack);
        if (IsInTableLegalPosition(scene, candidate))
            return candidate;
    }
    return candidate;
}

glm::vec3 PositionCheck::GetFixedPositionByBillard(const SpotScene& scene, int ball, glm::vec3 p) {
    const glm::vec3 centre = scene.balls[static_cast<std::size_t>(ball)].position;
    const glm::vec3 offset = p - centre;
    const glm::vec3 base =
        glm::dot(offset, offset) < kCoincidentSquared ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::normalize(offset);
    const float spacing = kSpacingRadii * GamePhysics::R() * kCandidateSlack;
    glm::vec3 candidate = centre;
    for (int i = 0; i < kBallDirections; ++i) {
        candidate = centre + TurnAboutUp(base, i) * spacing;
        if (IsInTableLegalPosition(scene, candidate))
            return candidate;
    }
    return candidate;
}

// [SECTION] Searches

SpotSearch PositionCheck::Search(const SpotScene& scene, glm::vec3 p, int current, int counter,
                                 bool exceptCurrent) {
    ENGINE_ASSERT(scene.HasTable(), "the spot search needs a table");
    SpotSearch result;
    int c = counter;
    // Brent's cycle check: passes are a pure function of the spot, so a spot seen again means the
    // remaining passes only go round and can never end on a legal spot.
    glm::vec3 checkpoint = p;
    int power = 1;
    int length = 0;
    bool settled = false;
    while (true) {
        engine::Log::Info("GetFixedBillardPosition");
        bool moved = false;
        BoundHit hit;
        if (IsOutTableBounds(*scene.bounds, p, hit)) {
            p = hit.point - hit.normal * kInwardStep;
            moved = true;
        }
        if (const int pocket = GetOverLapPocket(scene, p); pocket >= 0) {
            p = GetFixedPositionByPocket(scene, pocket);
            engine::Log::Info("pocket fix at ({:.3f}, {:.3f}, {:.3f})", p.x, p.y, p.z);
            moved = true;
        }
        const int ball =
            exceptCurrent ? GetOverLapBillardExcept(scene, p, current) : GetOverLapBillard(scene, p);
        if (ball >= 0) {
            p = GetFixedPositionByBillard(scene, ball, p);
            engine::Log::Info("billard fix at ({:.3f}, {:.3f}, {:.3f})", p.x, p.y, p.z);
            moved = true;
        }
        if (!moved) {
            settled = true;
            break;
        }
        if (c > kMaxCycles - 1 || p == checkpoint)
            break;
        if (++length == power) {
            checkpoint = p;
            power *= 2;
            length = 0;
        }
        ++c;
    }
    result.cycles = c;
    result.position = p;
    result.found = settled || IsLegalSpot(scene, p, exceptCurrent ? current : -1);
    if (exceptCurrent) {
        const int number = current >= 0 ? scene.balls[static_cast<std::size_t>(current)].number : -1;
        engine::Log::Warning("billard {} finally at {} with cycle {}", number, Fixed3(p), c);
    }
    if (result.found)
        return result;
    SpotSearch scan = ScanNearestLegal(scene, p, exceptCurrent ? current : -1);
    scan.cycles = c;
    if (!scan.found)
        scan.position = p;
    return scan;
}

SpotSearch PositionCheck::GetFixedBillardPositionExcept(const SpotScene& scene, glm::vec3 p, int current,
                                                        int counter) {
    return Search(scene, p, current, counter, true);
}

SpotSearch PositionCheck::GetFixedBillardPosition(const SpotScene& scene, glm::vec3 p) {
    return Search(scene, p, -1, 0, false);
}

SpotSearch PositionCheck::ScanNearestLegal(const SpotScene& scene, glm::vec3 p, int current) {
    SpotSearch result;
    result.scanned = true;
    result.position = p;
    if (!scene.HasTable() || scene.bounds->bezierPath == nullptr)
        return result;
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](glm::vec3 candidate) {
        const float d = glm::distance(candidate, p);
        if (d < best && IsLegalSpot(scene, candidate, current)) {
            best = d;
            result.position = candidate;
            result.found = true;
        }
    };
    const std::vector<KeepOut> keepOuts = KeepOuts(scene, current);
    // The nearest legal spot lies where p meets a keep-out circle or the outline, or at a corner where two
    // of them cross: try those (and a ring round every circle), each a hair on the legal side.
    for (const KeepOut& circle : keepOuts) {
        consider(circle.Edge(glm::vec2(p.x, p.z) - circle.centre, p.y));
        for (int k = 0; k < kBallDirections; ++k) {
            const glm::vec3 dir = TurnAboutUp({0.0f, 0.0f, 1.0f}, k);
            consider(circle.Edge({dir.x, dir.z}, p.y));
        }
    }
    for (std::size_t i = 0; i < keepOuts.size(); ++i)
        for (std::size_t j = i + 1; j < keepOuts.size(); ++j)
            if (const auto corners = Corners(keepOuts[i], keepOuts[j], p.y))
                for (const glm::vec3& corner : *corners)
                    consider(corner);
    ScanOutline(scene, keepOuts, p, consider);
    // The spots above hold the nearest legal spot whenever there is one; the grid only makes sure.
    if (!result.found)
        ScanGrid(scene, consider, p.y);
    return result;
}

} // namespace game
