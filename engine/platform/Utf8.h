#pragma once

#include <cstddef>
#include <string_view>

namespace engine::utf8 {

/// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or values above U+10FFFF).
[[nodiscard]] bool IsValid(std::string_view text);

/// Number of code points; each byte of a malformed sequence counts as one.
[[nodiscard]] std::size_t CodePointCount(std::string_view text);

/// The longest prefix of at most maxBytes bytes that does not cut a code point in two.
[[nodiscard]] std::string_view TruncateBytes(std::string_view text, std::size_t maxBytes);

/// The first maxCodePoints code points (the whole text when it is shorter).
[[nodiscard]] std::string_view TruncateCodePoints(std::string_view text, std::size_t maxCodePoints);

} // namespace engine::utf8
