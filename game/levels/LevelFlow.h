#pragma once

namespace game {

/// What the rules of a run ask of the game flow that owns it: the goals-potted and shots-left
/// notifications and the spending of the props switched on for a shot. The game flow installs itself;
/// until then (and in tests that install nothing) every call does nothing.
class LevelFlow {
public:
    virtual ~LevelFlow() = default;

    /// A goal ball has counted (and after an undo): the goals display refreshes, and the level completes
    /// 0.2 s later when no goal is left.
    virtual void OnGoalStepChange() {}
    /// The shots left have changed.
    virtual void OnCueRestChange() {}
    /// The shot is taken: every prop switched on for it is spent.
    virtual void ReduceUseProp() {}

    /// The flow in use: the installed one, else the do-nothing default. Never null.
    [[nodiscard]] static LevelFlow& Instance();
    /// Installs a flow (not owned; null restores the default).
    static void Install(LevelFlow* flow);
};

} // namespace game
