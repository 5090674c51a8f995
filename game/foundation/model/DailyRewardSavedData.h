#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace game {

/// The daily-reward state: rewards claimed since the last day turn and the unix second of the next turn
/// (the device's next local midnight).
struct DailyRewardSavedData {
    std::int32_t Index = 0;
    std::int64_t AimTime = 0;

    /// {"Index":…,"AimTime":…}
    [[nodiscard]] std::string ToJson() const;
    /// Reads the JSON object; an error names what is wrong (missing members read as 0).
    [[nodiscard]] static engine::Result<DailyRewardSavedData> FromJson(std::string_view text);

    friend bool operator==(const DailyRewardSavedData&, const DailyRewardSavedData&) = default;
};

} // namespace game
