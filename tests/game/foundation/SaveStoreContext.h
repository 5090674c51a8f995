#pragma once

#include "game/foundation/KLOVDataManager.h"
#include "game/foundation/UserDataManager.h"
#include "tests/support/EngineFixture.h"

#include "engine/core/GameObject.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game::testing {

inline constexpr const char* kLocalKey = "local-mask-key-for-tests";
inline constexpr const char* kDeviceA = "device-a";
inline constexpr const char* kDeviceB = "device-b";

/// Records the analytics events the store reports.
struct RecordingAnalytics final : IAnalyticsEvents {
    struct Event {
        std::string name;
        std::map<std::string, nlohmann::json> parameters;
    };
    void LogEvent(const std::string& name, const std::map<std::string, nlohmann::json>& parameters) override {
        events.push_back({name, parameters});
    }
    [[nodiscard]] int Count(const std::string& name) const {
        return static_cast<int>(
            std::count_if(events.begin(), events.end(), [&](const Event& e) { return e.name == name; }));
    }
    std::vector<Event> events;
};

/// One simulated device: its own data folder, preferences and HTTP client, on the fixture's engine.
struct Device {
    Device(const std::filesystem::path& root, std::string id) : uuid(std::move(id)) {
        std::filesystem::create_directories(root);
        folder = std::make_unique<engine::DataFolder>(root, dispatcher);
        prefs = std::move(engine::Preferences::Open(root / "prefs.db")).Value();
        engine::HttpClientSettings httpSettings;
        httpSettings.connectTimeoutSeconds = 1.0;
        httpSettings.totalTimeoutSeconds = 1.0;
        httpSettings.maxReplyBytes = 256 * 1024;
        http = std::make_unique<engine::HttpClient>(httpSettings);
    }
    std::string uuid;
    engine::MainThreadDispatcher dispatcher;
    std::unique_ptr<engine::DataFolder> folder;
    std::unique_ptr<engine::Preferences> prefs;
    std::unique_ptr<engine::HttpClient> http;
    RecordingAnalytics analytics;
};

/// An engine with a save store on a simulated device, a frame pump that runs the dispatcher and the HTTP
/// client, and bounded waits for network replies.
class SaveStoreTest : public testsupport::EngineFixture {
protected:
    SaveStoreTest() {
        m_root = std::filesystem::temp_directory_path() /
                 ("save-store-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::remove_all(m_root);
        GetEngine().AddHook(engine::Phase::Input, [this] {
            if (!m_device)
                return;
            if (m_pumpDispatcher)
                m_device->dispatcher.RunPending();
            m_device->http->Pump();
        });
    }
    void TearDown() override {
        UserDataManager::Reset();
        EngineFixture::TearDown();
        m_device.reset();
        std::filesystem::remove_all(m_root);
    }

    /// Settings of a store talking to the given server.
    SaveStoreSettings Settings(const std::string& baseUrl, const std::string& serverKey) {
        SaveStoreSettings s;
        s.localXorKey = kLocalKey;
        s.serverXorKey = serverKey;
        s.serverUrl = baseUrl;
        s.deviceUuid = m_device->uuid;
        s.packageName = "org.example.billiards";
        s.version = "1.0.0";
        return s;
    }

    /// Switches to a device (creating its folder on first use); the previous store goes first.
    Device& UseDevice(const std::string& uuid) {
        StopStore();
        m_device = std::make_unique<Device>(m_root / uuid, uuid);
        return *m_device;
    }

    /// Starts a store (a new run) on the current device.
    KLOVDataManager& StartStore(SaveStoreSettings settings) {
        StopStore();
        SaveStoreServices services{m_device->folder.get(),
                                   m_device->prefs.get(),
                                   m_device->http.get(),
                                   &m_device->analytics,
                                   {},
                                   {}};
        m_object = engine::GameObject::Create("KLOVDataManager");
        m_store = m_object->AddComponent<KLOVDataManager>(std::move(settings), std::move(services));
        return *m_store;
    }
    /// Ends the run of the current store, letting its queued file writes finish.
    void StopStore() {
        if (!m_object)
            return;
        GetEngine().GetWorld().DestroyNow(m_object);
        m_object = nullptr;
        m_store = nullptr;
        if (m_device)
            m_device->folder->WaitIdle();
    }

    /// Runs frames until the condition holds, waiting for network activity between them; bounded.
    bool FramesUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        for (int i = 0; i < maxFrames; ++i) {
            if (condition())
                return true;
            Frames(1);
            m_device->folder->WaitIdle();
            if (m_device->http->ActiveCount() > 0)
                m_device->http->WaitForActivity(5);
        }
        return condition();
    }
    /// Runs frames until no cloud request is running, scheduled or queued.
    bool UntilCloudIdle() {
        return FramesUntil([this] { return m_store->CloudIdle(); });
    }

    /// Writes a local save file directly, as a previous run would have left it.
    void WriteLocalFile(const SaveDictionary& dictionary) {
        auto text = LocalSaveCodec::Encode(dictionary, kLocalKey);
        ASSERT_TRUE(m_device->folder->WriteText(KLOVDataManager::LOCAL_DATA_FILENAME, text.Value()).Ok());
    }
    /// The local save file once the store has written every change it holds (bounded): a change made while
    /// a write was on the disk goes in the next write, a frame or more later.
    engine::Result<SaveDictionary> SettledLocalFile() {
        FramesUntil(
            [this] { return !m_store || (!m_store->IsLocalDirty() && !m_store->LocalWriteInFlight()); });
        return ReadLocalFile();
    }
    /// The dictionary in the local save file, or an error.
    engine::Result<SaveDictionary> ReadLocalFile() {
        m_device->folder->WaitIdle();
        auto text = m_device->folder->ReadText(KLOVDataManager::LOCAL_DATA_FILENAME);
        if (!text.Ok())
            return engine::Error{text.ErrorMessage()};
        return LocalSaveCodec::Decode(text.Value(), kLocalKey);
    }

    std::filesystem::path m_root;
    std::unique_ptr<Device> m_device;
    /// Off holds back the reports of finished file writes, as if the disk were slow.
    bool m_pumpDispatcher = true;
    engine::GameObject* m_object = nullptr;
    KLOVDataManager* m_store = nullptr;
    static inline int s_counter = 0;
};

} // namespace game::testing
