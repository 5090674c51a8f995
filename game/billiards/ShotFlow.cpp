#include "game/billiards/ShotFlow.h"

namespace game {
namespace {

ShotFlow* g_installed = nullptr;

} // namespace

ShotFlow& ShotFlow::Instance() {
    static ShotFlow idle;
    return g_installed != nullptr ? *g_installed : idle;
}

void ShotFlow::Install(ShotFlow* flow) {
    g_installed = flow;
}

} // namespace game
