/*
 * Sends analytics events and user properties to the installed service, holding them back until its
 * dependency check has ended. Initialize starts the check once; its completion marks the state
 * initialised, runs the queued callbacks, then empties the property cache and the event cache.
 * From then on LogEvent and SetUserProperty send directly. One State object, shared by all
 * threads, holds the lists, their locks and the flags.
 */
#include "game/foundation/analytics/FirebaseManager.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/LogPolicy.h"

#include <atomic>
#include <mutex>

namespace game {

namespace {

struct State {
    // The callbacks' lock is recursive: a callback may ask to be told again, or queue another one.
    std::recursive_mutex callbacksLock;
    // Where several locks are held together, the order is callbacks, properties, events. Taking
    // them in another order could deadlock with a reset.
    std::mutex propertiesLock;
    std::mutex eventsLock;
    std::vector<FirebaseManager::InitializedMethod> initializedMethods;
    std::vector<FirebaseManager::FireBaseEvent> eventCache;
    std::vector<FirebaseManager::AttrEvent> attrCache;
    std::atomic<int> dependencyStatus{static_cast<int>(engine::DependencyStatus::UnavailableOther)};
    // Set when the check has ended, whatever its result, while hasinitialized is set as soon as it
    // starts. Between the two, events and properties are cached.
    std::atomic<bool> initialized{false};
    std::atomic<bool> hasinitialized{false};
    // Counts the runs, so a check started before a reset cannot complete the next run.
    std::atomic<int> run{0};
};

State& GetState() {
    static State state;
    // The static makes the registration happen once, at first use; the comma expression gives the
    // call a value to initialise it with.
    static const bool registered = (engine::AddStaticReset(&FirebaseManager::ResetForTests), true);
    (void)registered;
    return state;
}

bool StatusAvailable() {
    return GetState().dependencyStatus.load() == static_cast<int>(engine::DependencyStatus::Available);
}

} // namespace

void FirebaseManager::Initialize() {
    State& state = GetState();
    // The exchange sets the flag and reads its old value in one step, so of several threads
    // calling at once only one goes on to start the check.
    if (state.hasinitialized.exchange(true))
        return;
    engine::IFirebaseAnalytics* service = AnalyticsServices::Firebase();
    if (!service) {
        engine::Log::Warning("Analytics service is not installed; its events are dropped");
        // Completing at once with a failure answers the queued callbacks with false and empties
        // the caches, which would otherwise keep growing.
        OnDependencyCheckCompleted(engine::DependencyStatus::UnavailableMissing);
        return;
    }
    const int run = state.run.load();
    service->CheckAndFixDependencies([run](engine::DependencyStatus status) {
        // If a check starts in run 0 and a reset raises the counter to 1, the late answer no
        // longer matches and is ignored.
        if (run == GetState().run.load())
            OnDependencyCheckCompleted(status);
    });
}

void FirebaseManager::Initialize(InitializedMethod initializedMethod) {
    State& state = GetState();
    {
        std::unique_lock lock(state.callbacksLock);
        // Tested under the same lock that completion holds while it sets the flag and takes the
        // list, so a method is either in that list or called directly below, never missed. An
        // empty method is not queued, but the check still starts.
        if (!state.initialized) {
            if (initializedMethod)
                state.initializedMethods.push_back(std::move(initializedMethod));
            // Released before the check starts, so that a completion on another thread does not
            // have to wait for this caller.
            lock.unlock();
            Initialize();
            return;
        }
    }
    if (initializedMethod)
        initializedMethod(StatusAvailable());
}

void FirebaseManager::OnDependencyCheckCompleted(engine::DependencyStatus status) {
    State& state = GetState();
    std::lock_guard callbacks(state.callbacksLock);
    state.dependencyStatus = static_cast<int>(status);
    // Set before the caches are emptied. A caller that saw false while holding a cache lock has
    // added its entry before the flush can take that lock, so nothing is left behind in the cache.
    state.initialized = true;
    if (status != engine::DependencyStatus::Available)
        engine::Log::Error("Could not resolve all analytics dependencies: status {}",
                           static_cast<int>(status));
    // Moved out first, because a callback may call Initialize again and must not alter the list
    // being walked.
    std::vector<InitializedMethod> methods = std::move(state.initializedMethods);
    state.initializedMethods.clear();
    for (InitializedMethod& method : methods)
        method(status == engine::DependencyStatus::Available);
    {
        std::lock_guard properties(state.propertiesLock);
        for (const AttrEvent& attr : state.attrCache)
            DirectSetUserProperty(attr.eventId, attr.value);
        state.attrCache.clear();
    }
    {
        std::lock_guard events(state.eventsLock);
        // Goes through LogEventWithParam, not LogEvent: that would take eventsLock a second time
        // and sample the event again, turning a share of 0.01 into 0.0001.
        for (const FireBaseEvent& event : state.eventCache)
            LogEventWithParam(event.eventId, event.attributes);
        state.eventCache.clear();
    }
}

void FirebaseManager::LogEvent(std::string_view eventId, std::optional<engine::AnalyticsParams> attributes) {
    // Sampling comes before the cache, so a rejected event takes no room there and each event is
    // judged once.
    if (!LogPolicy::Instance().ShouldLog(eventId))
        return;
    State& state = GetState();
    std::lock_guard events(state.eventsLock);
    if (state.initialized)
        LogEventWithParam(eventId, attributes);
    else
        state.eventCache.push_back(FireBaseEvent{std::string(eventId), std::move(attributes)});
}

void FirebaseManager::SetUserProperty(std::string_view name, std::string_view property) {
    State& state = GetState();
    std::lock_guard properties(state.propertiesLock);
    // Properties are not sampled or merged: two early values for one name are both cached and sent
    // in order, the later one last.
    if (state.initialized)
        DirectSetUserProperty(name, property);
    else
        state.attrCache.push_back(AttrEvent{std::string(name), std::string(property)});
}

void FirebaseManager::DirectSetUserProperty(std::string_view name, std::string_view property) {
    engine::IFirebaseAnalytics* service = AnalyticsServices::Firebase();
    if (!service)
        return;
    if (const engine::Status sent = service->SetUserProperty(name, property); !sent)
        engine::Log::Error("Failed to set user property '{}': {}", name, sent.ErrorMessage());
}

std::vector<engine::FirebaseParameter>
FirebaseManager::ConvertParameters(const std::optional<engine::AnalyticsParams>& attributes) {
    std::vector<engine::FirebaseParameter> parameters;
    if (!attributes)
        return parameters;
    parameters.reserve(attributes->Size());
    for (const auto& [key, value] : *attributes) {
        // Starts as empty text; each branch below replaces it. Narrow numbers are widened, int32
        // to int64 and float to double, and what is not a number becomes text.
        engine::FirebaseParameter parameter{key, std::string()};
        if (const auto* i32 = std::get_if<std::int32_t>(&value))
            parameter.value = static_cast<std::int64_t>(*i32);
        else if (const auto* i64 = std::get_if<std::int64_t>(&value))
            parameter.value = *i64;
        else if (const auto* f32 = std::get_if<float>(&value))
            parameter.value = static_cast<double>(*f32);
        else if (const auto* f64 = std::get_if<double>(&value))
            parameter.value = *f64;
        else
            parameter.value = engine::AnalyticsText(value);
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

void FirebaseManager::LogEventWithParam(std::string_view eventId,
                                        const std::optional<engine::AnalyticsParams>& attributes) {
    engine::IFirebaseAnalytics* service = AnalyticsServices::Firebase();
    if (!service)
        return;
    if (const engine::Status sent = service->LogEvent(eventId, ConvertParameters(attributes)); !sent)
        engine::Log::Error("Failed to log analytics event '{}': {}", eventId, sent.ErrorMessage());
}

bool FirebaseManager::IsInitialized() {
    return GetState().initialized;
}
bool FirebaseManager::HasInitialized() {
    return GetState().hasinitialized;
}

engine::DependencyStatus FirebaseManager::GetDependencyStatus() {
    return static_cast<engine::DependencyStatus>(GetState().dependencyStatus.load());
}

std::size_t FirebaseManager::CachedEventCount() {
    std::lock_guard events(GetState().eventsLock);
    return GetState().eventCache.size();
}

std::size_t FirebaseManager::CachedPropertyCount() {
    std::lock_guard properties(GetState().propertiesLock);
    return GetState().attrCache.size();
}

void FirebaseManager::ResetForTests() {
    State& state = GetState();
    std::lock_guard callbacks(state.callbacksLock);
    std::lock_guard properties(state.propertiesLock);
    std::lock_guard events(state.eventsLock);
    state.initializedMethods.clear();
    state.eventCache.clear();
    state.attrCache.clear();
    state.dependencyStatus = static_cast<int>(engine::DependencyStatus::UnavailableOther);
    state.initialized = false;
    state.hasinitialized = false;
    // Outdates a check still under way, while the cleared flags let Initialize start a new one.
    ++state.run;
}

} // namespace game
