/*
 * Gives the model tests a simulated device with a clock and time zone they can set, recorders in
 * place of the model's listeners, and a way to see which stored keys an operation changed.
 * StartRun wires a fresh store, the data bridge and the model together, StartUpModel then loads
 * the model, and RestartRun closes the stores and wires them anew on the same files. The model is
 * static and works on pointers into the fixture, so it is reset before a new run is wired and
 * again at tear-down. Clock and offset are read through the fixture on use, so a test changes time
 * by assigning a member.
 */
#pragma once

#include "game/foundation/model/ApplicationModel.h"
#include "game/foundation/model/LegacyRemoteData.h"
#include "tests/game/foundation/SaveStoreContext.h"

#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game::testing {

/// Records what the model announces, one line per call.
struct RecordingModelEvents final : IPlayerModelEvents {
    void OnCoinChange() override { lines.push_back("OnCoinChange"); }
    void OnPropNumberChange(std::int32_t propId) override {
        lines.push_back("OnPropNumberChange(" + std::to_string(propId) + ")");
    }
    // The arguments are joined by commas without spaces, and an empty origin leaves a trailing
    // comma, as in "LogObtainCoin(30,event_star,)". Expected lines in the tests must match this
    // text exactly.
    void LogObtainCoin(std::int32_t coins, std::string_view productType, std::string_view origin) override {
        lines.push_back("LogObtainCoin(" + std::to_string(coins) + "," + std::string(productType) + "," +
                        std::string(origin) + ")");
    }
    void LogPropObtain(std::int32_t propId, std::string_view origin, std::int32_t number) override {
        lines.push_back("LogPropObtain(" + std::to_string(propId) + "," + std::string(origin) + "," +
                        std::to_string(number) + ")");
    }
    void LogUserCoin(std::int32_t coins) override {
        lines.push_back("LogUserCoin(" + std::to_string(coins) + ")");
    }
    void LogUserStar(std::int32_t stars) override {
        lines.push_back("LogUserStar(" + std::to_string(stars) + ")");
    }
    void LogUserCrown(std::int32_t crowns) override {
        lines.push_back("LogUserCrown(" + std::to_string(crowns) + ")");
    }
    // Grows across runs, since StartRun does not clear it. A test that compares the whole list
    // clears it first.
    std::vector<std::string> lines;
};

/// Records the calls into the later subsystems; with `forward` set the model's defaults still run.
struct RecordingModelLinks final : IPlayerModelLinks {
    // Records before forwarding, so the line of this call precedes any line the default causes.
    // The default is called by its qualified name; a plain call would come back here.
    void AddRewardLifeTime(std::int32_t seconds) override {
        lines.push_back("AddRewardLifeTime(" + std::to_string(seconds) + ")");
        if (forward)
            IPlayerModelLinks::AddRewardLifeTime(seconds);
    }
    void AddDoubleStarRewardTime(std::int32_t seconds) override {
        lines.push_back("AddDoubleStarRewardTime(" + std::to_string(seconds) + ")");
        if (forward)
            IPlayerModelLinks::AddDoubleStarRewardTime(seconds);
    }
    void AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin) override {
        lines.push_back("AddPropNumber(" + std::to_string(propId) + "," + std::to_string(number) + "," +
                        std::string(origin) + ")");
        if (forward)
            IPlayerModelLinks::AddPropNumber(propId, number, origin);
    }
    // This call and InitLife are recorded and not passed on, whatever `forward` says.
    void ResetPropStatus() override { lines.push_back("ResetPropStatus"); }
    void InitLife() override { lines.push_back("InitLife"); }
    // Set to false to see the calls alone, without their effect on the model.
    bool forward = true;
    std::vector<std::string> lines;
};

/// Every key the model keeps, remote or local.
inline const std::vector<std::string>& ModelKeys() {
    using M = ApplicationModel;
    // Snapshot looks at these keys and no others, so a key added to the model must be added here
    // too, or its changes go unnoticed. The list is built on the first call and shared after that.
    static const std::vector<std::string> keys = {M::KEY_SFX_ON,
                                                  M::KEY_MUSIC_ON,
                                                  M::KEY_CURRENT_LIFE,
                                                  M::KEY_LIFE_SAVE_START,
                                                  M::KEY_LIFE_REWARD_END,
                                                  M::KEY_NORMAL_LEVEL_STAR_BITS,
                                                  M::KEY_NORMAL_LEVEL_PROGRESS,
                                                  M::KEY_TARGET_BALL_LEVEL_PROGRESS,
                                                  M::KEY_TARGET_POCKET_LEVEL_PROGRESS,
                                                  M::KEY_SQUENCE_LEVEL_PROGRESS,
                                                  M::KEY_MIXED_LEVEL_PROGRESS,
                                                  M::KEY_LEVEL_FAIL_NORMAL,
                                                  M::KEY_LEVEL_FAIL_TARGET_BALL,
                                                  M::KEY_LEVEL_FAIL_TARGET_POCKET,
                                                  M::KEY_LEVEL_FAIL_SQUENCE,
                                                  M::KEY_LEVEL_FAIL_MIXED,
                                                  M::KEY_LEVEL_COMPLETE_COUNT,
                                                  M::KEY_CURRENT_COIN,
                                                  M::KEY_CURRENT_STAR,
                                                  M::KEY_STAR_EVENT_LEVEL,
                                                  M::KEY_FIRST_TOUCH_DAY_TIME,
                                                  M::KEY_PLAY_DAY,
                                                  M::KEY_REVIVE_COUNT,
                                                  M::KEY_AD_LIFE_COUNT,
                                                  M::KEY_PROP_HOLD_COUNT,
                                                  M::KEY_PROP_AIM_COUNT,
                                                  M::KEY_PROP_BACK_COUNT,
                                                  M::KEY_CURRENT_CUE_SKIN_ID,
                                                  M::KEY_NEW_MARK_SKIN_ID_LST,
                                                  M::KEY_CUE_SKIN_PIECE_BYTES,
                                                  M::KEY_REWARD_DOUBLE_STAR_END,
                                                  M::KEY_TUTORIAL1,
                                                  "Tutorial2_0",
                                                  "Tutorial2_1",
                                                  "Tutorial2_2",
                                                  "Tutorial2_3",
                                                  "Tutorial2_4",
                                                  M::KEY_TUTORIAL100,
                                                  M::KEY_TUTORIAL101,
                                                  M::KEY_TUTORIAL102,
                                                  M::KEY_RATE_US,
                                                  M::KEY_DAILY_REWARD_SAVED_DATA};
    return keys;
}

/// A player model on a save store and preference store of one simulated device, with an injected clock
/// (UTC) and an injected local time zone.
class ModelTest : public SaveStoreTest {
protected:
    // A multiple of 86400 (20454 days), so kStart - 1 is the last second of the previous UTC day.
    static constexpr std::int64_t kStart = 1'767'225'600; // 2026-01-01 00:00:00 UTC
    static constexpr const char* kServerKey = "00112233445566778899aabbccddeeff";

    void SetUp() override {
        // The device comes first, since StartRun takes the preferences from it. The model is
        // configured but not loaded, which lets a test plant values before it calls StartUpModel.
        UseDevice(kDeviceA);
        StartRun();
    }
    void TearDown() override {
        // The model goes first because it was given pointers to the device's preferences and to
        // the recorders of this fixture.
        ApplicationModel::Reset();
        SaveStoreTest::TearDown();
    }

    /// A new run on the device: a fresh store reading the local file, the bridge and the model configured;
    /// the model itself is not loaded.
    void StartRun() {
        // Model and bridge are reset before StartStore replaces the store the bridge was given.
        // The new store must exist before the bridge is configured, as m_store is handed over
        // there.
        ApplicationModel::Reset();
        UserDataManager::Reset();
        StartStore(Settings("", kServerKey));
        UserDataManager::Dependencies bridge;
        bridge.store = m_store;
        bridge.legacy = &m_legacy;
        // Reads m_now at the time of the call, so a test can move the clock without configuring
        // again.
        bridge.clock = [this] { return m_now; };
        bridge.applicationVersion = "1.0.0";
        UserDataManager::Configure(std::move(bridge));
        ConfigureModel();
    }
    void ConfigureModel() {
        ApplicationModelServices services;
        // A plain pointer to the current device's preferences. Whenever these are replaced, the
        // model has to be configured again, which StartRun does.
        services.prefs = m_device->prefs.get();
        services.clock = [this] { return m_now; };
        services.localDayStart = [this](std::int64_t t) { return LocalDayStart(t); };
        services.events = &m_events;
        services.links = &m_links;
        ApplicationModel::Configure(std::move(services));
    }
    /// The start-up part of the model: bridge set-up, first-start migration, load.
    void StartUpModel() {
        // The order counts: the bridge must be set up before the first-start step can use it, and
        // the load comes last so that it reads migrated data. StartRun must have run before.
        UserDataManager::Init();
        UserDataManager::CheckIfFirstDataLoad();
        ApplicationModel::loadOrInit();
    }
    /// Ends the run as a closed app would: the frame's forced save written, the preference store reopened.
    void RestartRun() {
        Frames(1);
        StopStore();
        // The old preference store is closed before the same file is opened again. The path names
        // device A, so call this only while the test is on the device that SetUp chose.
        m_device->prefs.reset();
        m_device->prefs = std::move(engine::Preferences::Open(m_root / kDeviceA / "prefs.db")).Value();
        StartRun();
    }

    /// Unix seconds of the local midnight that began the day of t, at the injected offset.
    [[nodiscard]] std::int64_t LocalDayStart(std::int64_t t) const {
        const std::int64_t local = t + m_utcOffset;
        // Division truncates toward zero, so a negative remainder takes one day off to round down:
        // local -1 gives 0 - 1 = day -1. With an offset of 8 h, t = kStart - 3600 gives local
        // kStart + 25200, day 20454, and a result of kStart - 28800.
        const std::int64_t day = local / 86400 - (local % 86400 < 0 ? 1 : 0);
        return day * 86400 - m_utcOffset;
    }

    /// Each key's value in either store, as text: remote values by their JSON, local ones by their kind.
    [[nodiscard]] std::map<std::string, std::string> Snapshot() const {
        std::map<std::string, std::string> out;
        const engine::Preferences& prefs = *m_device->prefs;
        for (const std::string& key : ModelKeys()) {
            // An absent key gets no entry, so that a first write shows up as a new key even when
            // it stores a default.
            if (m_store->IsDataExists(key))
                out["remote:" + key] = m_store->UserData()[key].dump();
            // The kind of a local value is not known here, so it is read as text, whole number and
            // float, with a fallback for a kind that does not read. A change in one of the three
            // is enough to alter the entry.
            if (prefs.HasKey(key))
                out["local:" + key] = prefs.GetString(key, "?") + "|" +
                                      std::to_string(prefs.GetInt(key, -7)) + "|" +
                                      std::to_string(prefs.GetFloat(key, -7.0f));
        }
        return out;
    }
    /// Keys whose value changed (or appeared) between two snapshots.
    [[nodiscard]] static std::set<std::string> Changed(const std::map<std::string, std::string>& before,
                                                       const std::map<std::string, std::string>& after) {
        std::set<std::string> out;
        // Goes through the later snapshot only, so a key that was removed in between is not
        // reported.
        for (const auto& [key, value] : after) {
            auto it = before.find(key);
            if (it == before.end() || it->second != value)
                out.insert(key);
        }
        return out;
    }

    std::int64_t m_now = kStart;
    // Seconds to add to UTC for local time, positive to the east. Tests that need another zone set
    // it before the model is loaded.
    std::int64_t m_utcOffset = 0;
    // The recorders are members of the fixture, so they outlive a restart and hold the lines of
    // all runs in a test.
    RecordingModelEvents m_events;
    RecordingModelLinks m_links;
    LegacyRemoteData m_legacy;
};

} // namespace game::testing
