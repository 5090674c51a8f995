/*
 * Field readers shared by the record types. Each reader looks its member up through Find, treats a
 * missing or null member as no error, and reports a wrong type with the key in the message.
 * Targets are written after the checks pass, so a failed read leaves the old value in place.
 * FirstFailure then picks one outcome from the reads of a record.
 */
#include "game/records/JsonFields.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace game::jsonfields {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

engine::Error TypeError(std::string_view key, std::string_view wanted) {
    return engine::Error{fmt::format("\"{}\" is not {}", key, wanted)};
}

} // namespace

const Json* Find(const Json& object, std::string_view key) {
    if (!object.is_object())
        return nullptr;
    // The exact match is tried first, so when keys differ only in case the exact one wins;
    // otherwise the first match in document order is taken. The returned pointer refers into the
    // object and lasts only as long as that member does.
    if (auto it = object.find(key); it != object.end())
        return &*it;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (EqualsIgnoreCase(it.key(), key))
            return &it.value();
    return nullptr;
}

engine::Status ReadInt(const Json& object, std::string_view key, std::int32_t& out) {
    const Json* value = Find(object, key);
    if (value == nullptr || value->is_null())
        return {};
    if (value->is_number_integer() || value->is_number_unsigned()) {
        // Unsigned values are fetched as unsigned, because 18446744073709551615 taken as a signed
        // number would become -1 and pass the range check.
        const auto wide = value->is_number_unsigned() ? static_cast<long double>(value->get<std::uint64_t>())
                                                      : static_cast<long double>(value->get<std::int64_t>());
        if (wide < std::numeric_limits<std::int32_t>::min() ||
            wide > std::numeric_limits<std::int32_t>::max())
            return TypeError(key, "a 32-bit integer");
        out = static_cast<std::int32_t>(wide);
        return {};
    }
    if (value->is_number_float()) {
        // Numbers written with a fraction or exponent are accepted and cut toward zero: 2.9 gives
        // 2 and -2.9 gives -2. The range check must come before the cast, since casting a double
        // that does not fit is undefined.
        const double d = value->get<double>();
        if (!std::isfinite(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::int32_t>::max())
            return TypeError(key, "a 32-bit integer");
        out = static_cast<std::int32_t>(d);
        return {};
    }
    return TypeError(key, "a number");
}

engine::Status ReadBool(const Json& object, std::string_view key, bool& out) {
    const Json* value = Find(object, key);
    if (value == nullptr || value->is_null())
        return {};
    if (!value->is_boolean())
        return TypeError(key, "true or false");
    out = value->get<bool>();
    return {};
}

engine::Status ReadString(const Json& object, std::string_view key, std::string& out) {
    const Json* value = Find(object, key);
    if (value == nullptr || value->is_null())
        return {};
    if (!value->is_string())
        return TypeError(key, "a text");
    out = value->get<std::string>();
    return {};
}

engine::Status ReadFloats(const Json& object, std::string_view key, std::optional<std::vector<float>>& out) {
    const Json* value = Find(object, key);
    // Unlike the scalar readers, this one clears the target when the member is missing. An empty
    // array gives a present but empty list.
    if (value == nullptr || value->is_null()) {
        out.reset();
        return {};
    }
    if (!value->is_array())
        return TypeError(key, "an array of numbers");
    std::vector<float> numbers;
    numbers.reserve(value->size());
    for (const Json& element : *value) {
        if (!element.is_number())
            return TypeError(key, "an array of numbers");
        numbers.push_back(element.get<float>());
    }
    out = std::move(numbers);
    return {};
}

engine::Result<Json> Parse(std::string_view text) {
    try {
        return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's exception stops here and becomes an ordinary error result.
        return engine::Error{fmt::format("bad JSON at offset {}", e.byte)};
    }
}

// The caller's braced list is evaluated in full before this runs, so it selects an error but does
// not cut the reads short.
engine::Status FirstFailure(std::initializer_list<engine::Status> reads) {
    for (const engine::Status& status : reads)
        if (!status)
            return status;
    return engine::Status::Success();
}

} // namespace game::jsonfields
