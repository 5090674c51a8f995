#pragma once

#include "game/foundation/ByteSerializable.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

/// A 6-byte record of the pieces collected toward one cue skin, keyed by the cue skin id: the key as signed
/// 32-bit, the count as unsigned 16-bit, little-endian.
class CuePiece : public IByteSerializable<int> {
public:
    static constexpr int ByteSize = 6;
    /// Counts are kept within 0..kMaxCount when written through the property or the constructor.
    static constexpr int kMaxCount = 1024;

    CuePiece() = default;
    /// A record with the count clamped to 0..1024.
    CuePiece(int cueId, int piece);

    [[nodiscard]] int Key() const override { return CueId; }
    void WriteTo(std::span<std::uint8_t> buffer, std::size_t offset) const override;
    /// Reads the count as stored, without the clamp.
    void ReadFrom(std::span<const std::uint8_t> buffer, std::size_t offset) override;

    [[nodiscard]] int Piece() const { return m_piece; }
    /// Stores the count clamped to 0..1024.
    void SetPiece(int value);

    friend bool operator==(const CuePiece& a, const CuePiece& b) {
        return a.CueId == b.CueId && a.m_piece == b.m_piece;
    }

    int CueId = 0;

private:
    std::uint16_t m_piece = 0;
};

void to_json(nlohmann::json& json, const CuePiece& record);
void from_json(const nlohmann::json& json, CuePiece& record);

} // namespace game
