#pragma once

#include "game/records/GameRewardData.h"

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// A reward bundle: where it comes from (for analytics), its star-ladder step and stars needed, its own
/// `RewardId` (0 coins, 200..299 a chest, 500 ads removal, 600..699 a box) and its items in grant order.
struct EventRewardData {
    std::string Origin;
    std::int32_t Level = 0;
    std::int32_t StarNeed = 0;
    std::int32_t RewardId = 0;
    std::vector<GameRewardData> Rewards;

    /// The record as {"Origin", "Level", "StarNeed", "RewardId", "Rewards"}.
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a record object; a missing or null "Rewards" reads as no items.
    [[nodiscard]] static engine::Result<EventRewardData> FromJson(const nlohmann::ordered_json& json);
    /// Reads a JSON array of records.
    [[nodiscard]] static engine::Result<std::vector<EventRewardData>>
    ListFromJson(const nlohmann::ordered_json& json);
    /// Parses JSON text holding an array of records.
    [[nodiscard]] static engine::Result<std::vector<EventRewardData>> ParseList(std::string_view text);

    friend bool operator==(const EventRewardData&, const EventRewardData&) = default;
};

/// Reads the array of reward items under key into `out` (null or absent reads as none); used by records
/// that carry items.
[[nodiscard]] engine::Status ReadRewardItems(const nlohmann::ordered_json& object, std::string_view key,
                                             std::vector<GameRewardData>& out);

} // namespace game
