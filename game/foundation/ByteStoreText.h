#pragma once

#include "engine/core/Result.h"
#include "engine/platform/Crypto.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::bytestore {

/// The stored bytes from a store's Base64 text; empty or malformed text is an error.
[[nodiscard]] inline engine::Result<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
    if (text.empty())
        return engine::Error{"missing argument 'base64'"};
    auto decoded = engine::crypto::Base64Decode(text);
    if (!decoded)
        return engine::Error{"the text is not valid Base64"};
    return std::move(*decoded);
}

/// The values as a JSON array text.
template <typename T> [[nodiscard]] std::string ValuesToJson(const std::vector<T>& values) {
    nlohmann::json array = nlohmann::json::array();
    for (const T& value : values)
        array.push_back(value);
    return array.dump();
}

/// The values of a JSON array text (null reads as none); bad JSON, another kind of value or an element
/// that does not read is an error.
template <typename T> [[nodiscard]] engine::Result<std::vector<T>> ValuesFromJson(std::string_view text) {
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded())
        return engine::Error{"bad JSON"};
    if (!parsed.is_null() && !parsed.is_array())
        return engine::Error{"the JSON is not an array"};
    std::vector<T> values;
    try {
        if (parsed.is_array())
            for (const auto& item : parsed)
                values.push_back(item.template get<T>());
    } catch (const nlohmann::json::exception& e) {
        return engine::Error{e.what()};
    }
    return values;
}

} // namespace game::bytestore
