#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Diagnostic texts and the engine log switch.
class DebugSetting {
public:
    /// The engine log's enabled switch.
    [[nodiscard]] static bool IsLogEnable();
    static void SetLogEnable(bool enabled);
    /// "(x, y, z)" with `decimals` fixed decimals and a point as separator.
    [[nodiscard]] static std::string ToString(const glm::vec3& vector, int decimals);
    /// "(x, y)" written the same way.
    [[nodiscard]] static std::string ToString(const glm::vec2& vector, int decimals);
    /// The title, then one "key: value;" line per pair of list elements (an odd last element is left out);
    /// the title alone without a list.
    [[nodiscard]] static std::string FormatPairs(std::string_view title,
                                                 const std::optional<std::vector<std::string>>& list);
};

} // namespace game
