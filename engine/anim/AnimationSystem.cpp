/*
 * Drives the animation of one engine from a single AfterUpdate hook. Of creates the system among
 * the engine's assets on first use, and Track enrols animators and particle systems while it runs.
 * Step then advances tweens, animators and particle systems in that order, handing each member
 * scaled or unscaled seconds by its own setting, and asks for one redraw if something was
 * animating.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Redraw.h"

#include <algorithm>
#include <memory>

namespace engine {
namespace {

// Steps every live, enabled member and drops the ones that are gone.
template <typename T, typename Fn> void StepAll(std::vector<Ref<Component>>& members, Fn&& step) {
    // The count is fixed before stepping because a step can run callbacks that track new members;
    // those wait for the next frame. Indexing also stays valid when the vector grows.
    const std::size_t count = members.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* member = members[i].Get();
            member && member->IsActiveAndEnabled() && !member->IsBeingDestroyed())
            step(*static_cast<T*>(member));
    // Only dead references are dropped. A disabled member stays listed and is skipped, and AddOnce
    // keeps it from being listed twice when it is enabled again.
    std::erase_if(members, [](const Ref<Component>& ref) { return !ref.IsAlive(); });
}

void AddOnce(std::vector<Ref<Component>>& members, Component& member) {
    const Ref<Component> ref(&member);
    if (std::find(members.begin(), members.end(), ref) == members.end())
        members.push_back(ref);
}

} // namespace

AnimationSystem& AnimationSystem::Of(Engine& engine) {
    if (auto* found = dynamic_cast<AnimationSystem*>(engine.GetAssets().Find(kAssetName)))
        return *found;
    return engine.GetAssets().Add(kAssetName, std::make_unique<AnimationSystem>(engine));
}

AnimationSystem* AnimationSystem::Find() {
    Engine* engine = Engine::TryCurrent();
    return engine ? dynamic_cast<AnimationSystem*>(engine->GetAssets().Find(kAssetName)) : nullptr;
}

void AnimationSystem::OnEnable() {
    m_running = true;
    m_hook = m_engine.AddHook(Phase::AfterUpdate, [this] {
        const TimeState& time = m_engine.Time();
        Step(time.frameDeltaTime, time.unscaledDeltaTime);
    });
}

void AnimationSystem::OnDisable() {
    m_running = false;
    m_engine.RemoveHook(m_hook);
    m_tweens.Clear(true);
    m_animators.clear();
    m_particles.clear();
}

void AnimationSystem::Track(Animator& animator) {
    if (m_running)
        AddOnce(m_animators, animator);
}

void AnimationSystem::Track(ParticleSystem& particles) {
    if (m_running)
        AddOnce(m_particles, particles);
}

void AnimationSystem::Step(float deltaTime, float unscaledDeltaTime) {
    if (!m_running)
        return;
    // Whatever animates this frame is shown: a running tween, animator or live particle system asks for
    // a redraw even when what it moves is not an object's transform (a material value, a plain number).
    bool animating = m_tweens.ActiveCount() > 0;
    // Activity is read before each update, here and below, so the step that finishes an animation
    // still gets its last value redrawn.
    m_tweens.Update(deltaTime, unscaledDeltaTime);
    StepAll<Animator>(m_animators, [&](Animator& a) {
        if (a.Speed() == 0.0f)
            return;
        animating = animating || a.IsAnimating();
        a.Update(a.useUnscaledTime ? unscaledDeltaTime : deltaTime);
    });
    StepAll<ParticleSystem>(m_particles, [&](ParticleSystem& p) {
        animating = animating || p.IsAlive();
        p.Simulate(p.settings.useUnscaledTime ? unscaledDeltaTime : deltaTime);
    });
    if (animating)
        RequestRedraw();
}

} // namespace engine
