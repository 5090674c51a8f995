#pragma once

#include "engine/core/Result.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace engine {

/// How the platform layer starts.
struct PlatformOptions {
    /// The --data-dir folder; none uses the platform's per-user folder for the application.
    std::optional<std::filesystem::path> dataDir;
    /// The packaged settings file; empty means "settings.json" in the content folder.
    std::filesystem::path settingsFile;
    /// Headless runs open no links (they are logged).
    bool headless = false;
};

/// The platform services of one run, built in dependency order: dispatcher, settings, data folder,
/// preferences, HTTP, device information, URL opener. Only one exists at a time.
class Platform {
public:
    /// Name of the override settings file and of the preference database in the data folder.
    static constexpr const char* kSettingsFile = "settings.json";
    static constexpr const char* kPreferencesFile = "prefs.db";

    /// Builds everything; fails when the settings cannot be read or the data folder or the preference
    /// store cannot be opened.
    [[nodiscard]] static Result<std::unique_ptr<Platform>> Create(const PlatformOptions& options);
    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    /// The running platform, installed by Create and taken out by the destructor.
    [[nodiscard]] static Platform& Current();
    [[nodiscard]] static Platform* TryCurrent();

    /// The input-phase work of a frame: queued main-thread work, then the network.
    void Pump();

    [[nodiscard]] MainThreadDispatcher& Dispatcher() { return *m_dispatcher; }
    [[nodiscard]] const Settings& GetSettings() const { return m_settings; }
    [[nodiscard]] const PlatformSettings& GetPlatformSettings() const { return m_platformSettings; }
    [[nodiscard]] DataFolder& Files() { return *m_files; }
    [[nodiscard]] Preferences& Prefs() { return *m_prefs; }
    [[nodiscard]] HttpClient& Http() { return *m_http; }
    [[nodiscard]] const DeviceInfo& Device() const { return m_device; }
    [[nodiscard]] UrlOpener& Urls() { return *m_urls; }

private:
    Platform() = default;

    std::unique_ptr<MainThreadDispatcher> m_dispatcher;
    Settings m_settings;
    PlatformSettings m_platformSettings;
    std::unique_ptr<DataFolder> m_files;
    std::unique_ptr<Preferences> m_prefs;
    std::unique_ptr<HttpClient> m_http;
    DeviceInfo m_device;
    std::unique_ptr<UrlOpener> m_urls;
};

} // namespace engine
