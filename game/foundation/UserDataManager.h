#pragma once

#include "game/foundation/KLOVDataManager.h"
#include "game/foundation/SaveStoreHooks.h"

#include "engine/services/ISignInService.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// What the bridge works with; empty members take their defaults.
struct UserDataDependencies {
    /// The save store; KLOVDataManager::Instance() when never set (and none once the set store is gone).
    engine::Ref<KLOVDataManager> store;
    /// The one sign-in service of the run; no binding without it.
    engine::ISignInService* signIn = nullptr;
    /// The choice dialog; keeping the local copy when null.
    ICloudChoiceDialog* dialog = nullptr;
    /// The legacy preference data; nothing to migrate when null.
    ILegacyDataSource* legacy = nullptr;
    /// Unix seconds for "savedTime"; the engine's wall clock when empty.
    std::function<std::int64_t()> clock;
    /// The application version stored as "init_version" on the first start.
    std::string applicationVersion;
};

/// The static bridge between the player model and the save store: typed remote reads and writes stamped
/// with "savedTime", the account binding to the sign-in service, the local-or-cloud choice after a conflict
/// and the first-start migration of the legacy preference data.
class UserDataManager {
public:
    /// The key of the unix seconds of the last change made through the bridge (the design's name).
    static constexpr const char* savedTimeKey = "savedTime";
    /// The key of the application version of the first start; present from then on.
    static constexpr const char* kInitVersionKey = "init_version";

    using Dependencies = UserDataDependencies;

    /// Sets what the bridge works with (before Init).
    static void Configure(Dependencies dependencies);
    /// Forgets the run's state: the bindings, the subscriptions, the hooks.
    static void Reset();

    /// The stored value as T, or the default when the key is absent (or no store lives); an error for a
    /// value that T cannot hold unchanged.
    template <typename T>
    [[nodiscard]] static engine::Result<T> GetData(const std::string& key, T defaultValue) {
        KLOVDataManager* store = Store();
        if (!store)
            return defaultValue;
        return store->GetDataSafe<T>(key, std::move(defaultValue));
    }
    /// Two store writes: "savedTime" = now, then the value with the caller's local-save flag.
    template <typename T> static void SetData(const std::string& key, const T& value, bool localSave) {
        SetJson(key, SaveDictionary(value), localSave);
    }
    static void SetJson(const std::string& key, SaveDictionary value, bool localSave);

    /// Once per run: subscribes the merge handler and binds the save account when signed in, or at the first
    /// sign-in that yields a user id.
    static void Init();
    /// On the first start (no "init_version"), copies the legacy data into the save store.
    static void CheckIfFirstDataLoad();
    [[nodiscard]] static bool IsInitialized() { return s_isInitialized; }

    /// Runs after the store has adopted the cloud copy (the player chose it, or the local copy held nothing):
    /// the player model, the tutorial state, the cue ownership and the screens reload here.
    static SaveEvent<>& CloudCopyAdopted() { return s_cloudCopyAdopted; }

private:
    [[nodiscard]] static KLOVDataManager* Store();
    [[nodiscard]] static std::int64_t Now();
    /// Binds the save store to the account (the design's lower-case private names).
    static void bindPlatform(KLOVDataManager::IDPlatform kind, const std::string& userId);
    /// The signed-in player's id; empty when not signed in.
    [[nodiscard]] static std::string getUserId();
    /// The merge handler: shows the local-or-cloud choice.
    static void mergeRequest(const SaveDictionary& local, const SaveDictionary& cloud);
    /// Binds the signed-in player when the sign-in gives an id.
    static void BindSignedInPlayer();

    static bool s_isInitialized;
    static Dependencies s_dependencies;
    static SaveEvent<> s_cloudCopyAdopted;
    static engine::Ref<KLOVDataManager> s_subscribedStore;
    static std::uint32_t s_mergeSubscription;
    static std::uint32_t s_adoptSubscription;
    static engine::ISignInService::CallbackId s_signInCallback;
};

} // namespace game
