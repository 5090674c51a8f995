#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

#include <functional>
#include <string>
#include <type_traits>

namespace game {

/// Lets an animation call back into the scene: its clips' events call the send operations, which relay
/// the value at once to whatever the scene bound to the matching event.
class AnimationEvents : public engine::Component {
public:
    /// Which event a registration belongs to.
    enum class Kind { Void, String, Int, Float, Object };
    /// One registration, for RemoveListener.
    struct Listener {
        Kind kind = Kind::Void;
        engine::ListenerId id = 0;
    };

    /// An authoring note; no code reads it.
    std::string description = "Bound to the animation player: relays its animation events to scene "
                              "callbacks (void, int, float, string and object).";
    engine::Delegate<> OnVoidEventRaised;
    engine::Delegate<std::string> OnStringEventRaised;
    engine::Delegate<int> OnIntEventRaised;
    engine::Delegate<float> OnFloatEventRaised;
    engine::Delegate<engine::Object*> OnObjectEventRaised;

    void SendVoidAnimationEvent() { OnVoidEventRaised.Invoke(); }
    void SendStringAnimationEvent(const std::string& value) { OnStringEventRaised.Invoke(value); }
    void SendIntAnimationEvent(int value) { OnIntEventRaised.Invoke(value); }
    void SendFloatAnimationEvent(float value) { OnFloatEventRaised.Invoke(value); }
    void SendObjectAnimationEvent(engine::Object* value) { OnObjectEventRaised.Invoke(value); }

    /// Adds the callback to the event of its argument type (none, text, int, float or engine object).
    Listener AddListener(std::function<void()> callback) {
        return {Kind::Void, OnVoidEventRaised.Add(std::move(callback))};
    }
    Listener AddListener(std::function<void(std::string)> callback) {
        return {Kind::String, OnStringEventRaised.Add(std::move(callback))};
    }
    Listener AddListener(std::function<void(int)> callback) {
        return {Kind::Int, OnIntEventRaised.Add(std::move(callback))};
    }
    Listener AddListener(std::function<void(float)> callback) {
        return {Kind::Float, OnFloatEventRaised.Add(std::move(callback))};
    }
    Listener AddListener(std::function<void(engine::Object*)> callback) {
        return {Kind::Object, OnObjectEventRaised.Add(std::move(callback))};
    }
    /// Picks the overload by the callable's own argument type, so a lambda taking an int never lands on
    /// the float event.
    template <typename F>
    requires(!std::is_same_v<std::decay_t<F>, std::function<void()>>) Listener AddListener(F&& callback) {
        using Fn = decltype(std::function(std::declval<std::decay_t<F>>()));
        return AddListener(Fn(std::forward<F>(callback)));
    }
    /// Removes one registration; one that was never added changes nothing.
    void RemoveListener(Listener listener);
};

} // namespace game
