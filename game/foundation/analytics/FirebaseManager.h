#pragma once

#include "engine/services/analytics/AnalyticsValue.h"
#include "engine/services/analytics/IFirebaseAnalytics.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The wrapper of the analytics service: events and user properties wait in caches until the service's
/// dependency check has completed (whatever its result), then go out in arrival order. Each of the three
/// waiting lists has its own lock, so callers on any thread lose or repeat nothing.
class FirebaseManager {
public:
    using InitializedMethod = std::function<void(bool available)>;

    /// An event waiting for the end of initialisation.
    struct FireBaseEvent {
        std::string eventId;
        std::optional<engine::AnalyticsParams> attributes;
    };
    /// A user property waiting for the end of initialisation.
    struct AttrEvent {
        std::string eventId;
        std::string value;
    };

    /// Starts the dependency check once.
    static void Initialize();
    /// Calls the method with (service available) at once when initialised, else queues it and starts the
    /// check.
    static void Initialize(InitializedMethod initializedMethod);

    /// Samples the event, then sends it or caches it.
    static void LogEvent(std::string_view eventId, std::optional<engine::AnalyticsParams> attributes);
    /// Sets the user property, or caches it.
    static void SetUserProperty(std::string_view name, std::string_view property);
    /// Sets the user property now, without the cache.
    static void DirectSetUserProperty(std::string_view name, std::string_view property);
    /// Converts the parameters and sends the event now, without the cache; a failure is logged and the
    /// event is lost.
    static void LogEventWithParam(std::string_view eventId,
                                  const std::optional<engine::AnalyticsParams>& attributes);

    /// The service's parameters for a dictionary: integers, floating-point numbers and text, in order
    /// (booleans as "True" / "False").
    [[nodiscard]] static std::vector<engine::FirebaseParameter>
    ConvertParameters(const std::optional<engine::AnalyticsParams>& attributes);

    [[nodiscard]] static bool IsInitialized();
    [[nodiscard]] static bool HasInitialized();
    [[nodiscard]] static engine::DependencyStatus GetDependencyStatus();
    [[nodiscard]] static std::size_t CachedEventCount();
    [[nodiscard]] static std::size_t CachedPropertyCount();

    /// Back to not started with empty lists; for tests.
    static void ResetForTests();

private:
    static void OnDependencyCheckCompleted(engine::DependencyStatus status);
};

} // namespace game
