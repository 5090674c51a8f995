/*
 * Ties a pocket in the scene to the physics world. Initialize creates a static trigger body that
 * reports to OnTrigger; checkPocket asks a fresh PocketShape for a decision, and pocketAction
 * carries out a drop and starts the pocketAnimation routine. m_animating lists the balls whose
 * routine is still running, so that OnDisable can finish them off. Until Initialize has set
 * m_world, triggers and enabling have no effect.
 */
#include "game/billiards/PocketTrigger.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PocketAnimation.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace game {

void PocketTrigger::Initialize(BillardWorld& world, float colliderRadius) {
    // A second call is ignored, so the pocket never owns two bodies.
    if (m_world != nullptr)
        return;
    m_world = &world;
    m_colliderRadius = colliderRadius;
    // Has to run before the circle is set up, as it computes the _radius used there.
    initRangePoints();
    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    def.position = position();
    def.listener = this;
    m_body = world.Physics().CreateBody(def);
    engine::CircleDef circle;
    circle.radius = _radius;
    circle.layer = BillardWorld::kPocketLayer;
    circle.isTrigger = true;
    m_collider = world.Physics().AddCircle(m_body, circle);
    // OnEnable does nothing while m_world is null, so the body takes over the current enabled
    // state here.
    world.Physics().SetBodyEnabled(m_body, IsEnabled() && GetGameObject().ActiveInHierarchy());
}

glm::vec3 PocketTrigger::position() const {
    return GetTransform().Position();
}

glm::vec3 PocketTrigger::foward() const {
    return GetTransform().Forward();
}

PocketShape PocketTrigger::Shape() const {
    const engine::Transform& t = GetTransform();
    PocketShape shape(t.Position(), t.Forward(), t.Right(), t.Up(), _radius, pocketRange);
    return shape;
}

void PocketTrigger::initRangePoints() {
    // Set first because Shape() reads _radius. Only the x scale counts: collider radius 0.05 at
    // scale 2 gives 0.1.
    _radius = m_colliderRadius * GetTransform().LossyScale().x;
    const PocketShape shape = Shape();
    // Both points are offsets from the pocket centre, not world positions.
    leftRangePoint = shape.leftRangePoint();
    rightRangePoint = shape.rightRangePoint();
}

void PocketTrigger::OnEnable() {
    if (m_world != nullptr) {
        initRangePoints();
        m_world->Physics().SetBodyEnabled(m_body, true);
    }
}

void PocketTrigger::OnDisable() {
    // Stopped animations would leave their balls counting as moving for ever: take them off now. A ball
    // put back on the table meanwhile (or taken again from the pool) is no longer this pocket's.
    for (engine::Ref<BillardPhysics>& ball : m_animating) {
        if (BillardPhysics* p = ball.Get(); p != nullptr && p->state() == BillardState::pocketed)
            p->GetGameObject().SetActive(false);
    }
    // The stopped routines no longer reach their own erase, so the list is emptied here.
    m_animating.clear();
    // A hidden pocket (its table hidden) takes no ball.
    if (m_world != nullptr)
        m_world->Physics().SetBodyEnabled(m_body, false);
}

void PocketTrigger::OnDestroy() {
    if (m_world != nullptr && m_world->Physics().IsAlive(m_body))
        m_world->Physics().DestroyBody(m_body);
    m_world = nullptr;
}

void PocketTrigger::callbackPocket(Billard& ball) {
    // Listeners run in the order they were added. One must not call AddListener from inside its
    // callback, since growing the vector would invalidate this loop.
    for (const Callback& callback : m_callbacks)
        callback(id, ball);
}

void PocketTrigger::OnTrigger(const engine::TriggerReport& report) {
    if (m_world == nullptr || !IsActiveAndEnabled())
        return;
    BillardPhysics* ball = BillardPhysics::FromBody(m_world->Physics(), report.otherBody);
    // Skipping pocketed balls keeps a ball from dropping, and being reported, twice while it is
    // still inside the sphere.
    if (ball == nullptr || ball->state() == BillardState::stationary ||
        ball->state() == BillardState::pocketed)
        return;
    checkPocket(*ball, report.event == engine::TriggerEvent::Enter);
}

void PocketTrigger::checkPocket(BillardPhysics& ball, bool triggerReduceWhite) {
    const Billard* billard = ball.GetGameObject().GetComponent<Billard>();
    // Number 0 is the cue ball; a ball without a Billard component follows the object-ball rule.
    const bool isCue = billard != nullptr && billard->Number() == 0;
    const glm::vec3 velocity = ball.velocity();
    const PocketShape shape = Shape();
    switch (shape.Check(isCue, triggerReduceWhite, ball.position(), velocity)) {
    case PocketDecision::Nothing:
        return;
    case PocketDecision::Steer:
        ball.WhiteFixVel(GamePhysics::SafeNormalize(shape.position() - ball.position()), 0.6f);
        return;
    case PocketDecision::Drop:
        pocketAction(ball, velocity);
        return;
    }
}

void PocketTrigger::pocketAction(BillardPhysics& ball, glm::vec3 velocity) {
    // Spin is read before OutPocket freezes the ball, just as checkPocket read the velocity
    // beforehand; the path, the animation and the sound need the values from the moment of the
    // drop.
    const glm::vec3 spin = ball.angularVelocity();
    ball.OutPocket();
    if (Billard* billard = ball.GetGameObject().GetComponent<Billard>())
        callbackPocket(*billard);
    const PocketShape shape = Shape();
    PocketPath path =
        shape.BuildPath(ball.position(), velocity, GamePhysics::R(), GamePhysics::pocket_normal_velocity(),
                        GamePhysics::pocket_energy_reduce_ratio());
    // Listed before the routine starts, so the erase at the routine's end finds the entry however
    // soon it finishes.
    m_animating.emplace_back(&ball);
    StartRoutine(
        pocketAnimation(engine::Ref<BillardPhysics>(&ball), shape, std::move(path), glm::degrees(spin)));
    BillardSound::Instance().PlayPocketed(glm::length(velocity));
}

// Parameters are taken by value because the coroutine outlives the call: its frame keeps its own
// ball reference, shape and path across frames. The shape is therefore a snapshot, and moving the
// pocket does not bend a running drop.
engine::Routine PocketTrigger::pocketAnimation(engine::Ref<BillardPhysics> ball, PocketShape shape,
                                               PocketPath path, glm::vec3 spinDegrees) {
    PocketAnimation animation(
        shape, std::move(path), spinDegrees, ball ? ball->eulerAngles() : glm::vec3(0.0f), GamePhysics::R(),
        GamePhysics::pocket_normal_velocity(), GamePhysics::pocket_energy_reduce_ratio());
    // The drop ends early when the ball is put back on the table before it is over (the level was left
    // and the ball taken again from its pool).
    auto stillPotted = [&ball] { return ball && ball->state() == BillardState::pocketed; };
    // The potted check comes first, so a ball that is gone or back in play is neither advanced nor
    // moved.
    while (stillPotted() && animation.Advance(engine::Time::DeltaTime())) {
        ball->MoveTo(animation.Position(), animation.EulerDegrees());
        co_await engine::WaitFrames{1};
    }
    // Deactivating the ball is what stops it counting as moving. One that was put back on the
    // table must stay active, so the state is tested again.
    if (stillPotted())
        ball->GetGameObject().SetActive(false);
    std::erase(m_animating, ball);
}

} // namespace game
