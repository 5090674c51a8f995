#include "game/levels/LifeCalculater.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/TimeCalculator.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

bool LifeCalculater::HasReward() {
    const std::int64_t now = ApplicationModel::Current();
    if (now < ApplicationModel::LifeRewardEnd)
        return true;
    ApplicationModel::SetLifeRewardEnd(-1);
    return false;
}

std::int32_t LifeCalculater::GetRewardTimeRest() {
    return TimeCalculator::GetRewardRest(ApplicationModel::Current(), ApplicationModel::LifeRewardEnd);
}

void LifeCalculater::AddLifeRewardEnd(std::int32_t seconds) {
    const std::int64_t rest = std::max(GetRewardTimeRest(), 0);
    ApplicationModel::SetLifeRewardEnd(ApplicationModel::Current() + seconds + rest);
}

void LifeCalculater::ApplyRefill(std::int64_t lives, std::int64_t start) {
    const std::int64_t now = ApplicationModel::Current();
    // A count read from a damaged save or taken below nothing starts from no lives.
    lives = std::max<std::int64_t>(lives, 0);
    if (lives < DataBase::MaxLife) {
        if (start == 0 || now < start) {
            // No refill running yet, or the clock was set back before its start: the interval starts now,
            // so a clock moved back neither takes lives nor brings them early.
            ApplicationModel::SaveLifeStatus(static_cast<std::int32_t>(lives), now);
            return;
        }
        const std::int64_t elapsed = now - start;
        const std::int64_t added = elapsed / DataBase::LifePerSpend;
        engine::Log::Info("duration: {}, addcnt {}", elapsed, added);
        if (lives + added < DataBase::MaxLife) {
            // The start moves on by whole intervals, keeping the part of an interval already run.
            ApplicationModel::SaveLifeStatus(static_cast<std::int32_t>(lives + added),
                                             start + added * DataBase::LifePerSpend);
            return;
        }
    }
    ApplicationModel::SaveLifeStatus(DataBase::MaxLife, 0);
}

void LifeCalculater::InitLife() {
    ApplyRefill(ApplicationModel::CurrentLife, ApplicationModel::LifeSaveStart);
}

std::int32_t LifeCalculater::GetSaveLifeRemaining() {
    if (IsFull())
        return 0;
    const std::int64_t due = ApplicationModel::LifeSaveStart + DataBase::LifePerSpend;
    // Held to one interval: a clock set back before the start does not stretch the wait.
    return std::clamp(TimeCalculator::GetRewardRest(ApplicationModel::Current(), due), 0,
                      DataBase::LifePerSpend);
}

bool LifeCalculater::IsFull() {
    return ApplicationModel::CurrentLife == DataBase::MaxLife;
}

std::int32_t LifeCalculater::GetLifeNeed() {
    return DataBase::MaxLife - ApplicationModel::CurrentLife;
}

void LifeCalculater::AddLife(std::int32_t addCnt) {
    ApplyRefill(std::int64_t{ApplicationModel::CurrentLife} + addCnt, ApplicationModel::LifeSaveStart);
}

void LifeCalculater::ReduceLife() {
    if (HasReward()) {
        engine::Log::Info("reduce life but has reward...");
        return;
    }
    if (ApplicationModel::CurrentLife <= 0) {
        engine::Log::Error("reduce life but current is 0");
        return;
    }
    ApplyRefill(std::int64_t{ApplicationModel::CurrentLife} - 1, ApplicationModel::LifeSaveStart);
}

bool LifeCalculater::CanReduceLife() {
    return ApplicationModel::CurrentLife > 0;
}

std::int32_t LifeCalculater::GetCurrentLife() {
    return ApplicationModel::CurrentLife;
}

} // namespace game
