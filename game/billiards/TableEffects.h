#pragma once

#include "engine/render/Color.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>

namespace engine {
class ParticleSystem;
}

namespace game {

/// What the cue, the level rules and the game flow show on the table itself: the tap ripple on a ball, the
/// Hold prop's hands, the potted-ball burst and pocket banners, the goal-ball and target-pocket markers,
/// the extra-shot heart's stages and the ball colours the guide and the effects share. The in-game screens
/// fill it with the real effects; until then (and in tests) nothing is shown, and the colours come from the
/// content list.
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

    /// The potted-ball burst at a pocket (shown at height 0.12).
    virtual void PlayBillardPocketed(const glm::vec3& position) { (void)position; }
    /// Queues the banner of a shot that counts more than one goal ball.
    virtual void PlayMultiShot() {}
    /// Asks for the combo banner (shown only while the running combo is above 2).
    virtual void RequestInRowBanner() {}
    /// A shot has ended: the banners queued in it are forgotten.
    virtual void ResetSpecialLevel() {}

    /// A goal-ball marker taken from its pool (null: none to show); handed back with Return.
    [[nodiscard]] virtual engine::ParticleSystem* GetTargetBillard() { return nullptr; }
    /// Gives a marker back to its pool.
    virtual void Return(engine::ParticleSystem* effect) { (void)effect; }
    /// The target-pocket marker at a pocket, facing along its forward axis, its mouth range in degrees.
    virtual void ShowTargetPocket(const glm::vec3& position, const glm::vec3& forward, float range) {
        (void)position;
        (void)forward;
        (void)range;
    }
    virtual void HideTargetPocket() {}

    /// A buff appears at a pocket (the extra-shot heart stands there); other ids show nothing.
    virtual void ShowBuff(std::int32_t buffId, const glm::vec3& pocketPosition) {
        (void)buffId;
        (void)pocketPosition;
    }
    /// The heart is taken away (reset); a flight under way is dropped and never calls its done.
    virtual void HideBuff() {}
    /// The heart standing at the pocket is collected (its animation and sound).
    virtual void PlayBuffGet(const glm::vec3& pocketPosition) { (void)pocketPosition; }
    /// The collected heart flies from the pocket to the goal icon; done runs when it lands.
    virtual void BuffFly(const glm::vec3& pocketPosition, std::function<void()> done) {
        (void)pocketPosition;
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
