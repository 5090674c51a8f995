#pragma once

#include "game/billiards/SpotScene.h"
#include "game/billiards/TableBounds.h"
#include "game/billiards/TableData.h"
#include "game/billiards/bezier/BezierPathNormal.h"

#include "engine/core/Result.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace levelc {

/// One table the generator may lay levels out on: its record, outline and pockets as the game's ball-spot
/// checks see them, how hard it plays (1 easiest) and how many skins it has.
struct CatalogueTable {
    game::TableData data;
    int difficulty = 1;
    int skins = 1;
    std::unique_ptr<game::KLOVBezier::BezierPathNormal> path;
    game::TableBounds bounds;
    std::vector<game::SpotPocket> pockets;

    /// The table's outline and pockets, with `balls` on it.
    [[nodiscard]] game::SpotScene Scene(std::span<const game::SpotBillard> balls) const {
        return {&bounds, pockets, balls};
    }
    /// Distance from p to the outline, in the table plane.
    [[nodiscard]] float DistanceToOutline(glm::vec3 p) const;
};

/// The tables levels are generated on, easiest first.
class TableCatalogue {
public:
    /// Reads the table list `tablesJson` (an array of {"id", "difficulty", ...}; when the file is missing,
    /// tables 1 to 4 with difficulty = id) and each table's record and skins from `contentDir`/Table.
    /// An error names the table and the file.
    [[nodiscard]] static engine::Result<TableCatalogue> Load(const std::filesystem::path& tablesJson,
                                                             const std::filesystem::path& contentDir);

    [[nodiscard]] const std::vector<std::unique_ptr<CatalogueTable>>& Tables() const { return m_tables; }
    /// The table of that id, or null.
    [[nodiscard]] const CatalogueTable* Find(int id) const;
    /// Adds a table (tests lay out levels on tables of their own).
    engine::Status Add(game::TableData data, int difficulty, int skins);

private:
    std::vector<std::unique_ptr<CatalogueTable>> m_tables;
};

} // namespace levelc
