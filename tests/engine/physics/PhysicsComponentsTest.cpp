/*
 * Checks the components that put game objects into the physics simulation: colliders, rigid bodies
 * and the callbacks their objects receive. The fixture ties a physics system to the engine, so
 * running frames also steps the physics and writes body positions back to the transforms. A
 * listener component records the callbacks as text along with their contact data, and ray casts
 * show what the physics world holds between frames.
 */
#include "engine/physics/CollisionReceiver.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include "tests/support/PhysicsScenes.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using scenes::kBallRadius;

namespace {

// Notes every physics callback its object receives.
class Listener final : public Component, public CollisionReceiver {
public:
    void OnCollisionEnter(const Collision& c) override { Note("enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("exit", c); }
    void OnTriggerEnter(Collider& other) override {
        events.push_back("trigger enter " + other.GetGameObject().Name());
    }
    void OnTriggerStay(Collider& other) override {
        events.push_back("trigger stay " + other.GetGameObject().Name());
    }

    std::vector<std::string> events;
    // Filled together with firstPoints, one entry for each collision callback, so the same index
    // in both means the same event.
    std::vector<Collision> collisions;
    std::vector<ContactPoint> firstPoints;

private:
    void Note(const char* what, const Collision& c) {
        events.push_back(std::string(what) + " " + (c.gameObject ? c.gameObject->Name() : "?"));
        collisions.push_back(c);
        // The contact is copied during the callback, so later checks don't depend on what contacts
        // refers to by then. An empty list stores a default point to keep the two vectors in step.
        firstPoints.push_back(c.contacts.empty() ? ContactPoint{} : c.contacts.front());
    }
};

class PhysicsComponentsTest : public testsupport::EngineFixture {
protected:
    PhysicsComponentsTest() : physics(GetEngine()) {}

    GameObject* Table() {
        GameObject* table = GameObject::Create("table");
        std::vector<glm::vec3> strip;
        for (glm::vec3 p : scenes::SixPocketOutline()) {
            // Each outline point becomes a lower and an upper vertex in turn, which makes an
            // upright wall. A point at height 0 gives a wall from -0.16 to 0.16, so a ball rolling
            // at height 0 meets its face and not an edge.
            strip.push_back(p - glm::vec3(0.0f, 0.16f, 0.0f));
            strip.push_back(p + glm::vec3(0.0f, 0.16f, 0.0f));
        }
        auto* mesh = table->AddComponent<MeshCollider>();
        mesh->SetLayer(scenes::kCushionLayer);
        mesh->SetMesh(strip, {});
        return table;
    }

    GameObject* Ball(const std::string& name, glm::vec3 position) {
        GameObject* ball = GameObject::Create(name);
        // The position is set before the physics components are added, so they find the ball at
        // its starting place.
        ball->GetTransform().SetPosition(position);
        ball->AddComponent<Rigidbody>();
        auto* sphere = ball->AddComponent<SphereCollider>();
        sphere->SetRadius(kBallRadius);
        sphere->SetLayer(scenes::kBallLayer);
        return ball;
    }

    static std::size_t Count(const std::vector<std::string>& events, const std::string& what) {
        return std::size_t(std::count(events.begin(), events.end(), what));
    }

    PhysicsSystem physics;
};

} // namespace

TEST_F(PhysicsComponentsTest, BallHitsTheCushionAndItsObjectHearsIt) {
    Table();
    GameObject* ball = Ball("ball", {0.0f, 0.0f, -0.6f});
    auto* listener = ball->AddComponent<Listener>();
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, -2.0f});
    // The ball has less than 0.3 to travel at speed 2, so it arrives within 0.15 s and the rest of
    // the run lets it settle.
    RunSeconds(0.5);

    ASSERT_GE(listener->events.size(), 1u);
    EXPECT_EQ(listener->events.front(), "enter table");
    // The normal points from the cushion toward the ball that hears the event, against its travel
    // along -z.
    EXPECT_EQ(listener->firstPoints.front().normal, glm::vec3(0.0f, 0.0f, 1.0f));
    // The table has a collider but no Rigidbody, so there is none to report.
    EXPECT_EQ(listener->collisions.front().rigidbody, nullptr);
    EXPECT_NE(listener->collisions.front().thisCollider, nullptr);
    // The transform follows the body, which the cushion stopped.
    EXPECT_NEAR(ball->GetTransform().Position().z, -0.9f + kBallRadius, 0.002f);
}

TEST_F(PhysicsComponentsTest, PocketAndBallBothHearTheTrigger) {
    GameObject* pocket = GameObject::Create("pocket");
    auto* trigger = pocket->AddComponent<SphereCollider>();
    trigger->SetRadius(scenes::kPocketRadius);
    trigger->SetTrigger(true);
    trigger->SetLayer(scenes::kPocketLayer);
    auto* pocketListener = pocket->AddComponent<Listener>();
    GameObject* ball = Ball("ball", {0.0f, 0.0f, -0.3f});
    auto* ballListener = ball->AddComponent<Listener>();
    ball->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 1.0f});
    // At speed 1 the ball goes from z = -0.3 to 0.3, through the middle of the pocket, which gives
    // one enter followed by several stays.
    RunSeconds(0.6);

    EXPECT_EQ(Count(pocketListener->events, "trigger enter ball"), 1u);
    EXPECT_GT(Count(pocketListener->events, "trigger stay ball"), 3u);
    EXPECT_EQ(pocketListener->events.front(), "trigger enter ball");
    EXPECT_EQ(Count(ballListener->events, "trigger enter pocket"), 1u);
}

TEST_F(PhysicsComponentsTest, TransformWritesMoveKinematicBodiesBeforeStepsAndCasts) {
    GameObject* ball = Ball("held", {0.0f, 0.0f, 0.0f});
    auto* body = ball->GetComponent<Rigidbody>();
    body->SetVelocity({1.0f, 0.0f, 0.0f});
    body->SetKinematic(true);
    // No frame runs between this write and the cast below, so the cast itself must bring the body
    // up to date first.
    ball->GetTransform().SetPosition({0.2f, 0.0f, 0.3f});

    const auto hit =
        physics.RayCast({.origin = {0.2f, 0.0f, 0.0f}, .direction = {0, 0, 1}, .maxDistance = 1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, ball->GetComponent<SphereCollider>());
    // The ray runs along z at x = 0.2, straight at the centre 0.3 away, so it meets the surface
    // one radius earlier.
    EXPECT_NEAR(hit->hit.distance, 0.3f - kBallRadius, 1e-6f);
    RunSeconds(0.2);
    // Had the earlier velocity survived the switch to kinematic, 0.2 s at speed 1 would have moved
    // the ball by 0.2 in x.
    EXPECT_EQ(ball->GetTransform().Position(), glm::vec3(0.2f, 0.0f, 0.3f));
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
}

TEST_F(PhysicsComponentsTest, SwitchedOffColliderAndInactiveObjectMeetNothing) {
    GameObject* ball = Ball("ball", {0.0f, 0.0f, 0.5f});
    const CastQuery ray{.origin = {0, 0, 0}, .direction = {0, 0, 1}, .maxDistance = 1.0f};
    ASSERT_TRUE(physics.RayCast(ray));

    ball->GetComponent<SphereCollider>()->SetEnabled(false);
    EXPECT_FALSE(physics.RayCast(ray));
    // Switching off the collider removes the shape from casts but leaves the body alive, unlike
    // deactivating the object further down, which removes the body too.
    EXPECT_TRUE(physics.World().IsAlive(ball->GetComponent<Rigidbody>()->Body()));
    ball->GetComponent<SphereCollider>()->SetEnabled(true);
    EXPECT_TRUE(physics.RayCast(ray));

    ball->SetActive(false);
    EXPECT_FALSE(physics.RayCast(ray));
    EXPECT_EQ(physics.World().BodyCount(), 0u);
    // Moved while it has no body. Activation must build the new one from the current transform, so
    // the ray now measures from 0.7 and not from the old 0.5.
    ball->GetTransform().SetPosition({0.0f, 0.0f, 0.7f});
    ball->SetActive(true);
    const auto hit = physics.RayCast(ray);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->hit.distance, 0.7f - kBallRadius, 1e-6f);
}
