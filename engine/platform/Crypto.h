#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::crypto {

/// MD5 digest of the bytes as 32 lowercase hexadecimal characters.
[[nodiscard]] std::string Md5Hex(std::string_view data);

/// Standard Base64 (RFC 4648, with padding).
[[nodiscard]] std::string Base64Encode(std::span<const std::uint8_t> bytes);
[[nodiscard]] std::string Base64Encode(std::string_view bytes);

/// Decodes standard Base64; none on any character outside the alphabet or a bad length/padding.
[[nodiscard]] std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);
/// Decodes standard Base64 into a byte string; none when the text is not valid Base64.
[[nodiscard]] std::optional<std::string> Base64DecodeToString(std::string_view text);

/// A random version-4 GUID in its 36-character lowercase form ("xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx").
[[nodiscard]] std::string NewGuid();

/// Cryptographically strong random bytes.
[[nodiscard]] std::vector<std::uint8_t> RandomBytes(std::size_t count);

} // namespace engine::crypto
