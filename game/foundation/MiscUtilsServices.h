#pragma once

#include <string>
#include <string_view>

namespace game {

/// What the support helpers need from the device, the preference store, the analytics service and the
/// screen stack. Later subsystems fill it; every default does nothing and answers empty or the fallback.
class MiscUtilsServices {
public:
    virtual ~MiscUtilsServices() = default;
    /// The device's unique identifier; empty when the device gives none.
    [[nodiscard]] virtual std::string DeviceUniqueIdentifier() const { return {}; }
    [[nodiscard]] virtual std::string DeviceModel() const { return {}; }
    [[nodiscard]] virtual std::string OperatingSystem() const { return {}; }
    /// The system language as the platform names it ("English").
    [[nodiscard]] virtual std::string SystemLanguage() const { return {}; }
    [[nodiscard]] virtual std::string ProductName() const { return {}; }
    /// Opens a URL with the platform's URL opener.
    virtual void OpenUrl(std::string_view /*url*/) {}
    /// Sets an analytics user property.
    virtual void SetUserProperty(std::string_view /*name*/, std::string_view /*value*/) {}
    /// An integer preference, or the fallback when it is not set.
    [[nodiscard]] virtual int GetIntPreference(std::string_view /*key*/, int fallback) const {
        return fallback;
    }
    /// Opens the rate-us popup on the screen stack.
    virtual void ShowRateUsPopUp() {}
};

/// Where the rate-us popup opens: the screen stack fills it while it lives (install it with
/// engine::InstallSlot<RateUsPopUpHost>). Until then no screen can show the popup.
class RateUsPopUpHost {
public:
    virtual ~RateUsPopUpHost() = default;
    /// Opens the popup; false when nothing could show it.
    virtual bool ShowRateUsPopUp() { return false; }
};

} // namespace game
