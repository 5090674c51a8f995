// `levelc show MODE:ID`: one packaged level as the game loads it: its record and its printed layout.

#include "apps/levelc/commands/Commands.h"

#include "apps/levelc/authoring/LevelDiffCaculator.h"
#include "apps/levelc/authoring/ShippedLevels.h"

#include "game/foundation/DataBase.h"
#include "game/records/DataSplitUtils.h"
#include "game/levels/ShotScript.h"

#include "engine/core/Log.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace levelc {
namespace {

struct ShowOptions {
    std::string level = "0:1";
    std::string content = "content";
    std::string settingsFile = "content/settings.json";
};

// Loads the level through the game's own database and prints the parsed record, so the JSON shown
// is what the loader made of the file and not the file's own text. Returns 0, or 1 when the
// reference, the content or the level fails.
int Show(const ShowOptions& options) {
    std::string error;
    const auto ref = game::LevelRef::Parse(options.level, error);
    if (!ref) {
        engine::Log::Error("'{}': {}", options.level, error);
        return 1;
    }
    // The content and its settings are put to use before the reader is installed and the level is
    // loaded.
    if (auto used = UseContent(options.content, options.settingsFile); !used) {
        engine::Log::Error("{}", used.ErrorMessage());
        return 1;
    }
    game::DataBase::SetResourceReader(PackagedReader());
    const auto level = game::DataBase::LoadLevelData(ref->mode, ref->id);
    if (!level) {
        engine::Log::Error("{} cannot be loaded", LevelName(ref->mode, ref->id));
        return 1;
    }
    std::string source;
    if (ref->mode == game::GameMode::Normal) {
        // Past the last record the Normal levels repeat the last stretch; name the record that plays.
        const int length = game::DataBase::NormalLevelLength();
        // Ids past the end wrap into the stretch after the loop start. With, say, 1000 records and
        // a loop start of 800, id 1001 gives (1000 - 800) % 200 + 801 = 801, id 1200 gives 1000,
        // and id 1201 is back at 801. Ids below 1 are named as level 1.
        const int loop = game::DataSplitUtils::NormalLevelLoopBeginIndex;
        const int played =
            ref->id > length ? (ref->id - 1 - loop) % (length - loop) + loop + 1 : std::max(ref->id, 1);
        // Normal levels are stored in group files, so the path is looked up from the group of the
        // level that plays, not from the id asked for.
        source = game::DataBase::NormalGroupPath(game::DataSplitUtils::GetNormalLevelGroup(played));
        if (played != ref->id)
            source = fmt::format("plays level {}, {}", played, source);
    } else {
        // A challenge level's path follows directly from its mode and id, with no wrapping.
        source = game::DataBase::ChallengeLevelPath(static_cast<int>(ref->mode), ref->id);
    }
    fmt::print("{} ({})\n{}\n", LevelName(ref->mode, ref->id), source, level->ToJson().dump(2));
    fmt::print("map {}: {}\n", ref->id, LevelDiffCaculator::MapData(*level, true).dump(4));
    return 0;
}

} // namespace

void AddShowCommand(CLI::App& app, CommandContext& context) {
    auto options = std::make_shared<ShowOptions>();
    CLI::App* show = app.add_subcommand("show", "Print one packaged level's record and layout");
    show->add_option("LEVEL", options->level, "The level as MODE:ID (mode 0 to 4)")->capture_default_str();
    show->add_option("--content", options->content, "The packaged content folder")->capture_default_str();
    show->add_option("--settings", options->settingsFile, "Settings file whose data key to use")
        ->capture_default_str();
    show->callback([&context, options] { context.exitCode = Show(*options); });
}

} // namespace levelc
