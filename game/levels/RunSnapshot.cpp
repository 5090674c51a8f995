/*
 * Copies a waiting run out of the ball controller, the level step and the game flow, and writes it
 * back on demand. The physics body and the visible object of a ball hold separate places and
 * turns, so both are saved and both are restored. `Restore` first drops pending work, then parks
 * extra balls, rewrites the saved ones, puts back lists and rules, and last sets up the markers
 * and the cue from the restored state. Balls are held by reference and not cloned, so a snapshot
 * depends on the same balls and the same run still being there.
 */
#include "game/levels/RunSnapshot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardPoolSO.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardShadowPoolSO.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/CueController.h"
#include "game/levels/GameManager.h"
#include "game/levels/LevelStep.h"

#include <algorithm>

namespace game {

namespace {

/// Sets a turn through a setter that normalises what it is given, so that the getter answers exactly the
/// saved one: a unit quaternion normalised again may move in its last bits, so near copies are tried.
template <typename Set, typename Get> void SetTurnExactly(glm::quat saved, Set set, Get get) {
    // The factors lie within 2^-22 of 1, so the turn stays the same and only the rounding inside
    // the setter's normalisation can change.
    constexpr float kScales[] = {
        1.0f,           1.0f + 0x1p-24f, 1.0f - 0x1p-24f, 1.0f + 0x1p-23f, 1.0f - 0x1p-23f, 1.0f + 0x1p-22f,
        1.0f - 0x1p-22f};
    for (const float scale : kScales) {
        set(saved * scale);
        // The comparison is exact on all four components. If no factor passes it, the saved value
        // is set once more, which leaves at most the setter's own rounding.
        if (get() == saved)
            return;
    }
    set(saved);
}

} // namespace

std::optional<RunSnapshot> RunSnapshot::Take(const GameManager& flow) {
    const BillardController* balls = BillardController::Instance();
    const LevelStep* run = flow.m_levelStep.get();
    // A snapshot holds no velocities, so it can describe the balls only while they are at rest and
    // the player is to move.
    if (run == nullptr || balls == nullptr || balls->World() == nullptr || flow.m_isGoalComplete ||
        flow.m_gameState != GameState::Player || balls->isBillardsMoving || balls->MovingBillardCount() > 0)
        return std::nullopt;
    engine::PhysicsWorld& physics = balls->World()->Physics();
    RunSnapshot snapshot;
    // Kept only to be compared with the flow's run in `Restore`; it is not followed there.
    snapshot.m_run = run;
    for (const engine::Ref<Billard>& ref : balls->allBillardLst) {
        Billard* ball = ref.Get();
        BillardPhysics* body = ball != nullptr ? ball->physics() : nullptr;
        // One ball without a body voids the whole snapshot, so a returned one covers the complete
        // ball list.
        if (body == nullptr)
            return std::nullopt;
        Ball saved;
        saved.ball = ref;
        saved.active = ball->GetGameObject().ActiveSelf();
        saved.position = physics.Position(body->Body());
        saved.rotation = physics.Rotation(body->Body());
        saved.viewPosition = ball->GetTransform().Position();
        saved.viewRotation = ball->GetTransform().Rotation();
        saved.status = body->billardStatus;
        saved.kinematic = body->isKinematic;
        saved.colliderEnabled = physics.IsColliderEnabled(body->Collider());
        saved.number = ball->number;
        saved.normalType = ball->normalType;
        saved.hitLst = ball->hitLst;
        saved.lastHit = ball->lastHit;
        saved.firstHitBillard = ball->firstHitBillard;
        snapshot.m_balls.push_back(std::move(saved));
    }
    snapshot.m_white = balls->whiteBillard;
    snapshot.m_goal = balls->goalBillardLst;
    snapshot.m_obstacle = balls->obstacleBillardLst;
    snapshot.m_records = balls->billardRecordDic;
    snapshot.m_targets = run->currentTargetBillardLst;
    snapshot.m_returns = run->pocketedReturnLst;
    snapshot.m_canRevive = run->canReivie;
    snapshot.m_current = run->currentData;
    snapshot.m_last = run->lastData;
    snapshot.m_heart = run->buffHeart;
    // The generator is copied by value with its state, so the draws after a restore repeat those
    // that followed the snapshot. A flow without one leaves the default in the snapshot.
    if (flow.m_random)
        snapshot.m_random = *flow.m_random;
    snapshot.m_endlessGuideLine = flow.m_endlessGuidLine;
    return snapshot;
}

bool RunSnapshot::Restore(GameManager& flow) const {
    BillardController* balls = BillardController::Instance();
    LevelStep* run = flow.m_levelStep.get();
    // These conditions are checked before the first write, so a false from here leaves the run as
    // it stood.
    if (run == nullptr || run != m_run || balls == nullptr || balls->World() == nullptr ||
        balls->_billardPoolSO == nullptr || balls->_billardShadowPoolSO == nullptr)
        return false;
    engine::PhysicsWorld& physics = balls->World()->Physics();
    // Whatever the shots tried since left pending belongs to them.
    flow.cancelPending();
    flow.hideTargetEff();

    // Balls taken from the pool since (a later wave) are parked again, the last taken first, so the pool
    // hands them out in the same order next time.
    const auto isSaved = [this](const Billard* ball) {
        // Balls are matched by identity and not by number.
        return std::any_of(m_balls.begin(), m_balls.end(),
                           [ball](const Ball& saved) { return saved.ball.Get() == ball; });
    };
    for (auto it = balls->allBillardLst.rbegin(); it != balls->allBillardLst.rend(); ++it) {
        Billard* ball = it->Get();
        if (ball == nullptr || isSaved(ball))
            continue;
        // The ball forgets its hits, loses its collider and is put to sleep before the pool gets
        // it, so a parked ball takes no part in later shots.
        ball->ResetHits();
        ball->ChangeColliderEnable(false);
        if (BillardPhysics* body = ball->physics())
            body->Sleep();
        balls->_billardPoolSO->Return(*it);
        // The shadow comes from a pool of its own, so it is taken off the ball and returned
        // separately; a ball may have none.
        if (BillardShadow* shadow = ball->ReturnShadow()) {
            shadow->Hide();
            balls->_billardShadowPoolSO->Return(engine::Ref<BillardShadow>(shadow));
        }
    }
    // Rebuilt from the snapshot, which drops the parked balls and brings back the saved order as
    // well.
    balls->allBillardLst.clear();
    for (const Ball& saved : m_balls) {
        Billard* ball = saved.ball.Get();
        BillardPhysics* body = ball != nullptr ? ball->physics() : nullptr;
        if (body == nullptr)
            return false;
        balls->allBillardLst.push_back(saved.ball);
        ball->GetGameObject().SetActive(saved.active);
        // Switching the body's kind and back drops the contacts the physics library kept for it from the
        // shots tried since; they are found again from the places below.
        body->ChangeKinematic(!saved.kinematic);
        body->ChangeKinematic(saved.kinematic);
        body->powerTrigger = false;
        physics.SetPosition(body->Body(), saved.position);
        const engine::BodyId id = body->Body();
        // Each turn is read back through the same interface that stored it, once for the body here
        // and once for the view below.
        SetTurnExactly(
            saved.rotation, [&](glm::quat q) { physics.SetRotation(id, q); },
            [&] { return physics.Rotation(id); });
        engine::Transform& transform = ball->GetTransform();
        transform.SetPosition(saved.viewPosition);
        SetTurnExactly(
            saved.viewRotation, [&](glm::quat q) { transform.SetRotation(q); },
            [&] { return transform.Rotation(); });
        body->ChangeColliderEnable(saved.colliderEnabled);
        body->Sleep();
        // Written after the calls that change the body, so whatever they do to the status is
        // replaced by the saved one.
        body->billardStatus = saved.status;
        ball->number = saved.number;
        ball->normalType = saved.normalType;
        ball->hitLst = saved.hitLst;
        ball->lastHit = saved.lastHit;
        ball->firstHitBillard = saved.firstHitBillard;
    }
    balls->whiteBillard = m_white;
    balls->goalBillardLst = m_goal;
    balls->obstacleBillardLst = m_obstacle;
    balls->billardRecordDic = m_records;
    // `Take` refuses a run with moving balls, so this value is known and needs no saved copy.
    balls->isBillardsMoving = false;
    balls->needFixFirstHit = false;
    balls->fixedStatus.reset();

    // The snapshot's values are copied and not moved out, so one snapshot can be restored again
    // for each shot to be tried.
    run->currentTargetBillardLst = m_targets;
    run->pocketedReturnLst = m_returns;
    run->canReivie = m_canRevive;
    run->currentData = m_current;
    run->lastData = m_last;
    run->buffHeart = m_heart;
    if (flow.m_random)
        *flow.m_random = m_random;
    flow.m_endlessGuidLine = m_endlessGuideLine;
    // Like the game state below, this is a value `Take` insisted on, so it is set directly.
    flow.m_isGoalComplete = false;
    flow.m_shotPotted.clear();
    flow.m_shotReported = true;
    flow.m_gameState = GameState::Player;

    // The turn as it began: markers, prop locks, the bars, and the cue turning to the run's aim.
    flow.showTargetEff();
    flow.freshPropLockStatus();
    flow.raiseItemShow(true);
    // The aim comes from the run data restored above, so this must follow it. Without a cue
    // controller the rest is still restored and the answer is true.
    if (CueController* cue = CueController::Instance()) {
        cue->StartCheck(run->CueTarget());
    }
    flow.freshTargetPocket();
    return true;
}

} // namespace game
