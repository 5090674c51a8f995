#include "game/levels/GameFlowServices.h"

#include "engine/core/InstallSlot.h"
#include "game/foundation/DelayToInvoke.h"
#include "game/levels/KLOVADCustom.h"

namespace game {

namespace {
// The real banner waits 0.5 s and stays 2.2 s; the stand-in keeps the same rhythm.
constexpr float kLevelClearSeconds = 2.7f;
} // namespace

void GameFlowServices::ShowLevelClear(int starCount, std::function<void()> done) {
    (void)starCount;
    if (done)
        DelayToInvoke::DelayToInvokeBySecond(std::move(done), kLevelClearSeconds);
}

void GameFlowServices::ShowBanner() {
    KLOVADCustom::ShowBanner();
}

void GameFlowServices::HideBanner() {
    KLOVADCustom::HideBanner();
}

GameFlowServices& GameFlowServices::Instance() {
    return engine::InstallSlot<GameFlowServices>::Get();
}

void GameFlowServices::Install(GameFlowServices* services) {
    engine::InstallSlot<GameFlowServices>::Install(services);
}

} // namespace game
