#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace game {

/// The save dictionary: one JSON object whose keys keep their insertion order.
using SaveDictionary = nlohmann::ordered_json;

/// The format of the local save file: the dictionary as compact JSON (null members left out), each byte
/// XORed with the local key's bytes at even positions 0, 2, .. 2h-2 in turn (h = floor(key length / 2)),
/// then standard Base64.
class LocalSaveCodec {
public:
    /// Why a local key cannot mask (under 2 bytes); success for a usable key.
    [[nodiscard]] static engine::Status CheckKey(std::string_view key);

    /// Masks the bytes in place with the key (which must pass CheckKey).
    static void Mask(std::string& bytes, std::string_view key);

    /// The file content of a dictionary.
    [[nodiscard]] static engine::Result<std::string> Encode(const SaveDictionary& dictionary,
                                                            std::string_view key);

    /// The dictionary of a file content: an empty content or the JSON text "null" is an empty dictionary;
    /// text that is not Base64 or not a JSON object is an error.
    [[nodiscard]] static engine::Result<SaveDictionary> Decode(std::string_view content,
                                                               std::string_view key);

    /// Removes null members of objects, at every depth.
    static void DropNulls(SaveDictionary& value);
};

} // namespace game
