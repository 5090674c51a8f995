#pragma once

#include "game/records/BillardGroupData.h"
#include "game/records/BillardInitData.h"
#include "game/records/LevelEnums.h"

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// One level of any game mode: table, mode, badge, shots, goal rule, target pocket, the cue ball and the
/// goal and obstacle groups. A new record has every number 0, both flags false and nothing else set.
class LevelData {
public:
    /// The level number within its mode, set by the loader; never serialised.
    [[nodiscard]] std::int32_t Id() const { return m_levelId; }
    void SetId(std::int32_t value) { m_levelId = value; }
    /// Sets `Id`.
    void SetLevelId(std::int32_t levelId) { m_levelId = levelId; }

    [[nodiscard]] std::int32_t TableId() const { return m_tableId; }
    void SetTableId(std::int32_t value) { m_tableId = value; }
    [[nodiscard]] std::int32_t TableSkin() const { return m_tableSkin; }
    void SetTableSkin(std::int32_t value) { m_tableSkin = value; }
    [[nodiscard]] game::GameMode GameMode() const { return static_cast<game::GameMode>(m_gameMode); }
    void SetGameMode(game::GameMode value) { m_gameMode = static_cast<std::int32_t>(value); }
    [[nodiscard]] game::LevelType LevelType() const { return static_cast<game::LevelType>(m_levelType); }
    void SetLevelType(game::LevelType value) { m_levelType = static_cast<std::int32_t>(value); }
    /// Shots allowed at the start of the level.
    [[nodiscard]] std::int32_t CueNumber() const { return m_cueNumber; }
    void SetCueNumber(std::int32_t value) { m_cueNumber = value; }
    [[nodiscard]] game::GoalType GoalType() const { return static_cast<game::GoalType>(m_goalType); }
    void SetGoalType(game::GoalType value) { m_goalType = static_cast<std::int32_t>(value); }
    /// Id of the target pocket at the start; -1 when the level has none.
    [[nodiscard]] std::int32_t FirstGoalPocketId() const { return m_firstGoalPocketId; }
    void SetFirstGoalPocketId(std::int32_t value) { m_firstGoalPocketId = value; }
    /// True when the level has a target pocket (`FirstGoalPocketId` >= 0).
    [[nodiscard]] bool NeedGoalPocket() const { return m_firstGoalPocketId >= 0; }
    [[nodiscard]] const std::optional<BillardInitData>& CueBillardData() const { return m_cueBillardData; }
    void SetCueBillardData(std::optional<BillardInitData> value) { m_cueBillardData = std::move(value); }
    /// True when the goal groups' dependency numbers count shots played, false when goal balls potted.
    [[nodiscard]] bool GoalDependCueNumber() const { return m_goalDependCueNumber; }
    void SetGoalDependCueNumber(bool value) { m_goalDependCueNumber = value; }
    [[nodiscard]] const std::optional<std::vector<BillardGroupData>>& GoalGroupDatas() const {
        return m_goalGroupDatas;
    }
    void SetGoalGroupDatas(std::optional<std::vector<BillardGroupData>> value) {
        m_goalGroupDatas = std::move(value);
    }
    [[nodiscard]] bool ObstacleDependCueNumber() const { return m_obstacleDependCueNumber; }
    void SetObstacleDependCueNumber(bool value) { m_obstacleDependCueNumber = value; }
    [[nodiscard]] const std::optional<std::vector<BillardGroupData>>& ObstacleGroupDatas() const {
        return m_obstacleGroupDatas;
    }
    void SetObstacleGroupDatas(std::optional<std::vector<BillardGroupData>> value) {
        m_obstacleGroupDatas = std::move(value);
    }

    /// Balls are numbered 0..kBallNumberCount - 1 (one look each); 0 is the cue ball.
    static constexpr std::int32_t kBallNumberCount = 16;
    /// Checks every ball: its number (the cue record 0..15, goal and obstacle balls 1..15; 0 is the cue
    /// ball wherever it stands) and its spot (three finite numbers, height 0). The error names the ball,
    /// e.g. "ball 1 of goal group 0 has ball number 16" or "the cue ball has position [0, 0.1, 0] (needs
    /// x, 0, z)".
    [[nodiscard]] engine::Status CheckBallNumbers() const;

    /// The goal sequence: every goal group's balls in group order, then ball order; none without goal groups.
    [[nodiscard]] std::optional<std::vector<BillardInitData>> GetBillardSequence() const;

    /// The record as a JSON object with its keys in file order ("NeedGoalPocket" included).
    [[nodiscard]] nlohmann::ordered_json ToJson() const;
    /// Reads a record object: keys matched exactly, then ignoring case; unknown keys and "NeedGoalPocket"
    /// are skipped; a missing key leaves its field as in a new record. The error names the bad key.
    [[nodiscard]] static engine::Result<LevelData> FromJson(const nlohmann::ordered_json& json);
    /// Reads a JSON array of records (the Normal group files).
    [[nodiscard]] static engine::Result<std::vector<LevelData>>
    ListFromJson(const nlohmann::ordered_json& json);
    /// Writes records as a JSON array.
    [[nodiscard]] static nlohmann::ordered_json ListToJson(const std::vector<LevelData>& levels);

    friend bool operator==(const LevelData&, const LevelData&) = default;

private:
    std::int32_t m_id = 0;
    std::int32_t m_tableId = 0;
    std::int32_t m_tableSkin = 0;
    std::int32_t m_gameMode = 0;
    std::int32_t m_levelType = 0;
    std::int32_t m_cueNumber = 0;
    std::int32_t m_goalType = 0;
    std::int32_t m_firstGoalPocketId = 0;
    std::optional<BillardInitData> m_cueBillardData;
    bool m_goalDependCueNumber = false;
    std::optional<std::vector<BillardGroupData>> m_goalGroupDatas;
    bool m_obstacleDependCueNumber = false;
    std::optional<std::vector<BillardGroupData>> m_obstacleGroupDatas;
    std::int32_t m_levelId = 0;
};

} // namespace game
