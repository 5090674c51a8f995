#pragma once

#include "engine/anim/Curve.h"

#include <string>
#include <vector>

namespace engine {

/// A moment of a clip that calls back into the scene: a function name with an int, a float and a text.
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName{};
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter{};
};

/// One animated property: the object at a path below the animator ("" itself, "a/b" through children)
/// and a property name. The transform's own are "localPosition.x|y|z", "localScale.x|y|z",
/// "localEulerAngles.x|y|z" and "active" (on above 0.5); others are bound on the animator.
struct PropertyTrack {
    std::string path{};
    std::string property{};
    Curve curve{};
};

/// A clip: property keys over time and events, played once or looping.
struct AnimationClip {
    std::string name;
    std::vector<PropertyTrack> tracks;
    std::vector<AnimationEvent> events;
    bool loop = false;
    /// Seconds; 0 takes the time of the last key or event.
    float length = 0.0f;

    /// The clip's length in seconds.
    [[nodiscard]] float Length() const;
};

} // namespace engine
