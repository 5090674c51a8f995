#pragma once

namespace game {

class Table;

/// What the ball set needs of the game flow that runs a level: the table in play, the report that a
/// shot has ended, whether the player may act and the prop locks of the coming shot. The game flow
/// installs itself; until then (and in tests that install nothing) a flow with no table that ignores
/// every report stands in.
class ShotFlow {
public:
    virtual ~ShotFlow() = default;

    /// The table of the running level, or null.
    [[nodiscard]] virtual Table* CurrentTable() const { return nullptr; }
    /// Every ball has come to rest and the shot's last record is taken.
    virtual void EndMove() {}
    /// The player may act: no screen covers the table and the flow waits for the player.
    [[nodiscard]] virtual bool IsPlayerTime() const { return false; }
    /// The prop applies to the coming shot (used or locked).
    [[nodiscard]] virtual bool IsPropLockUse(int propId) const {
        (void)propId;
        return false;
    }

    /// The flow in use: the installed one, else the idle stand-in. Never null.
    [[nodiscard]] static ShotFlow& Instance();
    /// Installs a flow (not owned; null restores the stand-in).
    static void Install(ShotFlow* flow);
};

} // namespace game
