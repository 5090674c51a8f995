/*
 * Keeps the current interstitial ads object in a shared install slot that callers read through
 * `Current`.
 */
#include "game/screens/ScreenOverlays.h"

#include "engine/core/InstallSlot.h"

namespace game {

InterstitialAds& InterstitialAds::Current() {
    return engine::InstallSlot<InterstitialAds>::Get();
}

void InterstitialAds::Install(InterstitialAds* ads) {
    engine::InstallSlot<InterstitialAds>::Install(ads);
}

} // namespace game
