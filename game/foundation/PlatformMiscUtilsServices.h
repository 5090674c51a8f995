#pragma once

#include "game/foundation/MiscUtilsServices.h"

#include "engine/platform/DeviceInfo.h"

#include <string>
#include <string_view>

namespace engine {
class Preferences;
class UrlOpener;
} // namespace engine

namespace game {

/// The support helpers' services on the running device: its facts, its URL opener, the preference store and
/// the analytics hub. The opener and the store are not owned and must outlive this object.
class PlatformMiscUtilsServices final : public MiscUtilsServices {
public:
    PlatformMiscUtilsServices(engine::DeviceInfo device, engine::UrlOpener& urls, engine::Preferences& prefs);

    [[nodiscard]] std::string DeviceUniqueIdentifier() const override { return m_device.deviceId; }
    [[nodiscard]] std::string DeviceModel() const override { return m_device.model; }
    [[nodiscard]] std::string OperatingSystem() const override { return m_device.operatingSystem; }
    [[nodiscard]] std::string SystemLanguage() const override { return m_device.language; }
    [[nodiscard]] std::string ProductName() const override { return m_device.productName; }
    /// Hands the link to the opener; a refused link is logged.
    void OpenUrl(std::string_view url) override;
    /// Through the analytics hub while it lives, else straight to the analytics service wrapper (which holds
    /// it until the service is ready).
    void SetUserProperty(std::string_view name, std::string_view value) override;
    /// The store's integer, or the fallback when the key is unset or holds another type.
    [[nodiscard]] int GetIntPreference(std::string_view key, int fallback) const override;
    /// Opens the popup through the installed screen host; without one it logs that nothing was shown.
    void ShowRateUsPopUp() override;

private:
    engine::DeviceInfo m_device;
    engine::UrlOpener& m_urls;
    engine::Preferences& m_prefs;
};

} // namespace game
