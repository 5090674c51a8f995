/*
 * Covers the way a ball is lost in a pocket, from decision to animation. PocketShape decides from
 * position and velocity whether a ball drops, is steered or stays, and BuildPath turns a drop into
 * straight segments between bounces off the pocket's round wall. PocketAnimation plays those
 * segments, then sinks the ball to two radii below and rolls it to an end. Its Advance is called
 * once a frame until it returns false.
 */
#include "game/billiards/PocketShape.h"

#include "game/billiards/GameRandom.h"
#include "game/billiards/PocketAnimation.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>

namespace game {
namespace {

constexpr float kAngleTol = 0.06f; // the angles are stated to one decimal
constexpr float kTol = 1e-4f;

// Radius 1, mouth 90 degrees, facing -z (forward +z into the pocket), centre at the origin.
PocketShape UnitPocket(float radius = 1.0f) {
    // The order is centre, forward, right, up, radius, mouth angle in degrees. The three axes must
    // be unit length and perpendicular to each other.
    return {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, radius, 90.0f};
}

TEST(PocketShapeTest, MouthTestWorkedAngles) {
    const PocketShape pocket = UnitPocket();
    const glm::vec3 ball{0, 0, -2};
    // The edge points are offsets from the centre, hence the added position. They lie at (+-0.707,
    // 0, -0.707), so from z = -2 each is atan(0.707 / 1.293) = 28.7 degrees off the axis.
    const glm::vec3 toLeft = pocket.position() + pocket.leftRangePoint() - ball;
    const glm::vec3 toRight = pocket.position() + pocket.rightRangePoint() - ball;
    EXPECT_NEAR(pocket.SignedAngle(toLeft, toRight), 57.3f, kAngleTol);
    EXPECT_NEAR(pocket.SignedAngle(toLeft, {0, 0, 1}), 28.7f, kAngleTol);
    // A direction passes when its angle from the left edge lies between 0 and the 57.3 degrees of
    // the right edge. 118.7 is beyond that, so the sideways heading fails below.
    EXPECT_NEAR(pocket.SignedAngle(toLeft, {1, 0, 0}), 118.7f, kAngleTol);
    EXPECT_TRUE(pocket.MouthTest(ball, {0, 0, 1}));
    EXPECT_FALSE(pocket.MouthTest(ball, {1, 0, 0}));
    // Past the chord between the edge points, every direction passes.
    EXPECT_TRUE(pocket.MouthTest({0, 0, -0.5f}, {1, 0, 0}));
    EXPECT_TRUE(pocket.MouthTest({0, 0, -0.5f}, {0, 0, -1}));
    // Along the direction to either edge point passes, both ends included.
    EXPECT_TRUE(pocket.MouthTest(ball, toLeft));
    EXPECT_TRUE(pocket.MouthTest(ball, toRight));
}

TEST(PocketShapeTest, PottingRuleTable) {
    // With r = 0.1 the limits are 1.2 r = 0.12 for object balls and 0.8 r = 0.08 for the cue ball.
    // The positions sit just either side of them.
    const PocketShape pocket = UnitPocket(0.1f);
    struct Case {
        const char* story;
        bool cue;
        bool entry;
        glm::vec3 pos;
        glm::vec3 vel;
        PocketDecision expected;
    };
    // At z = -0.11 the mouth opens about 61 degrees to each side of +z, so a fast ball moving
    // along +z passes the mouth test and one moving along x, at 90 degrees, does not.
    const Case cases[] = {
        {"slow object ball near the centre drops whatever its direction",
         false,
         false,
         {0, 0, -0.11f},
         {0.1f, 0, 0},
         PocketDecision::Drop},
        {"object ball beyond 1.2 r stays",
         false,
         false,
         {0, 0, -0.13f},
         {0, 0, 0.05f},
         PocketDecision::Nothing},
        {"slow cue ball between 0.8 r and 1.2 r stays",
         true,
         false,
         {0, 0, -0.1f},
         {0, 0, 0.1f},
         PocketDecision::Nothing},
        {"slow cue ball inside 0.8 r drops", true, false, {0, 0, -0.07f}, {0, 0, 0.1f}, PocketDecision::Drop},
        {"fast cue ball beyond 0.8 r never drops",
         true,
         false,
         {0, 0, -0.09f},
         {0, 0, 2},
         PocketDecision::Nothing},
        {"fast cue ball inside 0.8 r heading in drops",
         true,
         false,
         {0, 0, -0.05f},
         {0, 0, 2},
         PocketDecision::Drop},
        {"fast object ball heading into the mouth drops",
         false,
         false,
         {0, 0, -0.11f},
         {0, 0, 2},
         PocketDecision::Drop},
        {"fast object ball crossing the mouth stays",
         false,
         false,
         {0, 0, -0.11f},
         {2, 0, 0},
         PocketDecision::Nothing},
        {"cue ball entering toward the mouth is steered, not potted",
         true,
         true,
         {0, 0, -0.11f},
         {0, 0, 2},
         PocketDecision::Steer},
        {"cue ball entering away from the mouth is left alone",
         true,
         true,
         {0, 0, -0.11f},
         {2, 0, 0},
         PocketDecision::Nothing},
        {"object ball entry follows the stay rule",
         false,
         true,
         {0, 0, -0.11f},
         {0, 0, 2},
         PocketDecision::Drop},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pocket.Check(c.cue, c.entry, c.pos, c.vel), c.expected) << c.story;
}

TEST(PocketShapeTest, SlowDropGetsOnlyTheFinalSegment) {
    const PocketShape pocket = UnitPocket(0.1f);
    // The ball's speed equals the stop speed of 0.2, so it has none to spend on bounces and goes
    // straight to the closing segment.
    const PocketPath path = pocket.BuildPath({0, 0, -0.05f}, {0, 0, 0.2f}, 0.03f, 0.2f, 0.6f);
    EXPECT_TRUE(path.complete);
    ASSERT_EQ(path.segments.size(), 1u);
    EXPECT_GT(path.segments[0].duration, 0.0f);
}

TEST(PocketShapeTest, DropAtSpeedTwoBouncesFiveTimes) {
    const PocketShape pocket = UnitPocket(0.1f);
    // The speed is about 1.99 and each bounce keeps 0.6 of it. Four bounces leave 0.258, still
    // above the stop speed of 0.2, and the fifth leaves 0.155. The closing segment makes six.
    const PocketPath path = pocket.BuildPath({0.01f, 0, -0.08f}, {0.3f, 0, 1.97f}, 0.03f, 0.2f, 0.6f);
    EXPECT_TRUE(path.complete);
    EXPECT_EQ(path.segments.size(), 6u);
    for (const PocketBallStatus& s : path.segments)
        EXPECT_LE(glm::length(s.end_pos - pocket.position()), 0.1f + kTol);
}

TEST(PocketShapeTest, LineMissingTheWallEndsThePath) {
    const PocketShape pocket = UnitPocket(0.1f);
    // The line x = 0.5 runs past a circle of radius 0.1 without meeting it. The path is then
    // marked incomplete, and an animation built from it must end on its first Advance.
    const PocketPath path = pocket.BuildPath({0.5f, 0, -0.5f}, {0, 0, 1}, 0.03f, 0.2f, 0.6f);
    EXPECT_FALSE(path.complete);
    PocketAnimation animation(pocket, path, {}, {}, 0.03f, 0.2f, 0.6f);
    EXPECT_FALSE(animation.Advance(1.0f / 60.0f));
}

TEST(PocketAnimationTest, EndsAfterItsSegmentsAndRoll) {
    const PocketShape pocket = UnitPocket(0.1f);
    const PocketPath path = pocket.BuildPath({0, 0, -0.05f}, {0, 0, 0.15f}, 0.03f, 0.2f, 0.6f);
    PocketAnimation animation(pocket, path, {0, 90, 0}, {}, 0.03f, 0.2f, 0.6f);
    const float delta = 1.0f / 60.0f;
    int frames = 0;
    while (animation.Advance(delta))
        ++frames;
    // Whole frames cannot match the duration exactly, so two frames of difference are allowed.
    EXPECT_NEAR(frames * delta, animation.Duration(), 2.0f * delta);
    EXPECT_NEAR(animation.Position().y, -0.2f, kTol);
}

// Steps of 1/8 s over segments of 3/16 s: every time the test reads is exact in binary.
TEST(PocketAnimationTest, SegmentTimeCarriesOnAndTheBallSinksWhereItWasLeft) {
    const PocketShape pocket = UnitPocket(0.1f); // r 0.1, forward +z
    const float delta = 0.125f;
    PocketPath path;
    path.segments.emplace_back(glm::vec3(0, 0, 0), glm::vec3(1, 0, 0), 0.1875f);
    path.segments.emplace_back(glm::vec3(1, 0, 0), glm::vec3(1, 0, 0.5f), 0.1875f);
    PocketAnimation animation(pocket, path, {}, {}, 0.025f, 0.2f, 0.5f);
    // The first frame shows time 0, so the frames fall at 0, 1/8 and 1/4 s. The third is 4/16 -
    // 3/16 = 1/16 s into the second segment, a third of its length, which gives z = 0.5 / 3.
    ASSERT_TRUE(animation.Advance(delta));
    ASSERT_TRUE(animation.Advance(delta));
    // Third frame: 1/16 s past the first segment's end counts toward the second.
    ASSERT_TRUE(animation.Advance(delta));
    EXPECT_EQ(animation.Position(), glm::vec3(1, 0, 0.5f / 3.0f));
    // Fourth frame: the segments are done; the ball drops to -2 r where it stood and starts its roll
    // (backward along the pocket's axis), never jumping to the last segment's end.
    ASSERT_TRUE(animation.Advance(delta));
    EXPECT_EQ(animation.Position().x, 1.0f);
    EXPECT_EQ(animation.Position().y, -0.2f);
    // The roll begins in the same frame at 0.4 times the stop speed of 0.2, so z goes from 0.1667
    // to 0.1567. The product is not exact in binary, hence the looser comparison.
    EXPECT_FLOAT_EQ(animation.Position().z, 0.5f / 3.0f - 0.4f * 0.2f * delta);
}

TEST(PocketAnimationTest, SegmentWithoutTimePassesAtOnceAndTakesNone) {
    const PocketShape pocket = UnitPocket(0.1f);
    const float delta = 1.0f / 60.0f;
    auto framesToEnd = [&](std::initializer_list<float> extraDurations) {
        PocketPath path;
        path.segments.emplace_back(glm::vec3(0, 0, -0.05f), glm::vec3(0, 0, 0), 0.1f);
        // The extra segments end far away at (5, 0, 5), so even one frame placed on them shows up
        // in the x check.
        for (float duration : extraDurations)
            path.segments.emplace_back(glm::vec3(0, 0, 0), glm::vec3(5, 0, 5), duration);
        PocketAnimation animation(pocket, path, {}, {}, 0.025f, 0.2f, 0.5f);
        int frames = 0;
        while (animation.Advance(delta)) {
            ++frames;
            EXPECT_LT(animation.Position().x, 1.0f) << "frame " << frames; // never placed at (5, 0, 5)
        }
        return frames;
    };
    const int plain = framesToEnd({});
    EXPECT_EQ(framesToEnd({0.0f}), plain);
    EXPECT_EQ(framesToEnd({-1.0f}), plain); // a negative time does not shorten the roll
}

TEST(PocketAnimationTest, RandomDropsStayFiniteAndEndInTime) {
    GameRandom random(20261230);
    const float delta = 1.0f / 60.0f;
    for (int drop = 0; drop < 10000; ++drop) {
        const float radius = random.Range(0.03f, 0.2f);
        const float heading = random.Range(-3.14159f, 3.14159f);
        // Forward (sin, 0, cos) and right (cos, 0, -sin) stay perpendicular unit vectors for any
        // heading; heading 0 gives the axes of UnitPocket.
        const PocketShape pocket(
            {random.Range(-1, 1), 0, random.Range(-1, 1)}, {std::sin(heading), 0, std::cos(heading)},
            {std::cos(heading), 0, -std::sin(heading)}, {0, 1, 0}, radius, random.Range(10.0f, 180.0f));
        // The offsets fill a square, so a corner lies up to 1.7 radii out. Balls starting outside
        // the wall, whose line may miss it, are therefore part of the run.
        const glm::vec3 ball = pocket.position() + glm::vec3(random.Range(-1.2f, 1.2f) * radius, 0,
                                                             random.Range(-1.2f, 1.2f) * radius);
        const glm::vec3 velocity{random.Range(-5, 5), 0, random.Range(-5, 5)};
        // Kept below 1, since a bounce that lost no speed would never bring the ball down to the
        // stop speed.
        const float keep = random.Range(0.0f, 0.99f);
        const float stop = random.Range(0.01f, 0.5f);
        const PocketPath path = pocket.BuildPath(ball, velocity, 0.0286f, stop, keep);
        PocketAnimation animation(pocket, path, {random.Range(-900, 900), 0, 0}, {}, 0.0286f, stop, keep);
        // The frames for the duration plus slack for rounding and for the segment changes. A
        // duration of 0.99 s gives 60 + 2 + kMaxBounces.
        const int bound =
            static_cast<int>(std::ceil(animation.Duration() / delta)) + 2 + PocketShape::kMaxBounces;
        int frames = 0;
        // Advance runs before the count is tested, so an endless animation leaves the loop just
        // past the bound and then fails on Done.
        while (animation.Advance(delta) && frames <= bound) {
            ++frames;
            const glm::vec3 p = animation.Position();
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << "drop " << drop;
            ASSERT_TRUE(std::isfinite(animation.EulerDegrees().x)) << "drop " << drop;
        }
        ASSERT_TRUE(animation.Done()) << "drop " << drop << " ran past " << bound << " frames";
    }
}

} // namespace
} // namespace game
