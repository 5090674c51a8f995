/*
 * Support shared by the simulation tests: a fixture that installs known physics settings, a sound
 * sink that records requests, and a body that stores what it is given. Settings and sound are
 * reached through Install calls, so whatever was installed last is what the simulation sees.
 * Nothing here moves a ball: a test writes the fake body's fields and reads them back.
 */
#pragma once

#include "game/billiards/BillardRigidBody.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/GamePhysics.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <vector>

namespace simtest {

/// Installs the settings of the worked examples (defaults, fixed step 0.02 s) for one test.
class DefaultPhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { game::GamePhysics::Install(game::GamePhysics{}, 0.02f); }
    // Replaces the whole settings object, so every field but the scale goes back to its default.
    static void UseScale(float distanceScale) {
        game::GamePhysics settings;
        settings._distance_scale = distanceScale;
        game::GamePhysics::Install(settings, 0.02f);
    }
};

/// Records every sound the simulation asks for.
class RecordingSound : public game::BillardSound {
public:
    RecordingSound() { Install(this); }
    // Uninstalls by setting null and does not restore an earlier recorder, so two recorders must
    // not overlap.
    ~RecordingSound() override { Install(nullptr); }
    // A copy's destructor would uninstall the sound while the first recorder was still in use.
    RecordingSound(const RecordingSound&) = delete;
    RecordingSound& operator=(const RecordingSound&) = delete;

    void PlayCollisionBillard(float v) override { knocks.push_back(v); }
    void PlayCollisionTable(float v) override { cushions.push_back(v); }
    void PlayPocketed(float v) override { drops.push_back(v); }

    std::vector<float> knocks;
    std::vector<float> cushions;
    std::vector<float> drops;
};

/// A rigid body that only remembers what it was given.
class FakeBody : public game::BillardRigidBody {
public:
    std::string Name() const override { return "ball"; }
    glm::vec3 Position() const override { return position; }
    glm::vec3 EulerDegrees() const override { return euler; }
    glm::vec3 Velocity() const override { return velocity; }
    glm::vec3 AngularVelocity() const override { return angularVelocity; }
    void SetVelocity(glm::vec3 v) override {
        velocity = v;
        ++handOvers;
    }
    void SetAngularVelocity(glm::vec3 w) override { angularVelocity = w; }
    void Sleep() override { asleep = true; }

    glm::vec3 position{0.0f};
    glm::vec3 euler{0.0f};
    glm::vec3 velocity{0.0f};
    glm::vec3 angularVelocity{0.0f};
    bool asleep = false;
    // Counts SetVelocity calls only, so handing over both velocities counts once.
    int handOvers = 0;
};

} // namespace simtest
