#pragma once

#include "game/levels/ShotScript.h"
#include "game/records/LevelData.h"

#include "engine/core/Result.h"

#include <filesystem>
#include <string>

namespace levelc {

/// Where and how the game itself replays a candidate: the billiards program, the data key its level
/// files are enciphered with, and a scratch folder of this process's own.
struct InGameReplaySettings {
    std::filesystem::path billiards;
    std::string key;
    std::filesystem::path scratch;
    /// A run that takes longer than this is stopped and counts as lost.
    double timeoutSeconds = 120.0;
};

/// What the game's run printed at its end.
struct InGameResult {
    bool success = false;
    int stars = 0;
    bool crown = false;
    /// The run's report lines, for a message when it lost.
    std::string output;
};

/// Plays `script` on `level` in a fresh run of the game, headless with a new data folder (so no
/// tutorial, no cloud copy, no earlier progress), the level packaged alone into a levels folder ahead of
/// the content: a Normal level in its group file at its slot, any other one in its own file. An error
/// when the game could not be run or printed no result.
[[nodiscard]] engine::Result<InGameResult> ReplayInGame(const InGameReplaySettings& settings,
                                                        const game::LevelData& level,
                                                        const game::ShotScript& script);

} // namespace levelc
