/*
 * Makes the layouts and solutions that are still missing by sharing the levels out among worker
 * processes. PlanJobs lists the work from the files on disk, and RunGeneration starts the workers,
 * hands each one job at a time as a line of JSON and stores the answers. ServeJobs is the other
 * end of that exchange: it reads such lines and answers each with the level's outcome. The driver
 * alone writes the final files, and a level that has both of them is not planned again, so an
 * interrupted run can simply be repeated.
 */
#include "apps/levelc/generator/GenerationDriver.h"

#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/authoring/LevelUnpack.h"
#include "apps/levelc/generator/Subprocess.h"

#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <deque>
#include <istream>
#include <map>
#include <ostream>
#include <poll.h>
#include <unistd.h>

namespace levelc {
namespace {

using Json = nlohmann::ordered_json;

constexpr int kFirstNormalBatch = 400;

// Formats seconds as hours, minutes and seconds, dropping fractions and treating negative values
// as zero: 3725.9 becomes 01:02:05.
std::string Clock(double seconds) {
    const auto total = static_cast<long long>(std::max(0.0, seconds));
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

// The command line of a worker: the program named by the settings' self path, with the
// generate-worker command. Each worker gets its own scratch folder, while the seed and all other
// settings are the same for every one.
std::vector<std::string> WorkerArgs(const GenerateSettings& s, const std::filesystem::path& scratch) {
    return {s.self.string(), "generate-worker",
            "--seed",        std::to_string(s.seed),
            "--budget",      fmt::format("{}", s.budgetSeconds),
            "--attempts",    std::to_string(s.attempts),
            "--content",     s.content.string(),
            "--tables",      s.tables.string(),
            "--settings",    s.settings.string(),
            "--billiards",   s.billiards.string(),
            "--scratch",     scratch.string()};
}

} // namespace

// Pairs of mode number and level id that PlanJobs leaves out even when their files are missing, so
// generation does not replace them.
const std::set<std::pair<int, int>>& HandMadeLevels() {
    static const std::set<std::pair<int, int>> kLevels{{0, 1}, {0, 2},  {0, 3}, {0, 6}, {0, 12},
                                                       {1, 1}, {1, 10}, {2, 1}, {2, 6}, {3, 1},
                                                       {3, 8}, {4, 1},  {4, 5}};
    return kLevels;
}

std::filesystem::path LayoutPath(const GenerateSettings& settings, game::GameMode mode, int id) {
    return settings.layouts / fmt::format("level_{}_{}.json", static_cast<int>(mode), id);
}

std::filesystem::path SolutionPath(const GenerateSettings& settings, game::GameMode mode, int id) {
    return settings.solutions / fmt::format("{}_{}.jsonl", static_cast<int>(mode), id);
}

// Lists the challenge modes before the Normal levels, and that is also the order in which jobs are
// handed out. Levels with both files are left out, which is what lets a repeated run carry on.
std::vector<LevelJob> PlanJobs(const GenerateSettings& settings) {
    std::vector<LevelJob> jobs;
    const auto add = [&](game::GameMode mode, int from, int to) {
        if (settings.mode && *settings.mode != mode)
            return;
        // An upper limit of 0 or less means no limit of the user's own, and the range of the call
        // always caps it. From 350 to 450, the first Normal call plans 350-400 and the second
        // 401-450, if that many records exist.
        const int last = std::min(settings.to > 0 ? settings.to : RecordCount(mode), to);
        for (int id = std::max(from, settings.from); id <= last; ++id) {
            if (HandMadeLevels().contains({static_cast<int>(mode), id}))
                continue;
            const bool layout = std::filesystem::exists(LayoutPath(settings, mode, id));
            const bool solution = std::filesystem::exists(SolutionPath(settings, mode, id));
            if (layout && solution)
                continue;
            // An existing layout without a solution is only to be solved, and the layout is kept.
            // A solution without a layout leads to a full generation, which replaces that
            // solution.
            jobs.push_back({mode, id, layout});
        }
    };
    for (const game::GameMode mode : {game::GameMode::TargetBall, game::GameMode::TargetPocket,
                                      game::GameMode::Squence, game::GameMode::Mixed})
        add(mode, 1, RecordCount(mode));
    add(game::GameMode::Normal, 1, kFirstNormalBatch);
    add(game::GameMode::Normal, kFirstNormalBatch + 1, RecordCount(game::GameMode::Normal));
    return jobs;
}

// Gives exactly one answer for each line that is not empty, even a malformed one. The driver
// relies on this, because an answer is what makes it hand out the next job.
void ServeJobs(LevelWorker& worker, std::istream& in, const std::function<void(const std::string&)>& answer) {
    for (std::string line; std::getline(in, line);) {
        if (line.empty())
            continue;
        // Parsing without exceptions turns broken input into a value that is not an object, which
        // the defaults below then reject as mode -1 and id 0.
        const Json job = Json::parse(line, nullptr, false);
        LevelOutcome outcome;
        const int mode = job.is_object() ? job.value("mode", -1) : -1;
        const int id = job.is_object() ? job.value("id", 0) : 0;
        if (mode < 0 || mode > 4 || id < 1) {
            outcome.error = fmt::format("not a level job: {}", line);
        } else if (job.contains("layout") && job["layout"].is_object()) {
            outcome = worker.SolveLayout(job["layout"], job.value("source", std::string("layout")));
        } else {
            outcome = worker.Generate(static_cast<game::GameMode>(mode), id);
        }
        Json reply = outcome.ToJson();
        // Mode and id are sent back because the driver takes from the answer which level's files
        // to write.
        reply["mode"] = mode;
        reply["id"] = id;
        answer(reply.dump());
    }
}

// A level that fails is noted and the others go on; the error returned at the end lists all the
// failures. Failing to start a worker or to hand out the first jobs ends the run at once.
engine::Status RunGeneration(const GenerateSettings& settings) {
    const std::vector<LevelJob> jobs = PlanJobs(settings);
    if (jobs.empty()) {
        std::fprintf(stderr, "generate: every level in range already has its layout and solution\n");
        return {};
    }
    std::error_code ec;
    std::filesystem::path scratch = settings.scratch;
    // Only a folder chosen here is removed at the end. Its name holds the process id, so drivers
    // running at the same time do not share one.
    const bool ownScratch = scratch.empty();
    if (ownScratch)
        scratch = std::filesystem::temp_directory_path() / fmt::format("levelc-generate-{}", ::getpid());
    std::filesystem::create_directories(scratch, ec);
    if (ec)
        return engine::Error{
            fmt::format("cannot make the scratch folder '{}': {}", scratch.string(), ec.message())};

    // A worker that dies must not take the driver with it.
    std::signal(SIGPIPE, SIG_IGN);
    // There are never more workers than levels: 20 requested for 3 levels become 3. The list is
    // not empty here, so the upper bound is at least 1, as clamp requires.
    const int slots = std::clamp(settings.jobs, 1, static_cast<int>(jobs.size()));
    std::vector<std::unique_ptr<Worker>> workers;
    for (int k = 0; k < slots; ++k) {
        auto worker = std::make_unique<Worker>();
        const std::filesystem::path own = scratch / fmt::format("worker_{}", k);
        std::filesystem::create_directories(own, ec);
        if (auto started =
                worker->Start(WorkerArgs(settings, own), scratch / fmt::format("worker_{}.log", k));
            !started)
            return started;
        workers.push_back(std::move(worker));
    }
    std::fprintf(stderr, "generate: %zu levels on %d workers (logs in %s)\n", jobs.size(), slots,
                 scratch.string().c_str());

    std::size_t nextJob = 0;
    std::vector<std::optional<LevelJob>> busy(workers.size());
    // Gives worker k its next job. When none is left it closes the worker's input instead, which
    // ends a reading loop like that of ServeJobs and lets the worker finish.
    const auto hand = [&](std::size_t k) -> engine::Status {
        if (nextJob >= jobs.size()) {
            workers[k]->CloseInput();
            return {};
        }
        const LevelJob& job = jobs[nextJob++];
        Json message;
        message["mode"] = static_cast<int>(job.mode);
        message["id"] = job.levelId;
        if (job.solveOnly) {
            const std::filesystem::path path = LayoutPath(settings, job.mode, job.levelId);
            auto text = engine::ReadWholeFile(path);
            const Json layout = text ? Json::parse(text.Value(), nullptr, false) : Json();
            if (!layout.is_object())
                return engine::Error{fmt::format("'{}' is not a readable layout", path.string())};
            message["layout"] = layout;
            message["source"] = path.filename().string();
        }
        // Noted before sending, so that a worker that stops with the job in hand can be reported
        // with its level.
        busy[k] = job;
        return workers[k]->Send(message.dump());
    };
    for (std::size_t k = 0; k < workers.size(); ++k)
        if (auto sent = hand(k); !sent)
            return sent;

    const auto started = std::chrono::steady_clock::now();
    int done = 0;
    std::vector<std::string> failures;
    std::vector<bool> open(workers.size(), true);
    // Runs until every worker's output has ended, not until all jobs are answered, so the last
    // answers and any early stops are both seen.
    while (std::find(open.begin(), open.end(), true) != open.end()) {
        std::vector<pollfd> fds;
        // Closed workers are left out of the poll list, so positions shift: with workers 0 and 2
        // open, entry 1 belongs to worker 2.
        std::vector<std::size_t> owners;
        for (std::size_t k = 0; k < workers.size(); ++k)
            if (open[k]) {
                fds.push_back({workers[k]->OutputFd(), POLLIN, 0});
                owners.push_back(k);
            }
        // Waits without a time limit. A signal can interrupt the call, in which case the list is
        // built afresh.
        if (poll(fds.data(), fds.size(), -1) < 0)
            continue;
        for (std::size_t f = 0; f < fds.size(); ++f) {
            // Hang-ups and errors are reported without being asked for, and must lead to a read as
            // well, since Read is what tells that the worker has ended.
            if ((fds[f].revents & (POLLIN | POLLHUP | POLLERR)) == 0)
                continue;
            const std::size_t k = owners[f];
            std::vector<std::string> lines;
            // A worker's last answers can arrive together with its end, so the lines are handled
            // before this flag is looked at.
            const bool alive = workers[k]->Read(lines);
            for (const std::string& line : lines) {
                const Json answer = Json::parse(line, nullptr, false);
                if (!answer.is_object())
                    continue;
                const LevelOutcome outcome = LevelOutcome::FromJson(answer);
                const auto mode = static_cast<game::GameMode>(answer.value("mode", 0));
                const int id = answer.value("id", 0);
                ++done;
                std::string note;
                if (outcome.ok) {
                    // The solution first: a level counts as done once its layout is there too.
                    auto wroteSolution = WriteIfChanged(SolutionPath(settings, mode, id), outcome.solution);
                    // For a job that only asked for a solution the layout is already on disk. The
                    // false result stands for "nothing written, no error", so the check below
                    // works for both kinds of job.
                    auto wroteLayout =
                        busy[k] && busy[k]->solveOnly
                            ? engine::Result<bool>(false)
                            : WriteIfChanged(LayoutPath(settings, mode, id), LayoutText(outcome.layout));
                    if (!wroteSolution || !wroteLayout) {
                        failures.push_back(!wroteSolution ? wroteSolution.ErrorMessage()
                                                          : wroteLayout.ErrorMessage());
                        note = "could not be written";
                    } else {
                        note =
                            fmt::format("kept after {} attempt{}, slack {}, {:.1f} CPU s", outcome.attempts,
                                        outcome.attempts == 1 ? "" : "s", outcome.slack, outcome.cpuSeconds);
                    }
                } else {
                    failures.push_back(outcome.error);
                    note = "FAILED: " + outcome.error;
                }
                const double elapsed =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
                const double perMinute = elapsed > 0.0 ? done * 60.0 / elapsed : 0.0;
                // Assumes the remaining levels take as long as the average so far: 10 of 40 done
                // in 60 seconds gives 6 seconds each and 180 to go. Failed levels count as done
                // here.
                const double eta =
                    done > 0
                        ? elapsed / done * static_cast<double>(jobs.size() - static_cast<std::size_t>(done))
                        : 0.0;
                std::fprintf(stderr, "[%d/%zu] %.1f levels/min, ETA %s  %s %d %s\n", done, jobs.size(),
                             perMinute, Clock(eta).c_str(), ModeName(mode), id, note.c_str());
                // Cleared only now because the layout decision above still needs the job; handing
                // out the next one sets it again.
                busy[k].reset();
                if (auto sent = hand(k); !sent)
                    failures.push_back(sent.ErrorMessage());
            }
            if (!alive) {
                open[k] = false;
                // A job still noted here was never answered. A worker that ended after its input
                // was closed has none, so it is not reported.
                if (busy[k]) {
                    failures.push_back(fmt::format("{} level {}: the worker stopped (see its log in {})",
                                                   ModeName(busy[k]->mode), busy[k]->levelId,
                                                   scratch.string()));
                    busy[k].reset();
                }
            }
        }
    }
    // The workers are destroyed before the scratch folder with their logs may be removed.
    workers.clear();
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "generate: %d levels in %s (%.2f s a level on %d workers), %zu failed\n", done,
                 Clock(elapsed).c_str(), done > 0 ? elapsed / done : 0.0, slots, failures.size());
    // After any failure the folder stays, because the messages refer to the logs in it.
    if (ownScratch && failures.empty())
        std::filesystem::remove_all(scratch, ec);
    if (!failures.empty()) {
        std::string message = fmt::format("{} level(s) not made:", failures.size());
        for (const std::string& failure : failures)
            message += "\n  " + failure;
        return engine::Error{message};
    }
    return {};
}

} // namespace levelc
