#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>

namespace game {

/// One countdown of the reward manager: its listeners and where it stands on the realtime clock.
struct RewardCountdown {
    /// The listeners, each told the whole seconds left; their number is the listener count.
    engine::Delegate<std::int32_t> action;
    /// Realtime clock value at which the countdown ends.
    float endTimeStartup = 0.0f;
    /// Seconds left as of the last frame.
    float restTime = 0.0f;
    /// Whole seconds last passed to the listeners.
    std::int32_t restInt = 0;

    [[nodiscard]] std::int32_t count() const { return static_cast<std::int32_t>(action.Count()); }
};

/// The three timed offers of the menus (the double-star period, the star event and the wait until the
/// daily reward renews), each a countdown from its stored end time on the realtime clock that tells its
/// listeners the whole seconds left once per whole second. The first one created is the instance.
class RewardTimeManager : public engine::Component {
public:
    using Listener = std::function<void(std::int32_t)>;

    /// The instance while it lives, else null.
    [[nodiscard]] static RewardTimeManager* Instance();

    RewardCountdown _doubleStar_;
    RewardCountdown _starEvent_;
    RewardCountdown _dailyReward_;

    // [SECTION] Double star
    /// Registers a listener, starts the countdown again from the stored end and answers the handle that
    /// removes the listener.
    engine::ListenerId PlusRewardDoubleStarTimer(Listener listener);
    /// Removes the listener of the handle; a handle not registered only logs a warning.
    void MinusRewardDoubleStarTimer(engine::ListenerId handle);
    /// Starts the countdown again after the stored end changed, telling every listener.
    void OnDoubleStarTimeChange();
    /// With listeners: the last value told was 0; without: no time is left now.
    [[nodiscard]] bool IsDoubleStarRewardEnd();
    /// Extends the double-star period by the seconds from the later of now and its end; the countdown
    /// starts again only with `OnDoubleStarTimeChange`.
    static void AddDoubleStarRewardTime(std::int32_t seconds);

    // [SECTION] Star event
    engine::ListenerId PlusStarEventTimer(Listener listener);
    void MinusStarEventTimer(engine::ListenerId handle);
    void OnStarEventTimeChange();
    [[nodiscard]] bool IsStartEventEnd();
    /// Seconds left of the star event now, at least 0.
    [[nodiscard]] static std::int32_t GetStarEventRest();

    // [SECTION] Daily reward
    engine::ListenerId PlusDailyRewardTimer(Listener listener);
    void MinusDailyRewardTimer(engine::ListenerId handle);
    void OnDailyRewardTimeChange();
    [[nodiscard]] bool IsDailyRewardEnd();
    /// Seconds until the daily reward renews, at least 0; 0 without a saved daily-reward state.
    [[nodiscard]] static std::int32_t GetDailyRewardRest();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<RewardTimeManager>& InstanceSlot();
    /// Seconds left of the double-star period, at least 0; an ended period's end is cleared to -1.
    [[nodiscard]] static std::int32_t GetDoubleStarRest();

    static engine::ListenerId Plus(RewardCountdown& countdown, Listener listener, std::int32_t rest);
    static void Minus(RewardCountdown& countdown, engine::ListenerId handle, const char* name);
    /// Starts the countdown from the seconds left and tells every listener.
    static void Restart(RewardCountdown& countdown, std::int32_t rest);
    static void Tick(RewardCountdown& countdown, float now);
    [[nodiscard]] static bool IsEnd(const RewardCountdown& countdown, std::int32_t rest);
};

} // namespace game
