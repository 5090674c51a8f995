// The player model's daily cycles and switches: play days and video allowances, the daily reward, the stored
// lives and reward ends, tutorials, sound switches and the rating prompt.

#include "game/foundation/model/ApplicationModel.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/MiscUtils.h"
#include "game/foundation/model/ModelValues.h"

#include "engine/core/Log.h"

namespace game {

using model_values::Saturate;

namespace {
constexpr std::int64_t kSecondsPerDay = 86400;
}

// [SECTION] Play days and video allowances

// Play days turn at UTC midnight counted from the first day; a clock set back finds fewer days than already
// seen and changes nothing, so it can neither lower the play day nor refill the allowances again.
void ApplicationModel::CheckPlayDay() {
    // Integer division drops the part day: 86399 seconds after FirstTouchDayTime still gives 0,
    // 86400 gives 1.
    const std::int32_t days = Saturate((Current() - FirstTouchDayTime) / kSecondsPerDay);
    // Day 0 also stops here, because PlayDay starts at 0, so this path refills nothing on the
    // first day. A jump from day 3 to day 7 passes once and gives a single refill.
    if (PlayDay >= days)
        return;
    PlayDay = days;
    SetLocalInt(KEY_PLAY_DAY, PlayDay);
    FreshPlayDayCount();
}

// Sets both allowances to their full counts instead of adding to them, so unused ones don't carry
// over to the next play day.
void ApplicationModel::FreshPlayDayCount() {
    ReviveCount = DataBase::ADReviveFullCount;
    SetLocalInt(KEY_REVIVE_COUNT, ReviveCount);
    AdLifeCount = DataBase::ADLifeFullCount;
    SetLocalInt(KEY_AD_LIFE_COUNT, AdLifeCount);
}

// Reading can write: the first read on a new play day refills and stores both allowances before
// answering.
std::int32_t ApplicationModel::GetCurrentReviveCount() {
    CheckPlayDay();
    return ReviveCount;
}

void ApplicationModel::ReduceReviveCount() {
    // The subtraction runs in 64 bits so that it can't overflow before the result is narrowed.
    // There is no day check here, so GetCurrentReviveCount has to come first for a new day's
    // refill to count.
    ReviveCount = Saturate(std::int64_t{ReviveCount} - 1);
    SetLocalInt(KEY_REVIVE_COUNT, ReviveCount);
}

std::int32_t ApplicationModel::GetCurrentADLifeCount() {
    CheckPlayDay();
    return AdLifeCount;
}

void ApplicationModel::ReduceADLifeCount() {
    AdLifeCount = Saturate(std::int64_t{AdLifeCount} - 1);
    SetLocalInt(KEY_AD_LIFE_COUNT, AdLifeCount);
}

// [SECTION] Daily reward

DailyRewardSavedData ApplicationModel::CheckUpdateDailyRewardData() {
    const std::int64_t now = Current();
    // The cached state stands until AimTime; a call in exactly that second already starts the new
    // day.
    if (_DailyRewardSavedData && now < _DailyRewardSavedData->AimTime)
        return *_DailyRewardSavedData;
    if (!_DailyRewardSavedData)
        _DailyRewardSavedData.emplace();
    // The next turn is 86400 s after today's local midnight (an hour off on a daylight-saving day).
    _DailyRewardSavedData->Index = 0;
    // Counting from midnight, not from now, keeps the turn at the day's edge whatever the hour of
    // the call. With local midnight at 1000000, a call at 1050000 sets AimTime to 1086400. After
    // several days away there is still only one reset.
    _DailyRewardSavedData->AimTime = LocalDayStart(now) + kSecondsPerDay;
    SaveDailyRewardSavedData();
    // Listeners run after AimTime has moved ahead and the state is stored, so one that calls back
    // into this method gets the current state instead of starting another reset.
    if (!OnDailyRewardIndexChangeEvent.Empty())
        OnDailyRewardIndexChangeEvent.Invoke(0);
    return *_DailyRewardSavedData;
}

void ApplicationModel::UpdateDailyRewardIndex() {
    if (!_DailyRewardSavedData)
        return;
    // Nothing caps the index here: a claim at 4 makes it 5, the first value
    // IsDailyRewardAllClaimed accepts. The day isn't checked either; only
    // CheckUpdateDailyRewardData returns the index to 0.
    _DailyRewardSavedData->Index = Saturate(std::int64_t{_DailyRewardSavedData->Index} + 1);
    SaveDailyRewardSavedData();
    if (!OnDailyRewardIndexChangeEvent.Empty())
        OnDailyRewardIndexChangeEvent.Invoke(_DailyRewardSavedData->Index);
}

// [SECTION] Lives and reward periods

void ApplicationModel::SaveLifeStatus(std::int32_t lives, std::int64_t refillStart) {
    // The two values are compared separately so that only a changed one is written, as each
    // SetRemote forces a local save at the end of the frame.
    if (lives != CurrentLife) {
        CurrentLife = lives;
        SetRemote(KEY_CURRENT_LIFE, CurrentLife);
    }
    if (refillStart != LifeSaveStart) {
        LifeSaveStart = refillStart;
        SetRemote(KEY_LIFE_SAVE_START, LifeSaveStart);
    }
}

void ApplicationModel::SetLifeRewardEnd(std::int64_t end) {
    if (end == LifeRewardEnd)
        return;
    LifeRewardEnd = end;
    SetRemote(KEY_LIFE_REWARD_END, LifeRewardEnd);
}

void ApplicationModel::SetRewardDoubleStarEnd(std::int64_t end) {
    if (end == RewardDoubleStarEnd)
        return;
    RewardDoubleStarEnd = end;
    // Unlike LifeRewardEnd, this end is kept in the preference store, so it must be written with
    // SetLocalTime and not SetRemote.
    SetLocalTime(KEY_REWARD_DOUBLE_STAR_END, RewardDoubleStarEnd);
}

// [SECTION] Tutorials

std::int32_t* ApplicationModel::Tutorial2Field(std::int32_t step) {
    switch (step) {
    case 0:
        return &Tutorial2_0;
    case 1:
        return &Tutorial2_1;
    case 2:
        return &Tutorial2_2;
    case 3:
        return &Tutorial2_3;
    case 4:
        return &Tutorial2_4;
    default:
        // Null also covers the -1 that GetTutorial2Step gives for a level without a step; callers
        // test for it before dereferencing.
        return nullptr;
    }
}

std::int32_t* ApplicationModel::PropTutorialField(std::int32_t propId) {
    switch (propId) {
    case kPropHold:
        return &Tutorial100;
    case kPropAim:
        return &Tutorial101;
    case kPropBack:
        return &Tutorial102;
    default:
        return nullptr;
    }
}

const char* ApplicationModel::PropTutorialKey(std::int32_t propId) {
    if (propId == kPropHold)
        return KEY_TUTORIAL100;
    // Any id other than hold and aim gets the back key, so check the id through PropTutorialField
    // first, as FinishPropTutorial does.
    return propId == kPropAim ? KEY_TUTORIAL101 : KEY_TUTORIAL102;
}

void ApplicationModel::Tutorial1Finish() {
    Tutorial1 = 1;
    SetLocalInt(KEY_TUTORIAL1, Tutorial1);
}

void ApplicationModel::FinishTutorial2(std::int32_t step) {
    std::int32_t* field = Tutorial2Field(step);
    if (!field)
        return;
    *field = 1;
    // The step number is part of the stored name, for example "Tutorial2_3" for step 3, so
    // renumbering the steps would detach flags already saved.
    SetLocalInt(KEY_TUTORIAL2_PREFIX + std::to_string(step), 1);
}

void ApplicationModel::FinishPropTutorial(std::int32_t propId) {
    std::int32_t* field = PropTutorialField(propId);
    if (!field || *field == 1)
        return;
    *field = 1;
    SetLocalInt(PropTutorialKey(propId), 1);
}

bool ApplicationModel::IsTutorial1Finished() {
    // Any progress other than 1 counts as finished, even if the flag was never set. That includes
    // the 0 held before loading, so ask only once progress is loaded.
    return Tutorial1 == 1 || NormalLevelProgress != 1;
}

std::int32_t ApplicationModel::GetTutorial2Step(std::int32_t mode, std::int32_t levelId) {
    const auto is = [mode, levelId](GameMode m, std::int32_t level) {
        return mode == ToInt(m) && levelId == level;
    };
    if (is(GameMode::Normal, 2))
        return 0;
    if (is(GameMode::TargetBall, 1))
        return 1;
    if (is(GameMode::TargetPocket, 1))
        return 2;
    if (is(GameMode::Squence, 1))
        return 3;
    // Four levels share step 4 and its single flag, so finishing it on one of them ends it for the
    // other three.
    if (is(GameMode::Squence, 8) || is(GameMode::TargetBall, 10) || is(GameMode::TargetPocket, 6) ||
        is(GameMode::Mixed, 5))
        return 4;
    return -1;
}

bool ApplicationModel::NeedTutorial2(std::int32_t mode, std::int32_t levelId) {
    const std::int32_t* field = Tutorial2Field(GetTutorial2Step(mode, levelId));
    return field && *field == 0;
}

bool ApplicationModel::NeedPropTutorial(std::int32_t propId, std::int32_t mode, std::int32_t levelId) {
    if (mode != ToInt(GameMode::Normal))
        return false;
    engine::Log::Info("PropTutorial check {} {}", propId, levelId);
    // Hold and aim are due on one exact level only: aim left unfinished at level 6 isn't due at 7,
    // but is again when 6 is replayed. Back stays due from level 4 onwards until its flag is set.
    const bool due = (propId == kPropHold && levelId == 12) || (propId == kPropAim && levelId == 6) ||
                     (propId == kPropBack && levelId >= 4);
    const std::int32_t* field = PropTutorialField(propId);
    return due && field && *field == 0;
}

// [SECTION] Sound switches and rating prompt

void ApplicationModel::SetSFXOn(bool on) {
    SFXOn = on ? 1 : 0;
    SetLocalInt(KEY_SFX_ON, SFXOn);
}

void ApplicationModel::SetMusicOn(bool on) {
    MusicOn = on ? 1 : 0;
    SetLocalInt(KEY_MUSIC_ON, MusicOn);
}

void ApplicationModel::TryRateUS(bool afterChest) {
    // The prompt comes one level earlier after a chest: if ADProductLevel were 10, progress 11
    // would be enough, against 12 otherwise.
    const std::int32_t needed = DataBase::ADProductLevel + (afterChest ? 1 : 2);
    if (RateUs != 0 || NormalLevelProgress < needed)
        return;
    MiscUtils::TryRateUSCustomUI();
    // The flag is set as soon as the prompt call returns, whatever the player chose, and the
    // RateUs test above then stops every later call.
    FinishRateUS();
    engine::Log::Info("TryRateUS");
}

void ApplicationModel::FinishRateUS() {
    RateUs = 1;
    SetLocalInt(KEY_RATE_US, RateUs);
}

} // namespace game
