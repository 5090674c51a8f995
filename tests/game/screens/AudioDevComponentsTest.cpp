/*
 * Checks three small audio and particle helpers in running scenes. A trigger component turns a
 * body entering its gate into a cue request, a test button raises its cue when clicked, and a pool
 * tester plays pooled particle systems and gives them back. The audio tests listen on the cue
 * channel itself, so they need no manager or audio device. The trigger tests step a physics world
 * of their own by hand, apart from the engine's frames.
 */
#include "game/screens/AudioManager.h"
#include "game/screens/AudioTest.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BodyObjects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "game/foundation/ParticleFactorySO.h"

#include "tests/support/AudioTestKit.h"
#include "tests/support/EngineFixture.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A cue component on a trigger body, and balls rolling through it.
class AudioCueOnTriggerEnterTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // Only the cue's name is kept, so the size of the list counts the requests and its content
        // tells which cue was asked for.
        m_channel.OnAudioCueRequested.Add([this](game::AudioCueSO* cue, game::AudioConfigurationSO*,
                                                 glm::vec3) { heard.push_back(cue->Name()); });
        engine::GameObject* gate = engine::GameObject::Create("Gate");
        auto* audioCue = gate->AddComponent<game::AudioCue>();
        audioCue->_audioCue = m_cue.get();
        audioCue->_audioCueEventChannel = &m_channel;
        audioCue->_audioConfiguration = &m_config;
        onEnter = gate->AddComponent<game::AudioCueOnTriggerEnter>();
        // The user tag ties the body to its game object, and the listener passes the world's
        // trigger events on to it. Without either, the component could not hear of a ball
        // entering.
        const engine::BodyId body = m_world.CreateBody(
            {.type = engine::BodyType::Static, .userTag = engine::OwnerTag(*gate), .listener = &m_listener});
        (void)m_world.AddCircle(body, {.radius = 0.06f, .isTrigger = true});
        Frames(1);
    }
    /// Rolls a ball of an object with that tag through the gate (it enters, then stays a few steps).
    void RollThrough(const std::string& tag) {
        engine::GameObject* ball = engine::GameObject::Create("Ball");
        ball->SetTag(tag);
        // The ball's body carries its object's tag as well, which is how the component can get
        // from the body that entered to the tag "Player" or "Ball".
        const engine::BodyId body = m_world.CreateBody(
            {.position = {0, 0, -0.2f}, .bullet = true, .userTag = engine::OwnerTag(*ball)});
        (void)m_world.AddCircle(body, {.radius = 0.03f});
        m_world.SetVelocity(body, {0, 0, 1});
        // At speed 1 each 0.02 s step moves the ball 0.02, so 20 steps take it from z = -0.2 to
        // 0.2. The circles overlap while the centres are closer than 0.06 + 0.03 = 0.09, so the
        // ball starts outside, spends several steps inside and ends beyond the gate.
        for (int i = 0; i < 20; ++i)
            m_world.Step(0.02f);
        // Removing the body leaves the gate empty, so the next roll is a new entry and not a
        // continued one.
        m_world.DestroyBody(body);
    }

    std::vector<std::string> heard;
    game::AudioCueOnTriggerEnter* onEnter = nullptr;

private:
    game::AudioCueEventChannelSO m_channel;
    game::AudioConfigurationSO m_config;
    std::unique_ptr<game::AudioCueSO> m_cue = testsupport::CueOf("gate", {0.1f});
    engine::PhysicsWorld m_world;
    // Built from the world, so it must be declared after it; members are destroyed in reverse
    // order, so the listener also goes first.
    engine::ObjectTriggerListener m_listener{m_world};
};

TEST_F(AudioCueOnTriggerEnterTest, PlaysOnceWhenABodyWithTheTagEnters) {
    EXPECT_EQ(onEnter->_tagToDetect, "Player");
    RollThrough("Player");
    EXPECT_EQ(heard, (std::vector<std::string>{"gate"})) << "once on entering, not while it stays";
    RollThrough("Player");
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AudioCueOnTriggerEnterTest, OtherTagsAndADisabledComponentPlayNothing) {
    RollThrough("Untagged");
    // The lower-case tag shows that the comparison is case-sensitive.
    RollThrough("player");
    EXPECT_TRUE(heard.empty());
    onEnter->_tagToDetect = "Ball";
    // The tag now matches the ball, so only the disabled state can keep the cue from playing.
    // Enabling it again proves the tag was right.
    onEnter->SetEnabled(false);
    RollThrough("Ball");
    EXPECT_TRUE(heard.empty());
    onEnter->SetEnabled(true);
    RollThrough("Ball");
    EXPECT_EQ(heard.size(), 1u);
}

class AudioDevComponentsTest : public testsupport::EngineFixture {};

TEST_F(AudioDevComponentsTest, TheAudioTestButtonHandsItsCueToTheListenersAtItsPosition) {
    game::AudioCueEventChannelSO channel;
    std::vector<glm::vec3> heard;
    channel.OnAudioCueRequested.Add(
        [&heard](game::AudioCueSO*, game::AudioConfigurationSO*, glm::vec3 at) { heard.push_back(at); });
    auto cue = testsupport::CueOf("test", {0.1f});
    game::AudioConfigurationSO config;
    engine::GameObject* object = engine::GameObject::Create("AudioTest");
    object->GetTransform().SetPosition({2.0f, 0.0f, 1.0f});
    auto* test = object->AddComponent<game::AudioTest>();
    test->_audioCue = cue.get();
    test->_audioConfiguration = &config;
    test->_audioCueEventChannel = &channel;
    Frames(1);
    // The component is given a frame first, because the button is asked for only after it has had
    // the chance to build it.
    engine::ui::Button* button = test->PlayButton();
    ASSERT_NE(button, nullptr);
    auto* label = button->GetGameObject().GetComponentInChildren<engine::ui::Label>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Text(), "Play Audio");
    const auto* node = button->GetGameObject().GetComponent<engine::ui::RectNode>();
    EXPECT_EQ(node->SizeDelta(), glm::vec2(330.0f, 150.0f));
    EXPECT_EQ(node->AnchoredPosition(), glm::vec2(750.0f, 0.0f));
    button->onClick.Invoke();
    ASSERT_EQ(heard.size(), 1u);
    // The position is that of the object holding the component, not the button's place on the
    // screen.
    EXPECT_EQ(heard[0], glm::vec3(2.0f, 0.0f, 1.0f));
}

TEST_F(AudioDevComponentsTest, ThePoolTesterPlaysTenSystemsNearTheOriginAndReturnsEach) {
    engine::Assets& assets = GetEngine().GetAssets();
    auto& pool = assets.Get<game::ParticlePoolSO>("PoolTesterPool");
    // The factory is set before prewarming, which needs it to make the ten systems.
    pool.SetFactory(&assets.Get<game::ParticleFactorySO>("PoolTesterFactory"));
    pool.Prewarm(10);
    // Each system sends out three particles at time 0 that live 0.8 s, longer than its 0.5 s
    // duration. That gap lets the test tell the end of emission from the end of the last particle.
    for (auto& system : pool.Available)
        system.Get()->settings = {
            .duration = 0.5f, .playOnAwake = false, .startLifetime = 0.8f, .bursts = {{0.0f, 3}}};
    // A copy of the references, since the pool's own list empties once the tester takes the
    // systems.
    std::vector<engine::Ref<engine::ParticleSystem>> systems = pool.Available;
    auto* tester = engine::GameObject::Create("PoolTester")->AddComponent<game::PoolTester>();
    tester->_pool = &pool;
    Frames(2);
    EXPECT_TRUE(pool.Available.empty());
    for (const auto& system : systems) {
        engine::ParticleSystem* p = system.Get();
        EXPECT_TRUE(p->GetGameObject().ActiveSelf());
        EXPECT_GT(p->ParticleCount(), 0);
        EXPECT_LE(glm::length(p->GetTransform().Position()), 5.0f);
    }
    // After 0.6 s the duration is over but the particles are not, so returning a system now would
    // cut them off. By 1.1 s the 0.8 s lifetime has passed too, and all ten must be back.
    RunSeconds(0.6);
    EXPECT_TRUE(pool.Available.empty()) << "the particles of the last burst still live";
    RunSeconds(0.5);
    EXPECT_EQ(pool.Available.size(), 10u);
    for (const auto& system : systems)
        EXPECT_FALSE(system.Get()->GetGameObject().ActiveSelf());
}

} // namespace
