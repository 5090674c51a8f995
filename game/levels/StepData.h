#pragma once

#include "engine/core/Object.h"
#include "game/billiards/Billard.h"
#include "game/billiards/PocketTrigger.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <map>
#include <vector>

namespace game {

/// The live state of a run between and during shots; a copy of it is the undo snapshot of the last shot.
/// A new record has every number 0, no pocket, a zero aim, no balls and no prop locks.
class StepData {
public:
    /// The props a run locks for the coming shot (the `PropId` values).
    static constexpr std::int32_t kHoldProp = 100;
    static constexpr std::int32_t kAimProp = 101;
    static constexpr std::int32_t kBackProp = 102;

    StepData() = default;
    /// A new record holding the same values (`SetData`).
    StepData(const StepData& other) { SetData(other); }
    StepData& operator=(const StepData& other) {
        SetData(other);
        return *this;
    }

    /// Copies every field of the source: a new ball list with the same balls, a new lock map with the
    /// same entries.
    void SetData(const StepData& source);

    /// Shots played and evaluated in this run.
    std::int32_t playStep = 0;
    /// Goal balls counted so far (recounted from the balls).
    std::int32_t goalStep = 0;
    /// Index of the next goal group to release, and of the next obstacle group.
    std::int32_t goalGroupIndex = 0;
    std::int32_t obstacleGroupIndex = 0;
    /// Number of the goal ball that counts next; -1 when there is none.
    std::int32_t currentTarget = 0;
    /// The aim pocket of the coming shot (also the target pocket, and where the heart stands), or none.
    engine::Ref<PocketTrigger> pocket;
    /// The cue turns toward the cue ball's position plus this vector (its length means nothing).
    glm::vec3 cueTarget{0.0f};
    /// Shots left.
    std::int32_t restStep = 0;
    /// Combo before the running shot, goal balls counted in the running shot, best combo of the run.
    std::int32_t inRowNumber = 0;
    std::int32_t stepRowNumber = 0;
    std::int32_t maxRowNumber = 0;
    /// Shots that counted no goal ball (a shot that pots the cue ball always counts here).
    std::int32_t loseStep = 0;
    /// The level's balls as the ball set last reported them (the run's own list, the balls shared).
    std::vector<engine::Ref<Billard>> allBillardLst;
    /// Per prop id: locked for the coming shot.
    std::map<std::int32_t, bool> propLockStatusDic;
    /// Buff of the coming shot: the extra-shot heart (99) or none (-1).
    std::int32_t currentBuffId = 0;
};

} // namespace game
