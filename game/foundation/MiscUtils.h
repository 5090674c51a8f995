#pragma once

#include "game/foundation/MiscUtilsServices.h"

#include <string>
#include <string_view>

namespace game {

/// Support helpers: the feedback mail, the support id and the rate-us gate.
class MiscUtils {
public:
    /// Preference holding the unix time before which the rate-us prompt stays closed.
    static constexpr std::string_view kRateUsNotBeforeKey = "rate_us_not_before";

    /// Installs these services (not owned; null restores the do-nothing defaults). The install seam is
    /// reset between tests with every other one.
    static void SetServices(MiscUtilsServices* services);
    [[nodiscard]] static MiscUtilsServices& Services();
    /// Sets the support address that `SendEmail()` writes to (a setting).
    static void SetDefaultSupportAddress(std::string address);
    [[nodiscard]] static const std::string& DefaultSupportAddress();

    /// MD5 of the text's ASCII bytes (characters outside ASCII enter as "?") as lowercase hexadecimal.
    [[nodiscard]] static std::string MD5(std::string_view text);
    /// The first 5 characters of the device's unique identifier (all of it when shorter; empty when none).
    [[nodiscard]] static std::string getSupportId();
    /// Opens the feedback mail to the default support address, with a warning that it is the default.
    static void SendEmail();
    /// Opens the feedback mail draft to the address and sets the user property "s_id" to the support id.
    static void SendEmail(std::string_view address);
    /// URL escaping of the UTF-8 bytes with every space as "%20".
    [[nodiscard]] static std::string myEscapeURL(std::string_view text);
    /// Opens the rate-us prompt unless its not-before time has not passed yet; answers whether it opened.
    static bool TryRateUSCustomUI();
};

} // namespace game
