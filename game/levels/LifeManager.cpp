/*
 * Turns the stored lives and the unlimited period into two countdowns on the realtime clock and
 * passes them to listeners. Enabling the component and the end of a period go through Initialise,
 * while the status channel and a due life go through OnLifeStatusChange; both read the stored
 * values again and set new end times. Update compares the clock with those end times and tells
 * listeners when the whole second changes. SetCountdown stays silent while isRewardTime is set, so
 * the period's time on display is not overwritten.
 */
#include "game/levels/LifeManager.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/TimeConvert.h"
#include "game/foundation/analytics/EventManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/LifeCalculater.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cmath>

namespace game {

// [SECTION] Instance and lifecycle

engine::Ref<LifeManager>& LifeManager::InstanceSlot() {
    static engine::Ref<LifeManager> instance;
    return instance;
}

// An instance being destroyed counts as none even while the slot still holds it, so Awake can give
// the slot to a new object; a second live one leaves the slot alone.
LifeManager* LifeManager::Instance() {
    LifeManager* instance = InstanceSlot().Get();
    return instance && !instance->IsBeingDestroyed() ? instance : nullptr;
}

void LifeManager::Awake() {
    if (Instance() == nullptr)
        InstanceSlot() = this;
    if (lifeStatusChangeSO.Name().empty())
        lifeStatusChangeSO.Bind(EventManager::kLifeStatusChangeChannel);
    // Listened to while the object lives, so the stored values are re-read even while switched off.
    if (VoidEventChannelSO* channel = lifeStatusChangeSO.Get())
        m_channelRegistration = channel->OnEventRaised.Add([this] { OnLifeStatusChange(); }, this);
}

void LifeManager::OnDestroy() {
    if (VoidEventChannelSO* channel = lifeStatusChangeSO.Get(); channel && m_channelRegistration)
        channel->OnEventRaised.Remove(m_channelRegistration);
    m_channelRegistration = 0;
}

void LifeManager::OnEnable() {
    maxLife = DataBase::MaxLife;
    fullNeed = DataBase::LifePerSpend + 3;
    Initialise();
}

void LifeManager::Initialise() {
    // The refill runs before currentLife is read, or lives that came due while this was switched
    // off would be missing from the first values told.
    LifeCalculater::InitLife();
    isRewardTime = LifeCalculater::HasReward();
    engine::Log::Info("isRewardTime: {}", isRewardTime);
    currentLife = ApplicationModel::CurrentLife;
    const float now = engine::Time::Realtime();
    if (isRewardTime) {
        const std::int32_t rest = LifeCalculater::GetRewardTimeRest();
        rewardTimeSinceStartup = now + static_cast<float>(rest);
        rewardRemaining = static_cast<float>(rest);
        rewardNeed = rest;
        Tell(true, currentLife, rest);
    }
    const std::int32_t n = LifeCalculater::GetSaveLifeRemaining();
    aimTimeSinceStartup = now + static_cast<float>(n);
    remainingTime = static_cast<float>(n);
    SetCountdown(n);
}

// [SECTION] Listeners

engine::ListenerId LifeManager::PlusTimer(Listener listener) {
    // Added before switching on, because OnEnable tells the starting values and the new listener
    // has to hear them.
    const engine::ListenerId handle = changeAction.Add(std::move(listener));
    if (!IsEnabled())
        SetEnabled(true);
    else
        Tell(isRewardTime, currentLife, currentNeed);
    return handle;
}

void LifeManager::MinusTimer(engine::ListenerId handle) {
    if (!changeAction.Remove(handle))
        engine::Log::Warning("The lives countdown has no listener {} to remove", handle);
}

void LifeManager::Tell(bool isReward, std::int32_t lives, std::int32_t seconds) const {
    changeAction.Invoke(isReward, lives, seconds);
}

// [SECTION] Countdown

std::string LifeManager::ConvertTime(bool isReward, std::int32_t time) {
    if (!isReward && time == DataBase::LifePerSpend + 3)
        return "FULL";
    return TimeConvert::ToString(time);
}

void LifeManager::SetCountdown(std::int32_t seconds) {
    // GetSaveLifeRemaining answers 0 for full lives, which would show as a life due now. The
    // sentinel, 900 + 3 = 903, lies outside its 0..900 range, so it cannot be mistaken for a
    // countdown.
    currentNeed = currentLife >= maxLife ? fullNeed : seconds;
    if (!isRewardTime)
        Tell(false, currentLife, currentNeed);
}

void LifeManager::OnLifeStatusChange() {
    currentLife = ApplicationModel::CurrentLife;
    const float now = engine::Time::Realtime();
    const std::int32_t n = LifeCalculater::GetSaveLifeRemaining();
    aimTimeSinceStartup = now + static_cast<float>(n);
    remainingTime = static_cast<float>(n);
    if (n == 0 || n != currentNeed)
        SetCountdown(n);
    if (LifeCalculater::HasReward()) {
        isRewardTime = true;
        const std::int32_t rest = LifeCalculater::GetRewardTimeRest();
        rewardTimeSinceStartup = now + static_cast<float>(rest);
        rewardRemaining = static_cast<float>(rest);
        rewardNeed = rest;
        Tell(isRewardTime, currentLife, rewardNeed);
    }
}

void LifeManager::AddRewardLifeTime(std::int32_t seconds) {
    LifeCalculater::AddLifeRewardEnd(seconds);
    isRewardTime = LifeCalculater::HasReward();
    const std::int32_t rest = LifeCalculater::GetRewardTimeRest();
    rewardTimeSinceStartup = engine::Time::Realtime() + static_cast<float>(rest);
    rewardRemaining = static_cast<float>(rest);
}

void LifeManager::Update() {
    // Switched off from the next frame on; this frame's work still runs.
    if (changeAction.Empty())
        SetEnabled(false);
    const float now = engine::Time::Realtime();
    if (isRewardTime) {
        rewardRemaining = rewardTimeSinceStartup - now;
        if (rewardRemaining <= 0.0f) {
            engine::Log::Info("rewardRemaining end");
            // Reads everything again instead of just clearing the flag, so the display falls back
            // to the next-life countdown with current lives.
            Initialise();
        } else if (rewardRemaining < static_cast<float>(rewardNeed)) {
            // Truncating limits this to one call per second: with 60 last told, 59.98 tells 59,
            // and nothing follows until the time drops below 59.
            rewardNeed = static_cast<std::int32_t>(std::trunc(rewardRemaining));
            Tell(true, currentLife, rewardNeed);
        }
    }
    if (currentLife >= maxLife)
        return;
    remainingTime = aimTimeSinceStartup - now;
    if (remainingTime <= 0.0f) {
        // The refill stores the new life first; OnLifeStatusChange then reads it and starts the
        // next interval, or sets the sentinel if the lives are now full.
        LifeCalculater::InitLife();
        OnLifeStatusChange();
    } else if (remainingTime < static_cast<float>(currentNeed)) {
        SetCountdown(static_cast<std::int32_t>(std::trunc(remainingTime)));
    }
}

} // namespace game
