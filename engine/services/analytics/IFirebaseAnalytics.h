#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// Result of the analytics service's dependency check; only Available means the service is usable.
enum class DependencyStatus {
    Available = 0,
    UnavailableDisabled = 1,
    UnavailableMissing = 2,
    UnavailableOther = 3
};

/// One event parameter as the analytics service takes it: an integer, a floating-point number or text.
struct FirebaseParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

/// The app-analytics service (events and user properties). Main thread only.
class IFirebaseAnalytics {
public:
    using CheckCallback = std::function<void(DependencyStatus)>;

    virtual ~IFirebaseAnalytics() = default;
    /// Starts the dependency check; the callback runs once, later, on the main thread.
    virtual void CheckAndFixDependencies(CheckCallback done) = 0;
    /// Sends one event with its parameters in order; an error means the event is lost.
    virtual Status LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) = 0;
    /// Sets one user property; an error means it is lost.
    virtual Status SetUserProperty(std::string_view name, std::string_view value) = 0;
};

} // namespace engine
