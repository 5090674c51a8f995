/*
 * Sends animation events through a relay component on a game object and records what each callback
 * hears in one shared list. The tests register callbacks first, then send, then compare the whole
 * list, so a callback of the wrong kind, a missing call or a wrong order all fail the same check.
 */
#include "game/foundation/AnimationEvents.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;

class AnimationEventsTest : public testsupport::EngineFixture {
protected:
    AnimationEvents* relay = engine::GameObject::Create("chest")->AddComponent<AnimationEvents>();
    std::vector<std::string> heard;
};

TEST_F(AnimationEventsTest, IntSendReachesOnlyTheIntCallbacks) {
    relay->AddListener([&](int v) { heard.push_back("int " + std::to_string(v)); });
    relay->AddListener([&](float v) { heard.push_back("float " + std::to_string(v)); });
    relay->AddListener([&] { heard.push_back("void"); });
    relay->AddListener([&](std::string s) { heard.push_back("text " + s); });
    relay->SendIntAnimationEvent(3);
    EXPECT_THAT(heard, ElementsAre("int 3"));
    relay->SendStringAnimationEvent("open");
    relay->SendVoidAnimationEvent();
    EXPECT_THAT(heard, ElementsAre("int 3", "text open", "void"));
}

TEST_F(AnimationEventsTest, RemovedCallbackIsNoLongerCalled) {
    auto listener = relay->AddListener([&](engine::Object* o) { heard.push_back(o ? o->Name() : "null"); });
    relay->SendObjectAnimationEvent(&relay->GetGameObject());
    relay->RemoveListener(listener);
    relay->RemoveListener(listener); // removing again changes nothing
    // The relay handed out no such handle in this test, and removing it must be as harmless as the
    // repeated removal above.
    relay->RemoveListener(AnimationEvents::Listener{AnimationEvents::Kind::Int, 999});
    // A callback still registered would add "null" here.
    relay->SendObjectAnimationEvent(nullptr);
    EXPECT_THAT(heard, ElementsAre("chest"));
}

} // namespace
} // namespace game
