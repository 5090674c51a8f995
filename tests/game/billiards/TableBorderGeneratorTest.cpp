/*
 * Checks the meshes built from a closed outline: an upright strip along the border and a flat fan
 * that fills the inside. Each test builds a path from straight groups, refreshes it, and hands it
 * to a generator by pointer, so the path must outlive the generator's use of it. Expected sizes
 * are worked out from the samples per group, and refused paths must leave both meshes empty.
 */
#include "game/billiards/TableBorderGenerator.h"

#include "game/billiards/bezier/BezierPathNormal.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using KLOVBezier::BezierGroup;
using KLOVBezier::BezierPathNormal;

// Two control points make a straight curve, sampled as many times as it has segments; the end
// point is left to the next group.
BezierGroup Line(glm::vec3 from, glm::vec3 to, int segments) {
    BezierGroup group;
    group.SegmentsPerCurve = segments;
    group.m_Controlpoints = {{from, 0}, {to, 0}};
    return group;
}

void Triangle(BezierPathNormal& path, int segments) {
    path.axisNormal.Type = KLOVBezier::AxisType::Y;
    path.BezierGroups = {Line({-1, 0, -1}, {0, 0, 1}, segments), Line({0, 0, 1}, {1, 0, -1}, segments),
                         Line({1, 0, -1}, {-1, 0, -1}, segments)};
    // The nodes are sampled here, so this must follow any change to the groups.
    path.freshPath();
}

TEST(TableBorderGeneratorTest, StripSizesFollowTheSampleCount) {
    BezierPathNormal path;
    Triangle(path, 20);
    for (int multi : {1, 2}) {
        TableBorderGenerator generator;
        generator.bezierPath = &path;
        generator.pointMulti = multi;
        ASSERT_TRUE(generator.GeneratePathByMeshInPlayMode().Ok());
        // Three groups of 20 samples give 60 nodes. Each node has 2 vertices and a quad of 6
        // indices to the next, so 120 and 360; a multiplier of 2 doubles them all.
        EXPECT_EQ(generator.multiPathNodes.size(), 60u * multi);
        EXPECT_EQ(generator.generateMesh.positions.size(), 120u * multi);
        EXPECT_EQ(generator.generateMesh.uvs.size(), 120u * multi);
        EXPECT_EQ(generator.generateMesh.indices.size(), 360u * multi);
        for (std::uint32_t index : generator.generateMesh.indices)
            EXPECT_LT(index, generator.generateMesh.positions.size());
    }
}

TEST(TableBorderGeneratorTest, StripSpansHalfTheWidthEitherSideOfTheOutline) {
    BezierPathNormal path;
    Triangle(path, 4);
    TableBorderGenerator generator;
    generator.bezierPath = &path;
    ASSERT_TRUE(generator.GeneratePathByMeshInPlayMode().Ok());
    EXPECT_FLOAT_EQ(generator.baseVertices[0].y, -0.16f);
    EXPECT_FLOAT_EQ(generator.baseVertices[1].y, 0.16f);
    const auto& idx = generator.generateMesh.indices;
    const std::size_t n = idx.size();
    const std::uint32_t count = static_cast<std::uint32_t>(generator.baseVertices.size());
    const std::vector<std::uint32_t> closing(idx.begin() + static_cast<long>(n - 6), idx.end());
    // With 3 groups of 4 samples count is 24, so the last quad is 22, 23, 0 and 1, 0, 23. It joins
    // the last pair of vertices to the first, and both triangles wind the same way.
    EXPECT_EQ(closing, (std::vector<std::uint32_t>{count - 2, count - 1, 0, 1, 0, count - 1}));
}

TEST(TableBorderGeneratorTest, FanCoversEveryRimVertexOnce) {
    BezierPathNormal path;
    path.axisNormal.Type = KLOVBezier::AxisType::Y;
    BezierGroup single;
    // A group with one control point gives a single sample.
    single.m_Controlpoints = {{{0, 0, 1}, 0}};
    path.BezierGroups = {Line({-1, 0, -1}, {-1, 0, 0}, 3), Line({-0.5f, 0, 0.5f}, {0, 0, 0.8f}, 2), single,
                         Line({1, 0, 0}, {1, 0, -1}, 3)};
    path.freshPath();
    TableBorderGenerator generator;
    generator.bezierPath = &path;
    ASSERT_TRUE(generator.GeneratePathByMeshInPlayMode().Ok());
    // Centre, first node of group 0, then 2 + 1 + 3 rim vertices.
    EXPECT_EQ(generator.planeVertices.size(), 1u + 1u + 2u + 1u + 3u);
    // Group 1 (2 nodes): 2 triangles; group 2 (1 node): 1; group 3 (3 nodes): 3; closing: 1.
    EXPECT_EQ(generator.planeTriangles.size(), 3u * (2 + 1 + 3 + 1));
    EXPECT_EQ(generator.planeMesh.indices.size(), generator.planeTriangles.size());
}

TEST(TableBorderGeneratorTest, RefusesMissingOrTooShortPaths) {
    TableBorderGenerator generator;
    EXPECT_EQ(generator.GeneratePathByMeshInPlayMode().ErrorMessage(), "No Path To Generate");
    BezierPathNormal path;
    // Two groups of 3 segments are still refused, whereas the three groups of Triangle are
    // accepted.
    path.BezierGroups = {Line({0, 0, 0}, {1, 0, 0}, 3), Line({1, 0, 0}, {1, 0, 1}, 3)};
    path.freshPath();
    generator.bezierPath = &path;
    EXPECT_EQ(generator.GeneratePathByMeshInPlayMode().ErrorMessage(),
              "Path Nodes Count Not Enough(At Least 3)");
    EXPECT_TRUE(generator.generateMesh.Empty());
    EXPECT_TRUE(generator.planeMesh.Empty());
}

} // namespace
} // namespace game
