#pragma once

#include "engine/core/Component.h"
#include "game/screens/Tutorial.h"

#include <functional>
#include <string>

namespace game {

/// The purchase-wait overlay outside the screen stack: shown while a purchase runs. The purchases
/// work replaces this stand-in, which shows nothing.
class IapLoading : public engine::Component {
public:
    /// Shows the overlay; the callback runs when the wait gives up.
    virtual void Show(std::function<void()> callback) { (void)callback; }
    virtual void Hide() {}
};

/// The short break shown before an interstitial ad. The in-game screens work replaces this stand-in,
/// which shows nothing and completes at once.
class Adbreak : public engine::Component {
public:
    /// Shows the break and runs the completion when it ends.
    virtual void Show(std::function<void()> completion) {
        if (completion)
            completion();
    }
    virtual void Hide() {}
};

/// What the screen manager asks of the ads before a break: the ad work fills it; until then no
/// interstitial is ever ready.
class InterstitialAds {
public:
    virtual ~InterstitialAds() = default;
    /// Whether an interstitial can show now under the placement.
    [[nodiscard]] virtual bool IsInterReady(const std::string& placement) {
        (void)placement;
        return false;
    }
    /// Shows the interstitial under the placement.
    virtual void ShowInter(const std::string& placement) { (void)placement; }

    /// The installed ads, else the no-ads default. Never null.
    [[nodiscard]] static InterstitialAds& Current();
    /// Installs ads (not owned; null restores the default).
    static void Install(InterstitialAds* ads);
};

} // namespace game
