#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Result.h"
#include "game/billiards/TableData.h"

#include <map>
#include <memory>
#include <string>

namespace game {

/// Colours of a table skin as stored under "Table/Table_<id>_Skin_1".
struct TableSkinData {
    int id = 0;
    std::string name;
    std::map<std::string, std::string> colors; ///< part name -> "#rrggbb"

    /// Loads the skin of a table id; the error names the path.
    [[nodiscard]] static engine::Result<TableSkinData> Load(int tableId);
};

/// Loads table records and table skins by table id from "Table" and caches what it found; a missing
/// id caches nothing and is tried again next time. A shared data asset (the "SO" suffix).
class TableAtlasSO : public engine::DataAsset {
public:
    static constexpr const char* tablePath = "Table";

    /// The table record of that id, or null (the load error is logged once per call).
    [[nodiscard]] std::shared_ptr<const TableData> TryGetValue(int tableId);
    [[nodiscard]] std::shared_ptr<const TableSkinData> TryGetTableSkin(int tableId);

    [[nodiscard]] std::size_t LoadedTableCount() const { return tableDic.size(); }

    std::map<int, std::shared_ptr<const TableData>> tableDic;
    std::map<int, std::shared_ptr<const TableSkinData>> tableSkinDic;
};

} // namespace game
