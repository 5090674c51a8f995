#pragma once

#include "engine/core/Routine.h"

#include <functional>
#include <string>

namespace game {

/// The one door through which the game reaches advertising. Every caller names a placement, which is
/// passed to the ad manager unchanged with the game type "default". Without an ad manager readiness
/// answers false, shows do nothing (a rewarded callback gets false at once) and every call logs an error.
/// The banner is shown and hidden only on screens at least 1.85 times as tall as they are wide; hiding
/// repeats every `hideBannerIntervals` seconds until the next show, since the network may bring it back.
class KLOVADCustom {
public:
    static constexpr const char* kGameType = "default";
    /// Screens less tall than this (height / width) never show or hide the banner here.
    static constexpr float kBannerMinRatio = 1.85f;
    /// Seconds the ad manager's own break overlay stays before an interstitial.
    static constexpr float kAdBreakSeconds = 0.7f;

    [[nodiscard]] static bool IsInterReady(const std::string& placement);
    static void ShowInter(const std::string& placement);
    [[nodiscard]] static bool IsRewardReady(const std::string& placement);
    /// Shows a rewarded video; the callback (may be empty) gets what the ad manager answers.
    static void ShowReward(const std::string& placement, std::function<void(bool)> callback);
    /// Ends the banner-hiding loop, then asks for the banner.
    static void ShowBanner();
    /// (Re)starts the banner-hiding loop on the shared delayed-action host.
    static void HideBanner();

    /// Seconds between two banner hides (10 by default; 0 or less hides once per frame).
    [[nodiscard]] static float HideBannerIntervals();
    static void SetHideBannerIntervals(float seconds);
    /// Whether the banner-hiding loop runs.
    [[nodiscard]] static bool HideBannerRunning();

private:
    static void startHideBannerAnim();
    static void stopHideBannerAnim();
    static engine::Routine hideBannerAnimation();
    /// Whether the screen is tall enough for the banner.
    [[nodiscard]] static bool BannerScreen();
};

} // namespace game
