/*
 * Checks the link between physics bodies and game objects: a body carries its owner as a number in
 * its user tag, and lookups and trigger events lead from that tag back to the object. The physics
 * world belongs to the fixture and moves through Steps, while Frames runs the engine's objects, so
 * a test chooses which of the two advances. A listening component records what it hears, by name.
 */
#include "engine/physics/BodyObjects.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/PhysicsScenes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Writes down what its object's trigger hears, by the other object's name.
class Heard final : public Component, public TriggerReceiver {
public:
    void OnTriggerEnter(GameObject& other) override { lines.push_back("enter " + other.Name()); }
    void OnTriggerStay(GameObject& other) override { lines.push_back("stay " + other.Name()); }
    std::vector<std::string> lines;
};

class BodyObjectsTest : public testsupport::EngineFixture {
protected:
    /// A static trigger circle at the origin owned by a "Pocket" object listening for its components.
    BodyId AddPocket(GameObject& owner) {
        // The listener is set on the trigger's own body, and the tag tells it which object's
        // components should hear the event.
        const BodyId pocket =
            world.CreateBody({.type = BodyType::Static, .userTag = OwnerTag(owner), .listener = &listener});
        (void)world.AddCircle(
            pocket, {.radius = scenes::kPocketRadius, .layer = scenes::kPocketLayer, .isTrigger = true});
        return pocket;
    }
    /// A ball that rolls through the origin, owned by whatever tag is given.
    BodyId AddBall(std::uint64_t tag) {
        // Starts 0.2 before the origin and rolls toward it at speed 1, so it enters the pocket
        // after a few steps and not on the first one. A tag of 0 means that the body has no owner.
        const BodyId ball = world.CreateBody({.position = {0, 0, -0.2f}, .bullet = true, .userTag = tag});
        (void)world.AddCircle(ball, {.radius = scenes::kBallRadius, .layer = scenes::kBallLayer});
        world.SetVelocity(ball, {0, 0, 1});
        return ball;
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i)
            world.Step(scenes::kStep);
    }

    PhysicsWorld world;
    // Takes a reference to world, so world must be declared above it; it is then also destroyed
    // before world.
    ObjectTriggerListener listener{world};
};

TEST_F(BodyObjectsTest, ObjectsCarryATagComparedExactly) {
    GameObject* ball = GameObject::Create("Ball");
    EXPECT_EQ(ball->Tag(), "Untagged");
    EXPECT_TRUE(ball->CompareTag("Untagged"));
    ball->SetTag("Player");
    EXPECT_TRUE(ball->CompareTag("Player"));
    EXPECT_FALSE(ball->CompareTag("player"));
    EXPECT_FALSE(ball->CompareTag(""));
}

TEST_F(BodyObjectsTest, ABodyLeadsToTheObjectOfItsOwner) {
    GameObject* object = GameObject::Create("Ball");
    auto* component = object->AddComponent<Heard>();
    const BodyId byObject = AddBall(OwnerTag(*object));
    const BodyId byComponent = AddBall(OwnerTag(*component));
    const BodyId untagged = AddBall(0);
    // Tagging a body with a component or with its object leads to the same object; BodyOwner also
    // gives back the component itself.
    EXPECT_EQ(BodyGameObject(world, byObject), object);
    EXPECT_EQ(BodyOwner(world, byComponent), component);
    EXPECT_EQ(BodyGameObject(world, byComponent), object);
    EXPECT_EQ(BodyGameObject(world, untagged), nullptr);
    world.DestroyBody(byObject);
    EXPECT_EQ(BodyGameObject(world, byObject), nullptr) << "a dead body has no object";
    // byComponent is still a live body at this point. Its tag outlives the owner, so the lookup
    // has to notice that the owner is gone, which happens once the frame ends.
    Destroy(object);
    Frames(1);
    EXPECT_EQ(BodyGameObject(world, byComponent), nullptr) << "a gone owner is not found";
}

TEST_F(BodyObjectsTest, ReceiversOnTheTriggersObjectHearEnterThenStayWithTheOtherObject) {
    GameObject* pocket = GameObject::Create("Pocket");
    auto* first = pocket->AddComponent<Heard>();
    auto* second = pocket->AddComponent<Heard>();
    AddPocket(*pocket);
    GameObject* ball = GameObject::Create("Cue");
    AddBall(OwnerTag(*ball));
    Steps(9); // reaches the trigger and stays a few steps
    ASSERT_GE(first->lines.size(), 2u);
    EXPECT_EQ(first->lines.front(), "enter Cue");
    // One enter comes first and the rest are stays; a second enter while the ball is still inside
    // would fail here.
    for (std::size_t i = 1; i < first->lines.size(); ++i)
        EXPECT_EQ(first->lines[i], "stay Cue");
    EXPECT_EQ(second->lines, first->lines);
}

TEST_F(BodyObjectsTest, DisabledReceiversAndBodiesWithoutObjectsAreNotHeard) {
    GameObject* pocket = GameObject::Create("Pocket");
    auto* off = pocket->AddComponent<Heard>();
    off->SetEnabled(false);
    auto* on = pocket->AddComponent<Heard>();
    AddPocket(*pocket);
    AddBall(0); // a body nobody owns
    Steps(9);
    // The first ball did cross the trigger, but with no owner there is no object to report, so the
    // event is dropped.
    EXPECT_TRUE(on->lines.empty());
    // The same run with an owned ball shows that the silence above came from the missing owner and
    // not from a pocket that hears nothing.
    AddBall(OwnerTag(*GameObject::Create("Cue")));
    Steps(9);
    EXPECT_TRUE(off->lines.empty());
    EXPECT_FALSE(on->lines.empty());
}

} // namespace
