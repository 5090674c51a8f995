#pragma once

#include <cstdint>
#include <limits>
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

/// A remote value through the save bridge; the default when absent, and the default with a logged error when
/// the stored value is of another type or out of the type's range.
[[nodiscard]] std::int32_t ReadRemote(const std::string& key, std::int32_t defaultValue);
[[nodiscard]] std::int64_t ReadRemote(const std::string& key, std::int64_t defaultValue);
[[nodiscard]] std::string ReadRemote(const std::string& key, const std::string& defaultValue);

} // namespace game::model_values
