/*
 * Forwards both static calls to one shared install slot, so Instance answers what Install set.
 */
#include "game/billiards/CueSkinIcons.h"

#include "engine/core/InstallSlot.h"

namespace game {

CueSkinIcons& CueSkinIcons::Instance() {
    return engine::InstallSlot<CueSkinIcons>::Get();
}

void CueSkinIcons::Install(CueSkinIcons* source) {
    engine::InstallSlot<CueSkinIcons>::Install(source);
}

} // namespace game
