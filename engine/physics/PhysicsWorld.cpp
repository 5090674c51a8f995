#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

// The physics world is split by job; this file holds its construction and the step. The others:
// - PhysicsWorldImpl.h: the slots behind the ids, the pair keys, the library's scale;
// - PhysicsWorldBodies.cpp and PhysicsWorldColliders.cpp: what the game creates and reads;
// - PhysicsWorldContacts.cpp: the contact and trigger reports of a step, derived and delivered;
// - PhysicsWorldCasts.cpp: ray and circle casts.

namespace engine {

using namespace physics_world;

namespace {

// Travel per sub-step the library holds without losing contacts (5 units/s at 0.02 s for 0.03 balls),
// and the most sub-steps a step takes before speeds are clamped.
constexpr float kSafeTravel = 1.6f;
constexpr int kMaxSubSteps = 4;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

} // namespace

PhysicsWorld::PhysicsWorld(PhysicsWorldDef def) : m_impl(std::make_unique<Impl>(def)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) {
    Simulate(dt);
    DeliverReports();
}

void PhysicsWorld::Simulate(float dt) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping && !w.delivering, "a step runs from outside the step and its reports");
    w.pendingContacts.clear();
    w.pendingTriggers.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    w.stepping = true;
    const int subSteps = w.PrepareStep(dt);
    w.recorder.touched.clear();
    w.triggerHits.clear();
    for (int i = 0; i < subSteps; ++i) {
        w.world.Step(dt / float(subSteps), kVelocityIterations, kPositionIterations);
        w.CollectTriggerHits();
    }
    SortUnique(w.recorder.touched);
    SortUnique(w.triggerHits);
    w.SyncBodies(dt);
    w.DeriveContacts(dt, w.pendingContacts);
    w.DeriveTriggers(w.pendingTriggers);
    w.stepping = false;
}

void PhysicsWorld::DeliverReports() {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping && !w.delivering, "reports are delivered once, outside the step");
    std::vector<ContactReport> contactReports = std::move(w.pendingContacts);
    std::vector<TriggerReport> triggerReports = std::move(w.pendingTriggers);
    w.pendingContacts.clear();
    w.pendingTriggers.clear();
    w.delivering = true;
    w.Deliver(contactReports, triggerReports);
    w.delivering = false;
}

int PhysicsWorld::Impl::PrepareStep(float dt) {
    float fastest = 0.0f;
    for (BodySlot& body : bodies) {
        if (!body.alive)
            continue;
        body.stepStart = PlanarPosition(body);
        body.stepVelocity =
            body.type == BodyType::Dynamic ? FromLib(body.lib->GetLinearVelocity()) : glm::vec2(0.0f);
        fastest = std::max(fastest, glm::length(body.stepVelocity));
    }
    const float travel = fastest * dt * kScale;
    const int subSteps = std::clamp(int(std::ceil(travel / kSafeTravel)), 1, kMaxSubSteps);
    const float limit = kSafeTravel * float(kMaxSubSteps) / (dt * kScale);
    if (fastest <= limit)
        return subSteps;
    if (!warnedClamp)
        Log::Warning("Physics speed {:.3f} units/s is above what the world holds; clamped to {:.3f}", fastest,
                     limit);
    warnedClamp = true;
    for (BodySlot& body : bodies) {
        const float speed = body.alive ? glm::length(body.stepVelocity) : 0.0f;
        if (speed <= limit)
            continue;
        body.stepVelocity *= limit / speed;
        body.lib->SetLinearVelocity(ToLib(body.stepVelocity));
    }
    return subSteps;
}

void PhysicsWorld::Impl::SyncBodies(float dt) {
    for (BodySlot& body : bodies) {
        if (!body.alive || !IsMoving(body))
            continue;
        if (body.verticalSpeed != 0.0f) {
            body.height += body.verticalSpeed * dt;
            UpdatePlane(body);
        }
        const float spin = glm::length(body.angularVelocity);
        if (spin > 0.0f) {
            const glm::quat turn = glm::angleAxis(spin * dt, body.angularVelocity / spin);
            body.rotation = glm::normalize(turn * body.rotation);
        }
    }
}

} // namespace engine
