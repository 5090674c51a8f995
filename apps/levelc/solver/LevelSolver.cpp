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
    struct Node {
        game::RunSnapshot position;
        game::ShotScript script;
        double score = 0.0;
    };
    struct Tally {
        double started = 0.0;
        double budget = 0.0;
        int simulations = 0;
        [[nodiscard]] bool OutOfTime() const { return ThreadCpuSeconds() - started > budget; }
    };
    /// The beam search from the level's start: the first win without a missed shot, else the first win
    /// of the depth where one was found; none within the budget.
    std::optional<game::ShotScript> Search(const game::LevelData& level, const SolverBudget& budget,
                                           std::uint64_t seed, const std::vector<std::string>& refused,
                                           Tally& tally);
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

std::optional<game::ShotScript> GameLevelSolver::Search(const game::LevelData& level,
                                                        const SolverBudget& budget, std::uint64_t seed,
                                                        const std::vector<std::string>& refused,
                                                        Tally& tally) {
    HeadlessRun run;
    std::string error;
    if (!run.Start(level, error))
        return std::nullopt;
    ShotSearch search(run, seed);
    std::optional<game::RunSnapshot> start = run.Save();
    if (!start)
        return std::nullopt;
    std::vector<Node> beam;
    beam.push_back(Node{std::move(*start), {}, 0.0});
    const int width = std::max(1, budget.beamWidth);
    std::optional<game::ShotScript> fallback;
    const auto isRefused = [&refused](const game::ShotScript& script) {
        return std::find(refused.begin(), refused.end(), ShotScriptText(script)) != refused.end();
    };

    while (!beam.empty()) {
        std::vector<Node> children;
        std::set<std::string> seen;
        for (const Node& node : beam) {
            if (!run.Restore(node.position))
                continue;
            const std::vector<game::ScriptedShot> candidates = search.Candidates();
            bool fresh = true;
            // A position gives the beam no more than it can keep: once that many shots from it have counted a
            // goal ball and left a straight pot, its other lines are not tried.
            int promising = 0;
            for (const game::ScriptedShot& line : candidates) {
                if (promising >= width)
                    break;
                if (tally.OutOfTime())
                    return fallback;
                if (!fresh && !run.Restore(node.position))
                    break;
                fresh = false;
                const ShotOutcome outcome = run.Play(line);
                ++tally.simulations;
                game::ShotScript script = node.script;
                script.lines.push_back(line);
                if (outcome.won) {
                    if (!GoodEnough(level, outcome) || isRefused(script))
                        continue;
                    if (outcome.missed == 0)
                        return script;
                    if (!fallback)
                        fallback = std::move(script);
                    continue;
                }
                if (outcome.over)
                    continue;
                std::optional<game::RunSnapshot> position = run.Save();
                if (!position || !seen.insert(search.PositionKey()).second)
                    continue;
                if (outcome.goalsPotted > 0 && search.StraightShots() > 0)
                    ++promising;
                children.push_back(Node{std::move(*position), std::move(script), search.Score(outcome)});
            }
        }
        // A win with a missed shot is taken once no shot of its depth won without one.
        if (fallback)
            return fallback;
        std::stable_sort(children.begin(), children.end(),
                         [](const Node& a, const Node& b) { return a.score > b.score; });
        if (static_cast<int>(children.size()) > width)
            children.resize(static_cast<std::size_t>(width));
        beam = std::move(children);
    }
    return std::nullopt;
}

Solution GameLevelSolver::Solve(const game::LevelData& level, const SolverBudget& budget,
                                std::uint64_t seed) {
    Tally tally;
    tally.started = ThreadCpuSeconds();
    tally.budget = budget.cpuSeconds;
    std::vector<std::string> refused;
    // A found win counts once it wins again played from the level's start in a new run; one that does not
    // is refused and the search goes on.
    while (!tally.OutOfTime()) {
        std::optional<game::ShotScript> found = Search(level, budget, seed, refused, tally);
        if (!found)
            break;
        Solution replay = Replay(level, *found);
        tally.simulations += replay.simulations;
        if (replay.won && (level.GameMode() != game::GameMode::Normal || replay.star >= 3)) {
            replay.simulations = tally.simulations;
            replay.cpuSeconds = ThreadCpuSeconds() - tally.started;
            return replay;
        }
        refused.push_back(ShotScriptText(*found));
    }
    Solution result;
    result.simulations = tally.simulations;
    result.cpuSeconds = ThreadCpuSeconds() - tally.started;
    return result;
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
