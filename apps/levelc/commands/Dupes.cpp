// `levelc dupes`: the Normal levels that repeat another's record or layout, from the packaged files.

#include "apps/levelc/commands/Commands.h"
#include "apps/levelc/commands/Progress.h"

#include "apps/levelc/authoring/LevelDiffCaculator.h"
#include "apps/levelc/authoring/ShippedLevels.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <memory>

namespace levelc {
namespace {

struct DupesOptions {
    std::string content = "content";
    std::string settingsFile = "content/settings.json";
    /// Empty: the "LevelGenerator" folder of the user data folder.
    std::string out;
    bool requireAll = false;
};

// The game's own data folder (as it finds it without --data-dir), with the lists in "LevelGenerator".
engine::Result<std::filesystem::path> DefaultOutput(const std::string& settingsFile) {
    auto settings = engine::Settings::Load(settingsFile, {});
    if (!settings)
        return engine::Error{settings.ErrorMessage()};
    const engine::PlatformSettings platform = engine::PlatformSettings::From(settings.Value());
    // `std::nullopt` stands for no `--data-dir` override, which leaves the organization and folder
    // name from the settings to decide the place.
    auto root = engine::DataFolder::Resolve(std::nullopt, platform.organization, platform.dataFolderName);
    if (!root)
        return root;
    return root.Value() / "LevelGenerator";
}

// Runs one duplicate job of the component frame by frame to its end, with a progress bar.
void RunJob(engine::Engine& engine, LevelDiffCaculator& diff, bool layouts, int total) {
    // `layouts` picks which of the component's two jobs is started, watched and shown; `total`
    // only scales the bar.
    Progress bar(layouts ? "Comparing layouts" : "Comparing levels", total);
    (layouts ? diff.checkMapSame : diff.checkLevelSame) = true;
    // The request flag is acted on inside a frame, so one has to run before the loop looks at the
    // loading flag; otherwise the loop could end before the job had begun.
    engine.Frame();
    while (layouts ? diff.loadingMap : diff.loadingLevel) {
        bar.Update(diff.checkedLevels);
        engine.Frame();
    }
    // The job can finish in a frame after the last update in the loop, so the bar is brought to
    // its full length here.
    bar.Update(total);
    bar.Finish();
}

// Exit code 1 means the command could not run, a level record is repeated, or level files are
// missing. Repeated layouts alone are listed and counted but still give 0.
int Dupes(const DupesOptions& options) {
    if (auto used = UseContent(options.content, options.settingsFile); !used) {
        engine::Log::Error("{}", used.ErrorMessage());
        return 1;
    }
    auto out = options.out.empty()
                   ? DefaultOutput(options.settingsFile)
                   : engine::Result<std::filesystem::path>(std::filesystem::path(options.out));
    if (!out) {
        engine::Log::Error("{}", out.ErrorMessage());
        return 1;
    }
    // Has to come after `UseContent`, which sets the root and key, and before `FindShippedLevels`,
    // which loads the last Normal group through `DataBase` and not through the reader it is
    // passed.
    game::DataBase::SetResourceReader(PackagedReader());
    const ShippedLevels shipped = FindShippedLevels(PackagedReader(), options.requireAll);
    // The jobs read every level up to the last one present: a file missing on the way is an error.
    for (const auto* list : {&shipped.gaps[0], &shipped.missing[0]})
        for (const std::string& missing : *list)
            engine::Log::Error("{}", missing);
    // Without a single Normal level there is nothing to compare. Missing files have been logged by
    // now, so those messages appear before this one.
    if (shipped.normalCount == 0) {
        engine::Log::Error("No Normal level files in '{}'",
                           (std::filesystem::path(options.content) / "Level").string());
        return 1;
    }

    // The engine has to exist before the object is created, since the jobs advance only through
    // its frames. It is a local of this function, so the results in `diff` are read before
    // returning.
    engine::Engine engine({}, std::make_unique<engine::SimulatedClock>(0.0));
    auto* diff = engine::GameObject::Create("LevelDiffCaculator")->AddComponent<LevelDiffCaculator>();
    diff->outputFolder = out.Value();
    diff->levelCount = shipped.normalCount;
    // The jobs run one after the other on the same component, records first and layouts second,
    // each to its end.
    RunJob(engine, *diff, false, shipped.normalCount);
    RunJob(engine, *diff, true, shipped.normalCount);

    // Counts the entries shared by several levels, not the levels themselves: {A: [1, 5, 9], B:
    // [2], C: [3, 4]} gives 2.
    auto repeats = [](const auto& dic) {
        int count = 0;
        for (const auto& entry : dic)
            count += entry.second.size() > 1 ? 1 : 0;
        return count;
    };
    const int sameLevels = repeats(diff->levelDataDic);
    const int sameLayouts = repeats(diff->mapDataDic);
    fmt::print("Compared Normal levels 1 to {}: {} repeated levels, {} repeated layouts; lists in {}\n",
               shipped.normalCount, sameLevels, sameLayouts, out.Value().string());
    // `missing` is filled only under `--require-all`, so without that flag only gaps and levels
    // the jobs themselves found missing count as faults.
    const bool faults =
        !shipped.gaps[0].empty() || !shipped.missing[0].empty() || !diff->missingLevels.empty();
    return sameLevels > 0 || faults ? 1 : 0;
}

} // namespace

void AddDupesCommand(CLI::App& app, CommandContext& context) {
    // Shared with the callback, because the options are filled in and used only after this
    // function has returned.
    auto options = std::make_shared<DupesOptions>();
    CLI::App* dupes =
        app.add_subcommand("dupes", "List the Normal levels whose record or layout repeats another's");
    dupes->add_option("--content", options->content, "The packaged content folder")->capture_default_str();
    dupes->add_option("--settings", options->settingsFile, "Settings file whose data key to use")
        ->capture_default_str();
    dupes->add_option(
        "--out", options->out,
        "Folder for level_same_id_list.txt and map_same_id_list.txt (default: LevelGenerator in "
        "the game's data folder)");
    dupes->add_flag("--require-all", options->requireAll,
                    "Every Normal level must be there (the finished content)");
    dupes->callback([&context, options] { context.exitCode = Dupes(*options); });
}

} // namespace levelc
