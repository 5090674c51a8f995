// The game: a portrait window, or headless for tests, benchmarks and scripted play.

#include "apps/billiards/MainScene.h"
#include "apps/billiards/Showcase.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/AppLoop.h"
#include "engine/services/NativeDialog.h"
#include "game/foundation/DataBase.h"
#include "game/foundation/DataLoader.h"
#include "game/foundation/DataSettings.h"
#include "game/foundation/KLOVDataManager.h"
#include "game/foundation/PlatformMiscUtilsServices.h"
#include "game/foundation/TextFetcher.h"
#include "game/billiards/CueSkinDataSet.h"
#include "game/billiards/GamePhysics.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/analytics/AnalyticsServices.h"
#include "game/foundation/analytics/AnalyticsStartup.h"
#include "game/foundation/analytics/SaveStoreEventsBridge.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/foundation/model/LegacyRemoteData.h"
#include "game/foundation/model/ModelStartup.h"
#include "game/levels/PropManager.h"
#include "game/levels/ShotScript.h"

#include <CLI/CLI.hpp>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Exit code of a start refused before anything ran: a bad command line, data folder or display.
constexpr int kExitRefused = 2;
// Counts on the command line: a person reads this range in the error, not a 309-digit double.
constexpr std::int64_t kMaxCount = std::numeric_limits<std::int32_t>::max();

struct CommandLine {
    engine::AppOptions app;
    std::filesystem::path dataDir;
    std::optional<std::int64_t> clock;
    std::int32_t grantCoins = 0;
    /// A level to open on the table at once, its shot list, and a folder of level files read first.
    std::optional<game::LevelRef> level;
    std::optional<game::ShotScript> shots;
    std::filesystem::path levelsDir;
};

// Seconds a windowed scripted run waits after its result for the page's entry fade, then quits.
constexpr double kResultPageSeconds = 0.5;

// Opens the level of --level on the table once the player model has loaded, and plays --shots through the
// controls. The run ends once its result is stored (and, windowed, shown); a level that cannot be played
// exits with 2 naming it.
int RunLevel(const CommandLine& cmd, engine::AppLoop& loop, engine::Engine& engine) {
    billiards::MainScene scene(engine, loop.Renderer());
    loop.SetPointerQueue(scene.Pointers());
    int exitCode = 0;
    bool finished = false;
    double finishedAt = 0.0;
    const bool headless = cmd.app.headless;
    game::ModelStartup::Begin(engine, [&] {
        game::ApplicationModel::AddCoin(cmd.grantCoins);
        std::string error;
        // A shot list plays the level as written: no tutorial stands in its way.
        if (!scene.Load() || !scene.StartLevel(cmd.level->mode, cmd.level->id, error, !cmd.shots)) {
            engine::Log::Error("{}", error.empty() ? "The table scene could not be built" : error);
            exitCode = kExitRefused;
            engine.RequestQuit();
            return;
        }
        if (!cmd.shots)
            return;
        scene.PlayShots(
            *cmd.shots,
            [](const std::string& line) {
                std::fputs(line.c_str(), stdout);
                std::fputc('\n', stdout);
                std::fflush(stdout);
            },
            [&] {
                finished = true;
                finishedAt = engine.Time().realtime;
            });
    });
    // A finished run quits once the save store has written the result (and the page has shown).
    engine.AddHook(engine::Phase::EndOfFrame, [&] {
        if (!finished)
            return;
        const game::KLOVDataManager* save = game::KLOVDataManager::Instance();
        if (save != nullptr && save->IsLocalDirty())
            return;
        if (!headless && engine.Time().realtime - finishedAt < kResultPageSeconds)
            return;
        engine.RequestQuit();
    });
    if (const engine::Status ran = loop.Run(engine); !ran) {
        engine::Log::Error("{}", ran.ErrorMessage());
        return 1;
    }
    return exitCode;
}

// A --data-dir that cannot be created or written stops the start before anything is opened in it.
bool DataDirUsable(const CommandLine& cmd) {
    if (cmd.dataDir.empty())
        return true;
    const engine::Status usable = engine::DataFolder::Prepare(std::filesystem::absolute(cmd.dataDir));
    if (!usable)
        engine::Log::Error("{}", usable.ErrorMessage());
    return usable.Ok();
}

int Run(const CommandLine& cmd, engine::AppLoop& loop) {
    engine::PlatformOptions platformOptions;
    if (!cmd.dataDir.empty())
        platformOptions.dataDir = cmd.dataDir;
    platformOptions.headless = cmd.app.headless;
    auto platform = engine::Platform::Create(platformOptions);
    if (!platform) {
        engine::Log::Error("{}", platform.ErrorMessage());
        return 1;
    }

    // Headless every game clock is simulated from the launch time (or --clock), so runs repeat exactly.
    std::unique_ptr<engine::Clock> clock;
    if (cmd.app.headless || cmd.clock) {
        const double start = static_cast<double>(cmd.clock.value_or(engine::SystemUnixSeconds()));
        clock = std::make_unique<engine::SimulatedClock>(start);
    } else {
        clock = std::make_unique<engine::SystemClock>();
    }

    engine::Platform& services = *platform.Value();
    game::DataSettings::From(services.GetSettings()).Apply();
    game::HttpTextFetcher contentFetcher(services.Http());
    game::DataLoader::SetFetcher(&contentFetcher);

    const engine::EngineSettings engineSettings;
    // The ball physics is tuned for the engine's fixed step: a bad settings file or step refuses the start.
    if (const engine::Status physics = game::GamePhysics::Start(engineSettings.fixedDeltaTime); !physics) {
        engine::Log::Error("{}", physics.ErrorMessage());
        return 1;
    }

    // Declared before the engine, so the hubs and the save store it destroys never outlive them.
    struct AnalyticsShutdown {
        ~AnalyticsShutdown() { game::AnalyticsServices::Reset(); }
    } analyticsShutdown;
    game::SaveStoreEventsBridge saveEvents;
    // The support id, the feedback mail and the rate-us gate on this device.
    game::PlatformMiscUtilsServices miscServices(services.Device(), services.Urls(), services.Prefs());
    engine::ScopedInstall<game::MiscUtilsServices> miscInstall(&miscServices);
    // System message boxes belong to the game window (headless they are logged and answered at once).
    engine::DesktopNativeDialog nativeDialog(services.Dispatcher());
    nativeDialog.SetWindow(loop.Window());
    // The sound of the run: a windowed run opens the audio device (a machine without one plays silently,
    // with one warning); headless runs keep it closed and play silently on the engine's clock. Declared
    // before the engine, so the sounds its objects hold stop on a live system.
    engine::AudioSettings audioSettings;
    audioSettings.openDevice = !cmd.app.headless;
    engine::AudioSystem audio(audioSettings);
    engine::Engine engine(engineSettings, std::move(clock));
    engine.AddHook(engine::Phase::Input, [&services] { services.Pump(); });
    audio.AttachTo(engine);

    // The notification hub and the analytics hub, over the local vendor sinks in the data folder.
    game::AnalyticsStartup::Run(services.Files().Root(), services.GetSettings());

    // The save store and the player model's part of the start-up (the bridge, the first-start migration and
    // the load, one per frame); --grant-coins then changes the save as play would.
    game::SaveStoreSettings saveSettings = game::SaveStoreSettings::From(services.GetSettings());
    if (saveSettings.deviceUuid.empty())
        saveSettings.deviceUuid = services.Device().deviceId;
    // A fetched cloud copy must hold every value the model reads in the type it reads it as.
    game::SaveStoreServices saveServices{&services.Files(),
                                         &services.Prefs(),
                                         &services.Http(),
                                         &saveEvents,
                                         {},
                                         &game::ApplicationModel::CheckRemoteCopy};
    engine::GameObject::Create("KLOVDataManager")
        ->AddComponent<game::KLOVDataManager>(std::move(saveSettings), std::move(saveServices));
    game::LegacyRemoteData legacyData;
    game::UserDataManager::Dependencies bridge;
    bridge.legacy = &legacyData;
    bridge.applicationVersion = services.Device().applicationVersion;
    game::UserDataManager::Configure(std::move(bridge));
    // The model on the platform's preferences and the engine's clock, answering the level data's star step.
    game::PropModelLinks propLinks;
    game::ApplicationModelServices modelServices;
    modelServices.links = &propLinks;
    game::ApplicationModel::Configure(modelServices);
    // The cue catalogue before the model loads: a bought store cue stays current, and an adopted cloud copy
    // recomputes the cues owned after the model's own reload.
    (void)game::CueSkinDataSet::Get();
    // --levels-dir: level files of a developer's folder come before the packaged ones.
    if (!cmd.levelsDir.empty()) {
        game::DataBase::SetResourceReader([dir = cmd.levelsDir](std::string_view path) {
            if (path.starts_with("Level/"))
                if (auto text = engine::Resources::LoadTextIn(dir, path))
                    return text;
            return engine::Resources::LoadText(path);
        });
    }
    if (cmd.level)
        return RunLevel(cmd, loop, engine);
    // What the window shows until the main scene draws the game; its sound starts once the model (and with
    // it the music switch) has loaded.
    showcase::Showcase showcase(engine, loop.Renderer());
    game::ModelStartup::Begin(engine, [grant = cmd.grantCoins, &showcase] {
        game::ApplicationModel::AddCoin(grant);
        showcase.StartSound();
    });
    loop.SetPointerQueue(showcase.Pointers());
    if (const engine::Status ran = loop.Run(engine); !ran) {
        engine::Log::Error("{}", ran.ErrorMessage());
        return 1;
    }
    return 0;
}

} // namespace

// Checks the data folder and opens the window before the platform, the save or the model start.
int Start(const CommandLine& cmd) {
    if (!DataDirUsable(cmd))
        return kExitRefused;
    engine::AppLoop loop(cmd.app);
    if (const engine::Status opened = loop.Open(); !opened) {
        engine::Log::Error("{}", opened.ErrorMessage());
        return loop.LacksDisplay() ? kExitRefused : 1;
    }
    return Run(cmd, loop);
}

int main(int argc, char** argv) {
    CLI::App cli{"Billiards puzzle game", "billiards"};
    CommandLine cmd;
    std::int64_t frames = 0;
    std::int64_t clockStart = 0;
    cli.add_flag("--headless", cmd.app.headless, "Run without window, audio or vsync at a fixed frame time");
    auto* framesOption = cli.add_option("--frames", frames, "Stop after N frames")
                             ->check(CLI::Range(std::int64_t{0}, kMaxCount));
    cli.add_option("--data-dir", cmd.dataDir, "Folder for the save, preferences and logs");
    cli.add_option("--screenshot", cmd.app.screenshot, "Save the last frame as PNG");
    auto* clockOption =
        cli.add_option("--clock", clockStart, "Start the simulated wall clock at UNIX_SECONDS");
    cli.add_option("--grant-coins", cmd.grantCoins, "Developer: add N coins once the player model has loaded")
        ->check(CLI::Range(std::int64_t{0}, kMaxCount));
    std::string level;
    std::string shots;
    cli.add_option("--level", level, "Developer: open level MODE:ID on the table (mode 0 to 4)");
    cli.add_option("--shots", shots,
                   "Play the shots of FILE (JSON lines) through the controls; needs --level");
    cli.add_option("--levels-dir", cmd.levelsDir,
                   "Developer: read Level/ files from DIR ahead of the content");
    CLI11_PARSE(cli, argc, argv);
    if (!level.empty()) {
        std::string error;
        cmd.level = game::LevelRef::Parse(level, error);
        if (!cmd.level) {
            std::fprintf(stderr, "--level: %s\n", error.c_str());
            return kExitRefused;
        }
    }
    if (!cmd.levelsDir.empty() && !std::filesystem::is_directory(cmd.levelsDir)) {
        std::fprintf(stderr, "--levels-dir: %s is not a folder\n", cmd.levelsDir.string().c_str());
        return kExitRefused;
    }
    if (!shots.empty()) {
        if (!cmd.level) {
            std::fprintf(stderr, "--shots needs --level MODE:ID\n");
            return kExitRefused;
        }
        std::string error;
        cmd.shots = game::ShotScript::Load(shots, error);
        if (!cmd.shots) {
            std::fprintf(stderr, "--shots: %s\n", error.c_str());
            return kExitRefused;
        }
    }
    if (*framesOption)
        cmd.app.frames = frames;
    if (*clockOption)
        cmd.clock = clockStart;
    return Start(cmd);
}
