#pragma once

#include "game/foundation/ByteSerializable.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

/// The star value of one Normal level in 3 bits: 0 none, 1..3 stars, 4 a crown.
class StarBits : public IBitSerializable<StarBits> {
public:
    static constexpr int BitSize = 3;

    StarBits() = default;
    explicit StarBits(int value) : Value(value) {}

    /// Writes the low 3 bits of `Value` at the bit offset; neighbouring bits are left as they are.
    void WriteToBits(std::span<std::uint8_t> buffer, std::size_t bitOffset) const override;
    /// Reads 3 bits at the bit offset; a missing following byte reads as zero bits.
    void ReadFromBits(std::span<const std::uint8_t> buffer, std::size_t bitOffset) override;

    friend bool operator==(const StarBits& a, const StarBits& b) { return a.Value == b.Value; }

    int Value = 0;
};

void to_json(nlohmann::json& json, const StarBits& value);
void from_json(const nlohmann::json& json, StarBits& value);

} // namespace game
