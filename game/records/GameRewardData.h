#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace game {

/// One reward item: its kind (`Id`: 0 coins, 1 unlimited-life seconds, 2 double-star seconds, 100..199 a
/// prop, 1000 and above a "new" mark for cue skin `Number`) and its amount.
struct GameRewardData {
    std::int32_t Id = 0;
    std::int32_t Number = 0;

    /// The item as {"Id", "Number"}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads an item object (keys matched exactly, then ignoring case).
    [[nodiscard]] static engine::Result<GameRewardData> FromJson(const nlohmann::ordered_json& json);

    friend bool operator==(const GameRewardData&, const GameRewardData&) = default;
};

} // namespace game
