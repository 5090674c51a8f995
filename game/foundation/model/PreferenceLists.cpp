/*
 * Parses the JSON lists of the legacy preferences into vectors of integers, pairs or triples. The
 * public functions differ only in the element reader they hand to ParseList, which checks the text
 * and applies the reader to each element. A list is read whole or not at all, and a failure is
 * logged with its key.
 */
#include "game/foundation/model/PreferenceLists.h"

#include "game/foundation/model/ModelValues.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace game::preference_lists {
namespace {

/// The member of a legacy record as a 32-bit integer; 0 when absent, none when it is anything else.
std::optional<std::int32_t> Member(const nlohmann::json& item, const char* name) {
    const auto found = item.find(name);
    if (found == item.end())
        return 0;
    return model_values::WholeNumber<std::int32_t>(*found);
}

std::optional<std::int32_t> ReadInt(const nlohmann::json& item) {
    return model_values::WholeNumber<std::int32_t>(item);
}

std::optional<IntTuple2> ReadTuple2(const nlohmann::json& item) {
    // This check is needed because find on a non-object simply finds nothing, so a bare number
    // would otherwise read as the pair (0, 0).
    if (!item.is_object())
        return std::nullopt;
    const auto x = Member(item, "x");
    const auto y = Member(item, "y");
    if (!x || !y)
        return std::nullopt;
    return IntTuple2(*x, *y);
}

std::optional<IntTuple3> ReadTuple3(const nlohmann::json& item) {
    if (!item.is_object())
        return std::nullopt;
    const auto x = Member(item, "x");
    const auto y = Member(item, "y");
    const auto z = Member(item, "z");
    if (!x || !y || !z)
        return std::nullopt;
    return IntTuple3(*x, *y, *z);
}

template <typename T>
std::optional<std::vector<T>> ParseList(const std::string& key, const std::string& text,
                                        std::optional<T> (*read)(const nlohmann::json&)) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    // A JSON null passes this test and ends as an empty list below, so callers can tell it from a
    // failure only by the missing log line and the filled optional.
    if (json.is_discarded() || (!json.is_null() && !json.is_array())) {
        engine::Log::Error("Failed to read preference '{}': not a JSON array; using the default", key);
        return std::nullopt;
    }
    std::vector<T> out;
    if (!json.is_array())
        return out;
    for (const auto& item : json) {
        std::optional<T> value = read(item);
        if (!value) {
            // Each earlier element added one entry, so the size of out is the index of the failing
            // element: after two good ones it reports element 2.
            engine::Log::Error("Failed to read preference '{}': element {} does not read; using the default",
                               key, out.size());
            return std::nullopt;
        }
        out.push_back(*value);
    }
    return out;
}

} // namespace

std::optional<std::vector<std::int32_t>> ParseIntList(const std::string& key, const std::string& text) {
    return ParseList(key, text, ReadInt);
}

std::optional<std::vector<IntTuple2>> ParseTuple2List(const std::string& key, const std::string& text) {
    return ParseList(key, text, ReadTuple2);
}

std::optional<std::vector<IntTuple3>> ParseTuple3List(const std::string& key, const std::string& text) {
    return ParseList(key, text, ReadTuple3);
}

} // namespace game::preference_lists
