#pragma once

#include "apps/levelc/authoring/LevelGenerator.h"

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

namespace levelc {

/// The readable authoring form of one level (content-src/levels/level_MODE_ID.json): the generator's
/// settings, the cue marker and the goal and obstacle groups of markers, each marker a ball number, a
/// spot and a forward axis, e.g.
///   {"levelId": 1, "tableId": 1, "tableSkin": 1, "gameMode": "Normal", "levelType": "Normal",
///    "star2Need": 0, "star3Need": 0, "cueNumber": 3, "needGoalBillard": false, "firstGoalPocketId": -1,
///    "cue": {"position": [0, 0, -0.5], "forward": [0, 0, 1]},
///    "goalDependCueNumber": false,
///    "goals": [{"dependNumber": 0, "balls": [{"number": 1, "position": [0.3, 0, 0.5], "forward": [0, 0,
///    1]}]}], "obstacleDependCueNumber": false, "obstacles": []}
/// A goal group's "dependNumber" is the value the author types: with "goalDependCueNumber" false, how many
/// goal balls of the earlier groups may still be on the table when the group comes in.
/// Builds the layout's scene objects (a root with a `LevelGenerator`, its cue marker and group objects)
/// and answers the generator. Every field is checked; an error names the source, the level and the ball.
[[nodiscard]] engine::Result<LevelGenerator*> LoadLayout(const nlohmann::ordered_json& layout,
                                                         const std::string& source);

/// `LoadLayout` and `GenerateData`, then the scene objects are destroyed.
[[nodiscard]] engine::Result<game::LevelData> RecordFromLayout(const nlohmann::ordered_json& layout,
                                                               const std::string& source);

} // namespace levelc
