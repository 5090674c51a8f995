#pragma once

#include "engine/services/analytics/AnalyticsValue.h"

#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The declared type of a catalogue parameter: text, 32-bit integer, 32-bit float or 64-bit float.
/// Any other number stands for text.
enum class EventParamType : int { String = 0, Int = 1, Float = 2, Double = 3 };

/// One parameter of a catalogue event: its analytics name and its declared type.
struct EventParams {
    std::string key;
    EventParamType type = EventParamType::String;

    /// The value type the declared type stands for, named as `engine::AnalyticsTypeName` names values.
    [[nodiscard]] std::string_view ParamType() const;
    /// True when the value's run-time type is exactly the declared one.
    [[nodiscard]] bool Accepts(const engine::AnalyticsValue& value) const;
};

/// One catalogue event: its name and its parameters, in the order the values arrive.
struct EventLog {
    std::string EventName;
    std::vector<game::EventParams> EventParams;
};

} // namespace game
