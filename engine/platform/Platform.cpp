/*
 * Builds the platform services step by step, installs the finished object as the current one and
 * pumps it every frame. Create reads the packaged settings twice: first alone, to find the data
 * folder, then merged with the override file kept in that folder. A step that fails returns its
 * error at once, so a Platform is installed only when complete.
 */
#include "engine/platform/Platform.h"

#include "engine/core/Assert.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <utility>

namespace engine {
namespace {

using CurrentPlatform = InstallSlot<Platform>;

HttpClientSettings HttpSettingsOf(const PlatformSettings& settings) {
    return {.connectTimeoutSeconds = settings.httpConnectTimeoutSeconds,
            .totalTimeoutSeconds = settings.httpTotalTimeoutSeconds,
            .maxReplyBytes = settings.httpMaxReplyBytes};
}

} // namespace

Result<std::unique_ptr<Platform>> Platform::Create(const PlatformOptions& options) {
    ENGINE_ASSERT(CurrentPlatform::Installed() == nullptr, "only one Platform at a time");
    const std::filesystem::path packaged =
        options.settingsFile.empty() ? Resources::Root() / "settings.json" : options.settingsFile;
    // The data folder's name comes from the packaged settings; its override file is read afterwards.
    Result<Settings> packagedOnly = Settings::Load(packaged, {});
    if (!packagedOnly)
        return Error{packagedOnly.ErrorMessage()};
    // Only the packaged names choose the folder, since the override file lies inside it. An
    // override of app.dataFolderName shows up in GetPlatformSettings but does not move the folder.
    const PlatformSettings names = PlatformSettings::From(packagedOnly.Value());
    Result<std::filesystem::path> root =
        DataFolder::Resolve(options.dataDir, names.organization, names.dataFolderName);
    if (!root)
        return Error{root.ErrorMessage()};
    if (const Status usable = DataFolder::Prepare(root.Value()); !usable)
        return Error{usable.ErrorMessage()};
    Result<Settings> settings = Settings::Load(packaged, root.Value() / kSettingsFile);
    if (!settings)
        return Error{settings.ErrorMessage()};

    std::unique_ptr<Platform> platform(new Platform());
    platform->m_dispatcher = std::make_unique<MainThreadDispatcher>();
    platform->m_settings = std::move(settings.Value());
    platform->m_platformSettings = PlatformSettings::From(platform->m_settings);
    // Takes a reference to the dispatcher, so that is built first; being declared earlier, it is
    // also destroyed later.
    platform->m_files = std::make_unique<DataFolder>(root.Value(), *platform->m_dispatcher);
    Result<std::unique_ptr<Preferences>> prefs = Preferences::Open(root.Value() / kPreferencesFile);
    if (!prefs)
        return Error{prefs.ErrorMessage()};
    platform->m_prefs = std::move(prefs.Value());
    platform->m_http = std::make_unique<HttpClient>(HttpSettingsOf(platform->m_platformSettings));
    platform->m_device = DeviceInfo::Gather(*platform->m_files, platform->m_platformSettings);
    if (options.headless)
        platform->m_urls = std::make_unique<RecordingUrlOpener>();
    else
        platform->m_urls = std::make_unique<SystemUrlOpener>();
    Log::Info("Data folder: {}", root.Value().string());
    // Comes last, so an early return above leaves nothing installed. The raw pointer stays valid
    // when the unique_ptr moves to the caller.
    CurrentPlatform::Install(platform.get());
    return platform;
}

// Also runs for a Platform that Create gave up on halfway, which was never installed.
Platform::~Platform() {
    CurrentPlatform::Uninstall(this);
}

Platform& Platform::Current() {
    Platform* current = CurrentPlatform::Installed();
    ENGINE_ASSERT(current != nullptr, "no Platform is running");
    return *current;
}

Platform* Platform::TryCurrent() {
    return CurrentPlatform::Installed();
}

void Platform::Pump() {
    // Queued work goes first, so a request it starts is pumped in this same frame; work posted by
    // an HTTP callback waits for the next Pump.
    m_dispatcher->RunPending();
    m_http->Pump();
}

} // namespace engine
