/*
 * Keeps the sound player in use in one InstallSlot, which both functions go through.
 */
#include "game/billiards/BillardSound.h"

#include "engine/core/InstallSlot.h"

namespace game {

BillardSound& BillardSound::Instance() {
    return engine::InstallSlot<BillardSound>::Get();
}

void BillardSound::Install(BillardSound* player) {
    engine::InstallSlot<BillardSound>::Install(player);
}

} // namespace game
