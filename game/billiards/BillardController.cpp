/*
 * Keeps the set of balls on the table and drives a shot from strike to rest. Balls and shadows
 * come from pools, are filed in one list of all balls and by role, and go back through
 * returnBillard. StartMove strikes the cue ball, FixedUpdate guides it to its first contact when
 * asked, and Update records the motion until nothing moves, when EndMove hands over to the shot
 * flow. StepBack replays those records backwards and PutBack reads them too, so InitRecord has to
 * run before the shot.
 */
#include "game/billiards/BillardController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardPoolSO.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardShadowPoolSO.h"
#include "game/billiards/BillardTemplates.h"
#include "game/billiards/FirstHitFix.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/PositionCheck.h"
#include "game/billiards/ShotFlow.h"
#include "game/billiards/Table.h"
#include "game/records/BillardGroupData.h"
#include "game/records/BillardInitData.h"
#include "game/records/LevelData.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <limits>
#include <string>

namespace game {
namespace {

using Placement = BillardPlacement;

} // namespace

// [SECTION] Set-up

engine::Ref<BillardController>& BillardController::InstanceSlot() {
    static engine::Ref<BillardController> instance;
    return instance;
}

BillardController* BillardController::Instance() {
    return InstanceSlot().Get();
}

void BillardController::Awake() {
    // The first controller to wake stays the instance; a later one is left alone beside it.
    if (!InstanceSlot().IsAlive())
        InstanceSlot() = this;
}

void BillardController::OnDestroy() {
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

void BillardController::OnEnable() {
    // Pools and their root objects are set up on the first enable only; switching the controller
    // off and on again keeps them.
    if (m_poolsReady)
        return;
    m_poolsReady = true;
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    if (_billardPoolSO == nullptr) {
        _billardPoolSO = &assets.Get<BillardPoolSO>("BillardPoolSO");
        auto& factory = assets.Get<BillardFactorySO>("BillardFactorySO");
        // The factory needs its world before the prewarming below fills the pool.
        factory.world = m_world;
        _billardPoolSO->SetFactory(&factory);
    }
    if (_billardShadowPoolSO == nullptr) {
        _billardShadowPoolSO = &assets.Get<BillardShadowPoolSO>("BillardShadowPoolSO");
        _billardShadowPoolSO->SetFactory(&assets.Get<BillardShadowFactorySO>("BillardShadowFactorySO"));
    }
    engine::GameObject* ballRoot = engine::GameObject::Create("_billard_pool");
    engine::GameObject* shadowRoot = engine::GameObject::Create("_billard_shadow_pool");
    _billardPoolSO->SetParent(&ballRoot->GetTransform());
    _billardShadowPoolSO->SetParent(&shadowRoot->GetTransform());
    _billardPoolSO->Prewarm(kPrewarmCount);
    _billardShadowPoolSO->Prewarm(kPrewarmCount);
}

engine::Status BillardController::CheckBallNumbers(const LevelData& level, std::string_view path) {
    // Stops the build if the count of ball numbers and the count of looks drift apart.
    static_assert(LevelData::kBallNumberCount == BillardTemplates::kLookCount, "one look per ball number");
    if (engine::Status status = level.CheckBallNumbers(); !status)
        return engine::Error{fmt::format("Failed to load level '{}': {}", path, status.ErrorMessage())};
    return engine::Status::Success();
}

// [SECTION] Taking and giving back balls

Billard* BillardController::requestBillard(int number, BillardNormalType normalType) {
    if (_billardPoolSO == nullptr || _billardShadowPoolSO == nullptr) {
        engine::Log::Error("Ball {} requested before the ball pools are ready", number);
        return nullptr;
    }
    Billard* ball = _billardPoolSO->Request().Get();
    if (ball == nullptr)
        return nullptr;
    BillardShadow* shadow = _billardShadowPoolSO->Request().Get();
    ball->Init(number, normalType);
    ball->SetShadow(shadow);
    // Only the list of all balls is filled here. The caller files the ball by role, places it and
    // switches it on.
    allBillardLst.emplace_back(ball);
    return ball;
}

void BillardController::returnBillard(Billard& billard) {
    // Leaves the controller's lists as they are, since callers are looping over them; they clear
    // the lists afterwards.
    billard.ResetHits();
    // A parked ball sits still in the world with its collider off, so it meets nothing until taken again.
    billard.ChangeColliderEnable(false);
    if (BillardPhysics* body = billard.physics())
        body->Sleep();
    // The ball goes back first, so a missing shadow does not keep it out of the pool.
    _billardPoolSO->Return(engine::Ref<Billard>(&billard));
    BillardShadow* shadow = billard.ReturnShadow();
    if (shadow == nullptr) {
        engine::Log::Error("Return Billard No Shadow!");
        return;
    }
    shadow->Hide();
    _billardShadowPoolSO->Return(engine::Ref<BillardShadow>(shadow));
}

void BillardController::Recycle() {
    // Has to come before the balls go back: it turns the cue ball's collider on, and returnBillard
    // must have the last word and turn it off.
    EndFirstHitFix();
    if (!m_replay.IsNull())
        StopRoutine(m_replay);
    for (const engine::Ref<Billard>& ref : allBillardLst)
        if (Billard* ball = ref.Get())
            returnBillard(*ball);
    allBillardLst.clear();
    goalBillardLst.clear();
    obstacleBillardLst.clear();
    whiteBillard.Reset();
    isBillardsMoving = false;
}

// [SECTION] Placement

Billard* BillardController::SetCueBillard(const BillardInitData& initData) {
    Billard* ball = requestBillard(0, BillardNormalType::Cue);
    if (ball == nullptr)
        return nullptr;
    whiteBillard = ball;
    // Placed before it is switched on, so it does not show at its former spot.
    ball->InitPosition(Placement::ToVector3(initData.positionArray), true, &Random());
    ball->GetGameObject().SetActive(true);
    return ball;
}

void BillardController::SetGoalGroup(const BillardGroupData& groupData) {
    PlaceGroup(groupData, BillardNormalType::Goal, "SetGoalGroup");
}

void BillardController::SetObstacleGroup(const BillardGroupData& groupData) {
    PlaceGroup(groupData, BillardNormalType::Obstacle, "SetObstacleGroup");
}

void BillardController::PlaceGroup(const BillardGroupData& groupData, BillardNormalType type,
                                   std::string_view label) {
    // Balls are placed one by one and each joins allBillardLst, so the search for the next free
    // spot is given the earlier ones too.
    for (const BillardInitData& data : groupData.initDatas) {
        const glm::vec3 start = Placement::ToVector3(data.positionArray);
        engine::Log::Info("{} start at {}", label, Placement::Fixed3(start));
        const glm::vec3 end = FreeSpotNear(start, data.number);
        engine::Log::Info("{} end at {}", label, Placement::Fixed3(end));
        if (type == BillardNormalType::Goal)
            SetGoalBillard(data.number, end);
        else
            SetObstacleBillard(data.number, end);
    }
}

glm::vec3 BillardController::FreeSpotNear(glm::vec3 position, int number) const {
    return Placement::FreeSpotNear(Spots(), position, number);
}

Billard* BillardController::SetGoalBillard(int number, glm::vec3 position) {
    Billard* ball = requestBillard(number, BillardNormalType::Goal);
    if (ball == nullptr)
        return nullptr;
    ball->InitPosition(position, true, &Random());
    ball->GetGameObject().SetActive(true);
    goalBillardLst.emplace_back(ball);
    return ball;
}

Billard* BillardController::SetObstacleBillard(int number, glm::vec3 position) {
    Billard* ball = requestBillard(number, BillardNormalType::Obstacle);
    if (ball == nullptr)
        return nullptr;
    ball->InitPosition(position, true, &Random());
    ball->GetGameObject().SetActive(true);
    obstacleBillardLst.emplace_back(ball);
    return ball;
}

// [SECTION] Queries

Billard* BillardController::GetWhitBillard() const {
    return whiteBillard.Get();
}

Billard* BillardController::GetHittedBillard(glm::vec3 position, float rangeRate) const {
    Billard* best = nullptr;
    // Starts at the limit, so a single test covers both range and nearest: with a rate of 2, balls
    // closer than 2 R compete, and one exactly that far is left out. At equal distance the earlier
    // ball stays.
    float bestDistance = rangeRate * GamePhysics::R();
    for (const engine::Ref<Billard>& ref : allBillardLst) {
        Billard* ball = ref.Get();
        // Number 0 is the cue ball, which is never picked, and neither is a ball in motion or in a
        // pocket.
        if (ball == nullptr || ball->number == 0 || ball->PhysicsState() != BillardState::stationary)
            continue;
        const float d = glm::distance(ball->GetTransform().Position(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = ball;
        }
    }
    return best;
}

int BillardController::MovingBillardCount() const {
    int moving = 0;
    auto count = [&moving](const engine::Ref<Billard>& ref) {
        if (const Billard* ball = ref.Get(); ball != nullptr && IsBillardMoving(*ball))
            ++moving;
    };
    count(whiteBillard);
    std::for_each(goalBillardLst.begin(), goalBillardLst.end(), count);
    std::for_each(obstacleBillardLst.begin(), obstacleBillardLst.end(), count);
    return moving;
}

bool BillardController::isListMoving() const {
    return MovingBillardCount() > 0;
}

BillardController::SpotView BillardController::Spots() const {
    return Placement::Spots(ShotFlow::Instance().CurrentTable(), allBillardLst);
}

int BillardController::IndexOf(const Billard* ball) const {
    // Null is tested too, since otherwise it would match a list entry whose ball is gone.
    for (std::size_t i = 0; i < allBillardLst.size(); ++i)
        if (ball != nullptr && allBillardLst[i].Get() == ball)
            return static_cast<int>(i);
    return -1;
}

const std::vector<BillardRecordData>* BillardController::RecordsOf(const Billard* ball) const {
    return ShotRecords::Find(billardRecordDic, ball);
}

// [SECTION] Shot

void BillardController::StartMove(const BillardPhysicsData& strikeData, bool needFix, glm::vec3 firsHitPos) {
    Billard* cue = whiteBillard.Get();
    BillardPhysics* body = cue != nullptr ? cue->physics() : nullptr;
    if (body == nullptr) {
        engine::Log::Error("StartMove without a cue ball on the table");
        return;
    }
    // Ends a fix left over from an earlier shot, so its collider and status do not carry over.
    EndFirstHitFix();
    isBillardsMoving = true;
    needFixFirstHit = needFix;
    // Comes before the fix is set up, which takes the body's data after the strike as its starting
    // motion.
    body->CueStrike(strikeData.velocity(), strikeData.angularVelocity());
    if (needFix) {
        fixedStatus.emplace("first fix", BillardState::sliding, body->billardStatus.currentData);
        firstHitPos = firsHitPos;
        m_fixBall = cue;
        // With the collider off the cue ball touches nothing on its way; EndFirstHitFix turns it
        // back on.
        cue->ChangeColliderEnable(false);
    } else {
        cue->ChangeColliderEnable(true);
    }
    engine::Log::Info("StartMove");
}

void BillardController::FixedUpdate() {
    if (needFixFirstHit && fixedStatus)
        StepFirstHitFix();
}

void BillardController::StepFirstHitFix() {
    Billard* cue = m_fixBall.Get();
    BillardPhysics* body = cue != nullptr ? cue->physics() : nullptr;
    // The fix is dropped when the ball is gone, another cue ball has taken its place or the shot
    // is over.
    if (body == nullptr || cue != whiteBillard.Get() || !isBillardsMoving) {
        EndFirstHitFix();
        return;
    }
    switch (FirstHitFix::Advance(*fixedStatus, firstHitPos, GamePhysics::fixedDeltaTime())) {
    case FirstHitFix::Step::Reached:
        // Sets the ball exactly on the planned spot while its collider is still off, so the
        // contact starts from there.
        body->MoveTo(firstHitPos, body->eulerAngles());
        EndFirstHitFix();
        return;
    case FirstHitFix::Step::Rested:
        // The ball keeps its own resting place and takes its collider back.
        EndFirstHitFix();
        return;
    case FirstHitFix::Step::Running:
        return;
    }
}

void BillardController::EndFirstHitFix() {
    // A ball that is no longer the cue ball may be parked in the pool, where its collider must
    // stay off.
    if (Billard* cue = m_fixBall.Get(); cue != nullptr && cue == whiteBillard.Get())
        cue->ChangeColliderEnable(true);
    m_fixBall.Reset();
    needFixFirstHit = false;
    fixedStatus.reset();
}

void BillardController::Update() {
    if (!isBillardsMoving)
        return;
    // Checked before recording, as EndMove adds the closing record itself.
    if (!isListMoving()) {
        EndMove();
        return;
    }
    // The remainder is carried over to keep the average rate: with a duration of 0.1 and 0.13
    // gathered, 0.03 stays. A frame adds at most one record, so after a long one the next frames
    // catch up.
    if (spend >= recordDuration) {
        updateRecord();
        spend -= recordDuration;
    }
    spend += engine::Time::DeltaTime();
}

void BillardController::EndMove() {
    engine::Log::Info("EndMove");
    EndFirstHitFix();
    // Balls are moved off illegal places before the closing record, so it is taken from their
    // final places. The flag falls before the shot flow is told, so a shot started from there is
    // not marked as over.
    fixIfBallOutOfTable();
    updateRecord();
    isBillardsMoving = false;
    ShotFlow::Instance().EndMove();
}

void BillardController::fixIfBallOutOfTable() {
    Placement::MoveIllegalBalls(ShotFlow::Instance().CurrentTable(), allBillardLst, Random());
}

bool BillardController::CheckCueBillardPocked() {
    Billard* cue = whiteBillard.Get();
    if (cue == nullptr || cue->PhysicsState() != BillardState::pocketed)
        return false;
    PutBack(*cue);
    return true;
}

void BillardController::ReturnPocketedBillardLst(const std::vector<engine::Ref<Billard>>& billards) {
    engine::Log::Info("ReturnPocketedBillardLst {}", billards.size());
    for (const engine::Ref<Billard>& ref : billards) {
        Billard* ball = ref.Get();
        // The cue ball is left to CheckCueBillardPocked.
        if (ball != nullptr && ball->number != 0)
            PutBack(*ball);
    }
}

void BillardController::PutBack(Billard& ball) {
    const std::vector<BillardRecordData>* records = RecordsOf(&ball);
    if (records == nullptr || records->empty()) {
        engine::Log::Error("billardRecordDic can not find billard {}", ball.GetGameObject().Name());
        return;
    }
    // Goes by the ball's first record, but through the free spot search, as another ball may lie
    // there by now.
    const glm::vec3 spot = FreeSpotNear(records->front().physicsData.position(), ball.number);
    ball.InitPosition(spot, true, &Random());
    ball.GetGameObject().SetActive(true);
}

void BillardController::ResetBillardHits() {
    for (const engine::Ref<Billard>& ref : allBillardLst)
        if (Billard* ball = ref.Get())
            ball->ResetHits();
}

// [SECTION] Records and undo

void BillardController::InitRecord() {
    billardRecordDic = ShotRecords::Start(allBillardLst);
    // Makes the first interval of the new shot a full one.
    spend = 0.0f;
}

void BillardController::updateRecord() {
    ShotRecords::Append(billardRecordDic);
}

// The list is taken by value because allBillardLst is cleared below, and a reference to that list
// would be emptied with it. Balls missing from it go back to the pool; the others are filed again
// by their present role.
void BillardController::StepBack(std::vector<engine::Ref<Billard>> preList, std::function<void()> callback) {
    auto inPreList = [&preList](const engine::Ref<Billard>& ref) {
        return std::find(preList.begin(), preList.end(), ref) != preList.end();
    };
    for (const engine::Ref<Billard>& ref : allBillardLst)
        if (Billard* ball = ref.Get(); ball != nullptr && !inPreList(ref))
            returnBillard(*ball);
    allBillardLst.clear();
    goalBillardLst.clear();
    obstacleBillardLst.clear();
    whiteBillard.Reset();
    for (const engine::Ref<Billard>& ref : preList) {
        Billard* ball = ref.Get();
        if (ball == nullptr)
            continue;
        allBillardLst.push_back(ref);
        if (ball->normalType == BillardNormalType::Cue)
            whiteBillard = ref;
        else if (ball->normalType == BillardNormalType::Goal)
            goalBillardLst.push_back(ref);
        else
            obstacleBillardLst.push_back(ref);
    }
    ENGINE_ASSERT(whiteBillard.IsAlive(), "the ball list saved at the shot's start holds the cue ball");
    // Two replays at once would both move the same balls.
    if (!m_replay.IsNull())
        StopRoutine(m_replay);
    m_replay = StartRoutine(recordAnim(std::move(callback)));
}

engine::Routine BillardController::recordAnim(std::function<void()> callback) {
    ShotRecords::BeginReplay(billardRecordDic);
    co_await engine::WaitFrames{1};
    const std::vector<BillardRecordData>* cueRecords = RecordsOf(whiteBillard.Get());
    ENGINE_ASSERT(cueRecords != nullptr, "the undone shot's records hold the cue ball");
    // The cue ball's record count sets the length of the replay; the longest list serves only if
    // the cue ball has no entry.
    const std::size_t n = cueRecords != nullptr ? cueRecords->size() : ShotRecords::Longest(billardRecordDic);
    engine::Log::Info("StepBack count {}", n);
    // Counts down without letting the unsigned index wrap: with n = 3 it shows 2, 1 and 0, one a
    // frame, and with n = 0 it shows nothing.
    for (std::size_t i = n; i-- > 0;) {
        ShotRecords::ShowFrame(billardRecordDic, i);
        co_await engine::WaitFrames{1};
    }
    ShotRecords::RestoreStart(billardRecordDic, Random());
    co_await engine::WaitFrames{kStepBackSettleFrames};
    // Cleared before the callback, so that a new StepBack from inside it does not try to stop this
    // routine.
    m_replay = {};
    if (callback)
        callback();
}

} // namespace game
