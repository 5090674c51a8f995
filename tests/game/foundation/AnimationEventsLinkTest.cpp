/*
 * Checks that events in an animation clip reach a relay's listeners through the link, and that
 * nothing is forwarded once the relay is destroyed.
 */
#include "game/foundation/AnimationEventsLink.h"

#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;

class AnimationEventsLinkTest : public testsupport::EngineFixture {};

TEST_F(AnimationEventsLinkTest, ClipEventsCallTheRelaysSendOperationsByName) {
    engine::GameObject* go = engine::GameObject::Create("coins");
    auto* animator = go->AddComponent<engine::Animator>();
    auto* relay = go->AddComponent<AnimationEvents>();
    std::vector<std::string> heard;
    relay->AddListener([&](int v) { heard.push_back("int " + std::to_string(v)); });
    relay->AddListener([&](std::string s) { heard.push_back("text " + s); });
    relay->AddListener([&] { heard.push_back("void"); });
    // The link joins the two components; the listeners know only the relay, never the animator.
    LinkAnimationEvents(*animator, *relay);

    engine::AnimationClip clip;
    clip.name = "Multi";
    clip.length = 1.0f;
    clip.events = {{.time = 0.1f, .functionName = "SendIntAnimationEvent", .intParameter = 3},
                   {.time = 0.2f, .functionName = "SendStringAnimationEvent", .stringParameter = "x2"},
                   {.time = 0.3f, .functionName = "Unknown"},
                   {.time = 0.4f, .functionName = "SendVoidAnimationEvent"}};
    animator->AddClip(std::move(clip));
    animator->Play("Multi");
    // Thirty frames, half a second at 60 a second, pass the last event at 0.4 yet end before the
    // clip does, so no event comes twice.
    Frames(30);
    // The unknown name is passed over without stopping the event after it.
    EXPECT_THAT(heard, ElementsAre("int 3", "text x2", "void"));

    engine::Destroy(relay);
    animator->Play("Multi");
    Frames(30); // the relay is gone: nothing is forwarded
    EXPECT_EQ(heard.size(), 3u);
}

} // namespace
} // namespace game
