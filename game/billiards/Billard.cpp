/*
 * Runs one ball's life on the table: setting up its body and look, attaching its shadow and
 * keeping the history of its contacts. OnContactBegin fills that history and ResetHits empties it.
 * The combo and cushion questions are answered from it, partly by reading the cue ball's own
 * history, found through the controller. Body changes are passed on to the physics component on
 * the same object.
 */
#include "game/billiards/Billard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardSkin.h"
#include "game/billiards/MovingBillardCounter.h"

namespace game {
namespace {

Billard* BallOf(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* go = object.Get();
    return go != nullptr ? go->GetComponent<Billard>() : nullptr;
}

Billard* CueBall() {
    const BillardController* controller = BillardController::Instance();
    return controller != nullptr ? controller->whiteBillard.Get() : nullptr;
}

} // namespace

BillardPhysics* Billard::physics() const {
    return GetGameObject().GetComponent<BillardPhysics>();
}

BillardState Billard::PhysicsState() const {
    const BillardPhysics* p = physics();
    return p != nullptr ? p->state() : BillardState::stationary;
}

bool MovingBillardCounter::IsBillardMoving(const Billard& ball) {
    const BillardState state = ball.PhysicsState();
    if (state == BillardState::stationary)
        return false;
    // A pocketed ball still counts as moving while its object is active, so the shot does not end
    // before the ball has been switched off.
    return state != BillardState::pocketed || ball.GetGameObject().ActiveInHierarchy();
}

} // namespace game

namespace game {

// [SECTION] Set-up, placement and shadow.

void Billard::Setup(BillardWorld& world) {
    // The world is kept even if the body is missing, so that Init can try the set-up again.
    m_world = &world;
    if (isInitialized)
        return;
    if (BillardPhysics* body = physics()) {
        body->Initialize(world);
        isInitialized = true;
    }
}

void Billard::Init(std::int32_t ballNumber, BillardNormalType type) {
    if (!isInitialized && m_world != nullptr)
        Setup(*m_world);
    number = ballNumber;
    normalType = type;
    // A number without a look is only logged: the rest of the set-up goes on and the ball keeps
    // the look it had.
    if (skin != nullptr) {
        if (ballNumber >= 0 && static_cast<std::size_t>(ballNumber) < mats.size())
            skin->SetMat(mats[static_cast<std::size_t>(ballNumber)]);
        else
            engine::Log::Error("Ball number {} has no look (the template has {})", ballNumber, mats.size());
    }
    ChangeKinematic(false);
    ChangeColliderEnable(true);
}

void Billard::InitPosition(glm::vec3 position, bool ranRoatation, GameRandom* random) {
    if (BillardPhysics* body = physics())
        body->InitPosition(position, ranRoatation, random);
    else
        GetTransform().SetPosition(position);
}

void Billard::ChangeKinematic(bool isKinematic) {
    if (BillardPhysics* body = physics())
        body->ChangeKinematic(isKinematic);
}

void Billard::ChangeColliderEnable(bool isEnable) {
    if (BillardPhysics* body = physics())
        body->ChangeColliderEnable(isEnable);
}

void Billard::SetShadow(BillardShadow* billardShadow) {
    if (BillardShadow* old = shadow.Get()) {
        engine::Log::Error("{} billard set billard but already has shadow!!", number);
        engine::Destroy(&old->GetGameObject());
    }
    shadow = billardShadow;
    if (billardShadow != nullptr)
        billardShadow->Show(GetGameObject());
}

BillardShadow* Billard::ReturnShadow() {
    BillardShadow* attached = shadow.Get();
    // Dropped before handing over, or the next SetShadow would destroy a shadow this ball has
    // already given back.
    shadow.Reset();
    return attached;
}

// [SECTION] Collision history.

Billard* Billard::GetFirstHitBillard() const {
    // The reference is held as a plain component, so it is cast back; null stays null.
    return dynamic_cast<Billard*>(firstHitBillard.Get());
}

void Billard::ResetHits() {
    hitLst.clear();
    lastHit.Reset();
    firstHitBillard.Reset();
}

void Billard::OnContactBegin(engine::GameObject* other) {
    hitLst.emplace_back(other);
    lastHit = other;
    // Cushions and later balls leave the first ball as it is until ResetHits.
    if (firstHitBillard.IsNull() && other != nullptr)
        if (Billard* ball = other->GetComponent<Billard>())
            firstHitBillard = ball;
}

Billard* Billard::LastTakenBillard() const {
    if (Billard* last = BallOf(lastHit))
        return last;
    return hitLst.size() >= 2 ? BallOf(hitLst[1]) : nullptr;
}

bool Billard::IsLastCueBillardHit() const {
    const Billard* taken = LastTakenBillard();
    return taken != nullptr && taken->number == 0;
}

Billard* Billard::GetLastHitedCueBillard() const {
    Billard* taken = LastTakenBillard();
    return taken != nullptr && taken->number == 0 ? taken : nullptr;
}

bool Billard::IsComboShot() const {
    const Billard* cue = CueBall();
    // If the cue ball hits 3 and 3 hits 5, then 5 passes both tests, while 3 fails here.
    if (cue != nullptr && cue->GetFirstHitBillard() == this)
        return false;
    const engine::GameObject* cueObject = cue != nullptr ? &cue->GetGameObject() : nullptr;
    return lastHit.Get() != cueObject;
}

bool Billard::IsCueBillardCushionShot() const {
    const Billard* cue = CueBall();
    if (cue == nullptr || cue->GetFirstHitBillard() != this)
        return false;
    const auto& hits = cue->hitLst;
    // Searches from the newest contact back, for the last time the cue ball met this one. With the
    // hits "cushion, this ball", k is 1 and entry 0 is no ball, so it is a cushion shot; with this
    // ball at k = 0 nothing came before.
    for (std::size_t k = hits.size(); k-- > 0;) {
        if (hits[k].Get() != &GetGameObject())
            continue;
        if (k == 0 || BallOf(hits[k - 1]) != nullptr)
            return false;
        const engine::GameObject* before = hits[k - 1].Get();
        engine::Log::Info("CushionShot {} name {}", k - 1, before != nullptr ? before->Name() : "cushion");
        return true;
    }
    return false;
}

} // namespace game
