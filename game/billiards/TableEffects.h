#pragma once

#include "engine/render/Color.h"

#include <glm/vec3.hpp>

#include <functional>

namespace game {

/// What the cue and the game flow show on the table itself: the tap ripple on a ball, the Hold prop's
/// hands and the ball colours the guide and the effects share. The in-game screens fill it with the real
/// effects; until then (and in tests) nothing is shown, and the colours come from the content list.
class TableEffects {
public:
    virtual ~TableEffects() = default;

    /// The colour of a ball: the content's colour list at the ball colour index (0..8 as they are, 9..15
    /// minus 8, a negative number 0, above 15 gives 7).
    [[nodiscard]] virtual engine::render::Color GetColorByBillardNumber(int number) const;
    /// The tap effect on a ball at a position, tinted with that ball's colour.
    virtual void PlayClickBillard(const glm::vec3& position, int number) {
        (void)position;
        (void)number;
    }
    /// The idle hand at a position: the cue ball can be picked up.
    virtual void HandIdle(const glm::vec3& position) { (void)position; }
    /// Hides the hand.
    virtual void HandHide() {}
    /// The holding hand starts at the cue ball.
    virtual void HandHoldStart(const glm::vec3& position) { (void)position; }
    /// The holding hand follows the ball, showing the legal or the illegal mark.
    virtual void HandHold(const glm::vec3& position, bool legal) {
        (void)position;
        (void)legal;
    }
    /// The hand's lift ends; the callback (may be empty) runs when it is hidden.
    virtual void HandHoldEnd(std::function<void()> done) {
        if (done)
            done();
    }

    /// The ball colour index of a ball number, as the list above reads it.
    [[nodiscard]] static int BillardColorIndex(int number);

    /// The effects in use: the installed ones, else the do-nothing default. Never null.
    [[nodiscard]] static TableEffects& Instance();
    /// Installs the effects (not owned; null restores the default).
    static void Install(TableEffects* effects);
};

} // namespace game
