/*
 * Holds two manual test components. AudioTest builds its own canvas and button at start, and a
 * click passes the cue to the channel's listeners. PoolTester borrows particle systems, scatters
 * and plays them, and runs one routine per system that gives it back when it is finished.
 */
#include "game/screens/AudioTest.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"

#include <glm/geometric.hpp>

namespace game {

void AudioTest::Start() {
    engine::GameObject* root = engine::GameObject::Create("AudioTestCanvas", &GetGameObject());
    m_canvas = root;
    root->AddComponent<engine::ui::Canvas>();
    engine::GameObject* buttonObject = engine::GameObject::Create("Play Audio", root);
    auto* node = buttonObject->AddComponent<engine::ui::RectNode>();
    // Anchor and pivot both sit at the top left, where y grows upwards, so the rectangle's
    // downward y is negated. The button spans x 750 to 1080 and the top 150 units.
    node->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    node->SetPivot({0.0f, 1.0f});
    node->SetAnchoredPosition({kButtonRect.x, -kButtonRect.y});
    node->SetSizeDelta({kButtonRect.z, kButtonRect.w});
    buttonObject->AddComponent<engine::ui::Image>()->sprite = "Art/ui/button_green";
    auto* button = buttonObject->AddComponent<engine::ui::Button>();
    m_button = button;
    // The click handler may outlive this component, so it holds a Ref and tests it instead of
    // capturing this.
    engine::Ref<AudioTest> self(this);
    button->onClick.Add([self] {
        if (AudioTest* test = self.Get(); test && !test->IsBeingDestroyed())
            test->PlayAudio();
    });
    engine::GameObject* labelObject = engine::GameObject::Create("Label", buttonObject);
    auto* labelNode = labelObject->AddComponent<engine::ui::RectNode>();
    // Anchors at opposite corners with a zero size delta stretch the label over the whole button.
    labelNode->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelNode->SetSizeDelta({0.0f, 0.0f});
    labelObject->AddComponent<engine::ui::Label>()->SetText("Play Audio");
}

void AudioTest::OnDestroy() {
    if (engine::GameObject* canvas = m_canvas.Get())
        engine::Destroy(canvas);
}

engine::ui::Button* AudioTest::PlayButton() const {
    return m_button.Get();
}

void AudioTest::PlayAudio() {
    if (_audioCueEventChannel)
        _audioCueEventChannel->OnAudioCueRequested.Invoke(_audioCue, _audioConfiguration,
                                                          GetTransform().Position());
}

void PoolTester::Start() {
    if (!_pool) {
        engine::Log::Error("The pool tester on '{}' has no particle pool", GetGameObject().Name());
        return;
    }
    // Seeding here makes the placement repeat for the same seed.
    m_random.seed(seed);
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    for (engine::Ref<engine::ParticleSystem>& system : _pool->Request(kSystems)) {
        engine::ParticleSystem* particles = system.Get();
        if (!particles)
            continue;
        // A uniform point inside the sphere of the spread: draw in the cube, keep what falls inside.
        glm::vec3 point;
        // About half of the draws are kept. (0.9, 0.9, 0.1) has a squared length of 1.63 and is
        // drawn again; (0.6, 0.6, 0.2) has 0.76 and becomes the position (3, 3, 1).
        do
            point = {unit(m_random), unit(m_random), unit(m_random)};
        while (glm::dot(point, point) > 1.0f);
        particles->GetTransform().SetPosition(point * kSpread);
        particles->Play();
        StartRoutine(PlayAndReturn(system));
    }
}

// The Ref is passed by value so that the routine keeps its own copy across the waits, during which
// the system may be destroyed.
engine::Routine PoolTester::PlayAndReturn(engine::Ref<engine::ParticleSystem> system) {
    const engine::ParticleSystem* particles = system.Get();
    co_await engine::WaitSeconds{particles ? particles->settings.duration : 0.0f};
    if (engine::ParticleSystem* p = system.Get())
        p->Stop();
    // A system that has gone also ends the wait, which could otherwise never finish; it is then
    // not returned to the pool.
    co_await engine::WaitUntil{[system] {
        const engine::ParticleSystem* p = system.Get();
        return p == nullptr || p->ParticleCount() == 0;
    }};
    if (_pool && system.Get())
        _pool->Return(system);
}

} // namespace game
