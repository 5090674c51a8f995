#pragma once

#include "engine/services/analytics/IFacebookSdk.h"
#include "engine/services/analytics/IFirebaseAnalytics.h"
#include "engine/services/analytics/ITikTokSdk.h"
#include "game/foundation/analytics/AnalyticsHooks.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Preferences;
class Settings;
} // namespace engine

namespace game {

/// The services behind the analytics hub, installed by the start-up before the hub is created: the three
/// vendor services (local sinks here), the bookkeeping the hub starts, the preference store and the
/// device's memory size. Missing vendor services make their calls silent; missing bookkeeping does
/// nothing. Main thread only.
class AnalyticsServices {
public:
    static void SetFirebase(std::unique_ptr<engine::IFirebaseAnalytics> service);
    static void SetFacebook(std::unique_ptr<engine::IFacebookSdk> service);
    static void SetTikTok(std::unique_ptr<engine::ITikTokSdk> service, std::string appId);
    static void SetConversionTracker(std::unique_ptr<IConversionTracker> tracker);
    static void SetAttributionReporter(std::unique_ptr<IAttributionReporter> reporter);
    static void SetConsentForm(std::unique_ptr<IConsentForm> form);
    /// The preference store the hub reads; none means the running platform's.
    static void SetPreferences(engine::Preferences* prefs);
    /// The device's memory in megabytes (0: unknown); none means the running platform's device facts.
    static void SetRamMegabytes(std::optional<int> megabytes);

    /// Installs the local sinks, writing under "analytics/" in the data folder, configured from the
    /// settings, and ticks them from the running engine's input phase.
    static void InstallLocal(const std::filesystem::path& dataRoot, const engine::Settings& settings);
    /// Drops every service and the tick; for shutdown and tests.
    static void Reset();

    [[nodiscard]] static engine::IFirebaseAnalytics* Firebase();
    [[nodiscard]] static engine::IFacebookSdk* Facebook();
    [[nodiscard]] static engine::ITikTokSdk* TikTok();
    [[nodiscard]] static const std::string& TikTokAppId();
    [[nodiscard]] static IConversionTracker& ConversionTracker();
    [[nodiscard]] static IAttributionReporter& AttributionReporter();
    [[nodiscard]] static IConsentForm& ConsentForm();
    [[nodiscard]] static engine::Preferences* Prefs();
    [[nodiscard]] static int RamMegabytes();
};

} // namespace game
