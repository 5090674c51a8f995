// The game: a portrait window, or headless for tests, benchmarks and scripted play.

#include "apps/billiards/Showcase.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/sdl/AppLoop.h"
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

#include <CLI/CLI.hpp>

#include <cstdint>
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
};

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
    engine::Engine engine(engineSettings, std::move(clock));
    engine.AddHook(engine::Phase::Input, [&services] { services.Pump(); });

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
    game::ApplicationModel::Configure({});
    game::ModelStartup::Begin(engine, [grant = cmd.grantCoins] { game::ApplicationModel::AddCoin(grant); });
    // The cue catalogue before the model loads: a bought store cue stays current, and an adopted cloud copy
    // recomputes the cues owned after the model's own reload.
    (void)game::CueSkinDataSet::Get();
    // What the window shows until the main scene draws the game.
    showcase::Showcase showcase(engine, loop.Renderer());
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
    CLI11_PARSE(cli, argc, argv);
    if (*framesOption)
        cmd.app.frames = frames;
    if (*clockOption)
        cmd.clock = clockStart;
    return Start(cmd);
}
