#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>

namespace game {

/// A pair of integers in the legacy preference lists: (level, star value) or (cue skin id, pieces).
struct IntTuple2 {
    IntTuple2() = default;
    IntTuple2(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}

    std::int32_t x = 0;
    std::int32_t y = 0;

    friend bool operator==(const IntTuple2&, const IntTuple2&) = default;
};

/// {"x":…,"y":…}; missing members read as 0.
void to_json(nlohmann::json& json, const IntTuple2& value);
void from_json(const nlohmann::json& json, IntTuple2& value);

} // namespace game
