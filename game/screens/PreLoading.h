#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"

#include <functional>
#include <string>
#include <vector>

namespace game {

/// The start-up screen's driver, on an object under the start-up canvas. Once started it switches the
/// engine's log output off and runs the start-up one step per frame: it keeps its canvas across the scene
/// change, binds and loads the player's save, activates the screen's own objects, loads the main scene in
/// the background with its activation held, lets the game flow prepare its objects, waits until at least
/// `minTime` has passed, lets the game flow open the first screen, and fades its canvas out and destroys
/// it. The bar follows the time up to 90 % and the real progress after that.
class PreLoading : public engine::Component {
public:
    /// Minimum duration of the start-up, seconds of real time.
    static constexpr float minTime = 2.4f;
    /// The canvas fade at the end, seconds.
    static constexpr float kFadeSeconds = 0.15f;

    engine::Ref<engine::ui::Slider> slider;     ///< the progress bar, 0..1
    engine::Ref<engine::ui::CanvasGroup> group; ///< the start-up canvas's group, faded out at the end
    /// The start-up screen's own objects, activated one a frame.
    std::vector<engine::Ref<engine::GameObject>> activeGos;
    float startTime = -1.0f; ///< real time at which the sequence began; -1 until then
    float realProg = 0.0f;   ///< real progress 0..1

    /// The scene loaded behind the start-up screen.
    std::string mainScene = "MainScene";
    /// Skips the minimum duration (tests, measurement, and a level opened from the command line).
    bool waiveMinimum = false;
    /// Runs right after the player model has loaded.
    std::function<void()> onModelLoaded;
    /// Opens the first screen in place of the game flow's own choice (a level opened from the command line).
    std::function<void()> openFirstScreen;
    /// Told the name of each step as it begins, in order.
    std::function<void(const char*)> onStep;

    /// The bar's next value, given the value it shows, the seconds e since the start and the real
    /// progress: e / 2.4 while e < 2.16; then the smaller of e / 2.4 and the real progress, within
    /// 0.9..0.99, until it shows 0.95 or more, after which it no longer moves.
    [[nodiscard]] static float BarValue(float shown, float elapsed, float realProgress);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine sequence();
    void step(const char* name);
};

} // namespace game
