#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <functional>

namespace game {

/// Runs actions after a delay (game seconds or frames), repeats them (for a total time or a count), and
/// hosts routines for code that owns no component. Everything runs on one host object
/// "KLOVDelayToInvoke", created on first use and kept across scene loads. Every start answers the handle
/// that cancels it, or a null handle when refused. An action may name an owner: once the owner is gone
/// the action is dropped instead of calling into it.
class DelayToInvoke {
public:
    using Action = std::function<void()>;

    /// The component that runs every routine of the invoker.
    class TaskBehaviour : public engine::Component {};

    /// Starts a routine on the host; null for an empty routine.
    static engine::RoutineHandle StartRoutine(engine::Routine routine);
    static engine::RoutineHandle StartCoroutine(engine::Routine routine) {
        return StartRoutine(std::move(routine));
    }
    /// Stops the routine (its pending action never runs) and clears the handle; a null handle is ignored.
    static void StopRoutine(engine::RoutineHandle& handle);
    static void StopCoroutine(engine::RoutineHandle& handle) { StopRoutine(handle); }

    /// Calls the action once after delaySeconds of game time; 0 or less means the next frame.
    static engine::RoutineHandle DelayToInvokeBySecond(Action action, float delaySeconds,
                                                       engine::Ref<engine::Object> owner = {});
    /// Calls the action once after max(1, delayFrames) frames.
    static engine::RoutineHandle DelayToInvokeByFrame(Action action, int delayFrames,
                                                      engine::Ref<engine::Object> owner = {});
    /// Calls the action every interval (measured from the frame of the previous call) until duration has
    /// passed, never at or after it. Refused when duration < interval, interval <= 0 or duration <= 0.
    static engine::RoutineHandle ActionLoopByTime(float duration, float interval, Action action,
                                                  engine::Ref<engine::Object> owner = {});
    /// Calls the action loopCount + 1 times, each at least interval after the previous call's frame.
    /// Refused when interval <= 0 or loopCount < 1.
    static engine::RoutineHandle ActionLoopByCount(int loopCount, float interval, Action action,
                                                   engine::Ref<engine::Object> owner = {});

    /// The host component (created on first use).
    static TaskBehaviour& Host();

private:
    static engine::Routine StartDelayToInvokeBySecond(Action action, float delaySeconds,
                                                      engine::Ref<engine::Object> owner);
    static engine::Routine StartDelayToInvokeByFrame(Action action, int delayFrames,
                                                     engine::Ref<engine::Object> owner);
    static engine::Routine StartActionLoopByTime(float duration, float interval, Action action,
                                                 engine::Ref<engine::Object> owner);
    static engine::Routine StartActionLoopByCount(int loopCount, float interval, Action action,
                                                  engine::Ref<engine::Object> owner);
};

/// Wait condition of a loop by time, polled once per frame until done.
struct CustomActionLoopByTime {
    DelayToInvoke::Action callback;
    float startTime = 0;
    float lastTime = 0;
    float interval = 0;
    float duration = 0;

    /// One poll at game time `now`; true when the loop is done.
    bool Poll(float now);
};

/// Wait condition of a loop by count, polled once per frame until done.
struct CustomActionLoopByCount {
    DelayToInvoke::Action callback;
    float lastTime = 0;
    float interval = 0;
    int curCount = 0;
    int loopCount = 0;

    /// One poll at game time `now`; true when the loop is done.
    bool Poll(float now);
};

} // namespace game
