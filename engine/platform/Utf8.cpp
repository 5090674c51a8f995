#include "engine/platform/Utf8.h"

#include <cstdint>

namespace engine::utf8 {
namespace {

/// Length of a sequence by its lead byte, the smallest value it may carry and the lead's value bits.
struct LeadByte {
    std::size_t length;
    std::uint32_t min;
    std::uint32_t bits;
};

/// The lead byte's shape; length 0 for a byte that cannot start a sequence.
LeadByte ClassifyLead(std::uint8_t lead) {
    if (lead < 0x80)
        return {1, 0, lead};
    if ((lead & 0xE0) == 0xC0)
        return {2, 0x80, lead & 0x1Fu};
    if ((lead & 0xF0) == 0xE0)
        return {3, 0x800, lead & 0x0Fu};
    if ((lead & 0xF8) == 0xF0)
        return {4, 0x10000, lead & 0x07u};
    return {0, 0, 0};
}

/// Length of the well-formed sequence starting at text[pos], or 0 when it is malformed.
std::size_t SequenceLength(std::string_view text, std::size_t pos) {
    const LeadByte lead = ClassifyLead(static_cast<std::uint8_t>(text[pos]));
    if (lead.length <= 1)
        return lead.length;
    if (pos + lead.length > text.size())
        return 0;
    std::uint32_t value = lead.bits;
    for (std::size_t i = 1; i < lead.length; ++i) {
        const auto next = static_cast<std::uint8_t>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        value = (value << 6) | (next & 0x3Fu);
    }
    const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
    if (value < lead.min || value > 0x10FFFF || surrogate)
        return 0;
    return lead.length;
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
