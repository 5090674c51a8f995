/*
 * Rolls a ball into a pocket and checks that the PocketTrigger hands the physics report on to
 * another component of the same object. Heard keeps the names it is told, and the ball's body must
 * lead back to the ball's own object.
 */
#include "game/billiards/PocketTrigger.h"

#include "engine/physics/BodyObjects.h"
#include "tests/support/SimScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using simtest::SimScene;

// What the pocket's other components hear of balls rolling in.
class Heard final : public engine::Component, public engine::TriggerReceiver {
public:
    void OnTriggerEnter(engine::GameObject& other) override { entered.push_back(other.Name()); }
    std::vector<std::string> entered;
};

TEST_F(SimScene, APocketPassesItsTriggerReportsToItsObjectsReceivers) {
    engine::GameObject* pocketObject = engine::GameObject::Create("pocket");
    pocketObject->GetTransform().SetPosition({0, 0, 0.3f});
    auto* heard = pocketObject->AddComponent<Heard>();
    pocketObject->AddComponent<game::PocketTrigger>()->Initialize(world, 0.05f);
    simtest::SteppedBillard* ball = AddBall(1, {0, 0, 0});
    ball->CueStrike({0, 0, 1.0f}, {});
    // The ball starts 0.3 away at speed 1, so 60 steps are ample; if no report comes, the loop
    // ends and the empty list fails below.
    for (int step = 0; step < 60 && heard->entered.empty(); ++step)
        Step();
    EXPECT_EQ(heard->entered, (std::vector<std::string>{"ball_1"}))
        << "the ball's object, found from its body";
    EXPECT_EQ(engine::BodyGameObject(world.Physics(), ball->Body()), &ball->GetGameObject());
}

} // namespace
