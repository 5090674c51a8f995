/*
 * Passes both calls to the engine's install slot for LevelFlow, which keeps the flow in use.
 */
#include "game/levels/LevelFlow.h"

#include "engine/core/InstallSlot.h"

namespace game {

LevelFlow& LevelFlow::Instance() {
    return engine::InstallSlot<LevelFlow>::Get();
}

void LevelFlow::Install(LevelFlow* flow) {
    engine::InstallSlot<LevelFlow>::Install(flow);
}

} // namespace game
