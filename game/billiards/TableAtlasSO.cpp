/*
 * Serves table records and skins by id, from resources on the first request and from a map after
 * that. Both getters look in the map, load on a miss, log and return null on failure, and store
 * only a success. A caller's shared pointer keeps the record alive even if its map entry is
 * erased.
 */
#include "game/billiards/TableAtlasSO.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace game {

std::shared_ptr<const TableData> TableAtlasSO::TryGetValue(int tableId) {
    if (const auto it = tableDic.find(tableId); it != tableDic.end())
        return it->second;
    engine::Result<TableData> loaded = TableData::Load(tableId);
    if (!loaded) {
        engine::Log::Error("{}", loaded.ErrorMessage());
        return nullptr;
    }
    auto table = std::make_shared<const TableData>(std::move(loaded).Value());
    // The key is the requested id, not the one inside the record: a file loaded for 12 that says
    // id 3 is still found under 12.
    tableDic.emplace(tableId, table);
    return table;
}

std::shared_ptr<const TableSkinData> TableAtlasSO::TryGetTableSkin(int tableId) {
    if (const auto it = tableSkinDic.find(tableId); it != tableSkinDic.end())
        return it->second;
    engine::Result<TableSkinData> loaded = TableSkinData::Load(tableId);
    if (!loaded) {
        engine::Log::Error("{}", loaded.ErrorMessage());
        return nullptr;
    }
    auto skin = std::make_shared<const TableSkinData>(std::move(loaded).Value());
    tableSkinDic.emplace(tableId, skin);
    return skin;
}

engine::Result<TableSkinData> TableSkinData::Load(int tableId) {
    const std::string path = TableData::SkinPathOf(tableId);
    engine::Result<nlohmann::ordered_json> json = engine::Resources::LoadJson(path);
    if (!json || !json.Value().is_object())
        return engine::Error{fmt::format("Failed to load table skin '{}': {}", path,
                                         json ? std::string("not a JSON object") : json.ErrorMessage())};
    TableSkinData skin;
    skin.id = json.Value().value("id", tableId);
    skin.name = json.Value().value("name", std::string());
    const nlohmann::ordered_json colors = json.Value().value("colors", nlohmann::ordered_json::object());
    for (const auto& [part, color] : colors.items()) {
        // A colour that is not a string is skipped, so one bad entry does not lose the others.
        if (color.is_string())
            skin.colors[part] = color.get<std::string>();
    }
    return skin;
}

} // namespace game
