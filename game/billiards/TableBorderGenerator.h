#pragma once

#include "engine/core/Result.h"
#include "game/billiards/MeshData.h"
#include "game/billiards/bezier/PathNode.h"

#include <glm/vec3.hpp>

#include <memory>
#include <vector>

namespace game {

namespace KLOVBezier {
class BezierPathNormal;
}

/// Builds the table's wall strip (along the outline, borderWidth tall along the path's axis) and the
/// table-area fan (from the generator's position over the outline) as plain meshes.
class TableBorderGenerator {
public:
    /// The outline to build from (not owned).
    const KLOVBezier::BezierPathNormal* bezierPath = nullptr;
    int pointMulti = 1;
    float borderWidth = 0.32f;
    /// World position of the generator object: the fan's centre.
    glm::vec3 position{0.0f};

    std::vector<std::unique_ptr<KLOVBezier::PathNode>> multiPathNodes;
    std::vector<std::vector<KLOVBezier::PathNode*>> multiPlanePathNodes;
    std::vector<glm::vec3> baseVertices;
    MeshData generateMesh;
    std::vector<glm::vec3> planeVertices;
    std::vector<int> planeTriangles;
    MeshData planeMesh;

    /// Checks the path, samples it and builds both meshes; an error (no path, fewer than 3 groups)
    /// builds nothing.
    [[nodiscard]] engine::Status GeneratePathByMeshInPlayMode();
    /// The authoring form of the same build.
    [[nodiscard]] engine::Status GeneratePathByMesh() { return GeneratePathByMeshInPlayMode(); }
    /// Builds again from another path; nothing when it is the current one.
    [[nodiscard]] engine::Status GeneratePath(const KLOVBezier::BezierPathNormal* path);
    /// Forgets the path and both meshes.
    void ResetGeneratorInPlayMode();

    /// Samples the outline with multi x SegmentsPerCurve points per group.
    void SetPath(int multi);
    void SetPathInPlayMode();
    void calculateVertices();
    void setMesh();
    void SetPlaneMesh();
    void calculatePlaneVertices();
};

} // namespace game
