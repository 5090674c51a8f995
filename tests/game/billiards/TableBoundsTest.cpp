/*
 * Tests the table outline as a polygon seen from above: whether a point is inside, which border
 * point is nearest, and how far a ball is pushed back from an obstacle. Outline turns a list of
 * corners into a path, and the bounds read it through a pointer. Most cases use a square from -1
 * to 1, with repeated corners added to produce segments of no length. The ray caster is a
 * replaceable function, so the push-back cases choose their own hits.
 */
#include "game/billiards/TableBounds.h"

#include "game/billiards/bezier/BezierPathNormal.h"
#include "tests/game/billiards/SimTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game {
namespace {

using KLOVBezier::BezierGroup;
using KLOVBezier::BezierPathNormal;
using simtest::DefaultPhysicsTest;
constexpr float kTol = 1e-4f;

// One group per corner, one sample each: the polygon is exactly the given nodes.
void Outline(BezierPathNormal& path, std::initializer_list<glm::vec3> nodes) {
    path.axisNormal.Type = KLOVBezier::AxisType::Y;
    path.BezierGroups.clear();
    for (const glm::vec3& p : nodes) {
        BezierGroup group;
        group.m_Controlpoints = {{p, 0}};
        path.BezierGroups.push_back(group);
    }
    path.freshPath();
}

// The corners run left, top, right, bottom, which numbers the segments 0 to 3 in that order. The
// base SetUp is needed because the push-back distances use the ball radius.
class SquareTableTest : public DefaultPhysicsTest {
protected:
    void SetUp() override {
        DefaultPhysicsTest::SetUp();
        Outline(square, {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
        bounds.bezierPath = &square;
    }
    BezierPathNormal square;
    TableBounds bounds;
};

TEST_F(SquareTableTest, InsideIsStrictAndIgnoresHeight) {
    struct Case {
        glm::vec3 p;
        bool inside;
    };
    // Points on an edge or corner count as outside, and a height of 5 changes nothing. The point
    // (-2, 0, -1) lies in line with the bottom edge, where a crossing test meets two corners at
    // once.
    const Case cases[] = {
        {{0, 0, 0}, true},    {{0, 5, 0}, true},          {{0.99f, 0, 0.99f}, true}, {{1, 0, 0}, false},
        {{0, 0, -1}, false},  {{-1, 0, 1}, false},        {{2, 0, 0}, false},        {{0, 0, 1.5f}, false},
        {{-2, 0, -1}, false}, {{0.5f, 0, -0.999f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bounds.Contains(c.p), c.inside) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(SquareTableTest, RepeatedNodeDoesNotPutTheCentreOutside) {
    BezierPathNormal repeated;
    // The doubled node at z = 0 makes a segment of no length level with the points queried below.
    Outline(repeated, {{-1, 0, -1}, {-1, 0, 0}, {-1, 0, 0}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    TableBounds withRepeat(&repeated);
    EXPECT_TRUE(withRepeat.Contains({0, 0, 0}));
    EXPECT_TRUE(withRepeat.Contains({0.5f, 0, 0}));
    EXPECT_FALSE(withRepeat.Contains({-1, 0, 0}));
}

TEST_F(SquareTableTest, ClosestPointIgnoresTheQueryHeight) {
    const BoundHit hit = bounds.ClosestPoint({0, 7, 0.9f});
    EXPECT_NEAR(hit.point.z, 1.0f, kTol);
    EXPECT_NEAR(hit.point.x, 0.0f, kTol);
    // The normal points out of the table even though the query lies inside it.
    EXPECT_EQ(hit.normal, glm::vec3(0, 0, 1));
    EXPECT_NEAR(hit.distance, 0.1f, kTol);
    EXPECT_EQ(hit.fixed_pos, hit.point); // no ray caster: nothing to push against
}

// The point (1.5, 1.5) is equally far, about 0.707, from both segments that meet at the corner, so
// a tie must not replace the earlier answer.
TEST_F(SquareTableTest, CornersTakeTheEarlierSegmentsNormal) {
    // Near node 2 (1, 1): segment 1 (top edge, normal +z) wins over segment 2.
    EXPECT_EQ(bounds.ClosestPoint({1.5f, 0, 1.5f}).normal, glm::vec3(0, 0, 1));
    // Near node 0: segment 0 (left edge, normal -x).
    EXPECT_EQ(bounds.ClosestPoint({-1.5f, 0, -1.5f}).normal, glm::vec3(-1, 0, 0));
}

TEST_F(SquareTableTest, ZeroLengthSegmentsNeverAnswer) {
    BezierPathNormal repeated;
    // Segment 0 has no length and ties with segment 1 at this corner. If it were not skipped, it
    // would win as the earlier one and have no direction to take a normal from.
    Outline(repeated, {{-1, 0, -1}, {-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}});
    const BoundHit hit = TableBounds(&repeated).ClosestPoint({-1.5f, 0, -1.5f});
    EXPECT_EQ(hit.normal, glm::vec3(-1, 0, 0));
}

TEST_F(SquareTableTest, EmptyOutlineAnswersThePointItself) {
    TableBounds none;
    EXPECT_FALSE(none.Contains({0, 0, 0}));
    const BoundHit hit = none.ClosestPoint({0.3f, 2, 0.4f});
    // The height is still dropped. The zero normal and infinite distance tell a caller that no
    // border was found.
    EXPECT_EQ(hit.point, glm::vec3(0.3f, 0, 0.4f));
    EXPECT_EQ(hit.normal, glm::vec3(0.0f));
    EXPECT_TRUE(std::isinf(hit.distance));
    EXPECT_EQ(hit.fixed_pos, hit.point);
}

TEST_F(SquareTableTest, PushBackStopsShortOfWhatTheRayMeets) {
    const float r = GamePhysics::R();
    struct Case {
        // What the caster will answer. The flag in the hit selects the gap: 0.2 of a radius when
        // true, a full radius when false; with no hit the start point is kept.
        std::optional<OutlineRayHit> hit;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {OutlineRayHit{{1, 0, 0}, true}, {1 - 0.2f * r, 0, 0}},
        {OutlineRayHit{{1, 0, 0}, false}, {1 - r, 0, 0}},
        {std::nullopt, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Starts at 0, so the mask check also fails if the caster is never called.
        std::uint32_t maskSeen = 0;
        bounds.rayCaster = [&](glm::vec3, glm::vec3, float, std::uint32_t mask) {
            maskSeen = mask;
            return c.hit;
        };
        const glm::vec3 fixed = bounds.GetFixedPosition({0, 0, 0}, {1, 0, 0});
        EXPECT_NEAR(fixed.x, c.expected.x, kTol);
        // 1536 is 512 + 1024, so exactly bits 9 and 10 are set.
        EXPECT_EQ(maskSeen, 1536u);
    }
    // A zero direction leaves nowhere to push, and the point comes back exactly as given.
    EXPECT_EQ(bounds.GetFixedPosition({0.5f, 0, 0}, {0, 0, 0}), glm::vec3(0.5f, 0, 0));
}

} // namespace
} // namespace game
