#include "game/billiards/BallSound.h"

namespace game {
namespace {

BallSound g_silent;
BallSound* g_installed = nullptr;

} // namespace

BallSound& BallSound::Instance() {
    return g_installed != nullptr ? *g_installed : g_silent;
}

void BallSound::Install(BallSound* player) {
    g_installed = player;
}

} // namespace game
