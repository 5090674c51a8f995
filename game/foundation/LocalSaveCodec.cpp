/*
 * Turns the save dictionary into file text and back. Encode drops nulls from a copy, dumps JSON,
 * masks it and applies Base64; Decode undoes these steps in reverse order, and both refuse an
 * unusable key first. No state is kept between calls.
 */
#include "game/foundation/LocalSaveCodec.h"

#include "engine/platform/Crypto.h"

#include <fmt/format.h>

namespace game {

engine::Status LocalSaveCodec::CheckKey(std::string_view key) {
    // Mask divides the key length by 2 and takes a remainder by the result, so a key of 0 or 1
    // bytes would divide by zero.
    if (key.size() < 2)
        return engine::Error{"the local key needs at least 2 bytes"};
    return {};
}

// XOR is its own inverse, so this one routine both masks and unmasks. With a 5-byte key, half is 2
// and the bytes meet key[0], key[2], key[0] and so on.
void LocalSaveCodec::Mask(std::string& bytes, std::string_view key) {
    const std::size_t half = key.size() / 2;
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(bytes[i] ^ key[2 * (i % half)]);
}

void LocalSaveCodec::DropNulls(SaveDictionary& value) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            if (it->is_null()) {
                // Erase hands back the iterator to the next member; advancing again would skip
                // one.
                it = value.erase(it);
            } else {
                DropNulls(*it);
                ++it;
            }
        }
    } else if (value.is_array()) {
        // Nulls that are direct items of an array stay, so the other items keep their indexes.
        for (auto& item : value)
            DropNulls(item);
    }
}

engine::Result<std::string> LocalSaveCodec::Encode(const SaveDictionary& dictionary, std::string_view key) {
    if (auto check = CheckKey(key); !check.Ok())
        return engine::Error{check.ErrorMessage()};
    SaveDictionary clean = dictionary;
    DropNulls(clean);
    // Replacement of invalid UTF-8 keeps a stray byte in a text from failing the whole save.
    std::string text = clean.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Mask(text, key);
    return engine::crypto::Base64Encode(text);
}

engine::Result<SaveDictionary> LocalSaveCodec::Decode(std::string_view content, std::string_view key) {
    if (auto check = CheckKey(key); !check.Ok())
        return engine::Error{check.ErrorMessage()};
    if (content.empty())
        return SaveDictionary::object();
    auto bytes = engine::crypto::Base64DecodeToString(content);
    if (!bytes)
        return engine::Error{"the file is not Base64"};
    Mask(*bytes, key);
    // With exceptions off, bad text gives a discarded value, tested next.
    SaveDictionary parsed = SaveDictionary::parse(*bytes, nullptr, false);
    if (parsed.is_discarded())
        return engine::Error{fmt::format("bad JSON in {} bytes", bytes->size())};
    if (parsed.is_null())
        return SaveDictionary::object();
    if (!parsed.is_object())
        return engine::Error{"the JSON is not an object"};
    return parsed;
}

} // namespace game
