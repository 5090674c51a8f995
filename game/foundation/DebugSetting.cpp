/*
 * Formats vectors and key-value lists as text for diagnostics, and passes the log switch through
 * to the engine.
 */
#include "game/foundation/DebugSetting.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <algorithm>

namespace game {
namespace {

// A negative count is raised to 0 because fmt rejects a negative precision. 1.5 with 2 decimals
// gives "1.50".
std::string Fixed(float value, int decimals) {
    return fmt::format("{:.{}f}", value, std::max(decimals, 0));
}

} // namespace

bool DebugSetting::IsLogEnable() {
    return engine::Log::IsEnabled();
}

void DebugSetting::SetLogEnable(bool enabled) {
    engine::Log::SetEnabled(enabled);
}

std::string DebugSetting::ToString(const glm::vec3& vector, int decimals) {
    return fmt::format("({}, {}, {})", Fixed(vector.x, decimals), Fixed(vector.y, decimals),
                       Fixed(vector.z, decimals));
}

std::string DebugSetting::ToString(const glm::vec2& vector, int decimals) {
    return fmt::format("({}, {})", Fixed(vector.x, decimals), Fixed(vector.y, decimals));
}

std::string DebugSetting::FormatPairs(std::string_view title,
                                      const std::optional<std::vector<std::string>>& list) {
    std::string text(title);
    if (!list)
        return text;
    text += "\n";
    // Comparing i + 1 with the size avoids size() - 1, which would wrap around for an empty list.
    // {"a", "1", "b"} yields only "a: 1;".
    for (std::size_t i = 0; i + 1 < list->size(); i += 2)
        text += (*list)[i] + ": " + (*list)[i + 1] + ";\n";
    return text;
}

} // namespace game
