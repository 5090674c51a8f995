// The game: a portrait window, or headless for tests, benchmarks and scripted play.

#include "apps/billiards/MainScene.h"
#include "apps/billiards/StartScene.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/platform/sdl/AppLoop.h"
#include "engine/services/LocalSignInService.h"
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
#include "game/billiards/CueController.h"
#include "game/levels/AdManager.h"
#include "game/levels/GameManager.h"
#include "game/levels/LifeModelLinks.h"
#include "game/levels/PropManager.h"
#include "game/levels/ShotScript.h"
#include "game/screens/PreLoading.h"
#include "game/screens/ResultPages.h"
#include "game/screens/TestAdNetwork.h"
#include "game/screens/UIManager.h"
#include "game/services/CloudCopyReload.h"
#include "game/services/KLOVGPGSAuthManager.h"
#include "game/services/UIExtension.h"

#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    /// Waives the start-up's minimum duration and reports when the first screen takes input.
    bool fastStart = false;
    /// When the process started, for the cold-start figure.
    std::chrono::steady_clock::time_point launched;
};

// Seconds a windowed scripted run waits at least after its result, then until the result page has shown
// its continue button (at most the longer wait, so a page that never settles does not hold the run).
constexpr double kResultPageSeconds = 0.5;
constexpr double kResultPageMaxSeconds = 15.0;

/// Whether the first screen takes the player's input: the start-up canvas is gone, the top screen's input
/// is on and, on the table, the cue can be turned.
bool FirstScreenInteractive(const billiards::StartScene& start) {
    if (start.Canvas() != nullptr)
        return false;
    const game::UIManager* screens = game::UIManager::Instance();
    const game::UIBase* top = screens != nullptr ? screens->Top() : nullptr;
    if (top == nullptr || !top->InputOn())
        return false;
    const game::GameManager* flow = game::GameManager::Instance();
    if (flow == nullptr || flow->CurrentState() == game::GameState::Init)
        return true;
    const game::CueController* cue = game::CueController::Instance();
    return cue != nullptr && cue->canRotate;
}

// Runs the start-up sequence: the start-up screen loads the main scene behind it and opens the first
// screen (the first tutorial game or the menu), or the level of --level, whose --shots it then plays
// through the controls. A scripted run ends once its result is stored (and, windowed, shown); a level
// that cannot be played exits with 2 naming it.
int RunGame(const CommandLine& cmd, engine::AppLoop& loop, engine::Engine& engine) {
    billiards::MainScene scene(engine, loop.Renderer());
    billiards::StartScene start(engine, loop.Renderer(), scene);
    loop.SetPointerQueue(scene.Pointers());
    int exitCode = 0;
    bool finished = false;
    double finishedAt = 0.0;
    const bool headless = cmd.app.headless;

    game::PreLoading& startUp = start.Build();
    startUp.waiveMinimum = cmd.fastStart || cmd.level.has_value();
    // --grant-coins changes the save as play would, once the model has loaded.
    startUp.onModelLoaded = [grant = cmd.grantCoins] { game::ApplicationModel::AddCoin(grant); };
    if (cmd.level) {
        startUp.openFirstScreen = [&] {
            // Scripted play shows no tutorial and records none.
            std::string error;
            if (!scene.StartLevel(cmd.level->mode, cmd.level->id, error, !cmd.shots)) {
                engine::Log::Error("{}", error);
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
        };
    }
    // --fast-start measures the cold start: one line once the first screen takes input, whatever the log.
    bool told = false;
    engine.AddHook(engine::Phase::EndOfFrame, [&] {
        if (!cmd.fastStart || told || !FirstScreenInteractive(start))
            return;
        told = true;
        const auto since = std::chrono::steady_clock::now() - cmd.launched;
        std::fprintf(
            stderr, "first screen interactive at frame %lld, %lld ms\n",
            static_cast<long long>(engine.Time().frameCount),
            static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count()));
        std::fflush(stderr);
    });
    // A finished run quits once the save store has written the result (and the page has shown, when it
    // is seen: in a window or in the screenshot).
    const bool showsPage = !headless || !cmd.app.screenshot.empty();
    engine.AddHook(engine::Phase::EndOfFrame, [&] {
        if (!finished)
            return;
        const game::KLOVDataManager* save = game::KLOVDataManager::Instance();
        if (save != nullptr && save->IsLocalDirty())
            return;
        if (showsPage) {
            const double waited = engine.Time().realtime - finishedAt;
            const game::UIManager* screens = game::UIManager::Instance();
            const bool settled = screens != nullptr && game::ResultPageSettled(screens->Top());
            if (waited < kResultPageSeconds || (!settled && waited < kResultPageMaxSeconds))
                return;
        }
        engine.RequestQuit();
    });
    if (const engine::Status ran = loop.Run(engine); !ran) {
        engine::Log::Error("{}", ran.ErrorMessage());
        return 1;
    }
    return exitCode;
}

// The sign-in of the run from the settings. Headless and scripted runs stay signed out (so they neither
// bind an account nor sync) unless the data folder's own settings file names a sign-in mode.
engine::LocalSignInConfig SignInConfig(const CommandLine& cmd, engine::Platform& services) {
    engine::LocalSignInConfig config = engine::LocalSignInConfig::From(services.GetSettings());
    if (!cmd.app.headless && !cmd.level)
        return config;
    std::ifstream file(services.Files().Root() / engine::Platform::kSettingsFile);
    const nlohmann::ordered_json own = nlohmann::ordered_json::parse(file, nullptr, false);
    const bool modeSet = !own.is_discarded() && own.is_object() && engine::Settings(own).Has("signIn.mode");
    if (!modeSet)
        config.signInSucceeds = false;
    return config;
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
    // Declared before the engine, so the objects it destroys still find an ad manager.
    const game::AdSettings adSettings = game::AdSettings::From(services.GetSettings());
    game::NoAdManager noAds(&services.Prefs());
    std::optional<engine::ScopedInstall<game::AdManager, game::NoAdManager>> noAdsInstall;
    // The one sign-in service of the run, on the realtime clock; declared before the engine, so the sign-in
    // component and the save bridge never outlive it.
    engine::LocalSignInService signIn(SignInConfig(cmd, services));
    engine::Engine engine(engineSettings, std::move(clock));
    engine.AddHook(engine::Phase::Input, [&services] { services.Pump(); });
    engine.AddHook(engine::Phase::Input, [&signIn, &engine] { signIn.Tick(engine.Time().realtime); });
    audio.AttachTo(engine);

    // The notification hub and the analytics hub, over the local vendor sinks in the data folder.
    game::AnalyticsStartup::Run(services.Files().Root(), services.GetSettings());

    // The run's ads ("ads.mode"): none at all, or the local test network on its own kept object.
    if (adSettings.mode == game::AdSettings::Mode::Test)
        game::TestAdNetwork::Create(adSettings, &services.Prefs());
    else
        noAdsInstall.emplace(&noAds);

    // The save store; the start-up screen binds it and loads the player model from it.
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
    // The sign-in starts now; the bridge binds the account once it has succeeded, and a conflict between the
    // copies asks the player through the overlay's dialog.
    game::KLOVGPGSAuthManager::Create(&signIn);
    game::LegacyRemoteData legacyData;
    game::UserDataManager::Dependencies bridge;
    bridge.signIn = &signIn;
    bridge.dialog = &game::UIExtension::Dialog();
    bridge.legacy = &legacyData;
    bridge.applicationVersion = services.Device().applicationVersion;
    game::UserDataManager::Configure(std::move(bridge));
    // A cloud copy taken later reloads the model, the cues owned and the game flow.
    game::CloudCopyReload cloudReload;
    // The model on the platform's preferences and the engine's clock, answering the level data's star step;
    // its grants and loads reach the props, then the lives and the reward countdowns.
    game::LifeModelLinks lifeLinks;
    game::PropModelLinks propLinks(&lifeLinks);
    game::ApplicationModelServices modelServices;
    modelServices.links = &propLinks;
    game::ApplicationModel::Configure(modelServices);
    // The cue catalogue before the model loads: a bought store cue stays current.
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
    return RunGame(cmd, loop, engine);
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
    CommandLine cmd;
    cmd.launched = std::chrono::steady_clock::now();
    CLI::App cli{"Billiards puzzle game", "billiards"};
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
    cli.add_flag("--fast-start", cmd.fastStart,
                 "Skip the start-up's minimum time and report when the first screen takes input");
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
