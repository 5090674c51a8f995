/*
 * Copies one run record into another field by field; the copy constructor and the assignment both
 * go through it, so a new field must be added here or every copy silently loses it.
 */
#include "game/levels/StepData.h"

#include "game/billiards/Billard.h"
#include "game/billiards/PocketTrigger.h"

namespace game {

void StepData::SetData(const StepData& source) {
    // Assigning a record to itself changes nothing.
    if (&source == this)
        return;
    playStep = source.playStep;
    goalStep = source.goalStep;
    goalGroupIndex = source.goalGroupIndex;
    obstacleGroupIndex = source.obstacleGroupIndex;
    currentTarget = source.currentTarget;
    pocket = source.pocket;
    cueTarget = source.cueTarget;
    restStep = source.restStep;
    inRowNumber = source.inRowNumber;
    stepRowNumber = source.stepRowNumber;
    maxRowNumber = source.maxRowNumber;
    loseStep = source.loseStep;
    allBillardLst = source.allBillardLst;
    propLockStatusDic = source.propLockStatusDic;
    currentBuffId = source.currentBuffId;
}

} // namespace game
