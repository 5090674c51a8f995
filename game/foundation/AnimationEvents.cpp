/*
 * Unregisters scene callbacks from the animation relay's typed events.
 */
#include "game/foundation/AnimationEvents.h"

namespace game {

// The kind must travel with the id, because the id is handed only to the delegate that the kind
// selects.
void AnimationEvents::RemoveListener(Listener listener) {
    switch (listener.kind) {
    case Kind::Void:
        OnVoidEventRaised.Remove(listener.id);
        break;
    case Kind::String:
        OnStringEventRaised.Remove(listener.id);
        break;
    case Kind::Int:
        OnIntEventRaised.Remove(listener.id);
        break;
    case Kind::Float:
        OnFloatEventRaised.Remove(listener.id);
        break;
    case Kind::Object:
        OnObjectEventRaised.Remove(listener.id);
        break;
    }
}

} // namespace game
