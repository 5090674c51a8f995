/*
 * Checks the curve evaluators, the control point groups and the paths built from them, mostly on
 * straight lines whose answers can be worked by hand. A group samples its control points into a
 * list of positions. A path's freshPath joins the samples of its groups into nodes that carry
 * distances, and the distance lookups read those nodes, so it has to run before any lookup.
 * Evaluators that take scene objects are compared with the ones that take plain positions.
 */
#include "game/billiards/bezier/BezierPath.h"

#include "game/billiards/bezier/BezierCurves.h"
#include "game/billiards/bezier/BezierPathNormal.h"
#include "game/billiards/bezier/BezierUtils.h"
#include "game/billiards/bezier/PathReverseTool.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <span>
#include <vector>

namespace game::KLOVBezier {
namespace {

// Slack for computed floats; end points and clamped results are compared exactly.
constexpr float kTol = 1e-4f;

// Two control points make a straight line with evenly spaced samples. The segment number counts
// points, not gaps: 20 samples from x = 0 to 19 lie one unit apart.
BezierGroup Line(glm::vec3 from, glm::vec3 to, int segments = 20) {
    BezierGroup group;
    group.SegmentsPerCurve = segments;
    group.m_Controlpoints = {{from, 0}, {to, 0}};
    return group;
}

TEST(BezierUtilsTest, PointEvaluatorsOfTheWorkedForms) {
    const glm::vec3 p0{0, 0, 0}, p1{1, 2, 0}, p2{2, 0, 0}, p3{3, 3, 3};
    // The "cubic" evaluator of three points is the quadratic one.
    EXPECT_NEAR(BezierUtils::CalculateCubicBezierPointPublic(0.5f, p0, p1, p2).y, 1.0f, kTol);
    // The weights at 0.25 are 0.5625, 0.375 and 0.0625, so x = 0.375 * 1 + 0.0625 * 2 = 0.5.
    EXPECT_NEAR(BezierUtils::CalculateCubicBezierPoint(0.25f, p0, p1, p2).x, 0.5f, kTol);
    const glm::vec3 pts[] = {p0, p1, p2, p3};
    // The evaluator for a list of points must agree with the fixed four-point formula when given
    // four.
    const glm::vec3 general = BezierUtils::CalculateBezierPoint(0.3f, pts);
    const glm::vec3 cubic = BezierUtils::CalculateThreePowerBezierPoint(0.3f, p0, p1, p2, p3);
    EXPECT_NEAR(general.x, cubic.x, kTol);
    EXPECT_NEAR(general.y, cubic.y, kTol);
    EXPECT_EQ(BezierUtils::CalculateBezierPoint(0.3f, std::span<const glm::vec3>()), glm::vec3(0.0f));
}

TEST(BezierUtilsTest, SamplersOfZeroAndOnePointAreDefined) {
    EXPECT_TRUE(BezierUtils::GetLineBeizerList({0, 0, 0}, {1, 0, 0}, 0).empty());
    // One sample leaves no interval to divide, so the answer is the start point.
    const auto one = BezierUtils::GetLineBeizerList({2, 0, 0}, {1, 0, 0}, 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], glm::vec3(2, 0, 0));
}

TEST(BezierCurvesTest, SevenPointsMakeTwoPiecesOfTwentyOnePoints) {
    std::vector<glm::vec3> c;
    for (int i = 0; i < 7; ++i)
        c.emplace_back(static_cast<float>(i), 0, 0);
    // The two cubic pieces share the point at index 3. Each adds 10 steps after the common first
    // point: 2 * 10 + 1 = 21.
    EXPECT_EQ(BezierCurves::GetDrawingPoints(c, 10).size(), 21u);
    c.resize(3);
    // A piece needs four points, so three give nothing.
    EXPECT_TRUE(BezierCurves::GetDrawingPoints(c, 10).empty());
}

const glm::vec3 kOffset{10, 0, -4};
const glm::vec3 kLocal[] = {{0, 0, 0}, {1, 2, 0}, {2, 2, 1}, {3, 0, 0}, {4, -1, 2}, {5, 1, 0}, {6, 0, 0}};

// Control points given as objects in the scene: a parent moved off the origin makes world and local
// positions differ, so reading the wrong one shows.
class BezierTransformsTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject* parent = engine::GameObject::Create("controls");
        parent->GetTransform().SetPosition(kOffset);
        for (glm::vec3 local : kLocal) {
            engine::GameObject* point = engine::GameObject::Create("control");
            // Parented before it is placed, so that the local position counts from the moved
            // parent: (1, 2, 0) ends up at (11, 2, -4).
            point->GetTransform().SetParent(&parent->GetTransform());
            point->GetTransform().SetLocalPosition(local);
            transforms.push_back(&point->GetTransform());
            // A plain sum is enough because the parent is neither rotated nor scaled.
            world.push_back(local + kOffset);
        }
    }
    std::vector<const engine::Transform*> transforms;
    std::vector<glm::vec3> world;
};

TEST_F(BezierTransformsTest, TransformListsEvaluateLikeTheirWorldPositions) {
    for (float t : {0.0f, 0.3f, 1.0f})
        EXPECT_EQ(BezierUtils::CalculateBezierPoint(t, transforms),
                  BezierUtils::CalculateBezierPoint(t, world))
            << t;
    EXPECT_EQ(BezierUtils::GetBeizerList(transforms, 9), BezierUtils::GetBeizerList(world, 9));
    const std::vector<glm::vec3> chain = BezierCurves::GetDrawingTransPoints(transforms, 10);
    EXPECT_EQ(chain.size(), 21u);
    EXPECT_EQ(chain, BezierCurves::GetDrawingPoints(world, 10));
    EXPECT_EQ(chain.front(), world.front());

    // One transform answers its own place whatever t is; none, the origin.
    const std::span<const engine::Transform* const> one(transforms.data() + 2, 1);
    EXPECT_EQ(BezierUtils::CalculateBezierPoint(0.7f, one), world[2]);
    EXPECT_EQ(BezierUtils::CalculateBezierPoint(0.7f, TransformList()), glm::vec3(0.0f));
    EXPECT_TRUE(BezierUtils::GetBeizerList(TransformList(), 5).empty());
}

TEST_F(BezierTransformsTest, PathReverseToolOnlyNamesItsPathAndGroup) {
    BezierPath2D path;
    path.BezierGroups = {Line({0, 0, 0}, {1, 0, 0})};
    auto* tool = engine::GameObject::Create("reverse")->AddComponent<PathReverseTool>();
    EXPECT_EQ(tool->_Path, nullptr);
    EXPECT_EQ(tool->_Group, nullptr);
    tool->_Path = &path;
    tool->_Group = &path.BezierGroups.front();
    Frames(2); // the game runs nothing of it
    // The path has no nodes and the group's optional sample list is still unset, so running frames
    // sampled nothing.
    EXPECT_EQ(path.PathLength(), 0);
    EXPECT_FALSE(path.BezierGroups.front().PathPosLst.has_value());
}

TEST(BezierGroupTest, SamplingByControlPointCount) {
    BezierGroup line = Line({0, 0, 0}, {19, 0, 0});
    line.RecalculateDrawPoints();
    ASSERT_EQ(line.PathLength(), 20);
    // Sample 7 of 20 sits at t = 7/19, which on a line of length 19 is x = 7.
    EXPECT_NEAR((*line.PathPosLst)[7].x, 7.0f, kTol);
    EXPECT_EQ((*line.PathPosLst)[19], glm::vec3(19, 0, 0));

    BezierGroup single;
    single.SegmentsPerCurve = 9;
    single.m_Controlpoints = {{{1, 2, 3}, 0}};
    single.RecalculateDrawPoints();
    // A single control point gives one sample, whatever number was asked for.
    ASSERT_EQ(single.PathLength(), 1);

    BezierGroup fewSamples;
    fewSamples.Reset();
    fewSamples.SegmentsPerCurve = 3;
    fewSamples.RecalculateDrawPoints(); // logs that 3 samples are fewer than 4 control points
    // Too few samples are logged but still made, in the number asked for.
    EXPECT_EQ(fewSamples.PathLength(), 3);

    BezierGroup empty;
    empty.RecalculateDrawPoints();
    EXPECT_EQ(empty.PathLength(), 0);
}

TEST(BezierGroupTest, CustomSamplesLeaveTheStoredOnesAlone) {
    BezierGroup line = Line({0, 0, 0}, {1, 0, 0});
    line.RecalculateDrawPoints();
    // The argument 2 doubles the 20 samples in the returned list only; the stored list keeps its
    // 20.
    EXPECT_EQ(line.GetCustomDrawPoints(2).size(), 40u);
    EXPECT_EQ(line.PathLength(), 20);
}

TEST(BezierGroupTest, PositionsAreControlPointsByNumber) {
    BezierGroup group;
    group.Reset();
    // Positions run from 0 to 3, the numbers of the four control points, and anything outside is
    // clamped to the nearer end.
    EXPECT_EQ(group.StandardizePos(-1.0f), 0.0f);
    EXPECT_EQ(group.StandardizePos(7.5f), 3.0f);
    // The fourth column of a glm matrix is the translation, so this shifts the evaluated point by
    // 10 in x.
    group.localToWorld[3] = glm::vec4(10, 0, 0, 1);
    EXPECT_EQ(group.EvaluatePosition(2.9f), glm::vec3(11, 0, 1));
}

TEST(BezierPathTest, TwoGroupsShareAJointWithAZeroLengthSegment) {
    BezierPath path;
    path.BezierGroups = {Line({0, 0, 0}, {19, 0, 0}), Line({19, 0, 0}, {19, 0, 19})};
    path.freshPath();
    // Both groups sample the joint, so nodes 19 and 20 lie on the same spot and the total is 19 +
    // 0 + 19 = 38.
    ASSERT_EQ(path.PathLength(), 40);
    EXPECT_EQ(path.PathNodes[39]->Index, 39);
    EXPECT_EQ(path.PathNodes[0]->StartDistance, 0.0f);
    EXPECT_EQ(path.PathNodes[19]->NextDistance, 0.0f);
    EXPECT_NEAR(path.PathDistance, 38.0f, kTol);
    // The last node aims one unit beyond itself along the final segment.
    EXPECT_NEAR(path.PathNodes[39]->AimPos.z, 20.0f, kTol);
    // A zero-length segment lerps to its own node.
    EXPECT_EQ(path.PathNodes[19]->Lerp(19.0f), glm::vec3(19, 0, 0));
}

TEST(BezierPathTest, NormalPathMeasuresAcrossItsAxis) {
    BezierPathNormal path;
    path.axisNormal.Type = AxisType::Y;
    path.BezierGroups = {Line({0, 0, 0}, {3, 4, 0}, 2)};
    path.freshPath();
    const PathNode& first = *path.PathNodes[0];
    // A 3-4-5 triangle: the full length is 5, while leaving out the Y axis keeps only the 3 along
    // x. The path's total adds up the latter.
    EXPECT_NEAR(first.NextDistance, 5.0f, kTol);
    EXPECT_NEAR(first.NextDistance2D, 5.0f, kTol);
    EXPECT_NEAR(first.NextDistanceNormal, 3.0f, kTol);
    EXPECT_NEAR(path.PathDistance, 3.0f, kTol);
    EXPECT_EQ(path.resetNormal({1, 2, 3}), glm::vec3(1, 0, 3));
}

TEST(BezierPathTest, DistanceLookupAnswersTheSegmentHoldingIt) {
    BezierPath path;
    path.BezierGroups = {Line({0, 0, 0}, {10, 0, 0}, 11)};
    path.freshPath();
    // The start index is only a hint for the search and must not change the answer, even when it
    // lies outside 0 to 10.
    for (int start : {0, 5, 10, -3, 99}) {
        EXPECT_EQ(path.GetChangedIndexByDistance(0.0f, start), 0);
        EXPECT_EQ(path.GetChangedIndexByDistance(10.0f, start), 10);
        EXPECT_EQ(path.GetChangedIndexByDistance(3.5f, start), 3) << start;
        EXPECT_EQ(path.GetChangedIndexByDistance(8.2f, start), 8) << start;
    }
    // With nodes one unit apart, 3.5 falls between nodes 3 and 4: the position is interpolated and
    // the target is node 4.
    const BezierPathPosition at = path.GetBezierPathPosition(3.5f, 0);
    EXPECT_NEAR(at.Position.x, 3.5f, kTol);
    EXPECT_EQ(at.TargetPosition, glm::vec3(4, 0, 0));
    // Lerp takes a distance along the whole path, not along the segment, and clamps it to the
    // segment's two ends.
    EXPECT_EQ(path.PathNodes[3]->Lerp(99.0f), glm::vec3(4, 0, 0));
    EXPECT_EQ(path.PathNodes[3]->Lerp(-5.0f), glm::vec3(3, 0, 0));
}

// The node holding a distance, found by looking at every node.
int NodeHolding(const BezierPath& path, float d) {
    // Where several nodes start at the same distance the last one wins, as at a joint. On an empty
    // path this gives 0 while the lookup gives -1, so compare them only on paths with nodes.
    int k = 0;
    while (k + 1 < path.PathLength() && path.PathNodes[static_cast<std::size_t>(k + 1)]->StartDistance <= d)
        ++k;
    return k;
}

TEST(BezierPathTest, DistanceLookupFromAnyStartOnUnevenSegments) {
    // Dense samples, then sparse ones, then a joint of zero length: the estimate's jump is far off.
    BezierPath path;
    // The first 21 nodes are 0.05 apart; nodes 21 to 24 start at 1, 11, 21 and 31. An estimate
    // from the average spacing would therefore miss by many nodes.
    path.BezierGroups = {Line({0, 0, 0}, {1, 0, 0}, 21), Line({1, 0, 0}, {31, 0, 0}, 4)};
    path.freshPath();
    ASSERT_EQ(path.PathLength(), 25);
    // The extreme ints would overflow if an offset were added before the start is brought into
    // range.
    for (int start : {0, 3, 12, 20, 21, 24, -1, -40, 25, 60, 100000, std::numeric_limits<int>::min(),
                      std::numeric_limits<int>::max()}) {
        // 1.0 falls on the joint, where two nodes share a start; 12.5 belongs to node 22 and 30.9
        // to node 23.
        for (float d : {0.01f, 0.37f, 0.999f, 1.0f, 1.5f, 11.0f, 12.5f, 30.9f}) {
            EXPECT_EQ(path.GetChangedIndexByDistance(d, start), NodeHolding(path, d))
                << "distance " << d << " from " << start;
        }
    }
}

TEST(BezierPathTest, EmptyAndZeroLengthPathsGiveDefinedAnswers) {
    BezierPath empty;
    empty.freshPath();
    EXPECT_EQ(empty.PathLength(), 0);
    // -1 stands for no node at all, so callers must check it before indexing.
    EXPECT_EQ(empty.getRangedIndex(3), -1);
    EXPECT_EQ(empty.GetChangedIndexByDistance(1.0f, 0), -1);

    BezierPath point;
    point.BezierGroups = {Line({1, 0, 1}, {1, 0, 1}, 5)};
    point.freshPath();
    // All five nodes start at distance 0, so 0.5 lies past the end and the last node, 4, answers.
    EXPECT_EQ(point.GetChangedIndexByDistance(0.5f, 2), 4);
    EXPECT_FALSE(std::isnan(point.GetBezierPathPosition(0.5f, 2).Position.x));
}

} // namespace
} // namespace game::KLOVBezier
