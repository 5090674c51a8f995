/*
 * Searches for levels that can be won and keeps one only after its solution has been replayed.
 * Generate runs layout, record, solve, shot fitting and Check for each attempt, and the first
 * failing step sends it on to the next attempt with the reason noted. SolveLayout takes the same
 * path once for a given layout, without fitting the shots. Both return a LevelOutcome, which
 * ToJson and FromJson carry across as JSON. The seeds depend only on the settings, mode, id and
 * attempt.
 */
#include "apps/levelc/generator/LevelWorker.h"

#include "apps/levelc/generator/LevelFit.h"

#include <fmt/format.h>

namespace levelc {
namespace {

// A Normal level's stored solution must earn three stars; a crown counts.
constexpr int kLeastNormalStars = 3;
// How many shots beyond its slack a Normal level may get for its solution's stars.
constexpr int kMostStarShots = 6;

// Stars matter in Normal mode alone; in the other modes this is true even for a replay that lost,
// so a win has to be tested separately.
bool EarnsEnough(const game::LevelData& record, const Solution& played) {
    return record.GameMode() != game::GameMode::Normal || played.star >= kLeastNormalStars;
}

// Within one seed and mode, ids and attempts do not collide while attempts stay below 101: level
// 3, attempt 2 adds 305, and level 4, attempt 0 adds 404. Overflow just wraps, as the arithmetic
// is unsigned.
std::uint64_t SolveSeed(std::uint64_t seed, game::GameMode mode, int id, int attempt) {
    return seed * 1000003ull + static_cast<std::uint64_t>(mode) * 100003ull +
           static_cast<std::uint64_t>(id) * 101ull + static_cast<std::uint64_t>(attempt);
}

} // namespace

nlohmann::ordered_json LevelOutcome::ToJson() const {
    nlohmann::ordered_json json;
    json["ok"] = ok;
    json["error"] = error;
    json["layout"] = layout;
    json["solution"] = solution;
    json["attempts"] = attempts;
    json["slack"] = slack;
    json["cpuSeconds"] = cpuSeconds;
    json["simulations"] = simulations;
    return json;
}

// A missing key falls back to its default, so a partial object still gives an outcome, with ok
// false unless it says otherwise. A key holding the wrong type makes the JSON library throw.
LevelOutcome LevelOutcome::FromJson(const nlohmann::ordered_json& json) {
    LevelOutcome outcome;
    outcome.ok = json.value("ok", false);
    outcome.error = json.value("error", std::string());
    // Indexing a const object needs the key to exist, hence the test; without it the layout stays
    // null.
    if (json.contains("layout"))
        outcome.layout = json["layout"];
    outcome.solution = json.value("solution", std::string());
    outcome.attempts = json.value("attempts", 0);
    outcome.slack = json.value("slack", 0);
    outcome.cpuSeconds = json.value("cpuSeconds", 0.0);
    outcome.simulations = json.value("simulations", 0);
    return outcome;
}

// Replays in the solver first and starts the game run only if that passes. The record must already
// carry its final shot count, because both replays are judged under it.
std::optional<std::string> LevelWorker::Check(const game::LevelData& record, const Solution& solution) {
    const Solution played = m_solver.Replay(record, solution.script);
    if (!played.won)
        return std::string("the solution does not win when played again");
    if (!EarnsEnough(record, played))
        return fmt::format("the solution earns {} stars, not three", played.star);
    // With no game run configured, the solver's replay alone decides.
    if (!m_settings.inGame)
        return std::nullopt;
    auto run = ReplayInGame(*m_settings.inGame, record, solution.script);
    if (!run)
        return fmt::format("the game could not replay it: {}", run.ErrorMessage());
    if (!run.Value().success)
        return fmt::format("the game's own replay lost it: {}", run.Value().output);
    if (record.GameMode() == game::GameMode::Normal && run.Value().stars < kLeastNormalStars)
        return fmt::format("the game's own replay earned {} stars", run.Value().stars);
    return std::nullopt;
}

LevelOutcome LevelWorker::Generate(game::GameMode mode, int levelId) {
    LevelOutcome outcome;
    // Holds the latest failure only; this first text is reported when the settings allow no
    // attempts.
    std::string why = "no attempt ran";
    for (int attempt = 0; attempt < m_settings.attempts; ++attempt) {
        outcome.attempts = attempt + 1;
        const LayoutRequest request{m_settings.seed, mode, levelId, attempt};
        auto layout = GenerateLayout(m_tables, request);
        if (!layout) {
            why = layout.ErrorMessage();
            continue;
        }
        const std::string source = fmt::format("{} level {} attempt {}", ModeName(mode), levelId, attempt);
        auto record = RecordOf(layout.Value(), source);
        if (!record) {
            why = record.ErrorMessage();
            continue;
        }
        const Solution found = m_solver.Solve(record.Value(), m_settings.budget,
                                              SolveSeed(m_settings.seed, mode, levelId, attempt));
        // Summed over the attempts, so the outcome also shows the cost of the candidates that were
        // dropped.
        outcome.cpuSeconds += found.cpuSeconds;
        outcome.simulations += found.simulations;
        if (!found.won) {
            why = fmt::format("{}: the solver found no win", source);
            continue;
        }

        // The shots the solution needs, the curve's slack on top, and for a Normal level as many more
        // as its solution needs for three stars.
        const int fewest = FewestShots(m_solver, record.Value(), found.script);
        if (fewest == 0) {
            why = fmt::format("{}: the solution does not win when played again", source);
            continue;
        }
        // Needs the same request as the layout, attempt included, because the slack follows from
        // the attempt's own plan.
        const LevelPlan plan = PlanOf(m_tables, request);
        game::LevelData fitted = record.Value();
        int shots = fewest + plan.slack;
        fitted.SetCueNumber(shots);
        // Adds one shot at a time until the replay earns its stars. With 4 needed and a slack of 2
        // it starts at 6 and goes no higher than 12; if 12 is still too few, Check below turns the
        // level down. Other modes leave the loop at once.
        while (!EarnsEnough(fitted, m_solver.Replay(fitted, found.script)) &&
               shots < fewest + plan.slack + kMostStarShots)
            fitted.SetCueNumber(++shots);
        if (auto failed = Check(fitted, found)) {
            why = fmt::format("{}: {}", source, *failed);
            continue;
        }
        // The layout still has its generous first count, so the fitted one is written back to make
        // it agree with the record that was checked.
        layout.Value()["cueNumber"] = shots;
        outcome.ok = true;
        outcome.layout = std::move(layout).Value();
        outcome.solution = ShotFileText(found.script);
        // Includes the shots added for stars, so it can be larger than the plan's slack.
        outcome.slack = shots - fewest;
        return outcome;
    }
    outcome.error = fmt::format("{} level {}: no layout kept in {} attempts; the last: {}", ModeName(mode),
                                levelId, outcome.attempts, why);
    return outcome;
}

LevelOutcome LevelWorker::SolveLayout(const nlohmann::ordered_json& layout, const std::string& source) {
    LevelOutcome outcome;
    outcome.attempts = 1;
    auto record = RecordOf(layout, source);
    if (!record) {
        outcome.error = record.ErrorMessage();
        return outcome;
    }
    // Uses attempt 0, so solving the same layout again starts from the same seed.
    const Solution found =
        m_solver.Solve(record.Value(), m_settings.budget,
                       SolveSeed(m_settings.seed, record.Value().GameMode(), record.Value().Id(), 0));
    outcome.cpuSeconds = found.cpuSeconds;
    outcome.simulations = found.simulations;
    if (!found.won) {
        outcome.error = fmt::format("{}: the solver found no win within its {} shots", source,
                                    record.Value().CueNumber());
        return outcome;
    }
    // The record keeps its own shot count here, so a Normal layout whose solution earns too few
    // stars fails instead of getting more shots.
    if (auto failed = Check(record.Value(), found)) {
        outcome.error = fmt::format("{}: {}", source, *failed);
        return outcome;
    }
    outcome.ok = true;
    outcome.layout = layout;
    outcome.solution = ShotFileText(found.script);
    outcome.slack = record.Value().CueNumber() - FewestShots(m_solver, record.Value(), found.script);
    return outcome;
}

} // namespace levelc
