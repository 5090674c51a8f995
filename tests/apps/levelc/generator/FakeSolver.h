#pragma once

#include "apps/levelc/solver/LevelSolver.h"

#include <functional>

namespace levelctest {

/// A solver whose answers the test sets: `Solve` wins from the `winFrom`-th call on with a fixed list of
/// shots; a replay of that list wins when the level gives at least `need` shots, and leaves the level's
/// shots minus (need - 1) over, which earn three stars from `threeStarsLeft` on (misses assumed, so no
/// crown).
class FakeSolver : public levelc::LevelSolver {
public:
    int winFrom = 1;
    int need = 2;
    int threeStarsLeft = 0;
    int solves = 0;
    game::ShotScript script = [] {
        game::ShotScript s;
        s.lines.push_back({10.5f, 0.5f, {0.0f, 0.25f}, std::nullopt, false});
        s.lines.push_back({-3.25f, 0.8f, {0.0f, 0.0f}, std::nullopt, false});
        return s;
    }();

    levelc::Solution Solve(const game::LevelData& level, const levelc::SolverBudget&,
                           std::uint64_t) override {
        ++solves;
        if (solves < winFrom)
            return {};
        levelc::Solution solution = Replay(level, script);
        solution.script = script;
        return solution;
    }
    levelc::Solution Replay(const game::LevelData& level, const game::ShotScript& played) override {
        levelc::Solution solution;
        solution.won = played.lines.size() == script.lines.size() && level.CueNumber() >= need;
        solution.shotsLeft = level.CueNumber() - (need - 1);
        solution.shots = {{1, false, false}, {1, true, false}};
        if (level.GameMode() == game::GameMode::Normal)
            solution.star = solution.shotsLeft >= threeStarsLeft ? 3 : 1;
        return solution;
    }
};

} // namespace levelctest
