#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace game {

/// A triple of integers in the legacy fail list: (game mode, level id, fail count).
struct IntTuple3 {
    IntTuple3() = default;
    IntTuple3(std::int32_t x_, std::int32_t y_, std::int32_t z_) : x(x_), y(y_), z(z_) {}

    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;

    friend bool operator==(const IntTuple3&, const IntTuple3&) = default;
};

/// {"x":…,"y":…,"z":…}; missing members read as 0.
void to_json(nlohmann::json& json, const IntTuple3& value);
void from_json(const nlohmann::json& json, IntTuple3& value);

} // namespace game
