#include "game/foundation/LevelFailRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

LevelFailRecord::LevelFailRecord(int levelId, int failCount) : LevelId(levelId) {
    SetFailCount(failCount);
}

void LevelFailRecord::WriteTo(std::span<std::uint8_t> buffer, std::size_t offset) const {
    bytes::WriteInt32(buffer, offset, LevelId);
    bytes::WriteUInt16(buffer, offset + 4, m_failCount);
}

void LevelFailRecord::ReadFrom(std::span<const std::uint8_t> buffer, std::size_t offset) {
    LevelId = bytes::ReadInt32(buffer, offset);
    m_failCount = bytes::ReadUInt16(buffer, offset + 4);
}

void LevelFailRecord::SetFailCount(int value) {
    m_failCount = static_cast<std::uint16_t>(std::clamp(value, 0, kMaxCount));
}

void to_json(nlohmann::json& json, const LevelFailRecord& record) {
    json = nlohmann::json{{"LevelId", record.LevelId}, {"FailCount", record.FailCount()}};
}
void from_json(const nlohmann::json& json, LevelFailRecord& record) {
    record = LevelFailRecord(json.at("LevelId").get<int>(), json.at("FailCount").get<int>());
}

} // namespace game
