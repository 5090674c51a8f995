/*
 * Reads typed values from the save through UserDataManager, giving the caller's default where a
 * value cannot be used. Each value is first fetched as an untyped tree, which keeps two cases
 * apart: an absent key yields the default silently, a wrong type yields it with a logged error.
 * The stored value is not changed in either case.
 */
#include "game/foundation/model/ModelValues.h"

#include "game/foundation/UserDataManager.h"

#include "engine/core/Log.h"

#include <optional>

namespace game::model_values {
namespace {

constexpr std::size_t kShownLength = 40;

/// The stored value, or none when the key is absent (or holds null).
std::optional<SaveDictionary> Raw(const std::string& key) {
    // A tree holds any stored value, so this read fails for no value; the typed checks follow below.
    SaveDictionary value = UserDataManager::GetData<SaveDictionary>(key, SaveDictionary()).ValueOr({});
    if (value.is_null())
        return std::nullopt;
    return value;
}

void LogWrongValue(const std::string& key, const SaveDictionary& value, const char* wanted) {
    // The replace handler matters because dump throws on invalid UTF-8 by default, and a damaged
    // text must not stop the log line.
    std::string shown = value.dump(-1, ' ', false, SaveDictionary::error_handler_t::replace);
    if (shown.size() > kShownLength)
        shown = shown.substr(0, kShownLength) + "...";
    engine::Log::Error("Failed to read save value '{}': {} is not {}; using the default", key, shown, wanted);
}

template <typename T> T ReadWhole(const std::string& key, T defaultValue, const char* wanted) {
    auto raw = Raw(key);
    if (!raw)
        return defaultValue;
    // A stored 12.0 reads as 12, while 12.5 or the text "12" is logged and gives the default.
    if (auto value = WholeNumber<T>(*raw))
        return *value;
    LogWrongValue(key, *raw, wanted);
    return defaultValue;
}

} // namespace

std::int32_t ReadRemote(const std::string& key, std::int32_t defaultValue) {
    return ReadWhole<std::int32_t>(key, defaultValue, "a 32-bit integer");
}

std::int64_t ReadRemote(const std::string& key, std::int64_t defaultValue) {
    return ReadWhole<std::int64_t>(key, defaultValue, "a 64-bit integer");
}

std::string ReadRemote(const std::string& key, const std::string& defaultValue) {
    auto raw = Raw(key);
    if (!raw)
        return defaultValue;
    if (raw->is_string())
        return raw->get<std::string>();
    LogWrongValue(key, *raw, "a text");
    return defaultValue;
}

} // namespace game::model_values
