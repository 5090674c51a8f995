#include "engine/platform/Utf8.h"

#include <cstdint>

namespace engine::utf8 {
namespace {

/// Length of the well-formed sequence starting at text[pos], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[pos + i]); };
    const std::uint8_t lead = byte(0);
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t value = 0;
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, min = 0x80, value = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, min = 0x800, value = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, value = lead & 0x07;
    } else {
        return 0;
    }
    if (pos + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < min || value > 0x10FFFF || surrogate)
        return 0;
    return length;
}

/// Step to the next code point; a malformed byte counts as one.
std::size_t Advance(std::string_view text, std::size_t pos) {
    const std::size_t length = SequenceLength(text, pos);
    return pos + (length == 0 ? 1 : length);
}

} // namespace

bool IsValid(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = SequenceLength(text, pos);
        if (length == 0)
            return false;
        pos += length;
    }
    return true;
}

std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < text.size(); pos = Advance(text, pos))
        ++count;
    return count;
}

std::string_view TruncateBytes(std::string_view text, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t next = Advance(text, end);
        if (next > maxBytes)
            break;
        end = next;
    }
    return text.substr(0, end);
}

std::string_view TruncateCodePoints(std::string_view text, std::size_t maxCodePoints) {
    std::size_t end = 0;
    for (std::size_t count = 0; count < maxCodePoints && end < text.size(); ++count)
        end = Advance(text, end);
    return text.substr(0, end);
}

} // namespace engine::utf8
