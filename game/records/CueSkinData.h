#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace game {

/// One cue skin of the catalogue: its look, its three stats and how it is obtained. Filled by the
/// content authors ("Cue/CueSkinDataSet"); the JSON keys are the field names.
struct CueSkinData {
    std::int32_t id = 0;
    /// Display name; also reported with the level-start analytics event.
    std::string name;
    /// 1 to 4 for "A", "S", "SS", "SSS"; any other value shows as "B".
    std::int32_t grade = 0;
    /// Raises the cue's top strike speed.
    std::int32_t power = 0;
    /// Lengthens the guide line by this many per cent.
    std::int32_t aim = 0;
    /// Strengthens the spin the hit point gives.
    std::int32_t spin = 0;
    /// Icon picture under the "Cue" art folder.
    std::string spriteFileName;
    /// View template (with a CueSkin) under the "Cue" template folder.
    std::string viewFileName;
    /// Price the shop screens show.
    float price = 0.0f;
    /// Store product id of a cue sold in the store; empty for the others.
    std::string iapId;
    /// Pieces needed to unlock a cue of an unlock list.
    std::int32_t pieceNeed = 0;
    /// Text shown while the cue is locked.
    std::string lockDesc;

    /// The grade letter: "A", "S", "SS", "SSS" for 1 to 4, else "B".
    [[nodiscard]] std::string Grade() const;
    /// "Power:{power} Aim:{aim} Spin:{spin}".
    [[nodiscard]] std::string Desc() const;
    /// id + grade * 10000: higher grades first, then higher ids, when sorted largest first.
    [[nodiscard]] std::int32_t ComparedNumber() const;

    /// Reads a record from a JSON object; missing fields keep their defaults, a wrong type is an error
    /// naming the field.
    [[nodiscard]] static engine::Result<CueSkinData> FromJson(const nlohmann::ordered_json& json);
    [[nodiscard]] nlohmann::ordered_json ToJson() const;

    bool operator==(const CueSkinData&) const = default;
};

} // namespace game
