#pragma once

#include "engine/core/Assets.h"
#include "engine/core/Delegate.h"

#include <glm/vec3.hpp>

#include <string>

namespace game {

/// Base of every event channel; the `SO` suffix marks a shared data asset, one named object that every scene
/// reaches.
class EventChannelBaseSO : public engine::DataAsset {
public:
    /// A note for the content authors; no code reads it.
    std::string description;
};

/// A channel asset (shared, the `SO` suffix) that carries one value (or none) from senders to every callback
/// registered at the moment of the raise. It keeps no value and no history.
template <typename... Args> class EventChannelSO : public EventChannelBaseSO {
public:
    engine::Delegate<Args...> OnEventRaised;

    /// Calls every registered callback in registration order; nothing when none is registered.
    void RaiseEvent(Args... value) { OnEventRaised.Invoke(value...); }
    [[nodiscard]] bool HasListeners() const { return !OnEventRaised.Empty(); }
};

/// The channel assets by the value they carry: none, bool, int, float, text, vector.
class VoidEventChannelSO : public EventChannelSO<> {};
class BoolEventChannelSO : public EventChannelSO<bool> {};
class IntEventChannelSO : public EventChannelSO<int> {};
class FloatEventChannelSO : public EventChannelSO<float> {};
class StringEventChannelSO : public EventChannelSO<std::string> {};
class Vector3EventChannelSO : public EventChannelSO<glm::vec3> {};

/// Scene-bound events of one argument, whose callbacks the scene binds.
using BoolEvent = engine::Delegate<bool>;
using IntEvent = engine::Delegate<int>;
using FloatEvent = engine::Delegate<float>;
using StringEvent = engine::Delegate<std::string>;
using Vector3Event = engine::Delegate<glm::vec3>;

} // namespace game
