/*
 * Checks how an event channel passes a raised value to its listeners, and what happens when
 * listeners come, go or are destroyed, even in the middle of a raise. A channel is an asset
 * fetched by name, and a listener component subscribes to it while enabled and forwards each value
 * to its own OnEventRaised. Listen builds such a listener and records what it hears as tag and
 * value in heard, so one list shows both who was called and in which order.
 */
#include "game/foundation/EventChannelSO.h"
#include "game/foundation/EventListener.h"

#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;

class EventChannelTest : public testsupport::EngineFixture {
protected:
    // The channel is looked up by name in the engine's assets, so whoever asks for this name and
    // type shares its listeners.
    IntEventChannelSO& channel = GetEngine().GetAssets().Get<IntEventChannelSO>("Channel/ShotsLeft");
    std::vector<std::string> heard;

    IntEventListener* Listen(const std::string& tag, IntEventChannelSO* on) {
        engine::GameObject* go = engine::GameObject::Create(tag);
        // The object stays inactive until the channel and callback are set. Activating it at the
        // end is what subscribes the listener, and by then it must know its channel.
        go->SetActive(false);
        auto* listener = go->AddComponent<IntEventListener>();
        listener->_channel = on;
        listener->OnEventRaised.Add([this, tag](int v) { heard.push_back(tag + ":" + std::to_string(v)); });
        go->SetActive(true);
        return listener;
    }
};

TEST_F(EventChannelTest, RaiseWithoutListenersDoesNothing) {
    channel.RaiseEvent(3);
    EXPECT_FALSE(channel.HasListeners());
    Listen("late", &channel);
    EXPECT_TRUE(heard.empty()) << "a raise is not kept for later receivers";
}

TEST_F(EventChannelTest, ListenersHearInTheOrderTheyWereEnabled) {
    auto* first = Listen("a", &channel);
    Listen("b", &channel);
    channel.RaiseEvent(1);
    // Switching the object off and on unsubscribes and subscribes again, which moves "a" behind
    // "b" for the second raise.
    first->GetGameObject().SetActive(false);
    first->GetGameObject().SetActive(true);
    channel.RaiseEvent(2);
    EXPECT_THAT(heard, ElementsAre("a:1", "b:1", "b:2", "a:2"));
}

TEST_F(EventChannelTest, DisabledListenerHearsNothingUntilEnabledAgain) {
    auto* listener = Listen("a", &channel);
    listener->SetEnabled(false);
    channel.RaiseEvent(1);
    listener->SetEnabled(true);
    channel.RaiseEvent(2);
    EXPECT_THAT(heard, ElementsAre("a:2"));
}

TEST_F(EventChannelTest, ListenerWithoutAChannelDoesNothing) {
    auto* listener = Listen("a", nullptr);
    // Going off and on runs both the unsubscribe and the subscribe path with a null channel.
    listener->GetGameObject().SetActive(false);
    listener->GetGameObject().SetActive(true);
    channel.RaiseEvent(1);
    EXPECT_TRUE(heard.empty());
}

TEST_F(EventChannelTest, DisablingAnotherListenerDuringARaiseStillCallsIt) {
    IntEventListener* second = nullptr;
    auto* first = Listen("a", &channel);
    // second is captured by reference because its listener is created only afterwards. This
    // callback runs after the recording one, so "a:5" is noted before "b" is disabled. The raise
    // already under way still reaches "b"; the raise of 6 does not.
    first->OnEventRaised.Add([&](int) { second->SetEnabled(false); });
    second = Listen("b", &channel);
    channel.RaiseEvent(5);
    EXPECT_THAT(heard, ElementsAre("a:5", "b:5"));
    channel.RaiseEvent(6);
    EXPECT_THAT(heard, ElementsAre("a:5", "b:5", "a:6"));
}

TEST_F(EventChannelTest, ListenerDestroyedDuringARaiseIsSkipped) {
    IntEventListener* second = nullptr;
    auto* first = Listen("a", &channel);
    // Destroying, unlike disabling, takes effect within the same raise: "b" is next in line but is
    // not called.
    first->OnEventRaised.Add([&](int) { engine::Destroy(&second->GetGameObject()); });
    second = Listen("b", &channel);
    channel.RaiseEvent(5);
    EXPECT_THAT(heard, ElementsAre("a:5"));
    // The destroyed object needs a frame to unsubscribe, after which only "a" is left on the
    // channel.
    Frames(1);
    EXPECT_EQ(channel.OnEventRaised.Count(), 1u) << "the destroyed listener removed itself";
}

TEST_F(EventChannelTest, EveryChannelTypeCarriesItsValue) {
    auto& assets = GetEngine().GetAssets();
    glm::vec3 got{};
    std::string text;
    bool flag = false;
    int voids = 0;
    assets.Get<Vector3EventChannelSO>("Channel/HitPoint").OnEventRaised.Add([&](glm::vec3 v) { got = v; });
    assets.Get<StringEventChannelSO>("Channel/Text").OnEventRaised.Add([&](std::string s) { text = s; });
    assets.Get<BoolEventChannelSO>("Channel/Flag").OnEventRaised.Add([&](bool b) { flag = b; });
    assets.Get<VoidEventChannelSO>("Channel/Void").OnEventRaised.Add([&] { ++voids; });
    // The channel is fetched again by name, so the value arrives only if both lookups give the
    // same object.
    assets.Get<Vector3EventChannelSO>("Channel/HitPoint").RaiseEvent({0.25f, -0.5f, 0});
    assets.Get<StringEventChannelSO>("Channel/Text").RaiseEvent("hi");
    assets.Get<BoolEventChannelSO>("Channel/Flag").RaiseEvent(true);
    assets.Get<VoidEventChannelSO>("Channel/Void").RaiseEvent();
    EXPECT_EQ(got, glm::vec3(0.25f, -0.5f, 0));
    EXPECT_EQ(text, "hi");
    EXPECT_TRUE(flag);
    EXPECT_EQ(voids, 1);
}

} // namespace
} // namespace game
