/*
 * Sets and reads the shared ball sound player through the engine's install slot for this type.
 */
#include "game/billiards/BallSound.h"

#include "engine/core/InstallSlot.h"

namespace game {

BallSound& BallSound::Instance() {
    return engine::InstallSlot<BallSound>::Get();
}

void BallSound::Install(BallSound* player) {
    engine::InstallSlot<BallSound>::Install(player);
}

} // namespace game
