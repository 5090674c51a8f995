#pragma once

namespace game {

class Table;

/// Where the run of a level stands. The game flow keeps it; the controls read it (the power slider is
/// interactable only in Player).
enum class GameState {
    Init = 0,      ///< no level is running
    Player = 1,    ///< the player aims and may shoot
    Moving = 2,    ///< the balls roll
    Animation = 3, ///< the cue strikes, a banner or a routine runs
};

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
    /// The power slider was released above its threshold: the flow takes the shot with that power (0..1).
    virtual void StepStart(float power) { (void)power; }
    /// The flow's current state.
    [[nodiscard]] virtual GameState CurrentState() const { return GameState::Init; }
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
