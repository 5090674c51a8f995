/*
 * Turns a level layout into a record, finds how few shots a winning script needs, and writes that
 * script out as text. RecordOf is the base: SettleCueFacing rebuilds a record through it on each
 * pass and compares the result with the layout. FewestShots works on a finished record, replaying
 * the script in the solver under ever smaller shot counts.
 */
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
    // Stops at the first count that loses and tries none below it: starting from 6, with wins at
    // 6, 5 and 4 and a loss at 3, the answer is 4.
    for (int shots = level.CueNumber(); shots >= 1; --shots) {
        level.SetCueNumber(shots);
        if (!solver.Replay(level, script).won)
            break;
        fewest = shots;
    }
    return fewest;
}

engine::Result<game::LevelData> RecordOf(const nlohmann::ordered_json& layout, const std::string& source) {
    // Held at function scope so that an engine made here outlasts the building of the record.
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

engine::Status SettleCueFacing(nlohmann::ordered_json& layout) {
    for (int pass = 0; pass < 6; ++pass) {
        auto record = RecordOf(layout, "cue facing");
        if (!record)
            return engine::Error{record.ErrorMessage()};
        const auto& cue = record.Value().CueBillardData();
        if (!cue || !cue->targetArray || cue->targetArray->size() != 3)
            return engine::Error{"the layout has no cue ball"};
        const std::vector<float>& target = *cue->targetArray;
        auto& forward = layout["cue"]["forward"];
        // Compared as floats, the record's own precision. The doubles written below hold those
        // floats exactly, so a direction the record no longer changes matches on the next pass.
        if (forward[0].get<float>() == target[0] && forward[2].get<float>() == target[2])
            return {};
        forward = nlohmann::ordered_json::array(
            {static_cast<double>(target[0]), 0.0, static_cast<double>(target[2])});
    }
    layout["cue"]["forward"] = nlohmann::ordered_json::array({0.0, 0.0, 1.0});
    return {};
}

} // namespace levelc
