/*
 * Turns table text into a checked TableData. Load fetches the text by id and FromJson reads it,
 * filling defaults for absent optional fields and stopping at the first bad one. Failures in both
 * go through Fail, so they carry the resource path in the same form.
 */
#include "game/billiards/TableData.h"

#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// Components are written as they are read, so out may be partly changed when this returns false.
// Callers give up the whole record in that case.
bool ReadVec3(const Json& node, glm::vec3& out) {
    if (!node.is_array() || node.size() != 3)
        return false;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!node[i].is_number())
            return false;
        out[static_cast<glm::length_t>(i)] = node[i].get<float>();
        // A number such as 1e39 is valid JSON but too large for a float, so the check comes after
        // the conversion.
        if (!std::isfinite(out[static_cast<glm::length_t>(i)]))
            return false;
    }
    return true;
}

KLOVBezier::AxisType AxisFromName(const std::string& name) {
    using KLOVBezier::AxisType;
    if (name == "X")
        return AxisType::X;
    if (name == "Z")
        return AxisType::Z;
    if (name == "None")
        return AxisType::None;
    // An unknown name falls back to Y, and the match is case-sensitive: "x" also gives Y.
    return AxisType::Y;
}

engine::Error Fail(std::string_view path, std::string_view why) {
    return engine::Error{fmt::format("Failed to load table '{}': {}", path, why)};
}

} // namespace

std::string TableData::PathOf(int id) {
    return fmt::format("Table/table_{}", id);
}

std::string TableData::SkinPathOf(int id) {
    return fmt::format("Table/Table_{}_Skin_1", id);
}

engine::Result<TableData> TableData::FromJson(std::string_view text, std::string_view path) {
    // The false argument turns parse exceptions off; bad text comes back as a discarded value,
    // which the next check catches.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object())
        return Fail(path, "not a JSON object");
    TableData table;
    // The id comes from the text and is not compared with the one Load was asked for; without the
    // field it is 0.
    table.id = json.value("id", 0);
    table.name = json.value("name", std::string());
    table.borderWidth = json.value("borderWidth", 0.32f);
    // The label position may be absent and then stays at the origin, but a malformed one fails the
    // load.
    if (json.contains("levelText") && !ReadVec3(json["levelText"], table.levelTextPosition))
        return Fail(path, "levelText is not three numbers");
    // A missing outline becomes an empty object, so it yields no groups and fails the minimum
    // count below.
    const Json outline = json.value("outline", Json::object());
    table.axis = AxisFromName(outline.value("axis", std::string("Y")));
    const Json groups = outline.value("groups", Json::array());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        KLOVBezier::BezierGroup group;
        group.name = fmt::format("group {}", g);
        group.SegmentsPerCurve = groups[g].value("segments", 20);
        for (const Json& point : groups[g].value("points", Json::array())) {
            KLOVBezier::BezierGroup::ControlPoint cp;
            if (!ReadVec3(point, cp.position))
                return Fail(path, fmt::format("outline group {} has a point that is not three numbers", g));
            group.m_Controlpoints.push_back(cp);
        }
        if (group.m_Controlpoints.empty() || group.SegmentsPerCurve < 1)
            return Fail(path, fmt::format("outline group {} has no points", g));
        table.groups.push_back(std::move(group));
    }
    // The border generator sets the same minimum, so a shorter outline is refused here before any
    // scene object is created.
    if (table.groups.size() < 3)
        return Fail(path,
                    fmt::format("the outline has {} groups, at least 3 are needed", table.groups.size()));
    for (const Json& node : json.value("pockets", Json::array())) {
        TablePocketData pocket;
        // Read first so that the errors below can name the pocket.
        pocket.id = node.value("id", 0);
        pocket.radius = node.value("radius", 0.05f);
        pocket.range = node.value("range", 90.0f);
        // A missing field becomes a null value, which ReadVec3 rejects because it is not an array.
        // The defaults in TablePocketData therefore never stand in for a position or forward axis.
        if (!ReadVec3(node.value("position", Json()), pocket.position) ||
            !ReadVec3(node.value("forward", Json()), pocket.forward))
            return Fail(path, fmt::format("pocket {} needs a position and a forward axis", pocket.id));
        // Written as a negated comparison, which refuses zero, negative values and NaN alike.
        if (!(pocket.radius > 0.0f))
            return Fail(path, fmt::format("pocket {} has no radius", pocket.id));
        table.pockets.push_back(pocket);
    }
    return table;
}

engine::Result<TableData> TableData::Load(int id) {
    const std::string path = PathOf(id);
    engine::Result<std::string> text = engine::Resources::LoadText(path);
    if (!text)
        return Fail(path, text.ErrorMessage());
    return FromJson(text.Value(), path);
}

} // namespace game
