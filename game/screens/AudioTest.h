#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/foundation/ParticlePoolSO.h"
#include "game/screens/AudioCueSO.h"

#include <glm/vec4.hpp>

#include <cstdint>
#include <random>

namespace game {

/// Development aid for trying a cue: a "Play Audio" button at the top of the screen that hands its cue
/// and configuration straight to the channel's listeners, at its own object's position. The game never
/// uses it.
class AudioTest : public engine::Component {
public:
    /// The button's screen rectangle: x, y (from the top left), width, height, in pixels.
    static constexpr glm::vec4 kButtonRect{750.0f, 0.0f, 330.0f, 150.0f};

    AudioCueSO* _audioCue = nullptr;
    AudioConfigurationSO* _audioConfiguration = nullptr;
    AudioCueEventChannelSO* _audioCueEventChannel = nullptr;

    /// What the button does: calls the channel's listeners (no warning when there are none).
    void PlayAudio();
    /// The button, once the component has started.
    [[nodiscard]] engine::ui::Button* PlayButton() const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> m_canvas;
    engine::Ref<engine::ui::Button> m_button;
};

/// Development aid for the particle pool: at start it takes 10 systems from the pool, plays each at a
/// random point within 5 units of the origin, and hands each back once it has played its main duration
/// and its last particle has died. The game never uses it.
class PoolTester : public engine::Component {
public:
    static constexpr int kSystems = 10;
    static constexpr float kSpread = 5.0f;

    ParticlePoolSO* _pool = nullptr;
    /// Seeds the placement (its own random source, never the game's).
    std::uint32_t seed = 1;

protected:
    void Start() override;

private:
    engine::Routine PlayAndReturn(engine::Ref<engine::ParticleSystem> system);

    std::minstd_rand m_random;
};

} // namespace game
