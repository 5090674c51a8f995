#pragma once

#include "engine/core/Object.h"
#include "game/billiards/BillardNormalType.h"
#include "game/billiards/BillardRecordData.h"
#include "game/billiards/BillardStatus.h"
#include "game/billiards/GameRandom.h"
#include "game/billiards/ShotRecords.h"
#include "game/levels/BuffHeartEffect.h"
#include "game/levels/StepData.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace game {

class Billard;
class GameManager;
class LevelStep;

/// A run of a level as it stands at the player's turn: every ball of the level (place, turn, motion
/// status, potted or not, the hits it remembers), the run's rules state (the live StepData and the undo
/// snapshot, the goal balls that count, the balls to put back, the heart, the revive), the flow's shot
/// counters and the run's random source. Restoring it puts all of that back exactly and prepares the
/// turn again (the cue turns to the run's aim), so tools can try one shot after another from the same
/// position without replaying the shots that led to it.
class RunSnapshot {
public:
    /// The running level's position; none unless a run waits for the player with every ball at rest.
    [[nodiscard]] static std::optional<RunSnapshot> Take(const GameManager& flow);

    /// Puts the run back as it was taken: pending deferred work of the flow is dropped, balls taken
    /// since are parked in their pool again, and the cue starts aiming as the turn began. False when
    /// the flow no longer runs the level the snapshot was taken on.
    bool Restore(GameManager& flow) const;

    /// Goal balls counted and shots left at the snapshot.
    [[nodiscard]] std::int32_t GoalStep() const { return m_current.goalStep; }
    [[nodiscard]] std::int32_t RestStep() const { return m_current.restStep; }

private:
    struct Ball {
        engine::Ref<Billard> ball;
        bool active = false;
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        /// Where the ball's object stands and how it is turned (the view the body's steps follow).
        glm::vec3 viewPosition{0.0f};
        glm::quat viewRotation{1.0f, 0.0f, 0.0f, 0.0f};
        BillardStatus status;
        bool kinematic = false;
        bool colliderEnabled = true;
        std::int32_t number = 0;
        BillardNormalType normalType = BillardNormalType::Goal;
        std::vector<engine::Ref<engine::GameObject>> hitLst;
        engine::Ref<engine::GameObject> lastHit;
        engine::Ref<engine::Component> firstHitBillard;
    };

    /// The run the snapshot belongs to.
    const LevelStep* m_run = nullptr;
    // The ball set.
    std::vector<Ball> m_balls;
    engine::Ref<Billard> m_white;
    std::vector<engine::Ref<Billard>> m_goal;
    std::vector<engine::Ref<Billard>> m_obstacle;
    std::vector<BillardRecordList> m_records;
    // The run's rules.
    std::vector<engine::Ref<Billard>> m_targets;
    std::vector<engine::Ref<Billard>> m_returns;
    bool m_canRevive = true;
    StepData m_current;
    std::optional<StepData> m_last;
    BuffHeartEffect m_heart;
    // The flow.
    GameRandom m_random;
    bool m_endlessGuideLine = false;
};

} // namespace game
