#pragma once

#include "game/foundation/EventChannelSO.h"
#include "game/foundation/analytics/AssetSlot.h"

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <string>

namespace game {

/// The lives countdown the header widgets show: tells its listeners (unlimited flag, lives, seconds) once
/// per whole second on the realtime clock, the seconds being the time to the next life (903 while the lives
/// are full) or what is left of an unlimited period. It runs only while listeners are registered: it
/// switches itself off in the first frame with none and on again with the next one. The first one created
/// is the instance.
class LifeManager : public engine::Component {
public:
    /// A listener: (an unlimited period runs, lives, seconds).
    using Listener = std::function<void(bool, std::int32_t, std::int32_t)>;

    /// The instance while it lives, else null.
    [[nodiscard]] static LifeManager* Instance();

    /// Lives as last read.
    std::int32_t currentLife = 0;
    /// Whole seconds to the next life as last passed to listeners, or the full sentinel.
    std::int32_t currentNeed = 0;
    std::int32_t maxLife = 0;
    /// Realtime clock value at which the next life is due.
    float aimTimeSinceStartup = 0.0f;
    /// Seconds to the next life, as of the last frame.
    float remainingTime = 0.0f;
    bool isRewardTime = false;
    /// Realtime clock value at which the unlimited period ends.
    float rewardTimeSinceStartup = 0.0f;
    /// Seconds left of the unlimited period, as of the last frame.
    float rewardRemaining = 0.0f;
    /// Whole seconds of the unlimited period as last passed to listeners.
    std::int32_t rewardNeed = 0;
    /// Passed in place of a countdown while the lives are full (one interval and three seconds).
    std::int32_t fullNeed = 0;
    /// The listeners; their number is the listener count.
    engine::Delegate<bool, std::int32_t, std::int32_t> changeAction;
    /// The hub's lives-changed channel; bound to its default asset when the object wakes unset.
    AssetSlot<VoidEventChannelSO> lifeStatusChangeSO;

    /// Registers a listener and answers the handle that removes it. A switched-off countdown switches on
    /// (and tells every listener); a running one tells every listener its current values at once.
    engine::ListenerId PlusTimer(Listener listener);
    /// Removes the listener of the handle; a handle not registered only logs a warning.
    void MinusTimer(engine::ListenerId handle);
    /// Number of registered listeners.
    [[nodiscard]] std::int32_t actionCount() const { return static_cast<std::int32_t>(changeAction.Count()); }

    /// "FULL" for the full sentinel outside an unlimited period, else the countdown text of the seconds.
    [[nodiscard]] static std::string ConvertTime(bool isReward, std::int32_t time);
    /// The stored lives or the unlimited period changed: reads them again and restarts the countdown.
    void OnLifeStatusChange();
    /// Extends the unlimited period; listeners hear of it with the next change, start or frame that shows
    /// less time left than they last heard.
    void AddRewardLifeTime(std::int32_t seconds);

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<LifeManager>& InstanceSlot();
    /// Applies the refill and starts both countdowns from the stored lives, telling every listener.
    void Initialise();
    /// Sets the next-life countdown (the full sentinel while full); told to listeners outside a period.
    void SetCountdown(std::int32_t seconds);
    void Tell(bool isReward, std::int32_t lives, std::int32_t seconds) const;

    engine::ListenerId m_channelRegistration = 0;
};

} // namespace game
