#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardNormalType.h"
#include "game/billiards/BillardPlacement.h"
#include "game/billiards/BillardPhysicsData.h"
#include "game/billiards/BillardRecordData.h"
#include "game/billiards/BillardStatus.h"
#include "game/billiards/GameRandom.h"
#include "game/billiards/MovingBillardCounter.h"
#include "game/billiards/ShotRecords.h"
#include "game/billiards/SpotScene.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

class BillardPoolSO;
class BillardShadowPoolSO;
class BillardWorld;
class LevelData;
class Table;
struct BillardGroupData;
struct BillardInitData;

/// The balls of a level and their life through each shot: takes balls and shadows from their pools,
/// places the cue, goal and obstacle balls, strikes the cue ball, runs the first-hit fix, detects the
/// shot's end and reports it to the game flow, records every ball every 0.1 s of the shot and rewinds
/// the last shot for an undo, puts potted balls back, and returns every ball when the level is left.
/// The records and their replay (ShotRecords), the first-hit fix (FirstHitFix) and the legal spots
/// (BillardPlacement) are pieces of their own; the controller holds the state and drives them.
class BillardController : public engine::Component, public MovingBillardCounter {
public:
    /// Balls each pool makes ahead when the controller is first enabled.
    static constexpr int kPrewarmCount = 10;
    /// Frames between the restored table and the undo's callback.
    static constexpr int kStepBackSettleFrames = 3;

    /// The records of one ball during the running shot, oldest first.
    using RecordList = BillardRecordList;
    /// The spot checks' view of the table in play and the balls, in the order of the all-balls list.
    using SpotView = BillardSpotView;

    /// The controller of the scene (the first one created), or null.
    [[nodiscard]] static BillardController* Instance();
    /// Checks every ball number of a level against the looks of the ball set (goal and obstacle balls
    /// 1..15, the cue record 0..15); the error names the file and the ball. Run when a level loads.
    [[nodiscard]] static engine::Status CheckBallNumbers(const LevelData& level, std::string_view path);

    /// The ball and shadow pools (shared data assets, the "SO" suffix); taken from the assets when unset.
    BillardPoolSO* _billardPoolSO = nullptr;
    BillardShadowPoolSO* _billardShadowPoolSO = nullptr;
    /// Seconds between two records of the running shot.
    float recordDuration = 0.1f;
    /// The cue ball ("white").
    engine::Ref<Billard> whiteBillard;
    /// The goal, obstacle and all balls of the level (the "Lst" suffix: a list).
    std::vector<engine::Ref<Billard>> goalBillardLst;
    std::vector<engine::Ref<Billard>> obstacleBillardLst;
    std::vector<engine::Ref<Billard>> allBillardLst;
    /// The running shot's records, ball by ball (the "Dic" suffix: a map by ball, kept in ball order).
    std::vector<RecordList> billardRecordDic;
    float spend = 0.0f;
    bool isBillardsMoving = false;
    bool needFixFirstHit = false;
    glm::vec3 firstHitPos{0.0f};
    std::optional<BillardStatus> fixedStatus;

    /// The physics world the balls live in (not owned); set before the controller is enabled.
    void SetWorld(BillardWorld* world) { m_world = world; }
    [[nodiscard]] BillardWorld* World() const { return m_world; }
    /// Placement tilts draw from this source (not owned; null: the controller's own seeded one).
    void SetRandom(GameRandom* random) { m_random = random; }
    [[nodiscard]] GameRandom& Random() { return m_random != nullptr ? *m_random : m_ownRandom; }

    // [SECTION] Level set-up.
    void Init() { Recycle(); }
    /// Returns every ball to the pools, empties the lists, ends a first-hit fix or replay; not moving.
    void Recycle();
    /// Places the cue ball exactly at the record's position.
    Billard* SetCueBillard(const BillardInitData& initData);
    /// Places each ball of the group at the legal spot nearest its record position.
    void SetGoalGroup(const BillardGroupData& groupData);
    void SetObstacleGroup(const BillardGroupData& groupData);
    Billard* SetGoalBillard(int number, glm::vec3 position);
    Billard* SetObstacleBillard(int number, glm::vec3 position);

    // [SECTION] Queries.
    /// The cue ball, or null ("Whit": the design's short form of white, the cue ball's colour).
    [[nodiscard]] Billard* GetWhitBillard() const;
    [[nodiscard]] const std::vector<engine::Ref<Billard>>& GetAllBillards() const { return allBillardLst; }
    [[nodiscard]] std::vector<engine::Ref<Billard>> GetAllBillardLst() const { return allBillardLst; }
    [[nodiscard]] std::vector<engine::Ref<Billard>> GetGoalBillardLst() const { return goalBillardLst; }
    /// The resting object ball nearest to the point, strictly within rangeRate x R; the earlier on ties
    /// ("Hitted": the design's spelling of hit).
    [[nodiscard]] Billard* GetHittedBillard(glm::vec3 position, float rangeRate) const;
    /// Balls of the shot (cue, goal and obstacle balls) that still move.
    [[nodiscard]] int MovingBillardCount() const override;
    /// The spot checks' view of the current table and balls (no table: no bounds).
    [[nodiscard]] SpotView Spots() const;
    /// The ball's index in the all-balls list, or -1.
    [[nodiscard]] int IndexOf(const Billard* ball) const;
    /// The ball's records in the running shot, or null.
    [[nodiscard]] const std::vector<BillardRecordData>* RecordsOf(const Billard* ball) const;
    [[nodiscard]] bool IsReplaying() const { return !m_replay.IsNull(); }

    // [SECTION] Shot.
    /// Strikes the cue ball; with the flag, its collider stays off until it reaches firsHitPos (the first
    /// contact's spot; "firs" sic).
    void StartMove(const BillardPhysicsData& strikeData, bool needFixFirstHit, glm::vec3 firsHitPos);
    /// Puts a potted cue ball back near where it stood when the shot began; false when not potted
    /// ("Pocked": the design's spelling of pocketed).
    bool CheckCueBillardPocked();
    /// Puts each potted ball of the list but the cue ball back near where it stood when the shot began.
    void ReturnPocketedBillardLst(const std::vector<engine::Ref<Billard>>& billards);
    void ResetBillardHits();

    // [SECTION] Records and undo.
    /// Starts the shot's records with the table as it stands.
    void InitRecord();
    /// Undoes the last shot: drops balls placed since, rebuilds the lists from preList and rewinds.
    void StepBack(std::vector<engine::Ref<Billard>> preList, std::function<void()> callback);

protected:
    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    /// The shot is over: resting balls leave illegal places, the last record is taken, the flow is told.
    void EndMove();
    /// Moves every resting ball that sits beyond the tolerance in an illegal place to a legal spot.
    void fixIfBallOutOfTable();

private:
    /// The instance's slot: a Ref, so a destroyed controller is never answered.
    static engine::Ref<BillardController>& InstanceSlot();
    Billard* requestBillard(int number, BillardNormalType normalType);
    void returnBillard(Billard& billard);
    [[nodiscard]] bool isListMoving() const;
    void updateRecord();
    engine::Routine recordAnim(std::function<void()> callback);
    void StepFirstHitFix();
    void EndFirstHitFix();
    void PlaceGroup(const BillardGroupData& groupData, BillardNormalType type, std::string_view label);
    /// The legal spot nearest the point for a ball off the table; the point itself without a table.
    [[nodiscard]] glm::vec3 FreeSpotNear(glm::vec3 position, int number) const;
    void PutBack(Billard& ball);

    BillardWorld* m_world = nullptr;
    GameRandom* m_random = nullptr;
    GameRandom m_ownRandom;
    engine::Ref<Billard> m_fixBall;
    engine::RoutineHandle m_replay;
    bool m_poolsReady = false;
};

} // namespace game
