/*
 * Forwards an animator's clip events to the relay operation they name.
 */
#include "game/foundation/AnimationEventsLink.h"

namespace game {

engine::ListenerId LinkAnimationEvents(engine::Animator& animator, AnimationEvents& relay) {
    const engine::Ref<AnimationEvents> target(&relay);
    // Looks the relay up again on each event and does nothing once it is gone; function names not
    // listed here are ignored.
    auto forward = [target](const engine::AnimationEvent& event) {
        AnimationEvents* r = target.Get();
        if (r == nullptr)
            return;
        if (event.functionName == "SendVoidAnimationEvent")
            r->SendVoidAnimationEvent();
        else if (event.functionName == "SendIntAnimationEvent")
            r->SendIntAnimationEvent(event.intParameter);
        else if (event.functionName == "SendFloatAnimationEvent")
            r->SendFloatAnimationEvent(event.floatParameter);
        else if (event.functionName == "SendStringAnimationEvent")
            r->SendStringAnimationEvent(event.stringParameter);
    };
    // Passing the relay as the second argument ties the registration to it.
    return animator.onEvent.Add(forward, engine::Ref<engine::Object>(&relay));
}

} // namespace game
