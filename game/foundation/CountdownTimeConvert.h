#pragma once

#include <cstdint>
#include <string>

namespace game {

/// A second countdown text: "1:00:00" from an hour on, else "59:59".
class CountdownTimeConvert {
public:
    [[nodiscard]] static std::string Convert(std::int32_t seconds);
};

} // namespace game
