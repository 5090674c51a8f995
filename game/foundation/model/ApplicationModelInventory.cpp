// The player model's progress and inventory: coins, progress per mode, stars and crowns, fail records, props,
// cue pieces and skins, reward grants and star-event points.

#include "game/foundation/model/ApplicationModel.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/model/ModelValues.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace game {

using model_values::Saturate;

// [SECTION] Coins

void ApplicationModel::AddCoin(std::int32_t amount) {
    // A zero or negative grant returns before the save and the analytics call, so this method can
    // never lower the balance.
    if (amount <= 0)
        return;
    // The sum is taken in 64 bits because 2147483647 + 1 would overflow a 32-bit integer; Saturate
    // then holds the balance at 2147483647. MarkLevelComplete and AddStar follow the same pattern.
    CurrentCoin = Saturate(std::int64_t{CurrentCoin} + amount);
    SaveCoin();
    Events().LogUserCoin(CurrentCoin);
}

// The balance may go below zero: 3 coins less 5 stores -2. Unlike AddCoin, this raises
// OnCoinChange, and it does so after the new balance is set, so a listener reads the reduced
// value.
void ApplicationModel::ReduceCoin(std::int32_t amount) {
    CurrentCoin = Saturate(std::int64_t{CurrentCoin} - amount);
    SaveCoin();
    Events().OnCoinChange();
    Events().LogUserCoin(CurrentCoin);
}

// [SECTION] Progress

std::int32_t ApplicationModel::GetProgressLevel(std::int32_t mode) {
    const std::int32_t* field = ProgressField(mode);
    return field ? *field : 1;
}

// Stored progress can stand past the last level, since FreshProgressLevel sets no upper limit.
// With 101 stored and a maximum of 100 this returns 100, where GetProgressLevel returns 101.
std::int32_t ApplicationModel::GetProgressLevelSafe(std::int32_t mode) {
    const std::int32_t* field = ProgressField(mode);
    return field ? std::min(*field, DataBase::GetLevelMax(mode)) : 1;
}

void ApplicationModel::FreshProgressLevel(std::int32_t mode, std::int32_t levelId) {
    std::int32_t* field = ProgressField(mode);
    // ModeName is asked only about a mode that has a progress field; an unknown mode is logged by
    // its number.
    if (field)
        engine::Log::Info("FreshProgressLevel {} {}", ModeName(mode), levelId);
    else
        engine::Log::Info("FreshProgressLevel {} {}", mode, levelId);
    // Progress only moves forward: with 12 stored, a level of 12 or less writes nothing, while 13
    // replaces it and goes to the remote save.
    if (!field || levelId <= *field)
        return;
    *field = levelId;
    SetRemote(ProgressKey(mode), levelId);
}

void ApplicationModel::MarkLevelComplete() {
    LevelCompleteCount = Saturate(std::int64_t{LevelCompleteCount} + 1);
    SaveCompleteCount();
}

std::int32_t ApplicationModel::CalculateBoxLevel(std::int32_t level) {
    // Integer division rounds a level up to the last level of its group of five: 1 to 5 give 5,
    // and 6 gives 5 / 5 * 5 + 5 = 10. Near the 32-bit maximum the sum passes the range, hence the
    // 64-bit arithmetic and Saturate.
    return Saturate((std::int64_t{level} - 1) / 5 * 5 + 5);
}

std::int32_t ApplicationModel::GetBoxLevel(std::int32_t mode) {
    const std::int32_t* field = ProgressField(mode);
    return field ? CalculateBoxLevel(*field) : 1;
}

bool ApplicationModel::IsLevelOutOfRange(std::int32_t mode, std::int32_t level) {
    return level > DataBase::GetLevelMax(mode);
}

// [SECTION] Normal-level stars

std::int32_t ApplicationModel::GetNormaLevelStarStatus(std::int32_t levelId) {
    // Level ids start at 1 and list positions at 0. A level past the end of the list has no entry
    // yet and reads as 0, just like a level without stars.
    if (levelId < 1 || !NormalLevelStarBits || levelId > NormalLevelStarBits->Count())
        return 0;
    return NormalLevelStarBits->Get(levelId - 1).Value().Value;
}

// Moves the two running totals from a level's old value to its new one, so they need no recount.
// Values 0 to 3 are plain star counts; 4 is a crown, worth 3 stars and 1 crown. Going from 2 to 4
// changes stars by -2 + 3 = 1 and crowns by 1; going from 4 to 3 leaves the stars alone and takes
// 1 crown.
void ApplicationModel::CalcStarAndCrown(std::int32_t oldValue, std::int32_t newValue, std::int32_t& starGot,
                                        std::int32_t& crownGot) {
    if (oldValue == 4) {
        starGot -= 3;
        crownGot -= 1;
    } else {
        starGot -= oldValue;
    }
    if (newValue == 4) {
        starGot += 3;
        crownGot += 1;
    } else {
        starGot += newValue;
    }
}

void ApplicationModel::SetNormalLevelStar(std::int32_t levelId, std::int32_t star, std::int32_t defaultStar) {
    // The list holds one value per level up to the highest id set, so an id beyond the last level would
    // grow the save without bound.
    if (levelId < 1 || levelId > DataBase::NormalLevelMax) {
        engine::Log::Warning("Refused a star for Normal level {}: level ids run from 1 to {}", levelId,
                             DataBase::NormalLevelMax);
        return;
    }
    if (!NormalLevelStarBits)
        NormalLevelStarBits.emplace();
    StarList& list = *NormalLevelStarBits;
    // Levels skipped on the way to levelId get the default value too. With 3 entries and level 6,
    // three are appended, for levels 4, 5 and 6; a level already in the list appends none.
    const std::int32_t appended = std::max(levelId - list.Count(), 0);
    for (std::int32_t i = 0; i < appended; ++i)
        list.Add(StarBits(defaultStar));
    // Appended defaults must enter the totals at once, because CalcStarAndCrown below subtracts
    // the old value of levelId, which may be one of them. Three entries with default 4 add 9 stars
    // and 3 crowns.
    if (defaultStar > 0) {
        StarGot = Saturate(StarGot + std::int64_t{appended} * (defaultStar == 4 ? 3 : defaultStar));
        CrownGot += defaultStar == 4 ? appended : 0;
    }

    // The totals depend on this clamp: CalcStarAndCrown gives only 4 its crown meaning, so an
    // unclamped 7 would count as 7 stars.
    const std::int32_t clamped = std::clamp(star, 0, 4);
    const std::int32_t old = list.Get(levelId - 1).Value().Value;
    if (old == clamped)
        return;
    (void)list.Set(levelId - 1, StarBits(clamped));
    CalcStarAndCrown(old, clamped, StarGot, CrownGot);
    SaveNormalLevelStarBits();
}

// Records a result only when it beats the stored one, and reports the new totals. Returns true
// when the level was raised, false when the result was no better or the level id was refused.
bool ApplicationModel::FreshLevelStatus(std::int32_t levelId, std::int32_t newValue) {
    if (GetNormaLevelStarStatus(levelId) >= newValue)
        return false;
    // SetNormalLevelStar makes the same check but returns nothing, so without this one a refused
    // level would still be reported as raised.
    if (levelId < 1 || levelId > DataBase::NormalLevelMax) {
        engine::Log::Warning("Refused a star for Normal level {}: level ids run from 1 to {}", levelId,
                             DataBase::NormalLevelMax);
        return false;
    }
    SetNormalLevelStar(levelId, newValue, 0);
    SaveNormalLevelStarBits();
    Events().LogUserStar(StarGot);
    Events().LogUserCrown(CrownGot);
    return true;
}

// [SECTION] Fail records

std::int32_t ApplicationModel::GetLevelFailCount(std::int32_t mode, std::int32_t levelId) {
    const LevelFailRecord* record = GetFailDic(mode).TryGetValue(levelId);
    return record ? record->FailCount() : 0;
}

void ApplicationModel::MarkLevelFail(std::int32_t mode, std::int32_t levelId) {
    FailDic& dic = GetFailDic(mode);
    LevelFailRecord record(levelId, 1);
    // The stored record is reached through a pointer to const, so it is copied, changed and put
    // back with AddOrUpdate. A level without a record starts at 1.
    if (const LevelFailRecord* existing = dic.TryGetValue(levelId)) {
        record = *existing;
        record.SetFailCount(record.FailCount() + 1);
    }
    dic.AddOrUpdate(record);
    SaveFailDic(mode, dic);
}

void ApplicationModel::ResetLevelFailCount(std::int32_t mode, std::int32_t levelId) {
    FailDic& dic = GetFailDic(mode);
    const LevelFailRecord* existing = dic.TryGetValue(levelId);
    // A level that never failed needs no record, so nothing is added or saved. An existing record
    // stays in place with a count of 0.
    if (!existing)
        return;
    LevelFailRecord record = *existing;
    record.SetFailCount(0);
    dic.AddOrUpdate(record);
    SaveFailDic(mode, dic);
}

// [SECTION] Props

std::int32_t* ApplicationModel::PropField(std::int32_t id) {
    // The null result is how the callers recognise an id that is not a prop. A new prop needs a
    // case here and a branch in SaveProp, or its count changes without being saved.
    switch (id) {
    case kPropHold:
        return &PropHoldCount;
    case kPropAim:
        return &PropAimCount;
    case kPropBack:
        return &PropBackCount;
    default:
        return nullptr;
    }
}

void ApplicationModel::SaveProp(std::int32_t id) {
    if (id == kPropHold)
        SavePropHoldCount();
    else if (id == kPropAim)
        SavePropAimCount();
    else if (id == kPropBack)
        SavePropBackCount();
}

std::int32_t ApplicationModel::GetCurrentPropNumber(std::int32_t id) {
    const std::int32_t* field = PropField(id);
    return field ? *field : 0;
}

void ApplicationModel::ReduceProp(std::int32_t id) {
    std::int32_t* field = PropField(id);
    if (!field)
        return;
    *field = Saturate(std::int64_t{*field} - 1);
    SaveProp(id);
}

void ApplicationModel::AddPropNumber(std::int32_t id, std::int32_t amount) {
    if (std::int32_t* field = PropField(id)) {
        *field = Saturate(std::int64_t{*field} + amount);
        SaveProp(id);
    }
    // The reset makes props read their counts again, so it must follow the change above. The reset
    // and the event also run for an id without a field.
    Links().ResetPropStatus();
    Events().OnPropNumberChange(id);
}

// [SECTION] Cue pieces and skins

std::int32_t ApplicationModel::GetCuePiece(std::int32_t cueSkinId) {
    if (!CueSkinPieceDic)
        return 0;
    const CuePiece* piece = CueSkinPieceDic->TryGetValue(cueSkinId);
    return piece ? piece->Piece() : 0;
}

std::int32_t ApplicationModel::AddCuePiece(std::int32_t cueSkinId, std::int32_t amount) {
    if (!CueSkinPieceDic)
        CueSkinPieceDic.emplace();
    const CuePiece* existing = CueSkinPieceDic->TryGetValue(cueSkinId);
    // A cue without a record counts as 0 pieces. The return value is the stored total after
    // saturation, not the amount added.
    const std::int64_t total = std::int64_t{existing ? existing->Piece() : 0} + amount;
    const CuePiece record(cueSkinId, Saturate(total));
    CueSkinPieceDic->AddOrUpdate(record);
    SaveCueSkinPieceDic();
    return record.Piece();
}

void ApplicationModel::ChangeCueSkinId(std::int32_t cueSkinId) {
    CurrentCueSkinId = cueSkinId;
    SetLocalInt(KEY_CURRENT_CUE_SKIN_ID, cueSkinId);
}

bool ApplicationModel::IsMarkedCue(std::int32_t cueSkinId) {
    return NewMarkSkinIdLst && std::ranges::find(*NewMarkSkinIdLst, cueSkinId) != NewMarkSkinIdLst->end();
}

void ApplicationModel::SaveNewMarks() {
    // An absent list is written as an empty JSON array, so the stored text is always an array.
    SetLocal(KEY_NEW_MARK_SKIN_ID_LST,
             nlohmann::json(NewMarkSkinIdLst.value_or(std::vector<std::int32_t>{})).dump());
}

void ApplicationModel::MarkeCueSkin(std::int32_t cueSkinId) {
    // Keeps each skin id in the list at most once; marking it again changes and saves nothing.
    if (IsMarkedCue(cueSkinId))
        return;
    if (!NewMarkSkinIdLst)
        NewMarkSkinIdLst.emplace();
    NewMarkSkinIdLst->push_back(cueSkinId);
    SaveNewMarks();
}

void ApplicationModel::RemoveMarkedCue(std::int32_t cueSkinId) {
    if (!IsMarkedCue(cueSkinId))
        return;
    // IsMarkedCue returned true above, which proves that the optional holds a list and may be
    // dereferenced.
    std::erase(*NewMarkSkinIdLst, cueSkinId);
    SaveNewMarks();
}

bool ApplicationModel::HasMarkedCue() {
    return NewMarkSkinIdLst && !NewMarkSkinIdLst->empty();
}

// [SECTION] Reward grant

void ApplicationModel::EventRewardAdd(const EventRewardData& record) {
    for (const GameRewardData& item : record.Rewards) {
        engine::Log::Info("Event Reward get ({},{})", item.Id, item.Number);
        // The id selects the kind of reward and with it the meaning of Number: coins for 0,
        // seconds for 1 and 2, a prop count for 100 to 199. An id outside the branches, such as 50
        // or 500, is logged and grants nothing.
        if (item.Id == 0) {
            AddCoin(item.Number);
            Events().LogObtainCoin(item.Number, record.Origin, "");
        } else if (item.Id == 1) {
            Links().AddRewardLifeTime(item.Number);
        } else if (item.Id == 2) {
            Links().AddDoubleStarRewardTime(item.Number);
        } else if (item.Id >= 100 && item.Id <= 199) {
            // This goes through Links rather than this class's own AddPropNumber, so that an
            // installed subsystem can take over the grant and the origin reaches the analytics
            // event.
            Links().AddPropNumber(item.Id, item.Number, record.Origin);
        } else if (item.Id >= 1000) {
            // From 1000 up, Number carries the cue skin id to mark, not a quantity.
            MarkeCueSkin(item.Number);
        }
    }
}

// [SECTION] Star-event points

void ApplicationModel::AddStar(std::int32_t amount) {
    if (amount <= 0)
        return;
    CurrentStar = Saturate(std::int64_t{CurrentStar} + amount);
    SetLocalInt(KEY_CURRENT_STAR, CurrentStar);
}

void ApplicationModel::ReduceStar(std::int32_t amount) {
    CurrentStar = Saturate(std::int64_t{CurrentStar} - amount);
    SetLocalInt(KEY_CURRENT_STAR, CurrentStar);
}

// The points replace the balance rather than adding to it. Balance and level are both stored
// before the reward is granted, so code reached by the grant already sees the new step.
void ApplicationModel::StarLevelUp(std::int32_t points, std::int32_t step, const EventRewardData& record) {
    CurrentStar = points;
    StarEventLevel = step;
    SetLocalInt(KEY_CURRENT_STAR, CurrentStar);
    SetLocalInt(KEY_STAR_EVENT_LEVEL, StarEventLevel);
    EventRewardAdd(record);
}

// [SECTION] Default links to the later subsystems

namespace {

/// now + seconds + what is left of a running period (nothing when none runs).
std::int64_t ExtendedEnd(std::int64_t end, std::int32_t seconds) {
    // The clock is read once so that both terms use the same moment. With now 1000, an end of 1300
    // and 600 seconds, the result is 1000 + 600 + 300 = 1900; an end already past adds nothing and
    // gives 1600.
    const std::int64_t now = ApplicationModel::Current();
    return now + seconds + std::max<std::int64_t>(end - now, 0);
}

} // namespace

void IPlayerModelLinks::AddRewardLifeTime(std::int32_t seconds) {
    ApplicationModel::SetLifeRewardEnd(ExtendedEnd(ApplicationModel::LifeRewardEnd, seconds));
}

void IPlayerModelLinks::AddDoubleStarRewardTime(std::int32_t seconds) {
    ApplicationModel::SetRewardDoubleStarEnd(ExtendedEnd(ApplicationModel::RewardDoubleStarEnd, seconds));
}

void IPlayerModelLinks::AddPropNumber(std::int32_t propId, std::int32_t number, std::string_view origin) {
    // The model's method changes the count and does not call back into this link, so the two
    // methods of the same name do not loop.
    ApplicationModel::AddPropNumber(propId, number);
    ApplicationModel::Events().LogPropObtain(propId, origin, number);
}

} // namespace game
