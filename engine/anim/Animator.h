#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Receives a clip's events; components on the animator's object that implement it get every event.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual void OnAnimationEvent(const AnimationEvent& event) = 0;
};

/// The animation state player: plays one of its clips (the states, by name) on its object and the
/// objects below it, steps once per frame with the animation system while enabled, and raises the
/// clip's events as their moments pass. Speed 0 freezes it: no time passes and nothing is written.
class Animator : public Component {
public:
    /// Adds a clip as a state named after it (a second clip of that name replaces the first).
    void AddClip(AnimationClip clip);
    [[nodiscard]] bool HasState(std::string_view state) const;
    /// Length in seconds of a state's clip; 0 with an error logged for an unknown one.
    [[nodiscard]] float ClipLength(std::string_view state) const;
    [[nodiscard]] std::vector<std::string> StateNames() const;

    /// Plays a state from a normalised time (0 the start, 1 the end); the pose is written at the next
    /// step. An unknown state logs an error and changes nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    /// Steps by the seconds given times the speed, writes the pose and raises the events passed. Called
    /// by the animation system each frame; a caller may call it once more, for instance with 0 to pose a
    /// frozen animator.
    void Update(float deltaTime);

    [[nodiscard]] float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    /// Steps on unscaled realtime instead of scaled game time.
    bool useUnscaledTime = false;

    /// The state playing ("" before the first Play).
    [[nodiscard]] const std::string& CurrentState() const { return m_state; }
    /// Seconds into the current clip (within one pass for a looping one).
    [[nodiscard]] float Time() const { return m_time; }
    /// Time over the clip's length; counts passes for a looping clip.
    [[nodiscard]] float NormalizedTime() const;
    [[nodiscard]] bool IsPlaying(std::string_view state) const { return m_state == state; }
    /// A clip is playing and has poses left to write (not a one-shot clip that has reached its end).
    [[nodiscard]] bool IsAnimating() const { return Current() != nullptr && (!m_ended || m_fresh); }

    /// Lets a track animate a property of one's own (an image's alpha, a material value).
    void BindProperty(std::string path, std::string property, std::function<void(float)> set);

    /// Every event of the clips played, before the receivers on the object get it.
    Delegate<const AnimationEvent&> onEvent;

protected:
    void OnEnable() override;

private:
    [[nodiscard]] const AnimationClip* Current() const;
    void Pose(const AnimationClip& clip, float time);
    void Write(const PropertyTrack& track, float value);
    void RaiseEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart);
    void Raise(const AnimationEvent& event);

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> m_clips;
    std::map<std::string, std::function<void(float)>, std::less<>> m_bindings;
    std::string m_state;
    float m_time = 0.0f;
    float m_passes = 0.0f;
    float m_speed = 1.0f;
    std::uint32_t m_playCount = 0;
    bool m_fresh = false;
    bool m_ended = false;
};

} // namespace engine
