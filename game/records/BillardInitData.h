#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

/// One ball of a level: its number (0 is the cue ball), start spot and facing (for the cue ball, the first
/// aim direction). The arrays hold x, y, z in table world units and may be absent.
struct BillardInitData {
    std::int32_t number = 0;
    std::optional<std::vector<float>> positionArray;
    std::optional<std::vector<float>> targetArray;

    /// The ball as {"number", "positionArray", "targetArray"}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a ball object (keys matched exactly, then ignoring case); the error names the bad key.
    [[nodiscard]] static engine::Result<BillardInitData> FromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const BillardInitData&, const BillardInitData&) = default;
};

} // namespace game
