/*
 * Measures the lock's age against engine realtime on each query, so it expires without a timer or
 * an update call.
 */
#include "game/screens/PressLock.h"

#include "engine/core/Engine.h"

namespace game {

bool PressLock::Locked() const {
    if (m_lockedAt < 0.0)
        return false;
    return engine::Engine::Current().Time().realtime - m_lockedAt < static_cast<double>(m_holdSeconds);
}

bool PressLock::TryLock() {
    if (Locked())
        return false;
    m_lockedAt = engine::Engine::Current().Time().realtime;
    return true;
}

} // namespace game
