/*
 * Checks two drawn helpers against worked numbers: a strip stretched between two points, and a
 * ring of points around a circle. SetUp installs default physics settings first, because the
 * expected strip sizes derive from the ball radius they give. The strip is then driven by frames
 * and by switching its object off and on, the ring by switching alone.
 */
#include "game/billiards/ShowLine.h"

#include "engine/core/GameObject.h"
#include "game/billiards/CircleLineRenderer.h"
#include "game/billiards/GamePhysics.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {
namespace {

class ShowLineTest : public testsupport::EngineFixture {
protected:
    void SetUp() override { GamePhysics::Install(GamePhysics{}, 0.02f); }
};

TEST_F(ShowLineTest, AStripLiesUnderTheBallsAlongItsSegmentAndScrolls) {
    auto* strip = engine::GameObject::Create("Strip")->AddComponent<ShowLine>();
    const float R = GamePhysics::R();
    // The heights 0.3 and 0.0 are dropped, so only x and z count: offsets of 0.3 and 0.4 give the
    // length 0.5 used below.
    strip->DrawLine({0.1f, 0.3f, 0.2f}, {0.4f, 0.0f, 0.6f});
    const auto [from, to] = strip->Ends();
    EXPECT_NEAR(glm::distance(from, glm::vec3(0.1f, -1.1f * R, 0.2f)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(to, glm::vec3(0.4f, -1.1f * R, 0.6f)), 0.0f, 1e-5f);
    EXPECT_NEAR(strip->GetTransform().LocalScale().x, 0.5f / (2 * R), 1e-4f);
    EXPECT_NEAR(strip->material.TextureScale().x, 0.5f / (2 * R) * 0.6f, 1e-4f);

    Frames(30);
    EXPECT_NEAR(strip->offset.x, -0.2f * 0.5f, 1e-4f);
    EXPECT_EQ(strip->material.TextureOffset(), strip->offset);
    strip->GetGameObject().SetActive(false);
    strip->GetGameObject().SetActive(true);
    EXPECT_EQ(strip->offset, glm::vec2(0.0f)) << "enabling the strip starts its scroll again";
}

TEST_F(ShowLineTest, TheRingIsMadeOnceWithItsFirstPointTwentyDegreesIn) {
    engine::GameObject* object = engine::GameObject::Create("Ring");
    // Inactive before the component is added, so that the SetActive(true) below is the first
    // enabling, which builds the points.
    object->SetActive(false);
    auto* ring = object->AddComponent<CircleLineRenderer>();
    object->SetActive(true);
    // 21 points make 20 segments, the last point repeating the first to close the ring.
    ASSERT_EQ(ring->positions.size(), 21u);
    EXPECT_FLOAT_EQ(ring->xradius, 0.475f);
    EXPECT_NEAR(ring->positions[0].x, std::sin(glm::radians(20.0f)) * 0.475f, 1e-6f);
    EXPECT_NEAR(ring->positions[0].y, std::cos(glm::radians(20.0f)) * 0.475f, 1e-6f);
    EXPECT_NEAR(glm::distance(ring->positions[0], ring->positions[20]), 0.0f, 1e-5f) << "closed";
    object->SetActive(false);
    ring->radius = 2.0f;
    object->SetActive(true);
    EXPECT_FLOAT_EQ(ring->xradius, 0.475f) << "made only when first enabled";
}

} // namespace
} // namespace game
