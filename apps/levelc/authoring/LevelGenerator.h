#pragma once

#include "apps/levelc/authoring/BillardSample.h"

#include "game/records/LevelData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <optional>

namespace levelc {

/// The root of an authoring layout: the level's settings, the cue ball's marker and the parents of the
/// goal and obstacle group objects. `GenerateData` turns the layout into a level record.
class LevelGenerator : public engine::Component {
public:
    std::int32_t levelId = 0;
    std::int32_t tableId = 0;
    std::int32_t tableSkin = 0;
    game::GameMode gameMode = game::GameMode::Normal;
    game::LevelType levelType = game::LevelType::Normal;
    /// The author's star thresholds, kept with the layout; the record does not carry them.
    std::int32_t star2Need = 0;
    std::int32_t star3Need = 0;
    std::int32_t cueNumber = 0;
    /// The level has a goal rule other than any-ball (the rule follows from the goal balls' numbers).
    bool needGoalBillard = false;
    std::int32_t firstGoalPocketId = -1;
    engine::Ref<BillardSample> cueBillard;
    engine::Ref<engine::GameObject> goalTrans;
    bool goalDependCueNumber = false;
    engine::Ref<engine::GameObject> obstacleTrans;
    bool obstacleDependCueNumber = false;
    /// The record last built or loaded.
    std::optional<game::LevelData> levelData;

    /// Takes an existing record's settings into the fields, with the layout's scene objects.
    void InitData(const game::LevelData& record, engine::Ref<BillardSample> cue,
                  engine::Ref<engine::GameObject> goals, engine::Ref<engine::GameObject> obstacles);
    /// Builds a record from the fields and the markers and keeps it in `levelData`. Unless the goal
    /// groups count shots, a goal group's typed `dependNumber` says how many goal balls of the groups
    /// before it may still be on the table when it comes in; the record holds the count of goal balls
    /// potted by then.
    game::LevelData GenerateData();
};

/// The goal rule's name as the tools log it ("Normal", "Sequentially", "Target").
[[nodiscard]] const char* GoalTypeName(game::GoalType type);

} // namespace levelc
