/*
 * Proves a shot script by playing it in the billiards program. ReplayInGame wipes and rebuilds one
 * folder under the scratch path, writes the enciphered level file and the shot file into it, runs
 * the program to its end and reads the verdict from the JSON lines it printed. Two replays sharing
 * a scratch path at the same time would delete each other's files. A lost game is a normal result
 * with success false; an error means that the setup or the run failed, or that no verdict was
 * printed.
 */
#include "apps/levelc/generator/InGameReplay.h"

#include "apps/levelc/generator/LevelFit.h"
#include "apps/levelc/generator/Subprocess.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace levelc {
namespace {

// A failed open also makes the write fail, so the one test after it covers both.
engine::Status WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out)
        return engine::Error{fmt::format("cannot write '{}'", path.string())};
    return {};
}

// A file that cannot be opened reads as an empty string; ReplayInGame then finds no result line
// and returns its error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

engine::Result<InGameResult> ReplayInGame(const InGameReplaySettings& settings, const game::LevelData& level,
                                          const game::ShotScript& script) {
    const std::filesystem::path root = settings.scratch / "replay";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root / "levels" / "Level", ignored);
    if (!std::filesystem::is_directory(root / "levels" / "Level"))
        return engine::Error{fmt::format("cannot make the replay folder '{}'", root.string())};

    const int id = level.Id();
    std::string file;
    std::string json;
    if (level.GameMode() == game::GameMode::Normal) {
        // The group file holds the record at its slot; the slots before it hold copies, so the game
        // reads no empty place.
        const int slot = (id - 1) % game::DataSplitUtils::NormalLevelSplitCount;
        file = game::DataSplitUtils::GetNormalLevelGroupHashedFileName(id);
        // The list has slot + 1 entries, so slot 4 gives five copies and the level sits at index
        // 4.
        json = game::LevelData::ListToJson(
                   std::vector<game::LevelData>(static_cast<std::size_t>(slot + 1), level))
                   .dump();
    } else {
        file = fmt::format("level_{}_{}", static_cast<int>(level.GameMode()), id);
        json = level.ToJson().dump();
    }
    if (auto wrote = WriteFile(root / "levels" / "Level" / (file + ".bytes"),
                               game::GameDataEncryption::XorWithKey(json, settings.key));
        !wrote)
        return engine::Error{wrote.ErrorMessage()};
    if (auto wrote = WriteFile(root / "shots.jsonl", ShotFileText(script)); !wrote)
        return engine::Error{wrote.ErrorMessage()};

    // The frame limit grows with the script: 4 shot lines allow 3000 + 1500 * 4 = 9000 frames.
    const int frames = 3000 + 1500 * static_cast<int>(script.lines.size());
    const std::vector<std::string> argv{settings.billiards.string(),
                                        "--headless",
                                        "--frames",
                                        std::to_string(frames),
                                        "--data-dir",
                                        (root / "data").string(),
                                        "--levels-dir",
                                        (root / "levels").string(),
                                        "--level",
                                        fmt::format("{}:{}", static_cast<int>(level.GameMode()), id),
                                        "--shots",
                                        (root / "shots.jsonl").string()};
    auto code = RunToEnd(argv, root / "run.out", root / "run.log", settings.timeoutSeconds);
    if (!code)
        return engine::Error{code.ErrorMessage()};
    InGameResult result;
    result.output = ReadFile(root / "run.out");
    std::istringstream lines(result.output);
    bool ended = false;
    for (std::string line; std::getline(lines, line);) {
        // With exceptions turned off, a line that is not JSON gives a discarded value, which is no
        // object and is skipped.
        const auto object = nlohmann::json::parse(line, nullptr, false);
        if (!object.is_object() || !object.contains("result"))
            continue;
        // The loop reads on, so the last line with a result decides.
        ended = true;
        result.success = object.value("result", "") == "success";
        result.stars = object.value("stars", 0);
        result.crown = object.value("crown", false);
    }
    // The exit code is only quoted here; a run that printed a result is judged by that line,
    // whatever its exit code.
    if (!ended)
        return engine::Error{fmt::format("the game printed no result (exit code {}); its log: {}",
                                         code.Value(), (root / "run.log").string())};
    return result;
}

} // namespace levelc
