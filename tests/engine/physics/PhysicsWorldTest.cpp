/*
 * Runs small table scenes through PhysicsWorld and checks where bodies end up, which contact and
 * trigger reports reach their listeners, and what rays and circles cast through the scene hit. A
 * typical test builds an outline, adds balls, sets velocities, steps the world by kStep and then
 * reads positions and the reports gathered by a Recorder. Play happens in the x-z plane with y as
 * height, and many expected values are worked out from that plane geometry. Listeners are handed
 * over when a body is created, so a Recorder has to exist before the body it listens to.
 */
#include "engine/physics/PhysicsWorld.h"

#include "tests/support/BitHash.h"
#include "tests/support/ExpectVec.h"
#include "tests/support/PhysicsScenes.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <vector>

using namespace engine;
using scenes::kBallRadius;
using scenes::kStep;

namespace {

constexpr float kExact = 1e-6f;        // what float rounding allows on exact geometry
constexpr float kDirectionTol = 1e-5f; // unit vectors compared component-wise

// Keeps a copy of each report in order of arrival, so a test can look at them after Step has
// returned. When several bodies share one Recorder, a contact between two of them is stored once
// for each side.
struct Recorder final : PhysicsListener {
    void OnContact(const ContactReport& report) override { contacts.push_back(report); }
    void OnTrigger(const TriggerReport& report) override { triggers.push_back(report); }
    std::vector<ContactReport> contacts;
    std::vector<TriggerReport> triggers;
};

// Makes a ball of radius 0.03 whose single circle collider is centred on the body position.
// Without a listener the ball reports nothing itself, but a partner that has one still hears of
// the contact.
BodyId AddBall(PhysicsWorld& world, glm::vec3 position, PhysicsListener* listener = nullptr) {
    const BodyId ball = world.CreateBody({.position = position, .bullet = true, .listener = listener});
    (void)world.AddCircle(ball, {.radius = kBallRadius, .layer = scenes::kBallLayer});
    return ball;
}

// Puts the whole outline on one static body left at its default position, so the outline points
// can be read as world coordinates.
BodyId AddTable(PhysicsWorld& world, const std::vector<glm::vec3>& outline,
                PhysicsListener* listener = nullptr) {
    const BodyId table = world.CreateBody({.type = BodyType::Static, .listener = listener});
    // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. A
    // refused outline is recorded as a failure and the test still runs on.
    EXPECT_TRUE(world.AddOutline(table, outline, scenes::kCushionLayer).Ok());
    return table;
}

// Corners of a rectangle centred on the origin, starting at negative x and negative z; the edge
// from the last point back to the first is implied. A ball inside touches an edge when its centre
// is one radius away, so with halfLength 0.9 it meets the bottom at z = -0.87. Some tests insert
// points by index, so the order of the corners matters.
std::vector<glm::vec3> Box(float halfWidth, float halfLength) {
    return {{-halfWidth, 0, -halfLength},
            {-halfWidth, 0, halfLength},
            {halfWidth, 0, halfLength},
            {halfWidth, 0, -halfLength}};
}

// Drops Persist and End reports, so the size of the result counts separate touches and not steps
// spent in contact.
std::vector<ContactReport> Begins(const std::vector<ContactReport>& reports) {
    std::vector<ContactReport> out;
    std::copy_if(reports.begin(), reports.end(), std::back_inserter(out),
                 [](const ContactReport& r) { return r.event == ContactEvent::Begin; });
    return out;
}

using testsupport::ExpectVec;

} // namespace

// The inner side of an outline must not depend on the order of its points. The same shot is played
// against the outline and its reverse; if one winding made the cushions face outwards, the ball
// would pass through and no Begin would arrive.
TEST(PhysicsWorldTest, BallsInsideTheOutlineCollideWhicheverWayItIsWound) {
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "counter-clockwise outline" : "clockwise outline");
        std::vector<glm::vec3> outline = scenes::SixPocketOutline();
        if (reversed)
            std::reverse(outline.begin(), outline.end());
        PhysicsWorld world;
        Recorder ball;
        const BodyId table = AddTable(world, outline);
        const BodyId id = AddBall(world, {0.0f, 0.0f, 0.0f}, &ball);
        world.SetVelocity(id, {0.0f, 0.0f, -3.0f});
        // 3 units/s for 40 steps of 0.02 s gives the ball 2.4 units of travel if nothing stops it.
        for (int i = 0; i < 40; ++i)
            world.Step(kStep);

        ASSERT_EQ(Begins(ball.contacts).size(), 1u);
        EXPECT_EQ(ball.contacts[0].otherBody, table);
        EXPECT_GT(world.Position(id).z, -scenes::kHalfLength);
    }
}

TEST(PhysicsWorldTest, TopSpeedBallNeverLeavesTheTable) {
    const std::vector<glm::vec3> outline = scenes::SixPocketOutline();
    // Speeds the library holds in one step, ones it needs sub-steps for, and one beyond what is held.
    for (float speed : {4.7f, 5.0f, 9.0f, 16.0f, 40.0f}) {
        // Twelve directions 30 degrees apart. The 0.37 rad start, about 21 degrees, keeps them all
        // off the axes, so no shot meets a straight cushion exactly head-on.
        for (int direction = 0; direction < 12; ++direction) {
            scenes::TableScene scene;
            const float angle = 0.37f + float(direction) * glm::two_pi<float>() / 12.0f;
            const BodyId ball =
                scene.AddBall({0.1f, -0.2f}, speed * glm::vec2(std::cos(angle), std::sin(angle)));
            for (int i = 0; i < 150; ++i) {
                scene.Step();
                // Checked after every step, because a ball that slips out and comes back would
                // look fine at the end. At 40 units/s a step covers up to 0.8 units. The fatal
                // assertion ends the test at the first escape, with the shot named in the message.
                ASSERT_TRUE(scenes::InsideOutline(outline, scene.world.Position(ball)))
                    << "speed " << speed << " direction " << direction << " step " << i;
            }
        }
    }
}

// A trigger is reported once for each step of overlap, to both bodies, and is never reported as a
// contact.
TEST(PhysicsWorldTest, BallCrossingTriggerGetsOneEnterThenStays) {
    PhysicsWorld world;
    Recorder ballReports, pocketReports;
    const BodyId pocket = world.CreateBody({.type = BodyType::Static, .listener = &pocketReports});
    const ColliderId trigger = world.AddCircle(
        pocket, {.radius = scenes::kPocketRadius, .layer = scenes::kPocketLayer, .isTrigger = true});
    const BodyId ball = AddBall(world, {0.0f, 0.0f, -0.3f}, &ballReports);
    world.SetVelocity(ball, {0.0f, 0.0f, 1.0f});

    int overlappingSteps = 0;
    for (int i = 0; i < 40; ++i) {
        world.Step(kStep);
        // Recomputes the overlap from the end-of-step position: the circles overlap while their
        // centres are closer than the sum of the radii. The pocket sits at the origin and the ball
        // runs along x = 0, so |z| is the distance between centres.
        if (std::fabs(world.Position(ball).z) < scenes::kPocketRadius + kBallRadius)
            ++overlappingSteps;
    }

    // Exact equality also rules out an additional report in a step without overlap, such as one
    // sent when the ball leaves.
    ASSERT_EQ(int(ballReports.triggers.size()), overlappingSteps);
    EXPECT_EQ(ballReports.triggers.front().event, TriggerEvent::Enter);
    EXPECT_EQ(ballReports.triggers.front().otherCollider, trigger);
    for (std::size_t i = 1; i < ballReports.triggers.size(); ++i)
        EXPECT_EQ(ballReports.triggers[i].event, TriggerEvent::Stay);
    ASSERT_EQ(pocketReports.triggers.size(), ballReports.triggers.size());
    EXPECT_EQ(pocketReports.triggers.front().otherBody, ball);
    EXPECT_TRUE(ballReports.contacts.empty());
}

// The ball is 0.01 above the outline, which must not tilt the normal: y stays exactly zero, while
// the contact point takes the height of the ball.
TEST(PhysicsWorldTest, CushionNormalIsHorizontalAndExact) {
    PhysicsWorld world;
    Recorder ballReports, tableReports;
    AddTable(world, Box(0.5f, 0.9f), &tableReports);
    const BodyId ball = AddBall(world, {0.0f, 0.01f, -0.5f}, &ballReports);
    // The vector (0.6, 0, -0.8) has length 1, so the ball moves at 4.7 units/s, of which 3.76 go
    // towards the bottom cushion. It has 0.37 to cover before touching at z = -0.87, which takes
    // about 0.1 s, or five steps.
    world.SetVelocity(ball, glm::vec3(0.6f, 0.0f, -0.8f) * 4.7f);
    for (int i = 0; i < 10; ++i)
        world.Step(kStep);

    const auto begins = Begins(ballReports.contacts);
    ASSERT_EQ(begins.size(), 1u);
    ASSERT_EQ(begins[0].pointCount, 1u);
    const ContactPoint& p = begins[0].points[0];
    EXPECT_EQ(p.normal, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_NEAR(p.point.z, -0.9f, kExact);
    EXPECT_EQ(p.point.y, 0.01f);
    // The table hears of the same touch with the normal reversed. In each report the normal points
    // from the other body towards the one receiving it.
    const auto seen = Begins(tableReports.contacts);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].points[0].normal, glm::vec3(0.0f, 0.0f, -1.0f));
}

TEST(PhysicsWorldTest, ContactNormalIsTakenAtFirstTouch) {
    // A thin cut at full power: the ball moves three radii per step, so the end-of-step positions tilt the
    // line of centres far from where the balls met.
    PhysicsWorld world;
    Recorder cueReports;
    const BodyId cue = AddBall(world, {0.0f, 0.0f, -0.2f}, &cueReports);
    const BodyId object = AddBall(world, {0.045f, 0.0f, 0.0f});
    world.SetVelocity(cue, {0.0f, 0.0f, 4.5f});
    for (int i = 0; i < 3; ++i)
        world.Step(kStep);

    const auto begins = Begins(cueReports.contacts);
    ASSERT_EQ(begins.size(), 1u);
    // At first touch the centres are two radii, 0.06, apart. With 0.045 of that sideways, the cue
    // is at z = -sqrt(0.0036 - 0.002025), about -0.0397, and the normal is about (-0.75, 0,
    // -0.66). Taken from the free end position of that step, z = -0.02, it would be about (-0.91,
    // 0, -0.41).
    const float touchZ = -std::sqrt(4.0f * kBallRadius * kBallRadius - 0.045f * 0.045f);
    const glm::vec3 expected = glm::normalize(glm::vec3(-0.045f, 0.0f, touchZ));
    ExpectVec(begins[0].points[0].normal, expected, kDirectionTol);
    EXPECT_EQ(begins[0].otherBody, object);
}

// The same rule as for two balls, here against a corner of the outline, where the normal depends
// on where the ball is when it arrives and not on the direction of an edge.
TEST(PhysicsWorldTest, JawContactNormalIsTakenAtFirstTouch) {
    // A rectangle with a notch in its bottom edge: a mouth from x = -0.1 to 0.1, reaching back to
    // z = -1.0. A ball at x = 0.08 extends to 0.11, so it cannot enter without hitting the corner
    // at (0.1, -0.9).
    const std::vector<glm::vec3> outline{{-0.5f, 0, -0.9f}, {-0.5f, 0, 0.9f}, {0.5f, 0, 0.9f},
                                         {0.5f, 0, -0.9f},  {0.1f, 0, -0.9f}, {0.1f, 0, -1.0f},
                                         {-0.1f, 0, -1.0f}, {-0.1f, 0, -0.9f}};
    PhysicsWorld world;
    Recorder ballReports;
    AddTable(world, outline);
    const BodyId ball = AddBall(world, {0.08f, 0.0f, -0.5f}, &ballReports);
    world.SetVelocity(ball, {0.0f, 0.0f, -4.5f});
    // Stops at the first report, so what happens after the impact does not matter. Touch comes
    // after about 0.378 units, in the fifth step at 0.09 units a step; eight is only an upper
    // bound.
    for (int i = 0; i < 8 && ballReports.contacts.empty(); ++i)
        world.Step(kStep);

    const auto begins = Begins(ballReports.contacts);
    ASSERT_EQ(begins.size(), 1u);
    // The centre is 0.02 to the side of the corner and one radius away from it, so it stands
    // sqrt(0.0009 - 0.0004), about 0.0224, above it. Dividing the offset by the radius gives the
    // unit normal.
    const float rise = std::sqrt(kBallRadius * kBallRadius - 0.02f * 0.02f);
    ExpectVec(begins[0].points[0].normal, glm::vec3(-0.02f, 0.0f, rise) / kBallRadius, kDirectionTol);
}

// Two edges share the vertex, so the ball touches both at once. They belong to one collider and
// must be merged into one report with one point, or a listener would react twice to a single hit.
TEST(PhysicsWorldTest, BallAtChainVertexGetsOneReport) {
    // The bottom cushion is split at x = 0, right where the ball meets it.
    std::vector<glm::vec3> outline = Box(0.5f, 0.9f);
    // Appending works because the closing edge is the bottom one: the new point falls between the
    // last corner (0.5, -0.9) and the first (-0.5, -0.9).
    outline.insert(outline.end(), glm::vec3(0.0f, 0.0f, -0.9f));
    PhysicsWorld world;
    Recorder ballReports;
    AddTable(world, outline);
    const BodyId ball = AddBall(world, {0.0f, 0.0f, -0.7f}, &ballReports);
    for (int i = 0; i < 20; ++i) {
        const std::size_t before = ballReports.contacts.size();
        world.SetVelocity(ball, {0.0f, 0.0f, -2.0f}); // pressed into the vertex every step
        world.Step(kStep);
        EXPECT_LE(ballReports.contacts.size() - before, 1u) << "step " << i;
    }

    ASSERT_EQ(Begins(ballReports.contacts).size(), 1u);
    EXPECT_EQ(ballReports.contacts[0].points[0].normal, glm::vec3(0.0f, 0.0f, 1.0f));
    // The ball covers the 0.17 to the cushion in the fifth step at 0.04 a step, and being pushed
    // back each time leaves well over ten steps in contact. Without this check the limit of one
    // report per step could pass on hardly any reports.
    EXPECT_GT(ballReports.contacts.size(), 10u);
    for (const ContactReport& r : ballReports.contacts)
        EXPECT_EQ(r.pointCount, 1u);
}

// Follows one touch through its whole life: a Begin, a Persist for each further step and a single
// End, with the table receiving the same sequence mirrored.
TEST(PhysicsWorldTest, ContactsBeginPersistAndEndWithOppositeNormals) {
    PhysicsWorld world;
    Recorder ballReports, tableReports;
    const BodyId table = AddTable(world, Box(0.5f, 0.9f), &tableReports);
    const BodyId ball = AddBall(world, {0.0f, 0.0f, -0.8f}, &ballReports);
    for (int i = 0; i < 10; ++i) {
        // Set again before each step so that the cushion's response cannot end the contact early.
        // The ball moves 0.02 a step and touches in the fourth.
        world.SetVelocity(ball, {0.0f, 0.0f, -1.0f});
        world.Step(kStep);
    }
    world.SetVelocity(ball, {0.0f, 0.0f, 1.0f});
    world.Step(kStep);

    const auto& reports = ballReports.contacts;
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().event, ContactEvent::Begin);
    // Skips the first and last reports, which are checked on their own. The End report has no
    // points, so reading points[0] there would be meaningless.
    for (std::size_t i = 1; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].event, ContactEvent::Persist);
        EXPECT_EQ(reports[i].points[0].normal, glm::vec3(0.0f, 0.0f, 1.0f));
        EXPECT_LE(reports[i].points[0].separation, 0.002f);
    }
    EXPECT_EQ(reports.back().event, ContactEvent::End);
    EXPECT_EQ(reports.back().pointCount, 0u);
    ASSERT_EQ(tableReports.contacts.size(), reports.size());
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(tableReports.contacts[i].event, reports[i].event);
        EXPECT_EQ(tableReports.contacts[i].otherBody, ball);
        if (reports[i].pointCount > 0) {
            EXPECT_EQ(tableReports.contacts[i].points[0].normal, -reports[i].points[0].normal);
        }
    }
    EXPECT_EQ(reports.front().otherBody, table);
}

TEST(PhysicsWorldTest, ReportsArriveSortedAndSurviveBodiesDestroyedOnTheWay) {
    // Destroys the victim from inside the first contact callback it receives, while the reports of
    // that step are still being delivered. The IsAlive check makes later callbacks leave the dead
    // id alone.
    struct Destroyer final : PhysicsListener {
        void OnContact(const ContactReport& report) override {
            order.push_back(report.body.index);
            if (world->IsAlive(victim))
                world->DestroyBody(victim);
        }
        PhysicsWorld* world = nullptr;
        BodyId victim;
        std::vector<std::uint32_t> order;
    };
    PhysicsWorld world;
    Destroyer listener;
    listener.world = &world;
    // Three balls in a row, the outer two moving in: both pairs touch in the same step.
    const BodyId left = AddBall(world, {-0.1f, 0.0f, 0.0f}, &listener);
    const BodyId middle = AddBall(world, {0.0f, 0.0f, 0.0f}, &listener);
    const BodyId right = AddBall(world, {0.1f, 0.0f, 0.0f}, &listener);
    world.SetVelocity(left, {3.0f, 0.0f, 0.0f});
    world.SetVelocity(right, {-3.0f, 0.0f, 0.0f});
    listener.victim = right;
    world.Step(kStep);

    // left sees middle first; right is gone before its own report comes up.
    EXPECT_EQ(listener.order, (std::vector<std::uint32_t>{left.index, middle.index, middle.index}));
    EXPECT_FALSE(world.IsAlive(right));
    // One more step shows that the world can go on after losing a body in the middle of delivery.
    world.Step(kStep);
}

TEST(PhysicsWorldTest, CircleCastFindsTheFirstBallOrCushionExactly) {
    PhysicsWorld world;
    AddTable(world, Box(0.5f, 0.9f));
    const BodyId ball = AddBall(world, {0.02f, 0.0f, 0.3f});
    const LayerMask mask = LayerBit(scenes::kBallLayer) | LayerBit(scenes::kCushionLayer);

    const auto hitBall = world.CircleCast(
        {.origin = {0, 0, -0.5f}, .direction = {0, 0, 1}, .maxDistance = 3.0f, .layerMask = mask},
        kBallRadius);
    ASSERT_TRUE(hitBall);
    EXPECT_EQ(hitBall->body, ball);
    EXPECT_EQ(hitBall->layer, scenes::kBallLayer);
    // The circle stops when the centres are 0.06 apart. The ball is 0.8 ahead and 0.02 to the
    // side, so the distance is 0.8 - sqrt(0.0036 - 0.0004), about 0.743.
    const float expected = 0.8f - std::sqrt(4.0f * kBallRadius * kBallRadius - 0.02f * 0.02f);
    EXPECT_NEAR(hitBall->distance, expected, kExact);
    const glm::vec3 centre(0.0f, 0.0f, -0.5f + hitBall->distance);
    ExpectVec(hitBall->normal, glm::normalize(centre - glm::vec3(0.02f, 0.0f, 0.3f)), kDirectionTol);

    const glm::vec3 slant = glm::normalize(glm::vec3(0.3f, 0.0f, -1.0f));
    const auto hitCushion = world.CircleCast(
        {.origin = {0, 0, 0}, .direction = slant, .maxDistance = 3.0f, .layerMask = mask}, kBallRadius);
    ASSERT_TRUE(hitCushion);
    EXPECT_EQ(hitCushion->layer, scenes::kCushionLayer);
    // The centre may advance 0.87 in z before the circle touches the cushion; dividing by the z
    // part of the unit direction turns that into distance along the slanted path, about 0.908.
    EXPECT_NEAR(hitCushion->distance, (0.9f - kBallRadius) / -slant.z, kExact);
    EXPECT_EQ(hitCushion->normal, glm::vec3(0.0f, 0.0f, 1.0f));
}

// The cast counterpart of the jaw contact test, with the same geometry: the distance is 0.4 -
// 0.0224, about 0.378, and the reported point is the corner itself and not the centre of the
// circle.
TEST(PhysicsWorldTest, CircleCastMeetsAPocketJawAtItsCorner) {
    // A pocket cut into the bottom cushion; a ball heading into its mouth off-centre meets the jaw corner.
    const std::vector<glm::vec3> outline{{-0.5f, 0, -0.9f}, {-0.5f, 0, 0.9f}, {0.5f, 0, 0.9f},
                                         {0.5f, 0, -0.9f},  {0.1f, 0, -0.9f}, {0.1f, 0, -1.0f},
                                         {-0.1f, 0, -1.0f}, {-0.1f, 0, -0.9f}};
    PhysicsWorld world;
    AddTable(world, outline);
    const auto hit = world.CircleCast(
        {.origin = {0.08f, 0, -0.5f}, .direction = {0, 0, -1}, .maxDistance = 1.0f}, kBallRadius);
    ASSERT_TRUE(hit);
    const float rise = std::sqrt(kBallRadius * kBallRadius - 0.02f * 0.02f);
    EXPECT_NEAR(hit->distance, 0.4f - rise, kExact);
    ExpectVec(hit->normal, glm::vec3(-0.02f, 0.0f, rise) / kBallRadius, kDirectionTol);
    ExpectVec(hit->point, glm::vec3(0.1f, 0.0f, -0.9f), kExact);
}

TEST(PhysicsWorldTest, CircleCastIgnoresTheExcludedBodyItStartsIn) {
    PhysicsWorld world;
    const BodyId cue = AddBall(world, {0.0f, 0.0f, -0.5f});
    const BodyId object = AddBall(world, {0.0f, 0.0f, 0.0f});
    // The cast starts 0.01 behind the cue's centre, so the circle overlaps that ball from the
    // beginning. Such a start counts as a hit at distance 0 and hides everything further on,
    // unless the body is excluded.
    CastQuery query{.origin = {0.0f, 0.0f, -0.51f}, .direction = {0, 0, 1}, .maxDistance = 2.0f};

    const auto blocked = world.CircleCast(query, kBallRadius);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(blocked->body, cue);
    EXPECT_EQ(blocked->distance, 0.0f);

    query.excludeBody = cue;
    const auto hit = world.CircleCast(query, kBallRadius);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, object);
    // With the cue ignored the circle runs on to the object ball and stops two radii short of its
    // centre: 0.51 - 0.06 = 0.45.
    EXPECT_NEAR(hit->distance, 0.51f - 2.0f * kBallRadius, kExact);
}

// Edges stop a ray only from the inner side. A start on the line, or within a small tolerance
// outside it, still counts as a hit at zero, so a ray from a ball resting on a cushion is not lost
// to rounding.
TEST(PhysicsWorldTest, RayStartingOnACushionMeetsItAtZero) {
    PhysicsWorld world;
    AddTable(world, Box(0.5f, 0.9f));
    struct Case {
        float startZ;
        float directionZ;
        float expected; // negative: no hit
    };
    const Case cases[] = {
        {-0.9f, -1.0f, 0.0f},         // on the line, heading out
        {-0.9f - 5e-5f, -1.0f, 0.0f}, // a hair outside, within the tolerance
        {-0.7f, -1.0f, 0.2f},         // inside
        {-0.95f, -1.0f, -1.0f},       // outside, heading away
        {-0.95f, 1.0f, 1.85f},        // outside: the bottom edge is passed from behind, the top one met
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startZ);
        const auto hit = world.RayCast(
            {.origin = {0.1f, 0.0f, c.startZ}, .direction = {0, 0, c.directionZ}, .maxDistance = 2.0f});
        if (c.expected < 0.0f) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_NEAR(hit->distance, c.expected, kExact);
        // The hit edge faces the ray. A ray towards negative z meets the bottom edge with normal
        // +z, and one towards positive z meets the top edge with normal -z.
        EXPECT_EQ(hit->normal, glm::vec3(0.0f, 0.0f, -c.directionZ));
    }
}

TEST(PhysicsWorldTest, CastsHonourLayersTriggersDisabledAndSunkBodies) {
    PhysicsWorld world;
    const BodyId pocket = world.CreateBody({.type = BodyType::Static, .position = {0.0f, 0.0f, 0.5f}});
    const ColliderId trigger =
        world.AddCircle(pocket, {.radius = 0.06f, .layer = scenes::kPocketLayer, .isTrigger = true});
    const BodyId ball = AddBall(world, {0.0f, 0.0f, 1.0f});
    // Three radii below the plane at z = 0.2, nearer than everything else on the ray. If sunk
    // balls counted, the unfiltered cases would report a hit before 0.44.
    const BodyId sunk = AddBall(world, {0.0f, -3.0f * kBallRadius, 0.2f});
    (void)sunk;
    struct Case {
        LayerMask mask;
        bool triggers;
        float expected; // negative: no hit
    };
    const LayerMask pockets = LayerBit(scenes::kPocketLayer), balls = LayerBit(scenes::kBallLayer);
    // The trigger at z = 0.5 with radius 0.06 is met at 0.44, and the ball at z = 1.0 with radius
    // 0.03 at 0.97. A case with triggers left out must see through to the ball, or find nothing
    // when the mask admits only pockets.
    const Case cases[] = {
        {kAllLayers, true, 0.44f}, {kAllLayers, false, 0.97f}, {pockets, true, 0.44f},
        {balls, true, 0.97f},      {pockets, false, -1.0f},    {LayerBit(3), true, -1.0f},
    };
    for (const Case& c : cases) {
        const auto hit = world.RayCast({.origin = {0, 0, 0},
                                        .direction = {0, 0, 1},
                                        .maxDistance = 2.0f,
                                        .layerMask = c.mask,
                                        .includeTriggers = c.triggers});
        ASSERT_EQ(bool(hit), c.expected >= 0.0f) << c.mask << " " << c.triggers;
        if (hit) {
            EXPECT_NEAR(hit->distance, c.expected, kExact);
        }
    }
    world.SetColliderEnabled(trigger, false);
    const auto past = world.RayCast(
        {.origin = {0, 0, 0}, .direction = {0, 0, 1}, .maxDistance = 2.0f, .includeTriggers = true});
    ASSERT_TRUE(past);
    EXPECT_EQ(past->body, ball);
}

// The live ball is the control: under the same push it is held by the cushion, while the sunk and
// the switched-off ball travel 2 units and end at z = 1.7, past the edge at 0.9. The target lies
// straight in the sunk ball's path and must not move.
TEST(PhysicsWorldTest, SunkOrSwitchedOffBallsMeetNothingButStillMove) {
    PhysicsWorld world;
    Recorder reports;
    AddTable(world, Box(0.5f, 0.9f), &reports);
    const BodyId target = AddBall(world, {0.0f, 0.0f, 0.0f}, &reports);
    const BodyId sunk = AddBall(world, {0.0f, -3.0f * kBallRadius, -0.3f}, &reports);
    const BodyId live = AddBall(world, {-0.3f, 0.0f, -0.3f}, &reports);
    const BodyId off = world.CreateBody({.position = {0.3f, 0.0f, -0.3f}, .listener = &reports});
    world.SetColliderEnabled(world.AddCircle(off, {.radius = kBallRadius, .layer = scenes::kBallLayer}),
                             false);
    for (BodyId b : {sunk, live, off})
        world.SetVelocity(b, {0.0f, 0.0f, 2.0f});
    for (int i = 0; i < 50; ++i)
        world.Step(kStep);

    EXPECT_TRUE(std::none_of(reports.contacts.begin(), reports.contacts.end(), [&](const ContactReport& r) {
        return r.body == sunk || r.otherBody == sunk || r.body == off || r.otherBody == off;
    }));
    EXPECT_GT(world.Position(sunk).z, 1.0f);
    EXPECT_GT(world.Position(off).z, 1.0f);
    EXPECT_LT(world.Position(live).z, 0.9f);
    EXPECT_EQ(world.Position(target), glm::vec3(0.0f));
}

// Turning kinematic clears both velocities, and one set while kinematic is ignored and not saved
// up: the ball is still at rest when it becomes dynamic again. SetPosition takes effect at once,
// without a step.
TEST(PhysicsWorldTest, KinematicBodyMovesOnlyWhereItIsPut) {
    PhysicsWorld world;
    const BodyId ball = AddBall(world, {0.0f, 0.0f, 0.0f});
    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    world.SetAngularVelocity(ball, {0.0f, 5.0f, 0.0f});
    world.SetKinematic(ball, true);
    EXPECT_EQ(world.Velocity(ball), glm::vec3(0.0f));
    EXPECT_EQ(world.AngularVelocity(ball), glm::vec3(0.0f));
    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    world.Step(kStep);
    EXPECT_EQ(world.Position(ball), glm::vec3(0.0f));

    world.SetPosition(ball, {0.2f, 0.0f, 0.1f});
    EXPECT_EQ(world.Position(ball), glm::vec3(0.2f, 0.0f, 0.1f));
    world.SetKinematic(ball, false);
    EXPECT_EQ(world.Type(ball), BodyType::Dynamic);
    EXPECT_EQ(world.Velocity(ball), glm::vec3(0.0f));
}

// Sleep clears the velocity as well, so waking does not bring the old motion back. Setting a
// velocity wakes the body at once, and the next step already moves it by 1.0 * 0.02.
TEST(PhysicsWorldTest, SleepingBodyRestsUntilGivenAVelocity) {
    PhysicsWorld world;
    const BodyId ball = AddBall(world, {0.0f, 0.0f, 0.0f});
    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    world.Sleep(ball);
    EXPECT_TRUE(world.IsSleeping(ball));
    EXPECT_EQ(world.Velocity(ball), glm::vec3(0.0f));
    for (int i = 0; i < 100; ++i)
        world.Step(kStep);
    EXPECT_TRUE(world.IsSleeping(ball)); // nothing wakes it on its own
    EXPECT_EQ(world.Position(ball), glm::vec3(0.0f));

    world.SetVelocity(ball, {1.0f, 0.0f, 0.0f});
    EXPECT_FALSE(world.IsSleeping(ball));
    world.Step(kStep);
    EXPECT_NEAR(world.Position(ball).x, 0.02f, kExact);
}

TEST(PhysicsWorldTest, OrientationFollowsTheFullUnlimitedSpin) {
    PhysicsWorld world;
    const BodyId ball = AddBall(world, {0.0f, 0.0f, 0.0f});
    world.SetAngularVelocity(ball, {500.0f, 0.0f, 0.0f}); // 10 radians in one step
    world.Step(kStep);
    const glm::vec3 turned = world.Rotation(ball) * glm::vec3(0.0f, 1.0f, 0.0f);
    // 10 radians is more than a full turn, so a cap on rotation per step would leave the ball
    // pointing elsewhere. The tolerance is wider than for plain positions.
    ExpectVec(turned, glm::angleAxis(10.0f, glm::vec3(1.0f, 0.0f, 0.0f)) * glm::vec3(0.0f, 1.0f, 0.0f),
              1e-4f);
    EXPECT_EQ(world.AngularVelocity(ball), glm::vec3(500.0f, 0.0f, 0.0f));
}

// Builds the same scene twice from scratch and compares a hash of each ball's position and
// velocity after each of 1000 steps. Comparing bits and not rounded values makes a difference of
// one float digit in one step enough to fail.
TEST(PhysicsWorldTest, SixteenBallsRunBitIdenticalTwice) {
    auto run = [] {
        scenes::TableScene scene(true, scenes::Mouths::Narrow);
        scene.AddRack(7);
        const std::vector<glm::vec3>& outline = scene.outline;
        testsupport::BitHash hash;
        for (int step = 0; step < 1000; ++step) {
            scene.Step();
            for (BodyId ball : scene.balls) {
                const glm::vec3 p = scene.world.Position(ball), v = scene.world.Velocity(ball);
                EXPECT_TRUE(scenes::InsideOutline(outline, p)) << "step " << step;
                hash.Mix(p);
                hash.Mix(v);
            }
        }
        return hash.Value();
    };
    EXPECT_EQ(run(), run());
}

TEST(PhysicsWorldTest, WallStripBecomesACushionChainAndFanMeetsNothing) {
    // A strip of bottom/top pairs along the outline, with the node where two groups meet repeated.
    std::vector<glm::vec3> outline = Box(0.5f, 0.9f);
    // The corners become 0, 1, 1, 2, 3: five nodes and ten strip points, which must come out as a
    // chain of four vertices. Each bottom/top pair becomes one vertex and the repeated node is
    // dropped.
    outline.insert(outline.begin() + 2, outline[1]);
    std::vector<glm::vec3> strip;
    for (glm::vec3 p : outline) {
        strip.push_back(p - glm::vec3(0.0f, 0.16f, 0.0f));
        strip.push_back(p + glm::vec3(0.0f, 0.16f, 0.0f));
    }
    const std::vector<glm::vec3> fan{
        {0, 0, 0}, {-0.5f, 0, -0.9f}, {-0.5f, 0, 0.9f}, {0.5f, 0, 0.9f}, {0.5f, 0, -0.9f}};
    // The last triangle repeats an index and has no area; the mesh must still be accepted.
    const std::vector<std::uint32_t> fanTriangles{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 0, 1, 1};

    PhysicsWorld world;
    Recorder reports;
    const BodyId table = world.CreateBody({.type = BodyType::Static});
    // Empty indices mean that the positions are read as a strip.
    const auto wall =
        world.AddMesh(table, {.positions = strip, .indices = {}, .layer = scenes::kCushionLayer});
    ASSERT_TRUE(wall.Ok()) << wall.ErrorMessage();
    EXPECT_EQ(world.ChainVertices(wall.Value()).size(), 4u);
    const auto area = world.AddMesh(table, {.positions = fan, .indices = fanTriangles, .layer = 0});
    ASSERT_TRUE(area.Ok()) << area.ErrorMessage();

    const BodyId ball = AddBall(world, {0.0f, 0.0f, 0.0f}, &reports);
    world.SetVelocity(ball, {0.0f, 0.0f, 2.0f});
    for (int i = 0; i < 60; ++i)
        world.Step(kStep);
    ASSERT_EQ(Begins(reports.contacts).size(), 1u);
    EXPECT_EQ(reports.contacts[0].otherCollider, wall.Value());
    // The ray starts inside the fan's area and runs along its plane, so a hit would mean the fan
    // has become an obstacle. Starting at x = 0.1 keeps it clear of the ball at x = 0.
    EXPECT_FALSE(world.RayCast({.origin = {0.1f, 0, 0}, .direction = {0, 0, 1}, .maxDistance = 0.5f}));

    // Corner heights of 0, 0.5 and 1 make a slanted triangle, neither an upright wall nor a flat
    // area, so it is refused.
    const std::vector<glm::vec3> twisted{{0, 0, 0}, {1, 0.5f, 0}, {0, 1, 1}};
    const std::vector<std::uint32_t> one{0, 1, 2};
    EXPECT_FALSE(world.AddMesh(table, {.positions = twisted, .indices = one}).Ok());
    const BodyId moving = world.CreateBody({});
    // The strip that was accepted on the static body is refused on one that can move.
    EXPECT_FALSE(world.AddMesh(moving, {.positions = strip, .indices = {}}).Ok());
}

TEST(PhysicsWorldTest, FastBallsKeepTheirSpeedUpToTheLimit) {
    struct Case {
        float speed;
        float expected; // speed after the step
    };
    // 12.5 units/s is the most the library moves a body in one 0.02 s step; faster ones are sub-stepped,
    // and beyond four sub-steps of 10 units/s clamped.
    for (const Case& c : {Case{5.0f, 5.0f}, Case{12.0f, 12.0f}, Case{19.0f, 19.0f}, Case{60.0f, 40.0f}}) {
        PhysicsWorld world;
        const BodyId ball = AddBall(world, {0.0f, 0.0f, 0.0f});
        world.SetVelocity(ball, {0.0f, 0.0f, c.speed});
        world.Step(kStep);
        // Position and velocity are both checked: at 60 units/s the ball must move 0.8, as if it
        // had gone at 40, and also report 40 afterwards.
        EXPECT_NEAR(world.Position(ball).z, c.expected * kStep, kExact) << c.speed;
        EXPECT_NEAR(world.Velocity(ball).z, c.expected, 1e-4f) << c.speed;
    }
}

TEST(PhysicsWorldTest, FastBallNeverPassesThroughAnother) {
    for (float speed : {4.7f, 8.0f, 12.0f, 30.0f}) {
        for (float offset : {0.0f, 0.03f, 0.059f}) {
            PhysicsWorld world;
            Recorder cueReports;
            const BodyId cue = AddBall(world, {offset, 0.0f, -0.5f}, &cueReports);
            const BodyId object = AddBall(world, {0.0f, 0.0f, 0.0f});
            world.Sleep(object);
            for (int i = 0; i < 10; ++i) {
                // Restored before each step, so the cue keeps being driven at the object after the
                // impact and still must not yield a second Begin.
                world.SetVelocity(cue, {0.0f, 0.0f, speed});
                world.Step(kStep);
            }
            const auto begins = Begins(cueReports.contacts);
            ASSERT_EQ(begins.size(), 1u) << "speed " << speed << " offset " << offset;
            EXPECT_EQ(begins[0].otherBody, object);
        }
    }
}

TEST(PhysicsWorldTest, SwitchedOffBodyMeetsNothingUntilSwitchedOnWithItsCollidersAsTheyWere) {
    PhysicsWorld world;
    Recorder reports;
    const BodyId table = AddTable(world, Box(0.5f, 0.9f), &reports);
    const BodyId pocket = world.CreateBody({.type = BodyType::Static, .position = {0.0f, 0.0f, 0.5f}});
    const ColliderId mouth =
        world.AddCircle(pocket, {.radius = 0.06f, .layer = scenes::kPocketLayer, .isTrigger = true});
    const ColliderId jaw = world.AddCircle(pocket, {.radius = 0.01f, .layer = scenes::kCushionLayer});
    // Switched off on its own before the body is. Enabling the body later must bring back the
    // mouth but leave this one off, so the world has to remember the collider's own state
    // separately from the body's.
    world.SetColliderEnabled(jaw, false);
    world.SetBodyEnabled(table, false);
    world.SetBodyEnabled(pocket, false);
    EXPECT_FALSE(world.IsBodyEnabled(table));

    const BodyId ball = AddBall(world, {0.2f, 0.0f, 0.0f}, &reports);
    world.SetVelocity(ball, {0.0f, 0.0f, 2.0f});
    for (int i = 0; i < 50; ++i)
        world.Step(kStep);
    EXPECT_TRUE(reports.contacts.empty());
    EXPECT_GT(world.Position(ball).z, 1.0f);
    EXPECT_FALSE(world.RayCast(
        {.origin = {0, 0, 0}, .direction = {0, 0, 1}, .maxDistance = 2.0f, .includeTriggers = true}));

    world.SetBodyEnabled(table, true);
    world.SetBodyEnabled(pocket, true);
    EXPECT_TRUE(world.IsColliderEnabled(mouth));
    EXPECT_FALSE(world.IsColliderEnabled(jaw));
    const auto hit = world.RayCast(
        {.origin = {0, 0, 0}, .direction = {0, 0, 1}, .maxDistance = 2.0f, .includeTriggers = true});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, pocket);
    // A new ball repeats the earlier push, now with the table back on. The first is already beyond
    // the outline and can no longer test the cushion.
    const BodyId second = AddBall(world, {-0.2f, 0.0f, 0.0f}, &reports);
    world.SetVelocity(second, {0.0f, 0.0f, 2.0f});
    for (int i = 0; i < 50; ++i)
        world.Step(kStep);
    EXPECT_LT(world.Position(second).z, 0.9f);
    EXPECT_FALSE(Begins(reports.contacts).empty());
}
