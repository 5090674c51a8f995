/*
 * Keeps the analytics services in one static State, which owns what the setters install and is
 * read by the getters. InstallLocal fills the three vendor slots with local sinks and creates a
 * pump component that ticks them each frame. The pump reaches the sinks through raw pointers, so
 * each vendor setter clears its pointer before replacing the object. Getters for bookkeeping fall
 * back to objects that do nothing, while those for preferences and memory size fall back to the
 * running platform.
 */
#include "game/foundation/analytics/AnalyticsServices.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/services/analytics/LocalFacebookSdk.h"
#include "engine/services/analytics/LocalFirebaseAnalytics.h"
#include "engine/services/analytics/LocalTikTokSdk.h"

namespace game {

namespace {

// Non-owning pointers to sinks that State owns through its unique_ptrs. A null entry means that
// slot holds no local sink, and the pump skips it.
struct LocalSinks {
    engine::LocalFirebaseAnalytics* firebase = nullptr;
    engine::LocalFacebookSdk* facebook = nullptr;
    engine::LocalTikTokSdk* tiktok = nullptr;
};

struct State {
    std::unique_ptr<engine::IFirebaseAnalytics> firebase;
    std::unique_ptr<engine::IFacebookSdk> facebook;
    std::unique_ptr<engine::ITikTokSdk> tiktok;
    std::string tiktokAppId;
    std::unique_ptr<IConversionTracker> conversion;
    std::unique_ptr<IAttributionReporter> attribution;
    std::unique_ptr<IConsentForm> consent;
    // Borrowed, unlike the services above: whoever sets it must keep it alive until it is replaced
    // or Reset runs.
    engine::Preferences* prefs = nullptr;
    std::optional<int> ramMegabytes;
    LocalSinks local;
    engine::Ref<engine::GameObject> pump;
};

State& GetState() {
    static State state;
    return state;
}

/// Ticks the local sinks once per frame, so their start-up delays run out on the engine's realtime.
class LocalSinkPump final : public engine::Component {
protected:
    void Update() override {
        const double now = engine::Engine::Current().Time().realtime;
        // Read again on every update, so a sink replaced through its setter is no longer ticked.
        const LocalSinks& local = GetState().local;
        if (local.firebase)
            local.firebase->Tick(now);
        if (local.facebook)
            local.facebook->Tick(now);
        if (local.tiktok)
            local.tiktok->Tick(now);
    }
};

void DropPump() {
    State& state = GetState();
    // The object can only be destroyed through a running engine; without one, just the reference
    // is cleared.
    if (engine::Engine::TryCurrent())
        if (engine::GameObject* pump = state.pump.Get())
            engine::Destroy(pump);
    state.pump.Reset();
}

} // namespace

void AnalyticsServices::SetFirebase(std::unique_ptr<engine::IFirebaseAnalytics> service) {
    // Cleared first, because the next assignment destroys the old sink and the pump would
    // otherwise tick a dead object. The other two vendor setters keep the same order.
    GetState().local.firebase = nullptr;
    GetState().firebase = std::move(service);
}

void AnalyticsServices::SetFacebook(std::unique_ptr<engine::IFacebookSdk> service) {
    GetState().local.facebook = nullptr;
    GetState().facebook = std::move(service);
}

void AnalyticsServices::SetTikTok(std::unique_ptr<engine::ITikTokSdk> service, std::string appId) {
    GetState().local.tiktok = nullptr;
    GetState().tiktok = std::move(service);
    GetState().tiktokAppId = std::move(appId);
}

void AnalyticsServices::SetConversionTracker(std::unique_ptr<IConversionTracker> tracker) {
    GetState().conversion = std::move(tracker);
}

void AnalyticsServices::SetAttributionReporter(std::unique_ptr<IAttributionReporter> reporter) {
    GetState().attribution = std::move(reporter);
}

void AnalyticsServices::SetConsentForm(std::unique_ptr<IConsentForm> form) {
    GetState().consent = std::move(form);
}

void AnalyticsServices::SetPreferences(engine::Preferences* prefs) {
    GetState().prefs = prefs;
}

void AnalyticsServices::SetRamMegabytes(std::optional<int> megabytes) {
    GetState().ramMegabytes = megabytes;
}

void AnalyticsServices::InstallLocal(const std::filesystem::path& dataRoot,
                                     const engine::Settings& settings) {
    auto firebase = std::make_unique<engine::LocalFirebaseAnalytics>(
        engine::LocalFirebaseConfig::From(settings), dataRoot / engine::LocalFirebaseAnalytics::kFileName);
    auto facebook = std::make_unique<engine::LocalFacebookSdk>(
        engine::LocalFacebookConfig::From(settings), dataRoot / engine::LocalFacebookSdk::kFileName);
    auto tiktok = std::make_unique<engine::LocalTikTokSdk>(engine::LocalTikTokConfig::From(settings),
                                                           dataRoot / engine::LocalTikTokSdk::kFileName);
    // The raw pointers are taken before the moves below, which leave the unique_ptrs empty.
    LocalSinks local{firebase.get(), facebook.get(), tiktok.get()};
    SetFirebase(std::move(firebase));
    SetFacebook(std::move(facebook));
    SetTikTok(std::move(tiktok), settings.GetString("analytics.tiktok.appId", "local-app"));
    // Must follow the three setters, since each of them nulls its own entry in local.
    GetState().local = local;

    // Removes the pump of an earlier install, so that a repeated call does not tick the sinks
    // twice per frame.
    DropPump();
    // Without a running engine the sinks are still installed, but nothing here ticks them.
    if (engine::Engine::TryCurrent()) {
        engine::GameObject* pump = engine::GameObject::Create("AnalyticsLocalSinks");
        pump->AddComponent<LocalSinkPump>();
        pump->DontDestroyOnLoad();
        GetState().pump = pump;
    }
}

void AnalyticsServices::Reset() {
    // Has to come first: the assignment below overwrites the pump reference, and the object could
    // then no longer be found and destroyed.
    DropPump();
    GetState() = State{};
}

engine::IFirebaseAnalytics* AnalyticsServices::Firebase() {
    return GetState().firebase.get();
}
engine::IFacebookSdk* AnalyticsServices::Facebook() {
    return GetState().facebook.get();
}
engine::ITikTokSdk* AnalyticsServices::TikTok() {
    return GetState().tiktok.get();
}
const std::string& AnalyticsServices::TikTokAppId() {
    // Refers to State's own string, so a later SetTikTok or Reset changes what a holder of this
    // reference sees.
    return GetState().tiktokAppId;
}

IConversionTracker& AnalyticsServices::ConversionTracker() {
    // One shared fallback lets callers use the result without a null check. A reference to an
    // installed tracker ends when that tracker is replaced or Reset runs, so fetch it anew for
    // each use.
    static NoConversionTracker none;
    return GetState().conversion ? *GetState().conversion : none;
}

IAttributionReporter& AnalyticsServices::AttributionReporter() {
    static NoAttributionReporter none;
    return GetState().attribution ? *GetState().attribution : none;
}

IConsentForm& AnalyticsServices::ConsentForm() {
    static NoConsentForm none;
    return GetState().consent ? *GetState().consent : none;
}

engine::Preferences* AnalyticsServices::Prefs() {
    if (GetState().prefs)
        return GetState().prefs;
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform ? &platform->Prefs() : nullptr;
}

int AnalyticsServices::RamMegabytes() {
    // Tests whether a value was set, not whether it is non-zero: after SetRamMegabytes(0) this
    // returns 0 without asking the platform.
    if (GetState().ramMegabytes)
        return *GetState().ramMegabytes;
    const engine::Platform* platform = engine::Platform::TryCurrent();
    return platform ? platform->Device().ramMegabytes : 0;
}

} // namespace game
