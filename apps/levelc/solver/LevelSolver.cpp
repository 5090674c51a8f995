#include "apps/levelc/solver/LevelSolver.h"

#include "apps/levelc/solver/HeadlessRun.h"
#include "apps/levelc/solver/ShotSearch.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/billiards/GamePhysics.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>
#include <set>

namespace levelc {

namespace {

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// A Normal level's solution must earn three stars at least (a crown counts); the others need a win.
bool GoodEnough(const game::LevelData& level, const ShotOutcome& outcome) {
    return outcome.won && (level.GameMode() != game::GameMode::Normal || outcome.star >= 3);
}

SolvedShot FactsOf(const ShotOutcome& outcome) {
    SolvedShot shot;
    shot.goalsPotted = outcome.goalsPotted;
    shot.cushion = outcome.cushion;
    shot.combination = outcome.combination;
    return shot;
}

class GameLevelSolver final : public LevelSolver {
public:
    Solution Solve(const game::LevelData& level, const SolverBudget& budget, std::uint64_t seed) override;
    Solution Replay(const game::LevelData& level, const game::ShotScript& script) override;

private:
    /// A position of the beam, as the shots that lead to it from the level's start.
    struct Node {
        game::ShotScript script;
        double score = 0.0;
    };
};

Solution GameLevelSolver::Replay(const game::LevelData& level, const game::ShotScript& script) {
    const double started = ThreadCpuSeconds();
    Solution solution;
    solution.script = script;
    HeadlessRun run;
    std::string error;
    if (!run.Start(level, error)) {
        solution.cpuSeconds = ThreadCpuSeconds() - started;
        return solution;
    }
    for (const game::ScriptedShot& line : script.lines) {
        if (line.revive || line.hold)
            break;
        const ShotOutcome outcome = run.Play(line);
        ++solution.simulations;
        solution.shots.push_back(FactsOf(outcome));
        solution.shotsLeft = outcome.shotsLeft;
        if (outcome.won) {
            solution.won = solution.shots.size() == script.lines.size();
            solution.star = level.GameMode() == game::GameMode::Normal ? outcome.star : 0;
            break;
        }
        if (outcome.over)
            break;
    }
    solution.cpuSeconds = ThreadCpuSeconds() - started;
    return solution;
}

// The beam keeps positions as the shots that reach them. Each position is reached again by playing those
// shots in a new run from the level's start, exactly as the game replays a shot list; the shots tried
// from it are then played from a snapshot restored between them. The physics library keeps a little
// history of its own that no restore reaches (its broad-phase boxes), so a shot played after a restore
// now and then ends a hair away from where it ends played fresh: a win found that way counts only once a
// new run replaying the whole list wins too, and a position kept for the next shot is always reached
// fresh before anything is tried from it.
Solution GameLevelSolver::Solve(const game::LevelData& level, const SolverBudget& budget,
                                std::uint64_t seed) {
    const double started = ThreadCpuSeconds();
    const auto outOfTime = [&] { return ThreadCpuSeconds() - started > budget.cpuSeconds; };
    int simulations = 0;
    const int width = std::max(1, budget.beamWidth);
    const bool normal = level.GameMode() == game::GameMode::Normal;
    std::optional<Solution> fallback;
    // Wins that hold when replayed: the first without a missed shot ends the search.
    const auto confirm = [&](const game::ShotScript& script) -> std::optional<Solution> {
        Solution replay = Replay(level, script);
        simulations += replay.simulations;
        if (!replay.won || (normal && replay.star < 3))
            return std::nullopt;
        return replay;
    };
    const auto finish = [&](Solution solution) {
        solution.simulations = simulations;
        solution.cpuSeconds = ThreadCpuSeconds() - started;
        return solution;
    };

    std::vector<Node> beam{Node{}};
    while (!beam.empty() && !outOfTime()) {
        std::vector<Node> children;
        std::set<std::string> seen;
        for (const Node& node : beam) {
            if (outOfTime())
                break;
            std::vector<game::ShotScript> wins;
            {
                HeadlessRun run;
                std::string error;
                if (!run.Start(level, error))
                    return finish(Solution{});
                bool playable = true;
                for (std::size_t i = 0; i < node.script.lines.size(); ++i) {
                    const ShotOutcome outcome = run.Play(node.script.lines[i]);
                    ++simulations;
                    if (outcome.won || outcome.over) {
                        // Played fresh, the position's last shot may already win.
                        if (outcome.won && i + 1 == node.script.lines.size() && GoodEnough(level, outcome))
                            wins.push_back(node.script);
                        playable = false;
                        break;
                    }
                }
                std::optional<game::RunSnapshot> position = playable ? run.Save() : std::nullopt;
                ShotSearch search(run, seed);
                std::vector<game::ScriptedShot> candidates;
                if (position)
                    candidates = search.Candidates();
                // A position gives the beam no more than it can keep: once that many shots from it have
                // counted a goal ball and left a straight pot, its other lines are not tried.
                int promising = 0;
                bool fresh = true;
                for (const game::ScriptedShot& line : candidates) {
                    if (promising >= width || outOfTime())
                        break;
                    if (!fresh && !run.Restore(*position))
                        break;
                    fresh = false;
                    const ShotOutcome outcome = run.Play(line);
                    ++simulations;
                    game::ShotScript script = node.script;
                    script.lines.push_back(line);
                    if (outcome.won) {
                        if (GoodEnough(level, outcome) && (outcome.missed == 0 || !fallback))
                            wins.push_back(std::move(script));
                        continue;
                    }
                    if (outcome.over || !seen.insert(search.PositionKey()).second)
                        continue;
                    if (outcome.goalsPotted > 0 && search.StraightShots() > 0)
                        ++promising;
                    children.push_back(Node{std::move(script), search.Score(outcome)});
                }
            }
            for (const game::ShotScript& win : wins) {
                std::optional<Solution> held = confirm(win);
                if (!held)
                    continue;
                const bool noMiss = normal
                                        ? held->star == 4
                                        : std::all_of(held->shots.begin(), held->shots.end(),
                                                      [](const SolvedShot& s) { return s.goalsPotted > 0; });
                if (noMiss)
                    return finish(std::move(*held));
                if (!fallback)
                    fallback = std::move(held);
            }
        }
        // A win with a missed shot is taken once no shot of its depth won without one.
        if (fallback)
            return finish(std::move(*fallback));
        std::stable_sort(children.begin(), children.end(),
                         [](const Node& a, const Node& b) { return a.score > b.score; });
        if (static_cast<int>(children.size()) > width)
            children.resize(static_cast<std::size_t>(width));
        beam = std::move(children);
    }
    if (fallback)
        return finish(std::move(*fallback));
    return finish(Solution{});
}

} // namespace

engine::Result<std::unique_ptr<LevelSolver>> LevelSolver::Create(const std::filesystem::path& contentDir) {
    if (!std::filesystem::is_directory(contentDir))
        return engine::Error{fmt::format("the content folder '{}' does not exist", contentDir.string())};
    engine::Resources::SetRoot(contentDir);
    if (const engine::Status physics = game::GamePhysics::Start(engine::EngineSettings{}.fixedDeltaTime);
        !physics)
        return engine::Error{physics.ErrorMessage()};
    return std::unique_ptr<LevelSolver>(std::make_unique<GameLevelSolver>());
}

std::string ShotLineText(const game::ScriptedShot& shot) {
    return fmt::format(R"({{"yaw": {:.3f}, "power": {:.3f}, "hit": [{:.3f}, {:.3f}]}})", shot.yaw, shot.power,
                       shot.hit.x, shot.hit.y);
}

std::string ShotScriptText(const game::ShotScript& script) {
    std::string text;
    for (const game::ScriptedShot& shot : script.lines) {
        text += ShotLineText(shot);
        text += '\n';
    }
    return text;
}

} // namespace levelc
