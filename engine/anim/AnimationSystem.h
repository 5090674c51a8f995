#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/Assets.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

#include <vector>

namespace engine {

class Animator;
class ParticleSystem;

/// The animation layer of one engine, kept among its data assets: once per frame after Update and
/// routines it steps the tweens, then the enabled animators, then the particle systems.
class AnimationSystem final : public DataAsset {
public:
    static constexpr const char* kAssetName = "AnimationSystem";

    explicit AnimationSystem(Engine& engine) : m_engine(engine) {}

    /// The engine's animation system, made (and hooked into its frame) on first use.
    [[nodiscard]] static AnimationSystem& Of(Engine& engine);
    /// The running engine's system when one was made, else null; never makes one.
    [[nodiscard]] static AnimationSystem* Find();

    [[nodiscard]] TweenRunner& Tweens() { return m_tweens; }
    /// False once the engine shuts the system down.
    [[nodiscard]] bool IsRunning() const { return m_running; }

    /// Animators and particle systems step here while they are enabled; they add themselves.
    void Track(Animator& animator);
    void Track(ParticleSystem& particles);

    /// One frame of animation with the given scaled and unscaled seconds.
    void Step(float deltaTime, float unscaledDeltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine& m_engine;
    TweenRunner m_tweens;
    // Held as components: the member types are only declared here.
    std::vector<Ref<Component>> m_animators;
    std::vector<Ref<Component>> m_particles;
    HookId m_hook = 0;
    bool m_running = false;
};

} // namespace engine
