/*
 * Packs a star value into a three-bit field at any bit offset of a byte buffer and reads it back,
 * lowest bit first. The JSON pair stores the whole integer instead, without masking it.
 */
#include "game/foundation/StarBits.h"

#include <nlohmann/json.hpp>

namespace game {

namespace {
constexpr unsigned kMask = (1u << StarBits::BitSize) - 1;
}

void StarBits::WriteToBits(std::span<std::uint8_t> buffer, std::size_t bitOffset) const {
    const std::size_t k = bitOffset / 8;
    const unsigned s = bitOffset % 8;
    // Only the value's own 3 bits are written: a larger value must not spill into the next level.
    const unsigned bits = static_cast<unsigned>(Value) & kMask;
    // Clears the field before setting it, so an earlier value leaves no bits behind.
    buffer[k] = static_cast<std::uint8_t>((buffer[k] & ~(kMask << s)) | (bits << s));
    if (s + BitSize > 8) {
        const unsigned spill = s + BitSize - 8;
        const unsigned spillMask = (1u << spill) - 1;
        // At offset 6, value 5 (binary 101) puts its low 01 here in bits 6 and 7, and this line
        // its remaining 1 in bit 0 of the next byte, which must exist.
        buffer[k + 1] = static_cast<std::uint8_t>((buffer[k + 1] & ~spillMask) | (bits >> (8 - s)));
    }
}

void StarBits::ReadFromBits(std::span<const std::uint8_t> buffer, std::size_t bitOffset) {
    const std::size_t k = bitOffset / 8;
    const unsigned s = bitOffset % 8;
    unsigned v = (static_cast<unsigned>(buffer[k]) >> s) & kMask;
    if (s + BitSize > 8 && k + 1 < buffer.size())
        v |= (static_cast<unsigned>(buffer[k + 1]) << (8 - s)) & kMask;
    Value = static_cast<int>(v);
}

void to_json(nlohmann::json& json, const StarBits& value) {
    json = nlohmann::json{{"Value", value.Value}};
}
void from_json(const nlohmann::json& json, StarBits& value) {
    value.Value = json.at("Value").get<int>();
}

} // namespace game
