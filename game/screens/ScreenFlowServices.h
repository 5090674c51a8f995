#pragma once

#include "game/foundation/MiscUtilsServices.h"
#include "game/levels/GameFlowServices.h"

namespace game {

/// The game flow's screens and sounds as this folder has them: the screen stack of `UIManager` and the
/// sound player `AudioPlayer`, each asked only while it lives (else the flow's defaults serve). The screen
/// manager installs one while it is the instance.
class ScreenFlowServices final : public GameFlowServices {
public:
    void ShowUI(UIType type) override;
    void ShowPopUp(UIType type) override;
    void PopAll() override;
    void ShowAdbreak(const std::string& placement) override;
    void TutorialShow(int tutorial, int step) override;
    void TutorialHide() override;
    void ShowLevelClear(int starCount, std::function<void()> done) override;

    void PlayGameStart() override;
    void ChangeMusic(int index) override;
    void PlayDelayMusic() override;
    void StopMusic(bool fadeOut) override;
    void PlayCueBallToPocket() override;
};

/// The rate-us popup on the screen stack of `UIManager`: pushed over whatever shows. The screen manager
/// installs one while it is the instance.
class ScreenRateUsPopUpHost final : public RateUsPopUpHost {
public:
    bool ShowRateUsPopUp() override;
};

} // namespace game
