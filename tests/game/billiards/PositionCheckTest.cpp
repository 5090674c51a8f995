#include "game/billiards/PositionCheck.h"

#include "engine/core/Log.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/TableBounds.h"
#include "game/billiards/bezier/BezierPathNormal.h"
#include "tests/game/billiards/SimTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <vector>

namespace game {
namespace {

constexpr float kPlaceTol = 1e-5f;

// A square table of half-width h (one sample per corner, clockwise from above) with shipped-size balls.
class SpotTableTest : public simtest::DefaultPhysicsTest {
protected:
    void SetUp() override {
        UseScale(1.0f); // R = 0.028575, as the shipped tables use
        R = GamePhysics::R();
        Square(1.0f);
    }
    void Square(float h) {
        path.axisNormal.Type = KLOVBezier::AxisType::Y;
        path.BezierGroups.clear();
        for (glm::vec3 p : {glm::vec3{-h, 0, -h}, {-h, 0, h}, {h, 0, h}, {h, 0, -h}}) {
            KLOVBezier::BezierGroup group;
            group.m_Controlpoints = {{p, 0}};
            path.BezierGroups.push_back(group);
        }
        path.freshPath();
        bounds.bezierPath = &path;
    }
    SpotScene Scene() const { return {&bounds, pockets, balls}; }
    void AddBall(glm::vec3 p, bool onTable = true) {
        balls.push_back({p, onTable, static_cast<int>(balls.size()) + 1});
    }

    float R = 0.0f;
    KLOVBezier::BezierPathNormal path;
    TableBounds bounds;
    std::vector<SpotPocket> pockets;
    std::vector<SpotBillard> balls;
};

TEST_F(SpotTableTest, PlacingLegalityFollowsSpacingPocketsAndOutline) {
    AddBall({0, 0, 0});
    AddBall({0.5f, 0, 0.5f}, false); // potted: does not count
    pockets.push_back({{0.8f, 0, -0.8f}, {1, 0, -1}, 0.05f});
    const float spacing = PositionCheck::kSpacingRadii * R;
    struct Case {
        const char* what;
        glm::vec3 p;
        bool legal;
    };
    const Case cases[] = {
        {"exactly the spacing from a ball", {spacing, 0, 0}, true},
        {"a hair nearer than the spacing", {std::nextafter(spacing, 0.0f), 0, 0}, false},
        {"on a potted ball", {0.5f, 0, 0.5f}, true},
        {"on the pocket radius", {0.85f, 0, -0.8f}, true},
        {"half a radius inside the pocket", {0.8f + 0.05f - 0.5f * R, 0, -0.8f}, false},
        {"on the outline", {1.0f, 0, 0.3f}, false},
        {"outside the outline", {1.2f, 0, 0.3f}, false},
        {"free cloth", {-0.5f, 0, 0.5f}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionCheck::IsInTableLegalPosition(Scene(), c.p), c.legal) << c.what;
}

TEST_F(SpotTableTest, RestingBallIsMovedOnlyBeyondTheTolerance) {
    AddBall({0, 0, 0});
    AddBall({-0.5f, 0, -0.5f}); // the resting ball itself
    pockets.push_back({{0.5f, 0, 0.5f}, {0, 0, 1}, 0.05f});
    const int self = 1;
    struct Case {
        const char* what;
        glm::vec3 p;
        bool placeable;
        bool mustMove;
    };
    const Case cases[] = {
        {"0.5 R inside a pocket's radius", {0.55f - 0.5f * R, 0, 0.5f}, false, false},
        {"0.7 R inside a pocket's radius", {0.55f - 0.7f * R, 0, 0.5f}, false, true},
        {"1.5 R from another ball", {1.5f * R, 0, 0}, false, false},
        {"1.4 R from another ball", {1.4f * R, 0, 0}, false, true},
        {"on its own old place", {-0.5f, 0, -0.5f}, true, false},
        {"0.5 R outside the outline", {1.0f + 0.5f * R, 0, 0.2f}, true, false},
        {"0.7 R outside the outline", {1.0f + 0.7f * R, 0, 0.2f}, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PositionCheck::IsTrulyIllegalBillard(Scene(), self, c.p), c.mustMove) << c.what;
        // The outline is the caller's test when placing by hand.
        EXPECT_EQ(PositionCheck::IsLegalBillard(Scene(), self, c.p), c.placeable) << c.what;
    }
}

TEST_F(SpotTableTest, WithoutATableNothingIsLegalAndNothingMoves) {
    AddBall({0, 0, 0});
    const SpotScene none{nullptr, pockets, balls};
    EXPECT_FALSE(PositionCheck::IsInTableLegalPosition(none, {0.5f, 0, 0}));
    EXPECT_FALSE(PositionCheck::IsLegalBillard(none, -1, {0.5f, 0, 0}));
    EXPECT_FALSE(PositionCheck::IsTrulyIllegalBillard(none, -1, {0, 0, 0}));
}

TEST_F(SpotTableTest, BallOnAnotherGoesBesideItAlongTheLineOrTheFirstFreeTurn) {
    AddBall({0, 0, 0});
    const float spacing = PositionCheck::kSpacingRadii * R;
    const SpotSearch free = PositionCheck::GetFixedBillardPosition(Scene(), {0.01f, 0, 0});
    EXPECT_TRUE(free.found);
    EXPECT_NEAR(free.position.x, spacing, kPlaceTol);
    EXPECT_NEAR(free.position.z, 0.0f, kPlaceTol);

    // A second ball blocks the line and the 15 and 30 degree turns; 45 degrees is free.
    AddBall({3.0f * R, 0, 0});
    const SpotSearch turned = PositionCheck::GetFixedBillardPosition(Scene(), {0.01f, 0, 0});
    const float c45 = std::sqrt(0.5f);
    EXPECT_TRUE(turned.found);
    EXPECT_NEAR(turned.position.x, c45 * spacing, kPlaceTol);
    EXPECT_NEAR(turned.position.z, -c45 * spacing, kPlaceTol);
}

TEST_F(SpotTableTest, SpotInAPocketGoesToTheMouthSideTryingTheNegativeTurnFirst) {
    const float r = 0.05f;
    pockets.push_back({{0, 0, 0.9f}, {0, 0, 1}, r});
    const SpotSearch straight = PositionCheck::GetFixedBillardPosition(Scene(), {0, 0, 0.91f});
    EXPECT_TRUE(straight.found);
    EXPECT_NEAR(straight.position.x, 0.0f, kPlaceTol);
    EXPECT_NEAR(straight.position.z, 0.9f - r, kPlaceTol);

    AddBall({0, 0, 0.8f}); // blocks the straight spot and both 15 degree turns
    const glm::vec3 turned = PositionCheck::GetFixedPositionByPocket(Scene(), 0);
    const float s30 = 0.5f;
    const float c30 = std::sqrt(3.0f) / 2.0f;
    // -30 degrees turns the mouth direction (0, 0, -1) toward +x.
    EXPECT_NEAR(turned.x, s30 * r, kPlaceTol);
    EXPECT_NEAR(turned.z, 0.9f - c30 * r, kPlaceTol);
}

TEST_F(SpotTableTest, SpotOutsideTheOutlineComesJustInside) {
    const SpotSearch search = PositionCheck::GetFixedBillardPosition(Scene(), {1.3f, 0, 0.2f});
    EXPECT_TRUE(search.found);
    EXPECT_NEAR(search.position.x, 1.0f - PositionCheck::kInwardStep, kPlaceTol);
    EXPECT_NEAR(search.position.z, 0.2f, kPlaceTol);
}

TEST_F(SpotTableTest, ScanFindsTheGapWalledInByThreeBalls) {
    // Three balls a hair more than sqrt(3) spacings apart leave a gap a few millionths wide at their
    // centre, turned so that no 15 degree direction from a ball points into it and no grid point lands
    // in it: only the corners where two spacing circles cross lie inside.
    const float spacing = PositionCheck::kSpacingRadii * R;
    const float toCentre = 1.002f * spacing;
    const glm::vec3 centre{0.1f, 0, 0.2f};
    for (int k = 0; k < 3; ++k) {
        const float angle = glm::radians(7.0f + 120.0f * static_cast<float>(k));
        AddBall(centre + toCentre * glm::vec3(std::sin(angle), 0, std::cos(angle)));
    }
    const SpotSearch scan = PositionCheck::ScanNearestLegal(Scene(), centre, -1);
    ASSERT_TRUE(scan.found);
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition(Scene(), scan.position));
    EXPECT_LT(glm::distance(scan.position, centre), 0.01f * spacing);
}

TEST_F(SpotTableTest, ScanFindsWhereABallsSpacingMeetsTheCushion) {
    // A ball resting 0.02 from the right cushion; the spot wanted on the cushion line beside it. The
    // nearest legal spot is where the ball's spacing crosses the cushion, nearer than any 15 degree step.
    const float spacing = PositionCheck::kSpacingRadii * R;
    AddBall({0.98f, 0, 0});
    const glm::vec3 wanted{1.0f, 0, 0};
    const SpotSearch scan = PositionCheck::ScanNearestLegal(Scene(), wanted, -1);
    ASSERT_TRUE(scan.found);
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition(Scene(), scan.position));
    EXPECT_NEAR(glm::distance(scan.position, wanted), std::sqrt(spacing * spacing - 0.02f * 0.02f), 1e-4f);
}

// A 0.6 x 0.6 table packed with balls 0.06 apart: no pass can settle, every candidate lands on a ball.
class PackedTableTest : public SpotTableTest {
protected:
    void SetUp() override {
        SpotTableTest::SetUp();
        Square(0.3f);
        for (int i = 0; i < 10; ++i)
            for (int j = 0; j < 10; ++j)
                AddBall({-0.27f + 0.06f * static_cast<float>(i), 0, -0.27f + 0.06f * static_cast<float>(j)});
    }
};

TEST_F(PackedTableTest, FullTableReportsNoSpotAndStopsWithinTheRepeatLimit) {
    const SpotSearch search = PositionCheck::GetFixedBillardPosition(Scene(), {-0.26f, 0, -0.26f});
    EXPECT_FALSE(search.found);
    EXPECT_TRUE(search.scanned);
    EXPECT_LE(search.cycles, PositionCheck::kMaxCycles);
}

TEST_F(PackedTableTest, WhenThePassesGiveUpTheScanFindsTheOnlyGap) {
    const glm::vec3 gap = balls.back().position;
    balls.back().onTable = false;
    const SpotSearch search = PositionCheck::GetFixedBillardPosition(Scene(), {-0.26f, 0, -0.26f});
    ASSERT_TRUE(search.found);
    EXPECT_TRUE(search.scanned);
    EXPECT_TRUE(PositionCheck::IsInTableLegalPosition(Scene(), search.position));
    EXPECT_LT(std::hypot(search.position.x - gap.x, search.position.z - gap.z), R);
}

TEST_F(PackedTableTest, MovedBallMayTakeItsOwnOldPlace) {
    // Ball 0 rests a hair inside ball 1's spacing; the search for it may use its own spot's surroundings.
    balls[0].position.z += 0.005f;
    testsupport::LogCapture log;
    const SpotSearch search = PositionCheck::GetFixedBillardPositionExcept(Scene(), balls[0].position, 0);
    ASSERT_TRUE(search.found);
    EXPECT_TRUE(PositionCheck::IsLegalBillard(Scene(), 0, search.position));
    EXPECT_TRUE(bounds.Contains(search.position));
    EXPECT_TRUE(log.Contains("billard 1 finally at"));
}

} // namespace
} // namespace game
