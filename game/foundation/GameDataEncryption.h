#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// The repeating-key XOR with which the level files and the star ladder are stored; the same operation
/// enciphers and deciphers. The key is a setting; by default a fixed 50-character printable text.
class GameDataEncryption {
public:
    /// The key used when no setting replaces it.
    static constexpr std::string_view kDefaultKey = "Cue&Chalk-7319;Rails=Felt/Break*Spin^Roll~Pot!2046";

    /// The key's bytes.
    [[nodiscard]] static const std::string& EncryptionKey();
    /// Replaces the key; an empty key is refused and the previous one kept.
    static engine::Status SetEncryptionKey(std::string key);

    /// Each byte XORed with key byte (i mod key length); the output has the input's length.
    [[nodiscard]] static std::vector<std::uint8_t> XorToBytes(std::span<const std::uint8_t> bytes);
    /// `XorToBytes` of the text's bytes.
    [[nodiscard]] static std::vector<std::uint8_t> XorToBytes(std::string_view text);
    /// The XORed bytes as text (empty for empty input).
    [[nodiscard]] static std::string XorToString(std::span<const std::uint8_t> bytes);
    [[nodiscard]] static std::string XorToString(std::string_view text);

    /// The XOR with an explicit key (the authoring tool enciphers with a key of its choosing).
    [[nodiscard]] static std::string XorWithKey(std::string_view data, std::string_view key);
};

} // namespace game
