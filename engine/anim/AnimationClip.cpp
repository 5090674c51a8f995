/*
 * Works out a clip's playing time: a positive set length wins, otherwise the latest key or event
 * time, never below 0.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

namespace engine {

float AnimationClip::Length() const {
    if (length > 0.0f)
        return length;
    float end = 0.0f;
    for (const PropertyTrack& track : tracks)
        end = std::max(end, track.curve.EndTime());
    for (const AnimationEvent& event : events)
        end = std::max(end, event.time);
    return end;
}

} // namespace engine
