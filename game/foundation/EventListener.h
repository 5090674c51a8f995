#pragma once

#include "engine/core/Component.h"
#include "game/foundation/EventChannelSO.h"

namespace game {

/// Listens to one channel while its object is enabled and forwards each value to its scene-bound event.
template <typename Channel, typename... Args> class EventListener : public engine::Component {
public:
    /// The channel listened to; may be empty.
    Channel* _channel = nullptr;
    /// Callbacks bound in the scene.
    engine::Delegate<Args...> OnEventRaised;

    /// Passes the value on to the scene-bound event.
    void Respond(Args... value) { OnEventRaised.Invoke(value...); }

protected:
    void OnEnable() override {
        if (_channel)
            m_registration = _channel->OnEventRaised.Add([this](Args... value) { Respond(value...); }, this);
    }
    void OnDisable() override {
        if (_channel && m_registration)
            _channel->OnEventRaised.Remove(m_registration);
        m_registration = 0;
    }

private:
    engine::ListenerId m_registration = 0;
};

class VoidEventListener : public EventListener<VoidEventChannelSO> {};
class BoolEventListener : public EventListener<BoolEventChannelSO, bool> {};
class IntEventListener : public EventListener<IntEventChannelSO, int> {};
class FloatEventListener : public EventListener<FloatEventChannelSO, float> {};
class StringEventListener : public EventListener<StringEventChannelSO, std::string> {};
class Vector3EventListener : public EventListener<Vector3EventChannelSO, glm::vec3> {};

} // namespace game
