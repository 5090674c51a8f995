#pragma once

// Scenes shared by the physics tests and benchmarks: a six-pocket table outline, a rack of 16 balls and a
// driver that sets every ball's velocity each step and bounces it the way the game's impulses do.

#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <cmath>
#include <cstdint>
#include <vector>

namespace scenes {

inline constexpr float kBallRadius = 0.03f;
inline constexpr float kPocketRadius = 0.06f;
inline constexpr float kHalfWidth = 0.5f;
inline constexpr float kHalfLength = 0.9f;
inline constexpr float kStep = 0.02f;
inline constexpr int kPocketLayer = 9;
inline constexpr int kCushionLayer = 10;
inline constexpr int kBallLayer = 11;

/// Centres of the six pockets, just outside the cushion lines.
inline std::vector<glm::vec2> PocketCentres() {
    const float c = 0.02f, s = 0.05f;
    return {{-kHalfWidth - c, -kHalfLength - c}, {-kHalfWidth - s, 0.0f}, {-kHalfWidth - c, kHalfLength + c},
            {kHalfWidth + c, kHalfLength + c},   {kHalfWidth + s, 0.0f},  {kHalfWidth + c, -kHalfLength - c}};
}

/// How wide the pocket mouths open: wide enough for a ball, or a little too narrow (balls stay in play).
enum class Mouths { Open, Narrow };

/// The cushion line of a 1 x 1.8 table with six pocket cups, clockwise seen from above (x right, z up).
inline std::vector<glm::vec3> SixPocketOutline(Mouths mouths = Mouths::Open) {
    const float mouth = mouths == Mouths::Open ? 0.07f : 0.04f;
    const float sideMouth = mouths == Mouths::Open ? 0.056f : 0.028f;
    // Corners of the cushion rectangle clockwise, with the pocket met after each side's start.
    const glm::vec2 corners[4] = {{-kHalfWidth, -kHalfLength},
                                  {-kHalfWidth, kHalfLength},
                                  {kHalfWidth, kHalfLength},
                                  {kHalfWidth, -kHalfLength}};
    const std::vector<glm::vec2> pockets = PocketCentres();
    std::vector<glm::vec3> out;
    auto arc = [&](glm::vec2 centre, glm::vec2 from, glm::vec2 to) {
        const float radius = glm::distance(centre, from);
        const float a0 = std::atan2(from.y - centre.y, from.x - centre.x);
        float sweep = std::atan2(to.y - centre.y, to.x - centre.x) - a0;
        while (sweep > 0.0f)
            sweep -= glm::two_pi<float>();
        const int steps = 8;
        out.emplace_back(from.x, 0.0f, from.y);
        for (int i = 1; i < steps; ++i) {
            const float a = a0 + sweep * float(i) / float(steps);
            out.emplace_back(centre.x + radius * std::cos(a), 0.0f, centre.y + radius * std::sin(a));
        }
        out.emplace_back(to.x, 0.0f, to.y);
    };
    for (int side = 0; side < 4; ++side) {
        const glm::vec2 a = corners[side];
        const glm::vec2 b = corners[(side + 1) % 4];
        const glm::vec2 u = glm::normalize(b - a);
        const bool longSide = side % 2 == 0;
        if (longSide) {
            const glm::vec2 middle = (a + b) * 0.5f;
            arc(pockets[side == 0 ? 1 : 4], middle - u * sideMouth, middle + u * sideMouth);
        }
        // The corner pocket at b: from this side's end to the next side's start.
        const glm::vec2 next = glm::normalize(corners[(side + 2) % 4] - b);
        arc(pockets[side == 0 ? 2 : side == 1 ? 3 : side == 2 ? 5 : 0], b - u * mouth, b + next * mouth);
    }
    return out;
}

/// Even-odd test of a point against an outline (x-z).
inline bool InsideOutline(const std::vector<glm::vec3>& outline, glm::vec3 p) {
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const glm::vec3 a = outline[i], b = outline[j];
        if ((a.z > p.z) != (b.z > p.z) && p.x < (b.x - a.x) * (p.z - a.z) / (b.z - a.z) + a.x)
            inside = !inside;
    }
    return inside;
}

/// A triangle rack of 15 balls and a cue ball, 16 positions.
inline std::vector<glm::vec2> RackPositions() {
    std::vector<glm::vec2> out{{0.0f, -0.5f}};
    const float gap = 2.0f * kBallRadius + 0.002f;
    for (int row = 0; row < 5; ++row)
        for (int i = 0; i <= row; ++i)
            out.emplace_back((float(i) - float(row) * 0.5f) * gap, 0.35f + float(row) * gap * 0.8660254f);
    return out;
}

/// Deterministic velocities of 1 to 4 units/s in scattered directions.
inline std::vector<glm::vec2> ScatterVelocities(std::size_t count, std::uint32_t seed) {
    std::vector<glm::vec2> out;
    for (std::size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float angle = float(seed >> 8) / float(1u << 24) * glm::two_pi<float>();
        seed = seed * 1664525u + 1013904223u;
        const float speed = 1.0f + 3.0f * float(seed >> 8) / float(1u << 24);
        out.emplace_back(speed * std::cos(angle), speed * std::sin(angle));
    }
    return out;
}

/// A table with balls whose velocities the scene owns, as the game's motion model does: set on the bodies
/// before every step, and bounced on contact reports (normal parts exchanged between balls, mirrored at
/// cushions).
class TableScene final : public engine::PhysicsListener {
public:
    explicit TableScene(bool withPockets = false, Mouths mouths = Mouths::Open)
        : outline(SixPocketOutline(mouths)) {
        table = world.CreateBody({.type = engine::BodyType::Static});
        cushion = world.AddOutline(table, outline, kCushionLayer).Value();
        if (withPockets)
            for (glm::vec2 p : PocketCentres())
                pockets.push_back(world.AddCircle(table, {.center = {p.x, 0.0f, p.y},
                                                          .radius = kPocketRadius,
                                                          .layer = kPocketLayer,
                                                          .isTrigger = true}));
    }

    engine::BodyId AddBall(glm::vec2 position, glm::vec2 velocity) {
        const engine::BodyId ball = world.CreateBody({.position = {position.x, 0.0f, position.y},
                                                      .bullet = true,
                                                      .userTag = balls.size(),
                                                      .listener = this});
        (void)world.AddCircle(ball, {.radius = kBallRadius, .layer = kBallLayer});
        balls.push_back(ball);
        velocities.emplace_back(velocity.x, 0.0f, velocity.y);
        return ball;
    }

    void AddRack(std::uint32_t seed) {
        const auto positions = RackPositions();
        const auto speeds = ScatterVelocities(positions.size(), seed);
        for (std::size_t i = 0; i < positions.size(); ++i)
            AddBall(positions[i], speeds[i]);
    }

    void Step() {
        for (std::size_t i = 0; i < balls.size(); ++i)
            world.SetVelocity(balls[i], velocities[i]);
        world.Step(kStep);
    }

    void OnContact(const engine::ContactReport& report) override {
        if (report.event != engine::ContactEvent::Begin || report.pointCount == 0)
            return;
        const glm::vec3 n = report.points[0].normal;
        glm::vec3& self = velocities[world.UserTag(report.body)];
        if (report.otherBody == table) {
            const float vn = glm::dot(self, n);
            if (vn < 0.0f)
                self -= 2.0f * vn * n;
            return;
        }
        glm::vec3& other = velocities[world.UserTag(report.otherBody)];
        const float closing = glm::dot(other, n) - glm::dot(self, n);
        if (closing <= 0.0f)
            return;
        self += n * closing;
        other -= n * closing;
    }

    std::vector<glm::vec3> outline;
    engine::PhysicsWorld world;
    engine::BodyId table;
    engine::ColliderId cushion;
    std::vector<engine::ColliderId> pockets;
    std::vector<engine::BodyId> balls;
    std::vector<glm::vec3> velocities;
};

} // namespace scenes
