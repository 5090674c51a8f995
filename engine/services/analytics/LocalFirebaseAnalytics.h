#pragma once

#include "engine/services/analytics/IFirebaseAnalytics.h"
#include "engine/services/analytics/JsonLineFile.h"
#include "engine/services/analytics/StartupDelay.h"

#include <filesystem>
#include <vector>

namespace engine {

class Settings;

/// How the local analytics service behaves.
struct LocalFirebaseConfig {
    /// Seconds of realtime the dependency check takes.
    double startDelaySeconds = 1.5;
    /// When false, the check completes as unavailable (events are still written).
    bool available = true;

    /// Reads "analytics.firebase.startDelaySeconds" and "analytics.firebase.available".
    [[nodiscard]] static LocalFirebaseConfig From(const Settings& settings);
};

/// The analytics service without a vendor behind it: every event and user property becomes one JSON line
/// of its file ("analytics/firebase.jsonl" in the data folder). The dependency check completes after the
/// configured delay, measured on the realtime the owner passes to Tick.
class LocalFirebaseAnalytics final : public IFirebaseAnalytics {
public:
    /// Name of the file inside the data folder.
    static constexpr const char* kFileName = "analytics/firebase.jsonl";

    LocalFirebaseAnalytics(LocalFirebaseConfig config, std::filesystem::path file);

    void CheckAndFixDependencies(CheckCallback done) override;
    Status LogEvent(std::string_view name, const std::vector<FirebaseParameter>& parameters) override;
    Status SetUserProperty(std::string_view name, std::string_view value) override;

    /// Completes the check once its delay has passed; call once per frame on the main thread.
    void Tick(double realtimeSeconds);

private:
    LocalFirebaseConfig m_config;
    JsonLineFile m_file;
    StartupDelay m_delay;
    std::vector<CheckCallback> m_waiting;
};

} // namespace engine
