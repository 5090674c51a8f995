/*
 * Runs three countdowns toward stored end times and tells listeners the whole seconds left. The
 * methods of each offer read the time left from the stored end and hand it to shared steps that
 * work on any `RewardCountdown`. `Restart` turns that time into a fixed end on the realtime clock,
 * and `Update` then counts toward it without reading the stored end again. A changed stored end
 * therefore reaches a running countdown only through a restart, either from the matching
 * time-change call or from a newly added listener.
 */
#include "game/levels/RewardTimeManager.h"

#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/TimeCalculator.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace game {

// [SECTION] Instance and frame work

engine::Ref<RewardTimeManager>& RewardTimeManager::InstanceSlot() {
    static engine::Ref<RewardTimeManager> instance;
    return instance;
}

RewardTimeManager* RewardTimeManager::Instance() {
    RewardTimeManager* instance = InstanceSlot().Get();
    // The slot can still hold a manager whose destruction has begun, so callers get null instead
    // of that one.
    return instance && !instance->IsBeingDestroyed() ? instance : nullptr;
}

void RewardTimeManager::Awake() {
    // A second manager leaves a living first one in place, but takes over the slot from one that
    // is being destroyed.
    if (Instance() == nullptr)
        InstanceSlot() = this;
    // Clears an ended double-star period's end once at start-up.
    (void)GetDoubleStarRest();
    (void)GetDailyRewardRest();
}

void RewardTimeManager::OnDestroy() {
    // Only the holder empties the slot, so a surplus manager going away does not unregister the
    // real one.
    if (InstanceSlot().Get() == this)
        InstanceSlot() = nullptr;
}

void RewardTimeManager::Update() {
    const float now = engine::Time::Realtime();
    Tick(_doubleStar_, now);
    Tick(_starEvent_, now);
    Tick(_dailyReward_, now);
}

// [SECTION] Shared countdown steps

engine::ListenerId RewardTimeManager::Plus(RewardCountdown& countdown, Listener listener, std::int32_t rest) {
    // Added before the restart, so the new listener hears the current value at once; the listeners
    // already there are told again too.
    const engine::ListenerId handle = countdown.action.Add(std::move(listener));
    Restart(countdown, rest);
    return handle;
}

void RewardTimeManager::Minus(RewardCountdown& countdown, engine::ListenerId handle, const char* name) {
    if (!countdown.action.Remove(handle))
        engine::Log::Warning("The {} countdown has no listener {} to remove", name, handle);
}

void RewardTimeManager::Restart(RewardCountdown& countdown, std::int32_t rest) {
    countdown.restTime = static_cast<float>(rest);
    // With no time left the old end stays, and `Tick` does not read it because `restTime` is then
    // not positive.
    if (rest > 0)
        countdown.endTimeStartup = engine::Time::Realtime() + static_cast<float>(rest);
    // Stored before the call, so a listener that asks whether the countdown has ended sees the
    // value it is being told.
    countdown.restInt = rest;
    countdown.action.Invoke(rest);
}

void RewardTimeManager::Tick(RewardCountdown& countdown, float now) {
    // Without listeners the countdown stands still and its fields go stale, until the next `Plus`
    // or time change sets them afresh.
    if (countdown.count() <= 0 || countdown.restTime <= 0.0f)
        return;
    // Measured from the fixed end instead of summing frame times, so no error builds up.
    countdown.restTime = countdown.endTimeStartup - now;
    // Values are rounded down: started at 10, a frame at 9.98 tells 9, frames down to 9.0 tell
    // nothing, and 8.99 tells 8. A long frame from 5.2 to 2.7 tells only 2.
    if (countdown.restTime < static_cast<float>(countdown.restInt)) {
        // A frame late past the end still tells 0, never a negative count.
        countdown.restInt = std::max(static_cast<std::int32_t>(std::trunc(countdown.restTime)), 0);
        countdown.action.Invoke(countdown.restInt);
    }
}

bool RewardTimeManager::IsEnd(const RewardCountdown& countdown, std::int32_t rest) {
    // `restInt` is kept current only while there are listeners, so without them the freshly read
    // rest decides.
    return countdown.count() <= 0 ? rest <= 0 : countdown.restInt <= 0;
}

// [SECTION] Double star

std::int32_t RewardTimeManager::GetDoubleStarRest() {
    const std::int32_t rest =
        TimeCalculator::GetRewardRest(ApplicationModel::Current(), ApplicationModel::RewardDoubleStarEnd);
    if (rest > 0)
        return rest;
    ApplicationModel::SetRewardDoubleStarEnd(-1);
    return 0;
}

engine::ListenerId RewardTimeManager::PlusRewardDoubleStarTimer(Listener listener) {
    return Plus(_doubleStar_, std::move(listener), GetDoubleStarRest());
}

void RewardTimeManager::MinusRewardDoubleStarTimer(engine::ListenerId handle) {
    Minus(_doubleStar_, handle, "double-star");
}

void RewardTimeManager::OnDoubleStarTimeChange() {
    Restart(_doubleStar_, GetDoubleStarRest());
    engine::Log::Info("OnDoubleStarTimeChange time {}", _doubleStar_.restInt);
}

bool RewardTimeManager::IsDoubleStarRewardEnd() {
    // The rest is read even when listeners exist, so this question can also clear an ended
    // period's stored end.
    return IsEnd(_doubleStar_, GetDoubleStarRest());
}

void RewardTimeManager::AddDoubleStarRewardTime(std::int32_t seconds) {
    const std::int64_t rest = GetDoubleStarRest();
    // Time still running is kept: with 40 seconds left, adding 60 stores now + 100, while an ended
    // period stores now + 60.
    ApplicationModel::SetRewardDoubleStarEnd(ApplicationModel::Current() + seconds + rest);
}

// [SECTION] Star event

std::int32_t RewardTimeManager::GetStarEventRest() {
    // Unlike the double-star rest, this only reads: an ended event keeps its stored end.
    return std::max(
        TimeCalculator::GetRewardRest(ApplicationModel::Current(), ApplicationModel::StarEventEnd), 0);
}

engine::ListenerId RewardTimeManager::PlusStarEventTimer(Listener listener) {
    return Plus(_starEvent_, std::move(listener), GetStarEventRest());
}

void RewardTimeManager::MinusStarEventTimer(engine::ListenerId handle) {
    Minus(_starEvent_, handle, "star-event");
}

void RewardTimeManager::OnStarEventTimeChange() {
    Restart(_starEvent_, GetStarEventRest());
}

bool RewardTimeManager::IsStartEventEnd() {
    return IsEnd(_starEvent_, GetStarEventRest());
}

// [SECTION] Daily reward

std::int32_t RewardTimeManager::GetDailyRewardRest() {
    const auto& saved = ApplicationModel::_DailyRewardSavedData;
    if (!saved)
        return 0;
    return std::max(TimeCalculator::GetRewardRest(ApplicationModel::Current(), saved->AimTime), 0);
}

engine::ListenerId RewardTimeManager::PlusDailyRewardTimer(Listener listener) {
    return Plus(_dailyReward_, std::move(listener), GetDailyRewardRest());
}

void RewardTimeManager::MinusDailyRewardTimer(engine::ListenerId handle) {
    Minus(_dailyReward_, handle, "daily-reward");
}

void RewardTimeManager::OnDailyRewardTimeChange() {
    Restart(_dailyReward_, GetDailyRewardRest());
}

bool RewardTimeManager::IsDailyRewardEnd() {
    return IsEnd(_dailyReward_, GetDailyRewardRest());
}

} // namespace game
