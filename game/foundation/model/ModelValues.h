#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace game::model_values {

/// The value kept within the 32-bit range.
[[nodiscard]] constexpr std::int32_t Saturate(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

/// A JSON value as a whole number within T's range: an integer, or a float without a fraction (the JSON text
/// "12.0"); none for anything else.
template <typename T, typename Json> [[nodiscard]] std::optional<T> WholeNumber(const Json& value) {
    constexpr auto lo = std::numeric_limits<T>::min();
    constexpr auto hi = std::numeric_limits<T>::max();
    if (value.is_number_unsigned()) {
        const auto u = value.template get<std::uint64_t>();
        return u <= static_cast<std::uint64_t>(hi) ? std::optional<T>(static_cast<T>(u)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto i = value.template get<std::int64_t>();
        return i >= lo && i <= hi ? std::optional<T>(static_cast<T>(i)) : std::nullopt;
    }
    if (value.is_number_float()) {
        const double d = value.template get<double>();
        // -min is a power of two, exact as a double, so a whole d below it fits.
        const bool inRange = d >= static_cast<double>(lo) && d < -static_cast<double>(lo);
        if (std::isfinite(d) && d == std::trunc(d) && inRange)
            return static_cast<T>(d);
    }
    return std::nullopt;
}

/// A remote value through the save bridge; the default when absent, and the default with a logged error when
/// the stored value is of another type or out of the type's range.
[[nodiscard]] std::int32_t ReadRemote(const std::string& key, std::int32_t defaultValue);
[[nodiscard]] std::int64_t ReadRemote(const std::string& key, std::int64_t defaultValue);
[[nodiscard]] std::string ReadRemote(const std::string& key, const std::string& defaultValue);

} // namespace game::model_values
