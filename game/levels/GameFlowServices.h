#pragma once

#include "game/records/UIType.h"

#include <functional>
#include <string>

namespace game {

/// What the game flow asks of the screens, the sound player and the ad banner, which are built on top of
/// it. The screen stack, the in-game items and the sound player fill it while they live; until then (and
/// in tests) nothing is shown or played, the ad banner goes through the ad facade, and the level-clear banner
/// still calls back on the game clock (2.7 s, as the real banner's wait and stay add up), so a run reaches
/// its result page.
class GameFlowServices {
public:
    virtual ~GameFlowServices() = default;

    // Screen stack.
    /// Closes the top screen and opens the one of the type in its place.
    virtual void ShowUI(UIType type) { (void)type; }
    /// Opens the screen of the type over the current one.
    virtual void ShowPopUp(UIType type) { (void)type; }
    /// Closes every screen of the stack.
    virtual void PopAll() {}
    /// Shows an interstitial for the placement when one is ready; the flow does not wait for it.
    virtual void ShowAdbreak(const std::string& placement) { (void)placement; }
    /// Shows the tutorial overlay at a tutorial (1 first shot, 2 mode introduction, 3 prop) and step.
    virtual void TutorialShow(int tutorial, int step) {
        (void)tutorial;
        (void)step;
    }
    /// Hides the tutorial overlay.
    virtual void TutorialHide() {}
    /// Shows the level-clear banner, then calls back once it is gone.
    virtual void ShowLevelClear(int starCount, std::function<void()> done);

    // Sound.
    virtual void PlayGameStart() {}
    /// Selects the music track (0 menus, 1 in game); a change stops the current one at once.
    virtual void ChangeMusic(int index) { (void)index; }
    /// Starts the current track after the player's music delay, fading it in.
    virtual void PlayDelayMusic() {}
    /// Stops the music, at once or with its fade-out.
    virtual void StopMusic(bool fadeOut) { (void)fadeOut; }
    /// The cue ball dropped into a pocket.
    virtual void PlayCueBallToPocket() {}

    // Ad banner, through the ad facade.
    virtual void ShowBanner();
    virtual void HideBanner();

    /// The services in use: the installed ones, else the defaults. Never null.
    [[nodiscard]] static GameFlowServices& Instance();
    /// Installs the services (not owned; null restores the defaults).
    static void Install(GameFlowServices* services);
};

} // namespace game
