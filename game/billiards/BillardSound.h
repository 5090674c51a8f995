#pragma once

namespace game {

/// The sounds the simulation plays: knocks, cushion hits and pocket drops. The presentation plugs the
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

    /// The player in use: the installed one, else a silent one. Never null.
    [[nodiscard]] static BillardSound& Instance();
    /// Installs a player (not owned; null restores the silent default).
    static void Install(BillardSound* player);
};

} // namespace game
