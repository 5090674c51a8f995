/*
 * Turns stored levels and their solutions into a Markdown page of averages, and reads the rows of
 * such a page back. WriteReport drives the work: it loads each layout that has a solution, FactsOf
 * replays it, BandsOf averages the facts by band, and ReportText prints one row per band.
 * ReadReport depends on the column order and number formats of ReportText, so the two must change
 * together. A layout that cannot be read or a solution that does not win ends the run before the
 * page is written.
 */
#include "apps/levelc/generator/DifficultyReport.h"

#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/generator/LayoutGenerator.h"
#include "apps/levelc/generator/LevelFit.h"

#include "game/records/JsonFields.h"

#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <regex>
#include <sstream>

namespace levelc {
namespace {

// Counts the balls over all groups; a record without such groups counts as zero.
int BallsIn(const std::optional<std::vector<game::BillardGroupData>>& groups) {
    int count = 0;
    if (groups)
        for (const game::BillardGroupData& group : *groups)
            count += static_cast<int>(group.initDatas.size());
    return count;
}

int GroupsIn(const std::optional<std::vector<game::BillardGroupData>>& groups) {
    return groups ? static_cast<int>(groups->size()) : 0;
}

// The number of levels in one row of the report. BandsOf derives both the band index and its
// limits from it.
int BandSize(game::GameMode mode) {
    return mode == game::GameMode::Normal ? 100 : 10;
}

// Splits a table line at its bars and trims the spaces. The bar at the start yields an empty first
// cell, while the one at the end adds none: "| a | b |" gives "", "a" and "b". Column n is
// therefore cell n, counting from 1.
std::vector<std::string> Cells(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, '|');) {
        const auto begin = cell.find_first_not_of(' ');
        const auto end = cell.find_last_not_of(' ');
        cells.push_back(begin == std::string::npos ? std::string() : cell.substr(begin, end - begin + 1));
    }
    return cells;
}

} // namespace

// Replays before counting anything, so no facts exist for a level whose solution has stopped
// winning, for example after a change to its layout.
engine::Result<LevelFacts> FactsOf(LevelSolver& solver, const game::LevelData& level,
                                   const game::ShotScript& solution) {
    const Solution played = solver.Replay(level, solution);
    if (!played.won)
        return engine::Error{fmt::format("{} level {}: the stored solution does not win it",
                                         ModeName(level.GameMode()), level.Id())};
    LevelFacts facts;
    facts.mode = level.GameMode();
    facts.levelId = level.Id();
    facts.goals = BallsIn(level.GoalGroupDatas());
    facts.obstacles = BallsIn(level.ObstacleGroupDatas());
    facts.waves = GroupsIn(level.GoalGroupDatas()) + GroupsIn(level.ObstacleGroupDatas());
    // Slack is measured against the fewest shots FewestShots finds for the solution, not against
    // the length of the script: 12 shots given and 9 needed leave 3.
    facts.slack = level.CueNumber() - FewestShots(solver, level, solution);
    // Both conditions must hold for the same shot; a cushion shot that pots no goal ball does not
    // count.
    facts.cushionOrCombination =
        std::any_of(played.shots.begin(), played.shots.end(), [](const SolvedShot& shot) {
            return shot.goalsPotted > 0 && (shot.cushion || shot.combination);
        });
    facts.tableId = level.TableId();
    return facts;
}

// Sums the facts per band first and divides afterwards. The map key is the mode number and the
// band index, so the rows come out in order whatever the order of the input.
std::vector<Band> BandsOf(const std::vector<LevelFacts>& levels) {
    std::map<std::pair<int, int>, Band> bands;
    for (const LevelFacts& level : levels) {
        const int size = BandSize(level.mode);
        // Ids start at 1, hence the shift: with a size of 100, level 100 has index 0 (1-100) and
        // level 101 has index 1 (101-200).
        const int index = (level.levelId - 1) / size;
        Band& band = bands[{static_cast<int>(level.mode), index}];
        band.mode = level.mode;
        band.first = index * size + 1;
        band.last = (index + 1) * size;
        ++band.levels;
        band.goals += level.goals;
        band.obstacles += level.obstacles;
        band.waves += level.waves;
        band.slack += level.slack;
        band.cushionOrCombination += level.cushionOrCombination ? 1.0 : 0.0;
        ++band.tables[level.tableId];
    }
    std::vector<Band> out;
    for (auto& [key, band] : bands) {
        // A band exists only because some level was added to it, so this is at least 1 and the
        // divisions are defined.
        const double n = band.levels;
        band.goals /= n;
        band.obstacles /= n;
        band.waves /= n;
        band.slack /= n;
        band.cushionOrCombination /= n;
        // The last band may be cut short: were there 950 records, the band 901-1000 would be shown
        // as 901-950.
        band.last = std::min(band.last, RecordCount(band.mode));
        out.push_back(band);
    }
    return out;
}

std::string ReportText(const std::vector<Band>& bands, const std::map<int, std::string>& tableNames) {
    std::string text =
        "# Level difficulty\n\n"
        "Written by `levelc report` from the level layouts and their stored solutions, each solution "
        "replayed\n"
        "with the game's own simulation and rules. One row per 100 Normal levels and per 10 levels of each\n"
        "challenge mode: the average goal balls, obstacle balls and waves (goal and obstacle groups) a "
        "level\n"
        "holds, the average shot slack (shots the level gives beyond the fewest its stored solution needs),\n"
        "the share of levels whose solution pots a goal ball off a cushion or by a combination, and the\n"
        "tables played (levels on each).\n\n"
        "| Mode | Levels | Count | Goal balls | Obstacle balls | Waves | Shot slack | Cushion or combination "
        "| Tables |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    for (const Band& band : bands) {
        std::string tables;
        for (const auto& [id, count] : band.tables) {
            // A table without a known name still gets its id and level count, with "?" in place of
            // the name.
            const auto name = tableNames.find(id);
            tables += fmt::format("{}{} {} ({})", tables.empty() ? "" : ", ", id,
                                  name != tableNames.end() ? name->second : std::string("?"), count);
        }
        // The share is kept as 0..1 and printed as a whole percentage, so a share of 1/3 appears
        // as 33% and ReadReport gets 0.33 back.
        text +=
            fmt::format("| {} | {}-{} | {} | {:.2f} | {:.2f} | {:.2f} | {:.2f} | {:.0f}% | {} |\n",
                        ModeName(band.mode), band.first, band.last, band.levels, band.goals, band.obstacles,
                        band.waves, band.slack, band.cushionOrCombination * 100.0, tables);
    }
    return text;
}

engine::Result<std::vector<ReportRow>> ReadReport(const std::string& text) {
    std::vector<ReportRow> rows;
    static const std::regex kRange(R"((\d+)-(\d+))");
    std::stringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        // Skips headings and prose, and also the separator row, which has a dash right after its
        // first bar.
        if (!line.starts_with("| "))
            continue;
        const std::vector<std::string> cells = Cells(line);
        // A leading empty cell comes before the first bar.
        if (cells.size() < 10)
            return engine::Error{fmt::format("line {}: expected 9 columns", number)};
        std::smatch range;
        // The header row has the full number of cells but a word where the level range belongs, so
        // it is passed over without an error.
        if (!std::regex_match(cells[2], range, kRange))
            continue; // the header row
        ReportRow row;
        row.mode = cells[1];
        row.first = std::stoi(range[1]);
        row.last = std::stoi(range[2]);
        try {
            // The conversion stops at the first character that is not part of a number, so "45%"
            // reads as 45 and becomes 0.45.
            row.slack = std::stod(cells[7]);
            row.cushionOrCombination = std::stod(cells[8]) / 100.0;
        } catch (const std::exception&) {
            return engine::Error{fmt::format("line {}: slack or share is not a number", number)};
        }
        rows.push_back(row);
    }
    return rows;
}

engine::Result<std::string> WriteReport(LevelSolver& solver, const std::filesystem::path& layouts,
                                        const std::filesystem::path& solutions,
                                        const std::filesystem::path& content,
                                        const std::filesystem::path& out) {
    // With an error code, a folder that cannot be opened yields an empty loop instead of an
    // exception; the check after the loop tells that apart from a folder without layouts.
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(layouts, ec)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.starts_with("level_") && entry.path().extension() == ".json")
            files.push_back(entry.path());
    }
    if (ec)
        return engine::Error{
            fmt::format("cannot read the layouts in '{}': {}", layouts.string(), ec.message())};
    // Directory order is unspecified. Sorting makes repeated runs stop at the same file when
    // several are faulty. The order is that of text, so level_0_10 comes before level_0_2.
    std::sort(files.begin(), files.end());

    std::vector<LevelFacts> levels;
    int unsolved = 0;
    std::map<int, std::string> tableNames;
    for (const auto& path : files) {
        auto text = engine::ReadWholeFile(path);
        if (!text)
            return engine::Error{text.ErrorMessage()};
        auto json = game::jsonfields::Parse(text.Value());
        if (!json)
            return engine::Error{fmt::format("{}: {}", path.string(), json.ErrorMessage())};
        auto record = RecordOf(json.Value(), path.filename().string());
        if (!record)
            return engine::Error{record.ErrorMessage()};
        // The solution is found by the mode and id inside the record, not by the layout's file
        // name: mode 2, id 15 looks for 2_15.jsonl.
        const std::filesystem::path solution =
            solutions /
            fmt::format("{}_{}.jsonl", static_cast<int>(record.Value().GameMode()), record.Value().Id());
        // A missing solution is only counted, as levels may still be unsolved; one that exists but
        // cannot be loaded or does not win stops the report.
        if (!std::filesystem::exists(solution)) {
            ++unsolved;
            continue;
        }
        std::string error;
        auto script = game::ShotScript::Load(solution.string(), error);
        if (!script)
            return engine::Error{fmt::format("{}: {}", solution.string(), error)};
        auto facts = FactsOf(solver, record.Value(), *script);
        if (!facts)
            return engine::Error{fmt::format("{} ({})", facts.ErrorMessage(), solution.string())};
        levels.push_back(facts.Value());
        const int table = record.Value().TableId();
        // Each table file is read once, however many levels play on it. A failed read or broken
        // JSON gives the name "?" and does not stop the report, since the name is only a label.
        if (!tableNames.contains(table)) {
            auto tableText = engine::ReadWholeFile(content / fmt::format("Table/table_{}.json", table));
            const auto tableJson =
                tableText ? nlohmann::json::parse(tableText.Value(), nullptr, false) : nlohmann::json();
            tableNames[table] = tableJson.is_object() ? tableJson.value("name", std::string("?")) : "?";
        }
    }
    std::string text = ReportText(BandsOf(levels), tableNames);
    text += fmt::format("\n{} levels reported; {} layouts without a stored solution left out.\n",
                        levels.size(), unsolved);
    if (auto wrote = WriteIfChanged(out, text); !wrote)
        return engine::Error{wrote.ErrorMessage()};
    return text;
}

} // namespace levelc
