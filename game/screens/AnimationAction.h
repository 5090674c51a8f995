#pragma once

#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace game {

/// Relays the events of an object's animation clips to code: each event calls its listener when one is set.
class AnimationAction : public engine::Component {
public:
    std::function<void()> AnimationEnd;
    std::function<void(int)> IntAnimationAction;
    std::function<void(const std::string&)> StrAnimationAction;

    /// Calls the end listener, when set.
    void OnAnimationEnd() {
        if (AnimationEnd)
            AnimationEnd();
    }
    /// Calls the number listener with the event's number, when set.
    void OnIntAnimationAction(int number) {
        if (IntAnimationAction)
            IntAnimationAction(number);
    }
    /// Calls the text listener with the event's text, when set.
    void OnStringAnimationAction(const std::string& str) {
        if (StrAnimationAction)
            StrAnimationAction(str);
    }
};

} // namespace game
