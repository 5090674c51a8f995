/*
 * Connects the support helpers to the real device, URL opener, preferences, analytics and popup
 * host. Failures to open a URL or show the popup end in the log, since the interface has no way to
 * report them to the caller.
 */
#include "game/foundation/PlatformMiscUtilsServices.h"

#include "game/foundation/analytics/FirebaseManager.h"
#include "game/foundation/analytics/StatisticsController.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/UrlOpener.h"

#include <utility>

namespace game {

PlatformMiscUtilsServices::PlatformMiscUtilsServices(engine::DeviceInfo device, engine::UrlOpener& urls,
                                                     engine::Preferences& prefs)
    : m_device(std::move(device)), m_urls(urls), m_prefs(prefs) {}

void PlatformMiscUtilsServices::OpenUrl(std::string_view url) {
    if (const engine::Status opened = m_urls.Open(url); !opened)
        engine::Log::Error("Failed to open '{}': {}", url, opened.ErrorMessage());
}

void PlatformMiscUtilsServices::SetUserProperty(std::string_view name, std::string_view value) {
    // The property takes one route only: through the hub when an instance exists, otherwise
    // straight to FirebaseManager, so it is not sent twice from here.
    if (StatisticsController* hub = StatisticsController::Instance()) {
        hub->SetUserProperty(name, value);
        return;
    }
    FirebaseManager::SetUserProperty(name, value);
}

int PlatformMiscUtilsServices::GetIntPreference(std::string_view key, int fallback) const {
    return m_prefs.GetInt(key, fallback);
}

void PlatformMiscUtilsServices::ShowRateUsPopUp() {
    // The host is looked up at each call, so one installed later is found.
    if (!engine::InstallSlot<RateUsPopUpHost>::Get().ShowRateUsPopUp())
        engine::Log::Warning(
            "The rate-us popup was asked for, but no screen is up to show it; nothing shown");
}

} // namespace game
