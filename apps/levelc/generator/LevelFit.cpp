#include "apps/levelc/generator/LevelFit.h"

#include "apps/levelc/authoring/LevelLayout.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <memory>

namespace levelc {

std::string ShotFileText(const game::ShotScript& script) {
    std::string text;
    for (const game::ScriptedShot& shot : script.lines) {
        if (shot.revive) {
            text += "{\"revive\": true}\n";
            continue;
        }
        text += fmt::format("{{\"yaw\": {}, \"power\": {}, \"hit\": [{}, {}]", shot.yaw, shot.power,
                            shot.hit.x, shot.hit.y);
        if (shot.hold)
            text += fmt::format(", \"hold\": [{}, {}]", shot.hold->x, shot.hold->y);
        text += "}\n";
    }
    return text;
}

int FewestShots(LevelSolver& solver, game::LevelData level, const game::ShotScript& script) {
    int fewest = 0;
    for (int shots = level.CueNumber(); shots >= 1; --shots) {
        level.SetCueNumber(shots);
        if (!solver.Replay(level, script).won)
            break;
        fewest = shots;
    }
    return fewest;
}

engine::Result<game::LevelData> RecordOf(const nlohmann::ordered_json& layout, const std::string& source) {
    std::unique_ptr<engine::Engine> own;
    if (engine::Engine::TryCurrent() == nullptr)
        own = std::make_unique<engine::Engine>(engine::EngineSettings{},
                                               std::make_unique<engine::SimulatedClock>(0.0));
    auto record = RecordFromLayout(layout, source);
    if (!record)
        return record;
    record.Value().SetLevelId(layout.value("levelId", 0));
    return record;
}

} // namespace levelc
