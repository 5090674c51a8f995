/*
 * Turns a table list and per-table records on disk into tables that levels can be laid out on.
 * Load reads the list, then each table's record, counts its skin files and passes the result to
 * Add, which builds the outline and pockets and keeps the tables ordered by difficulty. The first
 * failure ends Load with an error, so a half-filled catalogue is not handed out.
 */
#include "apps/levelc/generator/TableCatalogue.h"

#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace levelc {
namespace {

engine::Result<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return engine::Error{fmt::format("cannot read '{}'", path.string())};
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Height is left out: a closest point 3 away in x and 4 away in z gives 5, whatever the two y
// values are.
float CatalogueTable::DistanceToOutline(glm::vec3 p) const {
    const game::BoundHit hit = bounds.ClosestPoint(p);
    return glm::length(glm::vec2(hit.point.x - p.x, hit.point.z - p.z));
}

engine::Status TableCatalogue::Add(game::TableData data, int difficulty, int skins) {
    if (data.pockets.empty())
        return engine::Error{fmt::format("table {} has no pocket", data.id)};
    // Each table lives on the heap because its bounds are built from a raw pointer to its path and
    // Scene hands out the address of the bounds; sorting then moves only the owning pointers.
    auto table = std::make_unique<CatalogueTable>();
    table->difficulty = difficulty;
    table->skins = std::max(1, skins);
    table->path = std::make_unique<game::KLOVBezier::BezierPathNormal>();
    table->path->axisNormal.Type = data.axis;
    table->path->BezierGroups = data.groups;
    // The axis and groups must be in place before the path is refreshed, and the bounds are built
    // from the refreshed path.
    table->path->freshPath();
    table->bounds = game::TableBounds(table->path.get());
    for (const game::TablePocketData& pocket : data.pockets)
        table->pockets.push_back({pocket.position, pocket.forward, pocket.radius});
    // The record is moved last, since the path and the pockets above are still filled from it.
    table->data = std::move(data);
    m_tables.push_back(std::move(table));
    // Stable, so tables of equal difficulty keep the order they were added in: 2, 1, 2 becomes 1
    // followed by the two 2s as they came.
    std::stable_sort(m_tables.begin(), m_tables.end(),
                     [](const auto& a, const auto& b) { return a->difficulty < b->difficulty; });
    return {};
}

const CatalogueTable* TableCatalogue::Find(int id) const {
    for (const auto& table : m_tables)
        if (table->data.id == id)
            return table.get();
    return nullptr;
}

engine::Result<TableCatalogue> TableCatalogue::Load(const std::filesystem::path& tablesJson,
                                                    const std::filesystem::path& contentDir) {
    struct Entry {
        int id;
        int difficulty;
    };
    std::vector<Entry> entries;
    if (std::filesystem::exists(tablesJson)) {
        auto text = ReadFile(tablesJson);
        if (!text)
            return engine::Error{text.ErrorMessage()};
        // With exceptions off, malformed text yields a discarded value, which is neither object
        // nor array and so ends in the "expected a list" error below.
        const auto json = nlohmann::json::parse(text.Value(), nullptr, false);
        // The list is either an array or an object holding it under "tables".
        const nlohmann::json* list = &json;
        if (json.is_object() && json.contains("tables"))
            list = &json["tables"];
        if (!list->is_array())
            return engine::Error{fmt::format("'{}': expected a list of tables", tablesJson.string())};
        for (std::size_t i = 0; i < list->size(); ++i) {
            const nlohmann::json& item = (*list)[i];
            if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer())
                return engine::Error{
                    fmt::format("'{}': table {} has no whole-number \"id\"", tablesJson.string(), i)};
            const int difficulty = item.value("difficulty", 1);
            if (difficulty < 1)
                return engine::Error{fmt::format("'{}': table {}: \"difficulty\" must be 1 or more",
                                                 tablesJson.string(), item["id"].get<int>())};
            entries.push_back({item["id"].get<int>(), difficulty});
        }
    } else {
        for (int id = 1; id <= 4; ++id)
            entries.push_back({id, id});
    }
    if (entries.empty())
        return engine::Error{fmt::format("'{}' lists no table", tablesJson.string())};

    TableCatalogue catalogue;
    for (const Entry& entry : entries) {
        const std::filesystem::path file = contentDir / (game::TableData::PathOf(entry.id) + ".json");
        auto text = ReadFile(file);
        if (!text)
            return engine::Error{fmt::format("table {}: {}", entry.id, text.ErrorMessage())};
        auto data = game::TableData::FromJson(text.Value(), file.string());
        if (!data)
            return engine::Error{data.ErrorMessage()};
        int skins = 0;
        // Skins are counted from 1 up to the first gap: files 1, 2 and 4 count as two skins.
        while (std::filesystem::exists(contentDir /
                                       fmt::format("Table/Table_{}_Skin_{}.json", entry.id, skins + 1)))
            ++skins;
        if (skins == 0)
            return engine::Error{fmt::format("table {} has no skin ('{}' is missing)", entry.id,
                                             (contentDir / game::TableData::SkinPathOf(entry.id)).string())};
        if (auto added = catalogue.Add(std::move(data).Value(), entry.difficulty, skins); !added)
            return engine::Error{added.ErrorMessage()};
    }
    return catalogue;
}

} // namespace levelc
