/*
 * Connects game code to the save store, with all state held in statics shared by the functions.
 * Configure supplies the collaborators, Init then subscribes to the store and binds the signed-in
 * account, and Reset undoes both. Writes pass through SetJson, which stamps the save time before
 * the value. When the store reports a conflict, mergeRequest asks the player and hands the chosen
 * copy back to the store.
 */
#include "game/foundation/UserDataManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <memory>

namespace game {

bool UserDataManager::s_isInitialized = false;
UserDataDependencies UserDataManager::s_dependencies;
SaveEvent<> UserDataManager::s_cloudCopyAdopted;
engine::Ref<KLOVDataManager> UserDataManager::s_subscribedStore;
std::uint32_t UserDataManager::s_mergeSubscription = 0;
std::uint32_t UserDataManager::s_adoptSubscription = 0;
engine::ISignInService::CallbackId UserDataManager::s_signInCallback = 0;

void UserDataManager::Configure(Dependencies dependencies) {
    s_dependencies = std::move(dependencies);
}

void UserDataManager::Reset() {
    // Unsubscribes from the store that Init used, not from what Store() returns now, because the
    // ids belong to that one.
    if (KLOVDataManager* store = s_subscribedStore.Get()) {
        store->OnMergeNeeded.Remove(s_mergeSubscription);
        store->OnCloudCopyAdopted.Remove(s_adoptSubscription);
    }
    // Has to run before the dependencies are cleared below, since the service pointer lives in
    // them. An id of 0 means Init registered no callback, as when the player was already signed
    // in.
    if (s_dependencies.signIn && s_signInCallback)
        s_dependencies.signIn->RemoveAuthCallback(s_signInCallback);
    s_subscribedStore.Reset();
    s_signInCallback = 0;
    s_isInitialized = false;
    s_dependencies = UserDataDependencies();
    s_cloudCopyAdopted = SaveEvent<>();
}

KLOVDataManager* UserDataManager::Store() {
    // IsNull is true only for a store that was never set. A set store that has since gone gives
    // null here instead of falling back to the singleton.
    return s_dependencies.store.IsNull() ? KLOVDataManager::Instance() : s_dependencies.store.Get();
}

std::int64_t UserDataManager::Now() {
    if (s_dependencies.clock)
        return s_dependencies.clock();
    return engine::Time::UnixNow();
}

void UserDataManager::SetJson(const std::string& key, SaveDictionary value, bool localSave) {
    KLOVDataManager* store = Store();
    if (!store) {
        engine::Log::Error("Failed to save '{}': no save store", key);
        return;
    }
    // The stamp is written with local saving off, so the caller's flag applies to the value write
    // alone.
    store->SetData(savedTimeKey, Now(), false, false);
    store->SetJson(key, std::move(value), localSave, false);
}

void UserDataManager::Init() {
    if (s_isInitialized)
        return;
    // Set before the work, so later calls return at once even if no store was found; only Reset
    // allows another attempt.
    s_isInitialized = true;
    if (KLOVDataManager* store = Store()) {
        s_subscribedStore = store;
        s_mergeSubscription = store->OnMergeNeeded.Add(&mergeRequest);
        s_adoptSubscription = store->OnCloudCopyAdopted.Add([] { s_cloudCopyAdopted.Raise(); });
    }
    engine::ISignInService* signIn = s_dependencies.signIn;
    if (!signIn)
        return;
    if (signIn->IsAuthenticated()) {
        BindSignedInPlayer();
        return;
    }
    s_signInCallback = signIn->AddAuthCallback(&BindSignedInPlayer);
}

void UserDataManager::BindSignedInPlayer() {
    const std::string id = getUserId();
    // An empty id leaves the store's current binding untouched.
    if (!id.empty())
        bindPlatform(KLOVDataManager::IDPlatform::GooglePlay, id);
}

void UserDataManager::bindPlatform(KLOVDataManager::IDPlatform kind, const std::string& userId) {
    if (KLOVDataManager* store = Store())
        store->SetPlatformId(kind, userId);
}

std::string UserDataManager::getUserId() {
    return s_dependencies.signIn ? s_dependencies.signIn->UserId() : std::string();
}

void UserDataManager::mergeRequest(const SaveDictionary& local, const SaveDictionary& cloud) {
    static KeepLocalChoice keepLocalByDefault;
    ICloudChoiceDialog* dialog = s_dependencies.dialog ? s_dependencies.dialog : &keepLocalByDefault;
    // Exactly one side runs, once, whatever the dialog does with its buttons.
    auto chosen = std::make_shared<bool>(false);
    auto keepLocal = [chosen] {
        if (std::exchange(*chosen, true))
            return;
        if (KLOVDataManager* store = Store())
            store->MergeAndKeepThisData(
                store->UserData()); // with every change made while the choice was open
    };
    // Holds its own copy of the cloud data, because the reference parameter may be gone when the
    // player answers.
    auto keepCloud = [chosen, cloud] {
        if (std::exchange(*chosen, true))
            return;
        if (KLOVDataManager* store = Store()) {
            store->MergeAndKeepThisData(cloud);
            s_cloudCopyAdopted.Raise();
        }
    };
    dialog->ShowChooseData(getUserId(), local, cloud, keepLocal, keepCloud);
}

void UserDataManager::CheckIfFirstDataLoad() {
    KLOVDataManager* store = Store();
    if (!store || store->IsDataExists(kInitVersionKey))
        return;
    store->SetData(kInitVersionKey, s_dependencies.applicationVersion, false, false);
    engine::Log::Info("First time loading data");
    if (s_dependencies.legacy)
        for (auto& [key, value] : s_dependencies.legacy->GetLegacyRemoteDataDictionary())
            store->SetJson(key, SaveDictionary(value), false, false);
    // Comes last so that it replaces any "savedTime" among the legacy entries, and it is the one
    // write here with local saving on.
    store->SetData(savedTimeKey, Now(), true, false);
}

} // namespace game
