/*
 * Plays clips on an object and its children. Play only sets the state, time and flags; the next
 * Update advances the time, writes the pose through Pose and Write, and then raises the events
 * between the old and new time. Write tries the built-in transform properties first and falls back
 * to setters registered with BindProperty. Event handlers may call Play in the middle of an
 * Update, which m_playCount reveals to the loops still running.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Joins both parts into one map key, so path "a/b" and property "alpha" give "a/b|alpha". Binding
// and lookup must both build it here to match.
std::string BindingKey(std::string_view path, std::string_view property) {
    std::string key(path);
    key += '|';
    key += property;
    return key;
}

// "localPosition.x" -> the vector's getter and setter and the axis; false for other names.
bool WriteTransformProperty(Transform& t, std::string_view property, float value) {
    if (property == "active") {
        t.GetGameObject().SetActive(value > 0.5f);
        return true;
    }
    // Exactly one character must follow the last dot. In "localPosition.x" the dot is at 13 and
    // the size is 15, so it passes.
    const std::size_t dot = property.rfind('.');
    if (dot == std::string_view::npos || dot + 2 != property.size())
        return false;
    const char a = property[dot + 1];
    if (a < 'x' || a > 'z')
        return false;
    // Maps 'x', 'y', 'z' to 0, 1, 2. The branches below read the whole vector and change one
    // component, so tracks for the other axes are kept.
    const int axis = a - 'x';
    const std::string_view name = property.substr(0, dot);
    if (name == "localPosition") {
        glm::vec3 p = t.LocalPosition();
        p[axis] = value;
        t.SetLocalPosition(p);
    } else if (name == "localScale") {
        glm::vec3 s = t.LocalScale();
        s[axis] = value;
        t.SetLocalScale(s);
    } else if (name == "localEulerAngles") {
        glm::vec3 e = t.LocalEulerAngles();
        e[axis] = value;
        t.SetLocalEulerAngles(e);
    } else {
        return false;
    }
    return true;
}

} // namespace

void Animator::AddClip(AnimationClip clip) {
    std::string name = clip.name;
    // Stable, so events sharing a time fire in the order they were added; RaiseEvents walks the
    // list as sorted.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    m_clips[name] = std::make_shared<const AnimationClip>(std::move(clip));
}

bool Animator::HasState(std::string_view state) const {
    return m_clips.find(state) != m_clips.end();
}

float Animator::ClipLength(std::string_view state) const {
    const auto it = m_clips.find(state);
    if (it == m_clips.end()) {
        Log::Error("Animator '{}' has no state '{}'", GetGameObject().Name(), state);
        return 0.0f;
    }
    return it->second->Length();
}

std::vector<std::string> Animator::StateNames() const {
    std::vector<std::string> names;
    for (const auto& [name, clip] : m_clips)
        names.push_back(name);
    return names;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const auto it = m_clips.find(state);
    if (it == m_clips.end()) {
        Log::Error("Animator '{}' cannot play unknown state '{}'", GetGameObject().Name(), state);
        return;
    }
    const AnimationClip& clip = *it->second;
    const float length = clip.Length();
    normalizedTime = std::max(0.0f, normalizedTime);
    m_state = std::string(state);
    // A looping clip splits the start into whole passes and a fraction: 2.25 on a 4 second clip
    // gives 2 passes and 1 second. A one-shot clip clamps to its end.
    m_passes = clip.loop ? std::floor(normalizedTime) : 0.0f;
    const float fraction = clip.loop ? normalizedTime - m_passes : std::min(1.0f, normalizedTime);
    m_time = fraction * length;
    m_fresh = true;
    m_ended = false;
    // Counts even a replay of the same state, which comparing state names would miss.
    ++m_playCount;
}

float Animator::NormalizedTime() const {
    const AnimationClip* clip = Current();
    if (clip == nullptr)
        return 0.0f;
    const float length = clip->Length();
    // A clip without length counts as finished, which also avoids dividing by zero.
    return length > 0.0f ? m_passes + m_time / length : 1.0f;
}

void Animator::BindProperty(std::string path, std::string property, std::function<void(float)> set) {
    m_bindings[BindingKey(path, property)] = std::move(set);
}

const AnimationClip* Animator::Current() const {
    const auto it = m_clips.find(m_state);
    return it == m_clips.end() ? nullptr : it->second.get();
}

void Animator::OnEnable() {
    if (Engine* engine = Engine::TryCurrent())
        AnimationSystem::Of(*engine).Track(*this);
}

void Animator::Update(float deltaTime) {
    const auto it = m_clips.find(m_state);
    if (it == m_clips.end() || (m_ended && !m_fresh))
        return;
    // Held so that an event playing another state cannot free the clip being stepped.
    const std::shared_ptr<const AnimationClip> clip = it->second;
    const float length = clip->Length();
    const float from = m_time;
    // A negative step or speed holds the time still; clips never run backwards.
    float to = m_time + std::max(0.0f, deltaTime * m_speed);
    // Events at the very start fire once after a play from the start, not after a play from later on.
    const bool fresh = m_fresh && from == 0.0f;
    m_fresh = false;
    // Looping clips of zero length also go this way, since wrapping would divide by zero. They are
    // posed once and then count as ended.
    if (!clip->loop || length <= 0.0f) {
        to = std::min(to, length);
        m_time = to;
        m_ended = to >= length;
        Pose(*clip, to);
        RaiseEvents(*clip, from, to, fresh);
        return;
    }
    // With length 2, time 1.5 and a step of 5, to is 6.5: wrapped is 0.5 and passes is 3. Events
    // fire for the rest of the first pass, two whole passes, then 0 to 0.5.
    const float wrapped = std::fmod(to, length);
    const float passes = std::floor(to / length);
    // Time and passes are stored before events are raised, so a handler that calls Play is not
    // overwritten afterwards.
    m_time = wrapped;
    m_passes += passes;
    Pose(*clip, wrapped);
    // Events of the rest of this pass, of whole passes run through, then of the new pass.
    const std::uint32_t play = m_playCount;
    RaiseEvents(*clip, from, passes > 0.0f ? length : to, fresh);
    for (float p = 1.0f; p < passes && m_playCount == play; p += 1.0f)
        RaiseEvents(*clip, 0.0f, length, true);
    // Landing exactly on a pass end gives wrapped 0 and fires events at 0 now. The next Update
    // excludes its start, so they do not repeat.
    if (passes > 0.0f && m_playCount == play)
        RaiseEvents(*clip, 0.0f, wrapped, true);
}

void Animator::Pose(const AnimationClip& clip, float time) {
    for (const PropertyTrack& track : clip.tracks)
        Write(track, track.curve.Evaluate(time));
}

void Animator::Write(const PropertyTrack& track, float value) {
    Transform* t = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
    if (t != nullptr && WriteTransformProperty(*t, track.property, value))
        return;
    // Reached when the path finds no object or the property is not built in, so a binding's path
    // need not name a real child.
    const auto binding = m_bindings.find(BindingKey(track.path, track.property));
    if (binding != m_bindings.end() && binding->second)
        binding->second(value);
}

void Animator::RaiseEvents(const AnimationClip& clip, float from, float to, bool inclusiveStart) {
    const std::uint32_t play = m_playCount;
    for (const AnimationEvent& event : clip.events) {
        // A handler has started another play, so the remaining events of this one are dropped.
        if (m_playCount != play)
            return;
        const bool after = inclusiveStart ? event.time >= from : event.time > from;
        if (after && event.time <= to)
            Raise(event);
    }
}

void Animator::Raise(const AnimationEvent& event) {
    onEvent.Invoke(event);
    // Receivers are collected as references first, because a handler may add or destroy components
    // while the event is being delivered. Each is checked again just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : GetGameObject().Components())
        if (dynamic_cast<AnimationEventReceiver*>(component.get()))
            receivers.emplace_back(component.get());
    for (const Ref<Component>& ref : receivers)
        if (Component* c = ref.Get(); c && !c->IsBeingDestroyed())
            dynamic_cast<AnimationEventReceiver*>(c)->OnAnimationEvent(event);
}

} // namespace engine
