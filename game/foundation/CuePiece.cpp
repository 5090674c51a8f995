/*
 * Converts a piece record to and from fixed-layout bytes and JSON. The constructor, and through it
 * the JSON reader, passes the count through SetPiece, while ReadFrom bypasses its clamp.
 */
#include "game/foundation/CuePiece.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

CuePiece::CuePiece(int cueId, int piece) : CueId(cueId) {
    SetPiece(piece);
}

void CuePiece::WriteTo(std::span<std::uint8_t> buffer, std::size_t offset) const {
    bytes::WriteInt32(buffer, offset, CueId);
    bytes::WriteUInt16(buffer, offset + 4, m_piece);
}

void CuePiece::ReadFrom(std::span<const std::uint8_t> buffer, std::size_t offset) {
    CueId = bytes::ReadInt32(buffer, offset);
    m_piece = bytes::ReadUInt16(buffer, offset + 4);
}

void CuePiece::SetPiece(int value) {
    // Clamping comes before narrowing: 70000 becomes 1024, where the cast alone would wrap it to
    // 4464.
    m_piece = static_cast<std::uint16_t>(std::clamp(value, 0, kMaxCount));
}

void to_json(nlohmann::json& json, const CuePiece& record) {
    json = nlohmann::json{{"CueId", record.CueId}, {"Piece", record.Piece()}};
}
void from_json(const nlohmann::json& json, CuePiece& record) {
    record = CuePiece(json.at("CueId").get<int>(), json.at("Piece").get<int>());
}

} // namespace game
