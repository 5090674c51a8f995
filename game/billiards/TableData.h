#pragma once

#include "engine/core/Result.h"
#include "game/billiards/bezier/AxisNormal.h"
#include "game/billiards/bezier/BezierGroup.h"

#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// One pocket of a table as the content places it.
struct TablePocketData {
    int id = 0;
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f}; ///< into the pocket; the mouth faces the other way
    float radius = 0.05f;                ///< trigger sphere radius, world units
    float range = 90.0f;                 ///< mouth angle, degrees
};

/// A table as stored under "Table/table_<id>": its outline groups, pockets and border width.
struct TableData {
    int id = 0;
    std::string name;
    float borderWidth = 0.32f;
    glm::vec3 levelTextPosition{0.0f};
    KLOVBezier::AxisType axis = KLOVBezier::AxisType::Y;
    std::vector<KLOVBezier::BezierGroup> groups;
    std::vector<TablePocketData> pockets;

    /// The resource path of a table id ("Table/table_12").
    [[nodiscard]] static std::string PathOf(int id);
    /// The resource path of a table's first skin ("Table/Table_12_Skin_1").
    [[nodiscard]] static std::string SkinPathOf(int id);
    /// Parses a table; an outline of fewer than 3 groups, or a malformed field, is an error naming path.
    [[nodiscard]] static engine::Result<TableData> FromJson(std::string_view text, std::string_view path);
    /// Loads and parses the table of that id.
    [[nodiscard]] static engine::Result<TableData> Load(int id);
};

} // namespace game
