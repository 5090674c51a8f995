/*
 * Keeps a ball's simulated state, billardStatus, in step with its body in the physics world. On
 * each fixed step a moving ball's status is advanced by GamePhysics and written to the body; after
 * the world's step, SyncTransform copies the body's pose to the transform. Strikes, steering and
 * contacts change one side and must then copy it to the other: RigidToStatus takes the body's
 * values into the status, StatusToRigid goes the opposite way. Initialize has to run before a ball
 * can move or collide.
 */
#include "game/billiards/BillardPhysics.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BodyObjects.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/GameRandom.h"

#include <glm/geometric.hpp>

#include <limits>

namespace game {
namespace {

// eulerAngles gives degrees, while the status and the table collision are handed radians.
glm::vec3 DegreesToRadians(glm::vec3 d) {
    return glm::radians(d);
}

} // namespace

// [SECTION] Body adapter.

std::string BillardPhysics::BodyAdapter::Name() const {
    return m_owner.GetGameObject().Name();
}

glm::vec3 BillardPhysics::BodyAdapter::Position() const {
    return m_owner.position();
}

glm::vec3 BillardPhysics::BodyAdapter::EulerDegrees() const {
    return m_owner.eulerAngles();
}

glm::vec3 BillardPhysics::BodyAdapter::Velocity() const {
    // The velocity and sleep calls of the adapter use m_world directly, so they need a ball
    // between Initialize and OnDestroy; Position and EulerDegrees also work without a world.
    return m_owner.m_world->Physics().Velocity(m_owner.rigid);
}

glm::vec3 BillardPhysics::BodyAdapter::AngularVelocity() const {
    return m_owner.m_world->Physics().AngularVelocity(m_owner.rigid);
}

void BillardPhysics::BodyAdapter::SetVelocity(glm::vec3 v) {
    m_owner.m_world->Physics().SetVelocity(m_owner.rigid, v);
}

void BillardPhysics::BodyAdapter::SetAngularVelocity(glm::vec3 w) {
    m_owner.m_world->Physics().SetAngularVelocity(m_owner.rigid, w);
}

void BillardPhysics::BodyAdapter::Sleep() {
    m_owner.m_world->Physics().Sleep(m_owner.rigid);
}

// [SECTION] Set-up and placement.

BillardPhysics::~BillardPhysics() = default;

void BillardPhysics::Initialize(BillardWorld& world) {
    if (m_world != nullptr)
        return;
    m_world = &world;
    engine::Transform& transform = GetTransform();
    engine::BodyDef def;
    def.type = engine::BodyType::Dynamic;
    def.position = transform.Position();
    def.rotation = transform.Rotation();
    def.bullet = true;
    // FromBody relies on this tag to get from a contact's body id back to the ball.
    def.userTag = engine::OwnerTag(*this);
    def.listener = this;
    rigid = world.Physics().CreateBody(def);
    engine::CircleDef circle;
    circle.radius = GamePhysics::R();
    circle.layer = BillardWorld::kBallLayer;
    m_collider = world.Physics().AddCircle(rigid, circle);
    m_afterStep = world.AddAfterStep([this] { SyncTransform(); });
    // Built last because it reads the ball through m_body, which needs the world and the body to
    // be in place.
    billardStatus = BillardStatus(m_body);
}

void BillardPhysics::OnDestroy() {
    if (m_world == nullptr)
        return;
    // The callback captures this, so it has to be gone before the component is.
    m_world->RemoveAfterStep(m_afterStep);
    m_world->Physics().DestroyBody(rigid);
    m_world = nullptr;
}

BillardPhysics* BillardPhysics::FromBody(engine::PhysicsWorld& world, engine::BodyId body) {
    // Gives null when the body's owner is not a ball; OnContact then treats the contact as one
    // with the table.
    return dynamic_cast<BillardPhysics*>(engine::BodyOwner(world, body));
}

void BillardPhysics::InitPosition(glm::vec3 pos, bool ranRoatation, GameRandom* random) {
    // The pocketed state must be cleared first, since Sleep leaves a pocketed status untouched.
    // The status is built again at the end because the one made in Sleep still holds the old
    // place.
    billardStatus.ResetPocket();
    Sleep();
    ChangeKinematic(false);
    glm::vec3 euler{0.0f};
    // Only x and z are tilted; without a random source the ball lies at zero rotation even when
    // the flag is set.
    if (ranRoatation && random != nullptr) {
        euler.x = random->Range(-45.0f, 45.0f);
        euler.z = random->Range(-45.0f, 45.0f);
    }
    MoveTo(pos, euler);
    billardStatus = BillardStatus(m_body);
}

void BillardPhysics::ChangeKinematic(bool kinematic) {
    isKinematic = kinematic;
    if (m_world != nullptr)
        m_world->Physics().SetKinematic(rigid, kinematic);
}

void BillardPhysics::ChangeColliderEnable(bool enable) {
    if (m_world != nullptr)
        m_world->Physics().SetColliderEnabled(m_collider, enable);
}

void BillardPhysics::Sleep() {
    if (m_world == nullptr)
        return;
    m_world->Physics().Sleep(rigid);
    // Refreshing a pocketed ball here would lose the mark that it is out of play.
    if (billardStatus.state() != BillardState::pocketed)
        billardStatus = BillardStatus(m_body);
}

// Sets transform and body together, as SyncTransform does not run for a kinematic ball. Velocity
// and billardStatus are left alone, so a caller that needs a matching status must rebuild it, as
// InitPosition does.
void BillardPhysics::MoveTo(glm::vec3 pos, glm::vec3 eulerDegrees) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(pos);
    transform.SetEulerAngles(eulerDegrees);
    if (m_world != nullptr) {
        m_world->Physics().SetPosition(rigid, pos);
        m_world->Physics().SetRotation(rigid, transform.Rotation());
    }
}

glm::vec3 BillardPhysics::position() const {
    // The body is the authority once there is a world; the transform catches up only after a step.
    if (m_world != nullptr)
        return m_world->Physics().Position(rigid);
    return GetTransform().Position();
}

glm::vec3 BillardPhysics::eulerAngles() const {
    if (m_world != nullptr)
        return engine::Transform::QuatToEuler(m_world->Physics().Rotation(rigid));
    return GetTransform().EulerAngles();
}

void BillardPhysics::SyncTransform() {
    if (isKinematic || m_world == nullptr)
        return;
    engine::Transform& transform = GetTransform();
    transform.SetPosition(m_world->Physics().Position(rigid));
    transform.SetRotation(m_world->Physics().Rotation(rigid));
}

// [SECTION] Strike, steps and steering.

void BillardPhysics::CueStrike(glm::vec3 v, glm::vec3 w) {
    ChangeKinematic(false);
    // Makes the next FixedUpdate take the body's values again instead of advancing the status, so
    // the simulation of the strike begins one step later.
    powerTrigger = true;
    m_body.SetVelocity(v);
    m_body.SetAngularVelocity(w);
    billardStatus.RigidToStatus(m_body, BillardState::sliding);
}

void BillardPhysics::FixedUpdate() {
    if (m_world == nullptr)
        return;
    if (powerTrigger) {
        powerTrigger = false;
        billardStatus.RigidToStatus(m_body, BillardState::sliding);
        return;
    }
    if (state() == BillardState::stationary || state() == BillardState::pocketed)
        return;
    GamePhysics::UpdateBallStatusDiscretization(GamePhysics::fixedDeltaTime(), billardStatus);
    // This overwrites the body from the status, so a velocity set on the body alone would be lost
    // here; that is why the steering methods follow SetVelocity with RigidToStatus.
    billardStatus.StatusToRigid(m_body);
}

void BillardPhysics::OutPocket() {
    // While this state holds, FixedUpdate, CollisionBillard and later contact reports pass the
    // ball by. InitPosition brings it back into play.
    billardStatus.RigidToStatus(m_body, BillardState::pocketed);
    ChangeKinematic(true);
}

void BillardPhysics::WhiteFixVel(glm::vec3 normal, float reduceRate) {
    const glm::vec3 old = billardStatus.velocity();
    const glm::vec3 fixed = GamePhysics::WhiteFixVelocity(old, normal, reduceRate);
    m_body.SetVelocity(fixed);
    // Passing the current state back in changes the velocity without altering the phase of motion
    // the ball is in.
    billardStatus.RigidToStatus(m_body, billardStatus.state());
    const glm::vec3 p = position();
    engine::Log::Debug("白球 ({:.6f}, {:.6f}, {:.6f}) 速度 {} 调整 {}% ({}, {}, {}) => ({}, {}, {})", p.x,
                       p.y, p.z, glm::dot(old, old), 100.0f * reduceRate, old.x, old.y, old.z, fixed.x,
                       fixed.y, fixed.z);
}

void BillardPhysics::WhiteReduceVel(float reduceRate) {
    engine::Log::Warning("WhiteReduceVel");
    // The rate is the share that remains: at 0.25 a speed of 4 becomes 1.
    m_body.SetVelocity(reduceRate * billardStatus.velocity());
    billardStatus.RigidToStatus(m_body, billardStatus.state());
}

void BillardPhysics::CollisionBillard(glm::vec3 v) {
    if (state() == BillardState::pocketed) {
        engine::Log::Debug("try CollisionBillard But Pocketed");
        return;
    }
    // Only the velocity is new; the spin carries over from the status and the pose comes from the
    // body.
    billardStatus.InitStatus(BillardState::collision, position(), DegreesToRadians(eulerAngles()), v,
                             billardStatus.angularVelocity(), 0.0f);
    billardStatus.StatusToRigid(m_body);
}

// Differs from CollisionBillard in its first letter only, and copies the other way, from body to
// status.
void BillardPhysics::collisionBillard(const engine::ContactReport& /*report*/) {
    billardStatus.RigidToStatus(m_body, BillardState::sliding);
}

// [SECTION] Contacts.

bool BillardPhysics::ShouldHandle(const engine::ContactReport& report, BillardPhysics* otherBall) const {
    if (report.pointCount == 0)
        return false;
    // A new contact counts without further tests; the checks below apply to later reports of a
    // contact that goes on.
    if (report.event == engine::ContactEvent::Begin)
        return true;
    if (state() == BillardState::pocketed)
        return false;
    const float r = GamePhysics::R();
    const glm::vec3 centre = position();
    if (otherBall != nullptr) {
        const glm::vec3 d = otherBall->position() - centre;
        // Squared distances spare a root: with r = 1, centres 1.9 apart give 3.61, within 4, and
        // count as touching, while 2.1 gives 4.41 and does not.
        return glm::dot(d, d) <= 4.0f * r * r;
    }
    const engine::ContactPoint& point = GamePhysics::GetNormalContactPoint(report.Points());
    const glm::vec3 d = point.point - centre;
    // The contact point must lie within one radius of the centre. The sign test that follows then
    // lets through a velocity of (-2, 0, 0) against a normal of (1, 0, 0), as the dot product is
    // -2.
    if (glm::dot(d, d) > r * r)
        return false;
    // A ball already leaving the cushion is not thrown back against it.
    return glm::dot(billardStatus.velocity(), point.normal) < 0.0f;
}

void BillardPhysics::OnContact(const engine::ContactReport& report) {
    if (m_world == nullptr)
        return;
    BillardPhysics* other = FromBody(m_world->Physics(), report.otherBody);
    // The Billard component hears of each new contact before the filter, even one without contact
    // points.
    if (report.event == engine::ContactEvent::Begin)
        if (Billard* ball = GetGameObject().GetComponent<Billard>())
            ball->OnContactBegin(other != nullptr ? &other->GetGameObject() : nullptr);
    if (!ShouldHandle(report, other))
        return;
    const engine::ContactPoint& point = GamePhysics::GetNormalContactPoint(report.Points());
    if (other != nullptr) {
        // Between balls the result is read back from the body into the status; against the table,
        // below, the status is worked out first and then written to the body.
        GamePhysics::CollisionBall(*this, *other, point.normal);
        billardStatus.RigidToStatus(m_body, BillardState::collision);
        return;
    }
    GamePhysics::CollisionTable(billardStatus, point.normal, position(), DegreesToRadians(eulerAngles()));
    billardStatus.StatusToRigid(m_body);
}

} // namespace game
