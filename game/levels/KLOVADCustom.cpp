/*
 * Forwards ad requests to the ad manager when there is one, and keeps the banner away with a
 * repeating routine. HideBanner starts that routine and ShowBanner ends it, sharing one handle and
 * one interval. Banner calls first test the screen's shape; interstitial and rewarded calls do
 * not.
 */
#include "game/levels/KLOVADCustom.h"

#include "game/foundation/DelayToInvoke.h"
#include "game/levels/AdManager.h"

#include "engine/core/Engine.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/ui/Screen.h"

namespace game {

namespace {

constexpr float kDefaultHideBannerIntervals = 10.0f;

/// The facade's two statics, put back by the engine's static reset between runs.
struct BannerState {
    float hideBannerIntervals = kDefaultHideBannerIntervals;
    engine::RoutineHandle hideBannerCoro;
};

// The reset is registered once, on first use, and assigns defaults to the same object, so
// references to it stay valid. It forgets the handle but does not itself stop a routine.
BannerState& State() {
    static BannerState state;
    static const bool registered = (engine::AddStaticReset([] { State() = BannerState{}; }), true);
    (void)registered;
    return state;
}

AdManager* Manager() {
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr)
        engine::Log::Error("Do Not Load KLOVADManager!");
    return manager;
}

} // namespace

bool KLOVADCustom::IsInterReady(const std::string& placement) {
    AdManager* manager = Manager();
    if (manager == nullptr)
        return false;
    // Asked before the readiness check, so removed ads answer false whatever has been loaded.
    if (manager->AdRemoved()) {
        engine::Log::Info("Inter AdRemoved");
        return false;
    }
    const bool ready = manager->IsInterReady(placement, kGameType);
    if (!ready)
        engine::Log::Info("Do not load inter ad");
    return ready;
}

void KLOVADCustom::ShowInter(const std::string& placement) {
    if (AdManager* manager = Manager())
        manager->ShowInter(placement, {}, true, kAdBreakSeconds, kGameType);
}

bool KLOVADCustom::IsRewardReady(const std::string& placement) {
    AdManager* manager = Manager();
    return manager != nullptr && manager->IsRewardReady(placement, kGameType);
}

void KLOVADCustom::ShowReward(const std::string& placement, std::function<void(bool)> callback) {
    AdManager* manager = AdManager::Instance();
    if (manager == nullptr) {
        // The caller hears the refusal before anything else happens.
        if (callback)
            callback(false);
        engine::Log::Error("Do Not Load KLOVADManager!");
        return;
    }
    manager->ShowReward(placement, std::move(callback), kGameType);
}

void KLOVADCustom::ShowBanner() {
    if (!BannerScreen())
        return;
    // The loop has to end first, or its next round would hide the banner again.
    stopHideBannerAnim();
    if (AdManager* manager = AdManager::Instance())
        manager->ShowBanner();
}

void KLOVADCustom::HideBanner() {
    if (!BannerScreen())
        return;
    startHideBannerAnim();
}

float KLOVADCustom::HideBannerIntervals() {
    return State().hideBannerIntervals;
}

void KLOVADCustom::SetHideBannerIntervals(float seconds) {
    State().hideBannerIntervals = seconds;
}

bool KLOVADCustom::HideBannerRunning() {
    const engine::RoutineHandle handle = State().hideBannerCoro;
    engine::Engine* running = engine::Engine::TryCurrent();
    // A handle can outlast its routine, so a non-null one alone does not prove that the loop still
    // runs.
    return !handle.IsNull() && running != nullptr && running->Routines().IsRunning(handle);
}

void KLOVADCustom::startHideBannerAnim() {
    // Repeated HideBanner calls thus leave a single loop, the newest.
    stopHideBannerAnim();
    State().hideBannerCoro = DelayToInvoke::StartCoroutine(hideBannerAnimation());
}

void KLOVADCustom::stopHideBannerAnim() {
    BannerState& state = State();
    if (state.hideBannerCoro.IsNull())
        return;
    DelayToInvoke::StopCoroutine(state.hideBannerCoro);
    // With the handle cleared, a second stop returns early and logs nothing.
    state.hideBannerCoro = {};
    engine::Log::Info("Stop HideBanner Animation");
}

engine::Routine KLOVADCustom::hideBannerAnimation() {
    for (;;) {
        // Read anew each round, so a changed interval applies from the next wait on, not to the
        // one in progress.
        const float interval = State().hideBannerIntervals;
        if (AdManager* manager = AdManager::Instance()) {
            manager->HideBanner();
            engine::Log::Info("HideBanner yield {}", interval);
        }
        // Each round must suspend; with no wait at all, an interval of 0 would spin here forever.
        if (interval > 0.0f)
            co_await engine::WaitSeconds{interval};
        else
            co_await engine::WaitFrames{1};
    }
}

bool KLOVADCustom::BannerScreen() {
    const glm::ivec2 size = engine::ui::Screen::Current().Size();
    if (size.x <= 0)
        return false;
    // 1080 x 2000 gives about 1.852 and passes; 1080 x 1920 gives about 1.78 and does not.
    return static_cast<float>(size.y) / static_cast<float>(size.x) >= kBannerMinRatio;
}

} // namespace game
