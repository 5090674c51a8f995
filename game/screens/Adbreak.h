#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

#include <functional>

namespace engine {
class GameObject;
}

namespace game {

/// The game's own ad-break overlay: a full-screen object that stays up for 0.5 s of game time before an
/// interstitial, then hides and runs its action. The component sits on the overlay object, which is
/// inactive except while it shows; the screen manager holds the one instance.
class Adbreak : public engine::Component {
public:
    /// Seconds the overlay stays up.
    static constexpr float kShowSeconds = 0.5f;

    /// Shows the overlay for 0.5 s, then hides it and runs the action (may be empty). A show during an
    /// earlier one starts the wait again and drops the earlier action.
    virtual void Show(std::function<void()> action);
    /// Hides the overlay at once; the pending action never runs.
    virtual void Hide();

    /// Builds the overlay (a dimmed page with the "Ad break" card) under the canvas root, hidden.
    static Adbreak* Build(engine::GameObject& canvasRoot);

private:
    engine::Routine loadingAnimation();

    engine::RoutineHandle thisCoro;
    std::function<void()> thisCallBack;
};

} // namespace game
