// Every shipped level keeps a winning shot list beside its layout (content-src/solutions/MODE_ID.jsonl).
// These tests play the stored lists in the built game, headless, and check each still wins: a change to the
// ball motion or the rules that breaks a stored solution shows here, naming the level. A fixed sample runs
// every time; BILLIARDS_REPLAY_ALL=1 replays every shipped level (BILLIARDS_REPLAY_JOBS runs at once,
// default 3).

#include "tests/apps/LevelFolders.h"
#include "tests/apps/ScriptedRun.h"

#include "game/levels/ShotScript.h"
#include "game/records/LevelEnums.h"

#include "engine/core/Resources.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace {

namespace fs = std::filesystem;
using game::GameMode;

using testsupport::LayoutsIn;
using testsupport::LevelAt;

fs::path RepoRoot() {
    return engine::Resources::Root().parent_path();
}

// Replayed in every run: each mode's first level, its tutorial levels and a few levels spread over its
// range, as far as they exist.
const std::map<GameMode, std::vector<int>> kSample = {
    {GameMode::Normal, {1, 2, 3, 6, 12, 40, 41, 100, 400, 1000, 1361, 2040}},
    {GameMode::TargetBall, {1, 10, 50, 110}},
    {GameMode::TargetPocket, {1, 6, 15, 30}},
    {GameMode::Squence, {1, 8, 45, 90}},
    {GameMode::Mixed, {1, 5, 15, 30}},
};

bool ReplayAll() {
    const char* all = std::getenv("BILLIARDS_REPLAY_ALL");
    return all != nullptr && std::string(all) == "1";
}

unsigned Jobs() {
    const char* jobs = std::getenv("BILLIARDS_REPLAY_JOBS");
    const int n = jobs != nullptr ? std::atoi(jobs) : 3;
    return static_cast<unsigned>(std::max(1, n));
}

// What a shot list takes beyond plain shots (a stored solution wins without props or the revive), or nothing.
std::string HelpUsed(const game::ShotScript& script) {
    for (std::size_t i = 0; i < script.lines.size(); ++i) {
        if (script.lines[i].hold)
            return fmt::format("moves the cue ball by hand on line {}", i + 1);
        if (script.lines[i].revive)
            return fmt::format("takes the revive on line {}", i + 1);
    }
    return {};
}

// Plays each level's stored shot list (in `solutions`, named MODE_ID.jsonl), several runs at once, and
// answers one line per level that has no list, needs help, does not win, or wins a Normal level with fewer
// than three stars.
std::vector<std::string> StaleSolutions(const std::vector<LevelAt>& levels, const fs::path& solutions,
                                        const fs::path& levelsDir = {}) {
    std::vector<std::string> stale;
    std::mutex lock;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < levels.size(); i = next++) {
            const LevelAt& level = levels[i];
            const fs::path shots = solutions / (level.Name() + ".jsonl");
            std::string problem;
            std::string error;
            const std::optional<game::ShotScript> script =
                fs::exists(shots) ? game::ShotScript::Load(shots.string(), error) : std::nullopt;
            if (!fs::exists(shots)) {
                problem = fmt::format("{}: no stored solution {}", level.Name(), shots.string());
            } else if (!script) {
                problem = fmt::format("{}: {}", level.Name(), error);
            } else if (const std::string help = HelpUsed(*script); !help.empty()) {
                problem = fmt::format("{}: the stored solution {}", level.Name(), help);
            } else {
                const testsupport::ScriptedRunResult run =
                    testsupport::PlayShotList(level.Arg(), shots, levelsDir);
                if (!run.Won())
                    problem = fmt::format("{}: the stored solution no longer wins: {}", level.Name(),
                                          run.Summary());
                else if (level.mode == static_cast<int>(GameMode::Normal) && run.Stars() < 3)
                    problem = fmt::format("{}: the stored solution earns {} stars, not three", level.Name(),
                                          run.Stars());
            }
            if (!problem.empty()) {
                std::lock_guard guard(lock);
                stale.push_back(problem);
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < std::min<std::size_t>(Jobs(), levels.size()); ++i)
        workers.emplace_back(work);
    for (auto& worker : workers)
        worker.join();
    std::sort(stale.begin(), stale.end());
    return stale;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += "  " + line + "\n";
    return text;
}

TEST(SolutionReplayTest, TheStoredSolutionsOfTheSampledLevelsStillWin) {
    const std::vector<LevelAt> shipped = LayoutsIn(RepoRoot() / "content-src/levels");
    std::vector<LevelAt> chosen;
    for (const LevelAt& level : shipped) {
        const auto& ids = kSample.at(static_cast<GameMode>(level.mode));
        if (ReplayAll() || std::find(ids.begin(), ids.end(), level.id) != ids.end())
            chosen.push_back(level);
    }
    std::set<int> modes;
    for (const LevelAt& level : chosen)
        modes.insert(level.mode);
    EXPECT_EQ(modes.size(), kSample.size()) << "the sample misses a game mode";

    const std::vector<std::string> stale = StaleSolutions(chosen, RepoRoot() / "content-src/solutions");
    EXPECT_TRUE(stale.empty()) << stale.size() << " of " << chosen.size()
                               << " replayed levels have no winning stored solution:\n"
                               << Lines(stale);
}

} // namespace
