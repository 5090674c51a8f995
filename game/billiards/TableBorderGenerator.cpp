/*
 * Samples a Bezier outline into nodes and builds two meshes from them: an upright strip that
 * follows the outline and a flat fan that fills it. SetPath must run first, because the strip
 * reads the flat node list and the fan reads the same nodes grouped by outline group. Each mesh is
 * then made in two steps, first raw vertices and then the MeshData copied from them.
 */
#include "game/billiards/TableBorderGenerator.h"

#include "engine/core/Log.h"
#include "game/billiards/bezier/BezierPathNormal.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <limits>

namespace game {

using KLOVBezier::PathNode;

engine::Status TableBorderGenerator::GeneratePathByMeshInPlayMode() {
    if (bezierPath == nullptr) {
        engine::Log::Error("No Path To Generate");
        return engine::Error{"No Path To Generate"};
    }
    if (bezierPath->BezierGroups.size() < 3) {
        engine::Log::Error("Path Nodes Count Not Enough(At Least 3)");
        return engine::Error{"Path Nodes Count Not Enough(At Least 3)"};
    }
    engine::Log::Debug("GeneratePathByMesh");
    SetPath(pointMulti);
    SetPathInPlayMode();
    SetPlaneMesh();
    return engine::Status::Success();
}

engine::Status TableBorderGenerator::GeneratePath(const KLOVBezier::BezierPathNormal* path) {
    // Only the pointer is compared, so changed groups inside the current path are not noticed
    // here; GeneratePathByMeshInPlayMode rebuilds them.
    if (path == bezierPath)
        return engine::Status::Success();
    ResetGeneratorInPlayMode();
    bezierPath = path;
    return GeneratePathByMeshInPlayMode();
}

void TableBorderGenerator::ResetGeneratorInPlayMode() {
    generateMesh = {};
    planeMesh = {};
    bezierPath = nullptr;
}

void TableBorderGenerator::SetPath(int multi) {
    // The two lists are cleared together because multiPlanePathNodes holds raw pointers to nodes
    // that multiPathNodes owns. Those pointers survive growth of the owning vector, since it moves
    // only the unique_ptrs.
    multiPathNodes.clear();
    multiPlanePathNodes.clear();
    PathNode* previous = nullptr;
    int index = 0;
    for (const auto& group : bezierPath->BezierGroups) {
        std::vector<PathNode*> own;
        for (const glm::vec3& local : group.GetCustomDrawPoints(multi)) {
            auto node =
                std::make_unique<PathNode>(index++, group.TransformPoint(local), KLOVBezier::AxisType::None);
            // The chain runs on across group borders. It stays open at both ends; the meshes close
            // the ring themselves.
            node->SetPreNode(previous);
            if (previous != nullptr)
                previous->SetNextNode(node.get());
            previous = node.get();
            own.push_back(node.get());
            multiPathNodes.push_back(std::move(node));
        }
        // A group without points still gets an empty entry, so the index here matches the index in
        // BezierGroups.
        multiPlanePathNodes.push_back(std::move(own));
    }
    engine::Log::Debug("set path count {}", multiPathNodes.size());
}

void TableBorderGenerator::SetPathInPlayMode() {
    calculateVertices();
    setMesh();
}

void TableBorderGenerator::calculateVertices() {
    // Node k gives vertex 2k below the outline and 2k + 1 above it. A borderWidth of 0.32 puts
    // them 0.16 to either side along the axis.
    const glm::vec3 half = bezierPath->axisNormal.Normal() * borderWidth * 0.5f;
    baseVertices.clear();
    baseVertices.reserve(multiPathNodes.size() * 2);
    for (const auto& node : multiPathNodes) {
        baseVertices.push_back(node->Position - half);
        baseVertices.push_back(node->Position + half);
    }
}

void TableBorderGenerator::setMesh() {
    generateMesh = {};
    const auto count = static_cast<std::uint32_t>(baseVertices.size());
    engine::Log::Debug("vertices length: {}", count);
    generateMesh.positions = baseVertices;
    // u runs along the outline in world units, v across the strip.
    float along = 0.0f;
    for (std::size_t k = 0; k < multiPathNodes.size(); ++k) {
        if (k > 0)
            along += glm::length(multiPathNodes[k]->Position - multiPathNodes[k - 1]->Position);
        generateMesh.uvs.emplace_back(along, 0.0f);
        generateMesh.uvs.emplace_back(along, 1.0f);
    }
    // A single node makes no quad, so the mesh keeps its vertices but has no triangles.
    if (count < 4)
        return;
    auto& idx = generateMesh.indices;
    // A closed ring of n nodes has 2n vertices and n quads of 6 indices, which is 3 * count. With
    // 4 nodes that is 8 vertices and 24 indices.
    idx.reserve(3 * count);
    for (std::uint32_t j = 0; j + 2 < count; j += 2) {
        for (std::uint32_t v : {j, j + 1, j + 2, j + 3, j + 2, j + 1})
            idx.push_back(v);
    }
    // The last quad joins the final node pair to vertices 0 and 1, in the same winding as the
    // quads above.
    for (std::uint32_t v : {count - 2, count - 1, 0u, 1u, 0u, count - 1})
        idx.push_back(v);
    engine::Log::Debug("trangles length: {}", idx.size());
}

void TableBorderGenerator::SetPlaneMesh() {
    calculatePlaneVertices();
    planeMesh = {};
    planeMesh.positions = planeVertices;
    for (const glm::vec3& p : planeVertices)
        planeMesh.uvs.emplace_back(p.x, p.z);
    for (int i : planeTriangles)
        planeMesh.indices.push_back(static_cast<std::uint32_t>(i));
}

void TableBorderGenerator::calculatePlaneVertices() {
    planeVertices.clear();
    planeTriangles.clear();
    if (multiPlanePathNodes.empty() || multiPlanePathNodes[0].empty())
        return;
    auto triangle = [this](int a, int b, int c) { planeTriangles.insert(planeTriangles.end(), {a, b, c}); };
    planeVertices.push_back(position);
    planeVertices.push_back(multiPlanePathNodes[0][0]->Position);
    // c is the index of the last rim vertex so far. Vertex 0 is the centre and vertex 1 the first
    // node of group 0, so each later group starts at c + 1.
    int c = 1;
    for (std::size_t g = 1; g < multiPlanePathNodes.size(); ++g) {
        const auto& nodes = multiPlanePathNodes[g];
        const int m = static_cast<int>(nodes.size());
        // An empty group adds no vertex and leaves c alone, so the next group connects straight to
        // the previous rim vertex.
        if (m == 0) {
            engine::Log::Error("path index {} has no path node, please check it !!!", g);
            continue;
        }
        planeVertices.push_back(nodes[0]->Position);
        triangle(0, c, c + 1);
        if (m == 1) {
            c += 1;
            continue;
        }
        if (m == 2) {
            planeVertices.push_back(nodes[1]->Position);
            triangle(0, c + 1, c + 2);
            c += 2;
            continue;
        }
        const glm::vec3 p0 = nodes[0]->Position;
        const glm::vec3 span = nodes[static_cast<std::size_t>(m - 1)]->Position - p0;
        const float spanLength = glm::length(span);
        // A chord of almost no length gets a zero direction instead of a division by it; the test
        // on e below then leaves w as the full vector to the centre.
        const glm::vec3 e = spanLength <= 0.00001f ? glm::vec3(0.0f) : span / spanLength;
        glm::vec3 w = position - p0;
        // Removing the part along the chord leaves w pointing from the chord towards the centre,
        // at right angles to it.
        if (glm::dot(e, e) >= std::numeric_limits<float>::min())
            w = w - e * (glm::dot(w, e) / glm::dot(e, e));
        for (int i = 1; i < m; ++i)
            planeVertices.push_back(nodes[static_cast<std::size_t>(i)]->Position);
        // The second node tells which way the arc bends. Towards the centre, every arc edge gets
        // its own triangle from the centre: with c = 1 and m = 4 these are (0, 2, 3), (0, 3, 4)
        // and (0, 4, 5).
        if (glm::dot(nodes[1]->Position - p0, w) >= 0.0f) {
            for (int i = 0; i <= m - 2; ++i)
                triangle(0, c + 1 + i, c + 2 + i);
        } else {
            // Bending away, the arc is fanned from its own first node and the centre gets one
            // triangle on the chord: (2, 3, 4), (2, 4, 5) and (0, 2, 5) for the same numbers.
            for (int i = 0; i <= m - 3; ++i)
                triangle(c + 1, c + 2 + i, c + 3 + i);
            triangle(0, c + 1, c + m);
        }
        c += m;
    }
    // Closes the fan from the last rim vertex back to the first.
    triangle(0, c, 1);
}

} // namespace game
