/*
 * Maps a parameter's declared type to its printable name and to the value type it admits. Both
 * switches send unlisted numbers to text and must stay in step.
 */
#include "game/foundation/analytics/EventLog.h"

#include <cstdint>
#include <variant>

namespace game {

std::string_view EventParams::ParamType() const {
    switch (type) {
    case EventParamType::Int:
        return "int";
    case EventParamType::Float:
        return "float";
    case EventParamType::Double:
        return "double";
    default:
        return "string";
    }
}

// Nothing is converted: an int32 5 is refused by a Float parameter, and so is a double 5.0.
bool EventParams::Accepts(const engine::AnalyticsValue& value) const {
    switch (type) {
    case EventParamType::Int:
        return std::holds_alternative<std::int32_t>(value);
    case EventParamType::Float:
        return std::holds_alternative<float>(value);
    case EventParamType::Double:
        return std::holds_alternative<double>(value);
    default:
        return std::holds_alternative<std::string>(value);
    }
}

} // namespace game
