#pragma once

#include "game/records/BillardInitData.h"

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <vector>

namespace game {

/// A group of goal or obstacle balls that enters the table once the level's count reaches `dependNumber`.
struct BillardGroupData {
    std::int32_t dependNumber = 0;
    std::vector<BillardInitData> initDatas;

    /// The group as {"dependNumber", "initDatas"}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a group object; a missing or null "initDatas" is an error.
    [[nodiscard]] static engine::Result<BillardGroupData> FromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const BillardGroupData&, const BillardGroupData&) = default;
};

} // namespace game
