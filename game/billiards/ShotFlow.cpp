/*
 * Both statics forward to the install slot for ShotFlow, so the slot alone decides which flow
 * callers get.
 */
#include "game/billiards/ShotFlow.h"

#include "engine/core/InstallSlot.h"

namespace game {

ShotFlow& ShotFlow::Instance() {
    return engine::InstallSlot<ShotFlow>::Get();
}

void ShotFlow::Install(ShotFlow* flow) {
    engine::InstallSlot<ShotFlow>::Install(flow);
}

} // namespace game
