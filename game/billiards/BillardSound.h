#pragma once

namespace game {

/// The sounds the simulation and the cue play: knocks, cushion hits, pocket drops, the strike and the
/// aiming ticks. The presentation plugs the
/// game's sound player in; until then (and in tests) the silent default plays nothing.
class BillardSound {
public:
    virtual ~BillardSound() = default;
    /// Two balls collide; velMag is the closing speed.
    virtual void PlayCollisionBillard(float velMag) { (void)velMag; }
    /// A ball hits a cushion; velMag is the speed change.
    virtual void PlayCollisionTable(float velMag) { (void)velMag; }
    /// A ball drops into a pocket at speed velMag.
    virtual void PlayPocketed(float velMag) { (void)velMag; }
    /// The cue strikes with power 0..1 (soft to hard).
    virtual void PlayCueStrike(float power) { (void)power; }
    /// A ball was tapped to aim at it.
    virtual void PlayClickBillard() {}
    /// A ball (the cue ball dropped by hand, or balls put back) lands on the table.
    virtual void PlaySFXBallToTable() {}
    /// The cue ball drops into a pocket.
    virtual void PlayCueBallToPocket() {}
    /// One tick of the fine-rotation strip.
    virtual void PlayLittleRotate() {}
    /// An interface button click.
    virtual void PlayUIButtonClick() {}

    /// The player in use: the installed one, else a silent one. Never null.
    [[nodiscard]] static BillardSound& Instance();
    /// Installs a player (not owned; null restores the silent default).
    static void Install(BillardSound* player);
};

} // namespace game
