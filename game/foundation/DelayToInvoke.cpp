/*
 * Turns delayed and repeated actions into routines on one shared host component. The public start
 * methods check their arguments, then pass a private coroutine to StartRoutine, which obtains the
 * host. A loop keeps its timing in a small struct inside the coroutine, and a WaitUntil condition
 * polls it until Poll answers true. The owner is checked just before a delayed action and at each
 * poll of a loop.
 */
#include "game/foundation/DelayToInvoke.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

using engine::Ref;
using engine::Routine;
using engine::RoutineHandle;

// The host lives in the running engine; a new engine (tests, a restart) gets a new host.
Ref<DelayToInvoke::TaskBehaviour>& HostRef() {
    static Ref<DelayToInvoke::TaskBehaviour> host;
    return host;
}

// An action with an owner runs only while the owner is there.
bool OwnerPresent(const Ref<engine::Object>& owner) {
    // A null handle means that no owner was named, so the action may run. A named owner that has
    // gone, or is being destroyed, fails the test below.
    if (owner.IsNull())
        return true;
    engine::Object* o = owner.Get();
    return o && !o->IsBeingDestroyed();
}

} // namespace

DelayToInvoke::TaskBehaviour& DelayToInvoke::Host() {
    if (TaskBehaviour* host = HostRef().Get())
        return *host;
    engine::GameObject* go = engine::GameObject::Create("KLOVDelayToInvoke");
    go->DontDestroyOnLoad();
    TaskBehaviour* host = go->AddComponent<TaskBehaviour>();
    HostRef() = host;
    return *host;
}

RoutineHandle DelayToInvoke::StartRoutine(Routine routine) {
    if (routine.IsNull())
        return {};
    return Host().StartRoutine(std::move(routine));
}

void DelayToInvoke::StopRoutine(RoutineHandle& handle) {
    // Returning early also keeps Host() from creating the host object merely to stop nothing.
    if (handle.IsNull())
        return;
    Host().StopRoutine(handle);
}

RoutineHandle DelayToInvoke::DelayToInvokeBySecond(Action action, float delaySeconds,
                                                   Ref<engine::Object> owner) {
    if (!action)
        return {};
    return StartRoutine(StartDelayToInvokeBySecond(std::move(action), delaySeconds, owner));
}

RoutineHandle DelayToInvoke::DelayToInvokeByFrame(Action action, int delayFrames, Ref<engine::Object> owner) {
    if (!action)
        return {};
    return StartRoutine(StartDelayToInvokeByFrame(std::move(action), delayFrames, owner));
}

RoutineHandle DelayToInvoke::ActionLoopByTime(float duration, float interval, Action action,
                                              Ref<engine::Object> owner) {
    if (duration < interval || interval <= 0 || duration <= 0 || !action)
        return {};
    return StartRoutine(StartActionLoopByTime(duration, interval, std::move(action), owner));
}

RoutineHandle DelayToInvoke::ActionLoopByCount(int loopCount, float interval, Action action,
                                               Ref<engine::Object> owner) {
    if (interval <= 0 || loopCount < 1 || !action)
        return {};
    return StartRoutine(StartActionLoopByCount(loopCount, interval, std::move(action), owner));
}

Routine DelayToInvoke::StartDelayToInvokeBySecond(Action action, float delaySeconds,
                                                  Ref<engine::Object> owner) {
    // Even a delay of 0 waits a frame, so the action never runs inside the call that scheduled it.
    if (delaySeconds > 0)
        co_await engine::WaitSeconds{delaySeconds};
    else
        co_await engine::WaitFrames{1};
    if (OwnerPresent(owner))
        action();
}

Routine DelayToInvoke::StartDelayToInvokeByFrame(Action action, int delayFrames, Ref<engine::Object> owner) {
    if (delayFrames <= 1) {
        co_await engine::WaitFrames{1};
    } else {
        for (int i = 0; i < delayFrames; ++i)
            co_await engine::WaitFrames{1};
    }
    if (OwnerPresent(owner))
        action();
}

Routine DelayToInvoke::StartActionLoopByTime(float duration, float interval, Action action,
                                             Ref<engine::Object> owner) {
    const float now = engine::Time::GameTime();
    CustomActionLoopByTime loop{std::move(action), now, now, interval, duration};
    // The lambda may refer to loop because both live in the suspended coroutine's frame. The owner
    // is tested first, so a lost owner ends the wait without another Poll, and thus without
    // another call.
    co_await engine::WaitUntil{
        [&loop, owner] { return !OwnerPresent(owner) || loop.Poll(engine::Time::GameTime()); }};
}

Routine DelayToInvoke::StartActionLoopByCount(int loopCount, float interval, Action action,
                                              Ref<engine::Object> owner) {
    CustomActionLoopByCount loop{std::move(action), engine::Time::GameTime(), interval, 0, loopCount};
    co_await engine::WaitUntil{
        [&loop, owner] { return !OwnerPresent(owner) || loop.Poll(engine::Time::GameTime()); }};
}

bool CustomActionLoopByTime::Poll(float now) {
    // The end is tested before the interval, so a poll that reaches the duration makes no call.
    // With duration 3, interval 1 and polls at 1, 2 and 3 seconds, the action runs at 1 and 2.
    if (now - startTime >= duration)
        return true;
    if (now - lastTime >= interval) {
        // Time restarts from this poll, not from the ideal moment: with interval 1, a call at 1.2
        // makes the next one due at 2.2. A long frame therefore leads to one call, not several to
        // catch up.
        lastTime = now;
        callback();
    }
    return false;
}

bool CustomActionLoopByCount::Poll(float now) {
    // The strict comparison gives the extra call. With loopCount 2 the calls raise curCount to 1,
    // 2 and 3, and the poll after the third ends the loop.
    if (curCount > loopCount)
        return true;
    if (now - lastTime >= interval) {
        lastTime = now;
        ++curCount;
        callback();
    }
    return false;
}

} // namespace game
