#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Delegate.h"
#include "game/foundation/AnimationEvents.h"

namespace game {

/// Lets an animator's clip events call the relay's send operations by name ("SendVoidAnimationEvent",
/// "SendIntAnimationEvent", "SendFloatAnimationEvent", "SendStringAnimationEvent") with the event's
/// parameter. The link ends with the relay; answers the animator's listener id, for removing it.
engine::ListenerId LinkAnimationEvents(engine::Animator& animator, AnimationEvents& relay);

} // namespace game
