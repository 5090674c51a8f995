/*
 * Builds support mails, ids and text digests, and decides when the rate-us prompt may open. Device
 * data, preferences and outside actions go through the installed MiscUtilsServices, looked up on
 * each use, so the helpers hold no state of their own except the default support address. The text
 * helpers work on bytes, not on characters.
 */
#include "game/foundation/MiscUtils.h"

#include "game/foundation/TimeUtils.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <fmt/format.h>

namespace game {
namespace {

using ServicesSlot = engine::InstallSlot<MiscUtilsServices>;

// The function-local static is built on first use, so it is ready even when called during the
// start-up of other statics.
std::string& SupportAddress() {
    static std::string address = "support@billiards-puzzle.example";
    return address;
}

// Replaces every UTF-8 sequence outside ASCII (and every stray byte) by one '?'.
std::string AsciiOnly(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        // The lead byte gives the expected length; a stray continuation byte (0x80 to 0xBF) counts
        // as 1.
        std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t taken = 1;
        // Stops at the end of the text or at the first byte that is no continuation, so a cut
        // sequence never swallows what follows: E2 82 41 becomes "?A".
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0) == 0x80)
            ++taken;
        out += '?';
        i += taken;
    }
    return out;
}

// The unreserved characters of RFC 3986. Plain range tests keep the result independent of the
// locale.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

} // namespace

void MiscUtils::SetServices(MiscUtilsServices* services) {
    ServicesSlot::Install(services);
}

MiscUtilsServices& MiscUtils::Services() {
    return ServicesSlot::Get();
}

void MiscUtils::SetDefaultSupportAddress(std::string address) {
    SupportAddress() = std::move(address);
}

const std::string& MiscUtils::DefaultSupportAddress() {
    return SupportAddress();
}

std::string MiscUtils::MD5(std::string_view text) {
    // The filter is part of the result: "é" (C3 A9) is hashed as a single "?", so hashing the raw
    // UTF-8 would change the digest of such text.
    return engine::crypto::Md5Hex(AsciiOnly(text));
}

std::string MiscUtils::getSupportId() {
    const std::string id = Services().DeviceUniqueIdentifier();
    return id.size() > 5 ? id.substr(0, 5) : id;
}

void MiscUtils::SendEmail() {
    engine::Log::Warning("Sending feedback to the default support address {}", DefaultSupportAddress());
    SendEmail(DefaultSupportAddress());
}

void MiscUtils::SendEmail(std::string_view address) {
    MiscUtilsServices& services = Services();
    const std::string supportId = getSupportId();
    // Subject and body are escaped before they join the URL; a raw "&" in a device model would
    // otherwise end the body parameter early, and the line breaks have to travel as "%0A".
    const std::string subject = myEscapeURL("Feedback/Suggestion/" + services.ProductName());
    const std::string body = myEscapeURL(
        "Please Enter your message here\n\n\n\n\n~~~~~~~~\n\nPlease Do Not Modify This\n\nModel: " +
        services.DeviceModel() + "\n\nOS: " + services.OperatingSystem() +
        "\n\nLanguage: " + services.SystemLanguage() + "\n\nSupport ID: " + supportId + "\n\n~~~~~~~~");
    const std::string url = fmt::format("mailto:{}?subject={}&body={}", address, subject, body);
    engine::Log::Info("{}", url);
    services.OpenUrl(url);
    services.SetUserProperty("s_id", supportId);
}

std::string MiscUtils::myEscapeURL(std::string_view text) {
    std::string out;
    // Worst case: each byte becomes three characters, as "/" becomes "%2F".
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // The unsigned value matters for bytes from 0x80 up: a negative char would not format as
        // two hex digits.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
            out += ch;
        else if (c == ' ')
            out += "%20";
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

bool MiscUtils::TryRateUSCustomUI() {
    const std::int64_t now = TimeUtils::GetTimeStampSecond();
    const int notBefore = Services().GetIntPreference(kRateUsNotBeforeKey, 0);
    // The comparison is strict, so the prompt stays closed during the very second stored. An unset
    // preference reads as 0 and lets it open.
    if (notBefore < now) {
        Services().ShowRateUsPopUp();
        // The service call returns nothing, so true means that the popup was asked for.
        return true;
    }
    engine::Log::Warning("Rate Us Not Before: {}", notBefore);
    return false;
}

} // namespace game
