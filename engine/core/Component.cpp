/*
 * Passes a component's requests on to its game object and to the current engine's world and
 * routines, which do the work.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

bool Component::IsBeingDestroyed() const {
    return IsDestroyPending() || m_gameObject->IsBeingDestroyed();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again returns here, so the world hears only of real changes; it is
    // told after the new value is stored.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    Engine::Current().GetWorld().OnEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().Routines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    Engine::Current().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() {
    Engine::Current().Routines().StopAll(this);
}

} // namespace engine
