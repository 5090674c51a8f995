/*
 * Loads JSON settings, lays an optional override file over the packaged one and answers typed
 * lookups by dotted key. Load parses both files and merges them with DeepMerge into one tree,
 * which the getters search through Find. A missing key quietly gives the caller's default, while a
 * value of the wrong type gives it with a warning. PlatformSettings::From uses these getters to
 * fill a plain struct.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include <system_error>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

Result<Json> ParseObject(const std::filesystem::path& file) {
    Result<std::string> text = ReadWholeFile(file);
    if (!text)
        return Error{text.ErrorMessage()};
    Json root;
    try {
        root = Json::parse(text.Value());
    } catch (const Json::parse_error& e) {
        return Error{
            fmt::format("Failed to load settings '{}': bad JSON at offset {}", file.string(), e.byte)};
    }
    // Valid JSON such as [1, 2] parses but has no named members to merge or look up, so it is
    // refused.
    if (!root.is_object())
        return Error{
            fmt::format("Failed to load settings '{}': the top level is not an object", file.string())};
    return root;
}

void WarnWrongType(std::string_view key, std::string_view expected) {
    Log::Warning("Setting '{}' is not {}; using the default", key, expected);
}

} // namespace

Settings::Settings(nlohmann::ordered_json root) : m_root(std::move(root)) {
    // Anything but an object becomes an empty one, so lookups by name simply find nothing.
    if (!m_root.is_object())
        m_root = Json::object();
}

Result<Settings> Settings::Load(const std::filesystem::path& packagedFile,
                                const std::filesystem::path& overrideFile) {
    Result<Json> base = ParseObject(packagedFile);
    if (!base)
        return Error{base.ErrorMessage()};
    std::error_code ec;
    // With the error code a failing check does not throw and counts as no override. A file that
    // exists but cannot be parsed is logged below, and the packaged settings still load.
    if (!overrideFile.empty() && std::filesystem::exists(overrideFile, ec)) {
        Result<Json> overlay = ParseObject(overrideFile);
        if (overlay)
            DeepMerge(base.Value(), overlay.Value());
        else
            Log::Error("{}; the override is ignored", overlay.ErrorMessage());
    }
    return Settings(std::move(base.Value()));
}

// Merges objects member by member and replaces everything else whole, arrays included. Laying
// {"http": {"totalTimeoutSeconds": 60}} over {"http": {"connectTimeoutSeconds": 10,
// "totalTimeoutSeconds": 30}} keeps the 10 and changes the 30 to 60. A null in the overlay does
// not remove a key but stores null, which the typed getters then report as a wrong type.
void Settings::DeepMerge(nlohmann::ordered_json& base, const nlohmann::ordered_json& overlay) {
    if (!base.is_object() || !overlay.is_object()) {
        base = overlay;
        return;
    }
    for (const auto& [key, value] : overlay.items()) {
        auto it = base.find(key);
        if (it != base.end() && it->is_object() && value.is_object())
            DeepMerge(*it, value);
        else
            base[key] = value;
    }
}

// Walks down one name per round: "http.maxReplyBytes" first finds "http", then "maxReplyBytes"
// inside it. An empty key answers the root. The pointer leads into m_root and is valid only while
// that is unchanged.
const nlohmann::ordered_json* Settings::Find(std::string_view dottedKey) const {
    const Json* node = &m_root;
    while (!dottedKey.empty()) {
        const std::size_t dot = dottedKey.find('.');
        const std::string part(dottedKey.substr(0, dot));
        if (!node->is_object())
            return nullptr;
        const auto it = node->find(part);
        if (it == node->end())
            return nullptr;
        node = &*it;
        // Without a dot the part was the whole rest, so the key becomes empty and the loop ends.
        dottedKey = dot == std::string_view::npos ? std::string_view{} : dottedKey.substr(dot + 1);
    }
    return node;
}

bool Settings::Has(std::string_view dottedKey) const {
    return Find(dottedKey) != nullptr;
}

std::int64_t Settings::GetInt(std::string_view dottedKey, std::int64_t defaultValue) const {
    const Json* value = Find(dottedKey);
    if (!value)
        return defaultValue;
    // Tests how the number is written: 30 passes, 30.0 is a floating-point value and gives the
    // default.
    if (value->is_number_integer())
        return value->get<std::int64_t>();
    WarnWrongType(dottedKey, "an integer");
    return defaultValue;
}

double Settings::GetDouble(std::string_view dottedKey, double defaultValue) const {
    const Json* value = Find(dottedKey);
    if (!value)
        return defaultValue;
    // Accepts integers too, so a time-out may be written as 30 or 30.5.
    if (value->is_number())
        return value->get<double>();
    WarnWrongType(dottedKey, "a number");
    return defaultValue;
}

bool Settings::GetBool(std::string_view dottedKey, bool defaultValue) const {
    const Json* value = Find(dottedKey);
    if (!value)
        return defaultValue;
    if (value->is_boolean())
        return value->get<bool>();
    WarnWrongType(dottedKey, "true or false");
    return defaultValue;
}

std::string Settings::GetString(std::string_view dottedKey, std::string_view defaultValue) const {
    const Json* value = Find(dottedKey);
    if (!value)
        return std::string(defaultValue);
    // Numbers are not turned into text: a version written as 1.2 without quotes gives the default.
    if (value->is_string())
        return value->get<std::string>();
    WarnWrongType(dottedKey, "a text");
    return std::string(defaultValue);
}

// Answers a copy of the subtree. Only a missing key gives nullopt; a stored null comes back as a
// JSON null.
std::optional<nlohmann::ordered_json> Settings::GetJson(std::string_view dottedKey) const {
    const Json* value = Find(dottedKey);
    if (!value)
        return std::nullopt;
    return *value;
}

PlatformSettings PlatformSettings::From(const Settings& settings) {
    PlatformSettings s;
    // Each field is passed as its own default, so a missing or mistyped key leaves the struct's
    // initial value in place.
    s.applicationId = settings.GetString("app.id", s.applicationId);
    s.applicationVersion = settings.GetString("app.version", s.applicationVersion);
    s.productName = settings.GetString("app.productName", s.productName);
    s.organization = settings.GetString("app.organization", s.organization);
    s.dataFolderName = settings.GetString("app.dataFolderName", s.dataFolderName);
    s.httpConnectTimeoutSeconds =
        settings.GetDouble("http.connectTimeoutSeconds", s.httpConnectTimeoutSeconds);
    s.httpTotalTimeoutSeconds = settings.GetDouble("http.totalTimeoutSeconds", s.httpTotalTimeoutSeconds);
    s.httpMaxReplyBytes = settings.GetInt("http.maxReplyBytes", s.httpMaxReplyBytes);
    return s;
}

} // namespace engine
