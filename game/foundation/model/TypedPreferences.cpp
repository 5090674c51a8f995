/*
 * Guards the player's stored values with a check on their kind, over a store that may be absent. A
 * typed read goes through Holds, which asks KindOf what the key contains, and fetches the value
 * when the kinds agree; otherwise the caller's default comes back. GetTime accepts three kinds, so
 * it switches on KindOf itself. Writes run through CanWrite, the store's setter and Flush in that
 * order, and SetTime joins them through SetText.
 */
#include "game/foundation/model/TypedPreferences.h"

#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"

#include <charconv>
#include <cmath>

namespace game {
namespace {

/// The preference store holds one value per key, of one of three kinds; the reads answer the default for
/// another kind, so two different defaults tell the kinds apart.
enum class PrefKind { None, Int, Float, Text };

PrefKind KindOf(const engine::Preferences& prefs, const std::string& key) {
    // A missing key is ruled out first: the probes below would answer it with their two different
    // defaults, and it would come out as Text.
    if (!prefs.HasKey(key))
        return PrefKind::None;
    // A stored 7 answers 7 to both probes, while a stored text answers 0 and then 1, so equal
    // answers mean an integer.
    if (prefs.GetInt(key, 0) == prefs.GetInt(key, 1))
        return PrefKind::Int;
    if (prefs.GetFloat(key, 0.0f) == prefs.GetFloat(key, 1.0f))
        return PrefKind::Float;
    return PrefKind::Text;
}

const char* KindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::Int:
        return "an integer";
    case PrefKind::Float:
        return "a float";
    case PrefKind::Text:
        return "a text";
    case PrefKind::None:
        break;
    }
    return "nothing";
}

/// Whether the key holds the wanted kind; false (logged when it holds another kind) otherwise.
bool Holds(const engine::Preferences& prefs, const std::string& key, PrefKind wanted) {
    const PrefKind kind = KindOf(prefs, key);
    if (kind == wanted)
        return true;
    // A missing key is an ordinary first read, so it yields the default silently.
    if (kind != PrefKind::None)
        engine::Log::Error("Failed to read preference '{}': it holds {}, not {}; using the default", key,
                           KindName(kind), KindName(wanted));
    return false;
}

} // namespace

std::int32_t TypedPreferences::GetInt(const std::string& key, std::int32_t defaultValue) const {
    if (!m_prefs || !Holds(*m_prefs, key, PrefKind::Int))
        return defaultValue;
    return m_prefs->GetInt(key, defaultValue);
}

float TypedPreferences::GetFloat(const std::string& key, float defaultValue) const {
    if (!m_prefs || !Holds(*m_prefs, key, PrefKind::Float))
        return defaultValue;
    return m_prefs->GetFloat(key, defaultValue);
}

std::string TypedPreferences::GetText(const std::string& key, const std::string& defaultValue) const {
    if (!m_prefs || !Holds(*m_prefs, key, PrefKind::Text))
        return defaultValue;
    return m_prefs->GetString(key, defaultValue);
}

std::int64_t TypedPreferences::GetTime(const std::string& key, std::int64_t defaultValue) const {
    if (!m_prefs)
        return defaultValue;
    switch (KindOf(*m_prefs, key)) {
    case PrefKind::None:
        return defaultValue;
    case PrefKind::Int:
        return m_prefs->GetInt(key, 0);
    case PrefKind::Float: {
        // The older form: a 32-bit float of unix seconds, truncated toward zero.
        const double value = std::trunc(static_cast<double>(m_prefs->GetFloat(key, 0.0f)));
        // Casting a double beyond 64 bits is undefined, so the bound sits just under 2^63 (about
        // 9.22e18). Infinities and NaN fail the test too and end at the error below.
        if (std::isfinite(value) && std::abs(value) < 9.0e18)
            return static_cast<std::int64_t>(value);
        break;
    }
    case PrefKind::Text: {
        const std::string text = m_prefs->GetString(key, "");
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The number must fill the whole text: "12x" stops at the x and is refused, as is a value
        // too large for 64 bits.
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
            return value;
        break;
    }
    }
    engine::Log::Error("Failed to read preference '{}': not a unix time; using the default", key);
    return defaultValue;
}

// Each preference write is made durable at once, so a granted reward is never lost to a crash.
void TypedPreferences::SetInt(const std::string& key, std::int32_t value) {
    if (!CanWrite(key))
        return;
    m_prefs->SetInt(key, value);
    Flush(key);
}

void TypedPreferences::SetFloat(const std::string& key, float value) {
    if (!CanWrite(key))
        return;
    m_prefs->SetFloat(key, value);
    Flush(key);
}

void TypedPreferences::SetText(const std::string& key, const std::string& value) {
    if (!CanWrite(key))
        return;
    m_prefs->SetString(key, value);
    Flush(key);
}

void TypedPreferences::SetTime(const std::string& key, std::int64_t unixSeconds) {
    // The key holds a text from here on, so GetTime reads it back through its Text case, whatever
    // kind it had before.
    SetText(key, std::to_string(unixSeconds));
}

bool TypedPreferences::CanWrite(const std::string& key) const {
    // The setters and Flush use m_prefs without a test of their own, so this check has to come
    // before them.
    if (m_prefs)
        return true;
    engine::Log::Error("Failed to save preference '{}': no preference store", key);
    return false;
}

void TypedPreferences::Flush(const std::string& key) {
    // A failed flush ends in the log: the setters return nothing, so their callers are not told.
    if (auto flushed = m_prefs->Flush(); !flushed.Ok())
        engine::Log::Error("Failed to save preference '{}': {}", key, flushed.ErrorMessage());
}

} // namespace game
