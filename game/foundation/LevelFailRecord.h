#pragma once

#include "game/foundation/ByteSerializable.h"

#include <nlohmann/json_fwd.hpp>

namespace game {

/// A 6-byte record of the fail count of one level, keyed by the level id: the key as signed 32-bit, the count
/// as unsigned 16-bit, little-endian.
class LevelFailRecord : public IByteSerializable<int> {
public:
    static constexpr int ByteSize = 6;
    /// Counts are kept within 0..kMaxCount when written through the property or the constructor.
    static constexpr int kMaxCount = 1024;

    LevelFailRecord() = default;
    /// A record with the count clamped to 0..1024.
    LevelFailRecord(int levelId, int failCount);

    [[nodiscard]] int Key() const override { return LevelId; }
    void WriteTo(std::span<std::uint8_t> buffer, std::size_t offset) const override;
    /// Reads the count as stored, without the clamp.
    void ReadFrom(std::span<const std::uint8_t> buffer, std::size_t offset) override;

    [[nodiscard]] int FailCount() const { return m_failCount; }
    /// Stores the count clamped to 0..1024.
    void SetFailCount(int value);

    friend bool operator==(const LevelFailRecord& a, const LevelFailRecord& b) {
        return a.LevelId == b.LevelId && a.m_failCount == b.m_failCount;
    }

    int LevelId = 0;

private:
    std::uint16_t m_failCount = 0;
};

void to_json(nlohmann::json& json, const LevelFailRecord& record);
void from_json(const nlohmann::json& json, LevelFailRecord& record);

} // namespace game
