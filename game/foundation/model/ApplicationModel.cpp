// The player model's set-up, store access, loading, writers, clock and the table of game modes. The legacy
// loaders live in ApplicationModelLegacy.cpp, the typed preference access in TypedPreferences.cpp and the
// change operations in ApplicationModelInventory.cpp and ApplicationModelDaily.cpp.

#include "game/foundation/model/ApplicationModel.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/analytics/PlayerModelEventsBridge.h"
#include "game/foundation/model/ModelValues.h"
#include "game/foundation/model/PreferenceLists.h"
#include "game/foundation/model/TypedPreferences.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <array>

namespace game {
namespace {

// Length of a day in unix time, used to split timestamps into UTC days.
constexpr std::int64_t kSecondsPerDay = 86400;

/// The star-event step as the level data reads it: the model's own.
class ModelStarEventProgress final : public StarEventProgress {
public:
    // Reads the static field at each call, so a change of step is visible to the level data
    // without registering again.
    [[nodiscard]] std::int32_t CurrentStep() const override { return ApplicationModel::StarEventLevel; }
};
const ModelStarEventProgress kStarEventProgress;

} // namespace

// [SECTION] Set-up

void ApplicationModel::Configure(ApplicationModelServices services) {
    // Takes over the replacements for preferences, events, links and clock. Each accessor below
    // tests its own entry and falls back to a default, so a caller may set just some of them.
    s_services = std::move(services);
    DataBase::SetStarEventProgress(&kStarEventProgress);
}

// Clears memory only; nothing stored is touched. The zeros are not the starting values of a new
// player, which the loaders supply (progress 1, five lives), so loadOrInit has to run before the
// model is used again.
void ApplicationModel::Reset() {
    s_services = {};
    DataBase::SetStarEventProgress(nullptr);
    // Progress and fail stores are reached through the mode table, so a new mode is covered here
    // at once. The fields below are listed by hand, and a new field needs its own line.
    for (const ModeRow& row : Modes()) {
        *row.progress = 0;
        row.fails->reset();
    }
    SFXOn = MusicOn = CurrentLife = 0;
    LifeSaveStart = LifeRewardEnd = 0;
    NormalLevelStarBits.reset();
    StarGot = CrownGot = 0;
    LevelCompleteCount = CurrentCoin = CurrentStar = StarEventLevel = 0;
    StarEventEnd = FirstTouchDayTime = 0;
    PlayDay = ReviveCount = AdLifeCount = 0;
    PropHoldCount = PropAimCount = PropBackCount = CurrentCueSkinId = 0;
    NewMarkSkinIdLst.reset();
    CueSkinPieceDic.reset();
    RewardDoubleStarEnd = 0;
    Tutorial1 = Tutorial2_0 = Tutorial2_1 = Tutorial2_2 = Tutorial2_3 = Tutorial2_4 = 0;
    Tutorial100 = Tutorial101 = Tutorial102 = RateUs = 0;
    _DailyRewardSavedData.reset();
    OnDailyRewardIndexChangeEvent.Clear();
}

// May return null when neither a configured store nor a current platform exists. The lookup is
// repeated at every call, so a later Configure or a new platform takes effect immediately.
engine::Preferences* ApplicationModel::Prefs() {
    if (s_services.prefs)
        return s_services.prefs;
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform ? &platform->Prefs() : nullptr;
}

TypedPreferences ApplicationModel::Local() {
    return TypedPreferences(Prefs());
}

// Never null, so callers announce changes without a check. The default bridge is built on first
// use and lives until the program ends.
IPlayerModelEvents& ApplicationModel::Events() {
    static PlayerModelEventsBridge hub;
    return s_services.events ? *s_services.events : hub;
}

IPlayerModelLinks& ApplicationModel::Links() {
    // The interface class itself serves as the default object, so its own method bodies apply when
    // no links are configured.
    static IPlayerModelLinks defaults;
    return s_services.links ? *s_services.links : defaults;
}

// [SECTION] Store access

std::int32_t ApplicationModel::GetRemote(const std::string& key, std::int32_t defaultValue) {
    return model_values::ReadRemote(key, defaultValue);
}

std::int64_t ApplicationModel::GetRemote(const std::string& key, std::int64_t defaultValue) {
    return model_values::ReadRemote(key, defaultValue);
}

std::string ApplicationModel::GetRemote(const std::string& key, const std::string& defaultValue) {
    return model_values::ReadRemote(key, defaultValue);
}

void ApplicationModel::SetRemote(const std::string& key, std::int32_t value) {
    UserDataManager::SetData(key, value, true);
}

void ApplicationModel::SetRemote(const std::string& key, std::int64_t value) {
    UserDataManager::SetData(key, value, true);
}

void ApplicationModel::SetRemote(const std::string& key, const std::string& value) {
    UserDataManager::SetData(key, value, true);
}

std::int32_t ApplicationModel::GetLocalInt(const std::string& key, std::int32_t defaultValue) {
    return Local().GetInt(key, defaultValue);
}

float ApplicationModel::GetLocalFloat(const std::string& key, float defaultValue) {
    return Local().GetFloat(key, defaultValue);
}

std::string ApplicationModel::GetLocal(const std::string& key, const std::string& defaultValue) {
    return Local().GetText(key, defaultValue);
}

void ApplicationModel::SetLocalInt(const std::string& key, std::int32_t value) {
    Local().SetInt(key, value);
}

void ApplicationModel::SetLocalFloat(const std::string& key, float value) {
    Local().SetFloat(key, value);
}

void ApplicationModel::SetLocal(const std::string& key, const std::string& value) {
    Local().SetText(key, value);
}

std::int64_t ApplicationModel::GetLocalTime(const std::string& key, std::int64_t defaultValue) {
    return Local().GetTime(key, defaultValue);
}

void ApplicationModel::SetLocalTime(const std::string& key, std::int64_t unixSeconds) {
    Local().SetTime(key, unixSeconds);
}

// [SECTION] Loading

void ApplicationModel::loadOrInit() {
    engine::Log::Info("ApplicationModel loadOrInit");
    LoadAllRemoteData();
    // The lives and the reward ends are stored on every change; reading them back keeps them across runs.
    LoadLife();
    LoadRewardTime();
    LoadSettingData();
    LoadSkinStatus();
    LoadPlayDays();
    LoadTutorialStatus();
    LoadDailyRewardSavedData();
}

// Replaces the in-memory values with the stored ones, so unsaved changes to them are lost. The
// life values are remote too but are read by LoadLife. The back prop is the exception here, as
// LoadPropStatus takes it from the local preferences.
void ApplicationModel::LoadAllRemoteData() {
    LoadCoin();
    LoadCompleteCount();
    LoadLevelStatus();
    LoadNormalLevelStars();
    LoadFailCount();
    LoadCueSkinPieceDic();
    LoadPropStatus();
}

// Checks the types in a remote copy without changing the model, and reports just the first key
// that doesn't fit. A remote key read by a loader in this code needs an entry here as well, or a
// wrong type in it passes unnoticed.
engine::Status ApplicationModel::CheckRemoteCopy(const nlohmann::ordered_json& copy) {
    enum class Kind { Int32, Int64, Text };
    std::vector<std::pair<std::string, Kind>> keys = {
        {KEY_CURRENT_COIN, Kind::Int32},          {KEY_LEVEL_COMPLETE_COUNT, Kind::Int32},
        {KEY_NORMAL_LEVEL_STAR_BITS, Kind::Text}, {KEY_CUE_SKIN_PIECE_BYTES, Kind::Text},
        {KEY_PROP_HOLD_COUNT, Kind::Int32},       {KEY_PROP_AIM_COUNT, Kind::Int32},
        {KEY_CURRENT_LIFE, Kind::Int32},          {KEY_LIFE_SAVE_START, Kind::Int64},
        {KEY_LIFE_REWARD_END, Kind::Int64},
    };
    for (const ModeRow& row : Modes()) {
        // Each mode adds a number for its progress and a text for its fail store, so this part
        // grows with the mode table.
        keys.emplace_back(row.progressKey, Kind::Int32);
        keys.emplace_back(row.failKey, Kind::Text);
    }
    for (const auto& [key, kind] : keys) {
        auto it = copy.find(key);
        // A missing or null value is accepted, since a copy need not contain every key.
        if (it == copy.end() || it->is_null())
            continue;
        // For a text only the type is checked. Whether it decodes as Base64 comes out when it is
        // loaded.
        const bool fits = kind == Kind::Text    ? it->is_string()
                          : kind == Kind::Int32 ? model_values::WholeNumber<std::int32_t>(*it).has_value()
                                                : model_values::WholeNumber<std::int64_t>(*it).has_value();
        if (!fits)
            return engine::Error{fmt::format("\"{}\" is not {}", key,
                                             kind == Kind::Text    ? "a text"
                                             : kind == Kind::Int32 ? "a 32-bit integer"
                                                                   : "a 64-bit integer")};
    }
    return engine::Status::Success();
}

void ApplicationModel::LoadCoin() {
    CurrentCoin = GetRemote(KEY_CURRENT_COIN, 0);
}

void ApplicationModel::LoadCompleteCount() {
    LevelCompleteCount = GetRemote(KEY_LEVEL_COMPLETE_COUNT, 0);
}

void ApplicationModel::LoadLevelStatus() {
    // Progress starts at 1 when nothing is stored, unlike the 0 that Reset leaves behind.
    for (const ModeRow& row : Modes())
        *row.progress = GetRemote(row.progressKey, 1);
}

void ApplicationModel::LoadNormalLevelStars() {
    const std::string text = GetRemote(KEY_NORMAL_LEVEL_STAR_BITS, "");
    // The store is created before the text is looked at, so after loading it exists even for a new
    // player and SaveNormalLevelStarBits can write it.
    NormalLevelStarBits.emplace();
    if (text.empty()) {
        StarGot = 0;
        CrownGot = 0;
        return;
    }
    if (auto decoded = NormalLevelStarBits->FromBase64String(text); !decoded.Ok()) {
        engine::Log::Error("LoadNormalLevelStars: 解析Base64失败，重置数据。{}", decoded.ErrorMessage());
        // Whatever the failed decoding left behind is thrown away, so the recount below works on a
        // new store and the totals agree with it.
        NormalLevelStarBits.emplace();
    }
    RecountStarAndCrown();
}

// Derives both totals from the per-level values, so they can't drift from the stored stars. They
// start from zero, which makes repeated calls harmless.
void ApplicationModel::RecountStarAndCrown() {
    StarGot = 0;
    CrownGot = 0;
    if (!NormalLevelStarBits)
        return;
    for (const StarBits& star : NormalLevelStarBits->Values()) {
        // 4 stands for three stars plus a crown and not for four stars. Levels with 3, 4 and 1
        // give 3 + 3 + 1 = 7 stars and one crown.
        if (star.Value == 4) {
            StarGot += 3;
            CrownGot += 1;
        } else {
            StarGot += star.Value;
        }
    }
}

namespace {

/// Fills a new store from a remote Base64 value; a value that does not decode leaves it empty (logged).
template <typename Dic> Dic LoadStore(const std::string& key) {
    Dic dic;
    const std::string text = ApplicationModel::GetRemote(key, "");
    if (text.empty())
        return dic;
    if (auto decoded = dic.FromBase64String(text); !decoded.Ok())
        engine::Log::Error("Failed to read save value '{}': {}; using an empty store", key,
                           decoded.ErrorMessage());
    return dic;
}

} // namespace

void ApplicationModel::LoadFailCount() {
    // Each store is replaced as a whole, so counts kept only in memory are dropped.
    for (const ModeRow& row : Modes())
        *row.fails = LoadStore<FailDic>(row.failKey);
}

void ApplicationModel::LoadCueSkinPieceDic() {
    CueSkinPieceDic = LoadStore<CuePieceDic>(KEY_CUE_SKIN_PIECE_BYTES);
}

void ApplicationModel::LoadPropStatus() {
    // A new player begins with one of each prop. Hold and aim are kept remotely, back only on this
    // device, and the writers below follow the same split.
    PropHoldCount = GetRemote(KEY_PROP_HOLD_COUNT, 1);
    PropAimCount = GetRemote(KEY_PROP_AIM_COUNT, 1);
    PropBackCount = GetLocalInt(KEY_PROP_BACK_COUNT, 1);
}

void ApplicationModel::LoadSettingData() {
    SFXOn = GetLocalInt(KEY_SFX_ON, 1);
    MusicOn = GetLocalInt(KEY_MUSIC_ON, 1);
    RateUs = GetLocalInt(KEY_RATE_US, 0);
}

void ApplicationModel::LoadSkinStatus() {
    CurrentCueSkinId = GetLocalInt(KEY_CURRENT_CUE_SKIN_ID, kDefaultCueSkinId);
    const std::string marks = GetLocal(KEY_NEW_MARK_SKIN_ID_LST, "");
    // The list exists after loading even when no marks are stored, and text that can't be parsed
    // also ends as an empty list.
    NewMarkSkinIdLst.emplace();
    if (!marks.empty())
        NewMarkSkinIdLst = preference_lists::ParseIntList(KEY_NEW_MARK_SKIN_ID_LST, marks)
                               .value_or(std::vector<std::int32_t>{});
    // A skin the player holds no piece of falls back to the default skin for this run; the preference stays.
    // A store cue has no pieces: it stays while its product is bought.
    if (GetCuePiece(CurrentCueSkinId) <= 0 && !CueSkinOwnership::Get().IsCueSkinBought(CurrentCueSkinId))
        CurrentCueSkinId = kDefaultCueSkinId;
}

void ApplicationModel::LoadPlayDays() {
    FirstTouchDayTime = GetLocalTime(KEY_FIRST_TOUCH_DAY_TIME, 0);
    // Zero means no first day has been stored. The day is fixed once and then read back on later
    // runs.
    if (FirstTouchDayTime == 0) {
        const std::int64_t now = Current();
        // Rounds down to the start of the UTC day: 100000 gives 86400. Integer division rounds
        // toward zero, so a negative time that isn't a whole day needs one day less: -1 gives
        // -86400 and not 0.
        FirstTouchDayTime = (now / kSecondsPerDay - (now % kSecondsPerDay < 0 ? 1 : 0)) * kSecondsPerDay;
        SetLocalTime(KEY_FIRST_TOUCH_DAY_TIME, FirstTouchDayTime);
    }
    // The stored counters are read before CheckPlayDay, which would otherwise run on the values
    // left from before loading.
    LoadPlayDayStatus();
    CheckPlayDay();
}

void ApplicationModel::LoadPlayDayStatus() {
    PlayDay = GetLocalInt(KEY_PLAY_DAY, 0);
    // With nothing stored, both daily allowances start at the full counts from DataBase.
    ReviveCount = GetLocalInt(KEY_REVIVE_COUNT, DataBase::ADReviveFullCount);
    AdLifeCount = GetLocalInt(KEY_AD_LIFE_COUNT, DataBase::ADLifeFullCount);
}

void ApplicationModel::LoadTutorialStatus() {
    Tutorial1 = GetLocalInt(KEY_TUTORIAL1, 0);
    // The steps 0 to 4 have one key each, made of the prefix and the number. Tutorial2Field must
    // give a valid field for all five, since its result is used without a check.
    for (std::int32_t step = 0; step < 5; ++step)
        *Tutorial2Field(step) = GetLocalInt(KEY_TUTORIAL2_PREFIX + std::to_string(step), 0);
    Tutorial100 = GetLocalInt(KEY_TUTORIAL100, 0);
    Tutorial101 = GetLocalInt(KEY_TUTORIAL101, 0);
    Tutorial102 = GetLocalInt(KEY_TUTORIAL102, 0);
}

void ApplicationModel::LoadDailyRewardSavedData() {
    const std::string text = GetLocal(KEY_DAILY_REWARD_SAVED_DATA, "");
    // A new record is in place before parsing, so the empty and the unreadable case can both
    // return early and leave a usable one. The unreadable text stays stored until the next save.
    _DailyRewardSavedData.emplace();
    if (text.empty())
        return;
    auto parsed = DailyRewardSavedData::FromJson(text);
    if (!parsed.Ok()) {
        engine::Log::Error("Failed to read preference '{}': {}; starting a new daily reward",
                           KEY_DAILY_REWARD_SAVED_DATA, parsed.ErrorMessage());
        return;
    }
    _DailyRewardSavedData = parsed.Value();
}

void ApplicationModel::LoadLife() {
    CurrentLife = GetRemote(KEY_CURRENT_LIFE, 5);
    // The type of the default picks the overload. A plain 0 would read the time as a 32-bit
    // number, so the 64-bit type is spelled out.
    LifeSaveStart = GetRemote(KEY_LIFE_SAVE_START, std::int64_t{0});
    LifeRewardEnd = GetRemote(KEY_LIFE_REWARD_END, std::int64_t{-1});
    // Comes last because the linked code should find all three life values loaded.
    Links().InitLife();
}

void ApplicationModel::LoadRewardTime() {
    RewardDoubleStarEnd = GetLocalTime(KEY_REWARD_DOUBLE_STAR_END, -1);
}

// [SECTION] Writers

void ApplicationModel::SaveCoin() {
    SetRemote(KEY_CURRENT_COIN, CurrentCoin);
}

void ApplicationModel::SaveCompleteCount() {
    SetRemote(KEY_LEVEL_COMPLETE_COUNT, LevelCompleteCount);
}

void ApplicationModel::SavePropHoldCount() {
    SetRemote(KEY_PROP_HOLD_COUNT, PropHoldCount);
}

void ApplicationModel::SavePropAimCount() {
    SetRemote(KEY_PROP_AIM_COUNT, PropAimCount);
}

void ApplicationModel::SavePropBackCount() {
    SetLocalInt(KEY_PROP_BACK_COUNT, PropBackCount);
}

void ApplicationModel::SaveNormalLevelStarBits() {
    // A store that was never loaded is skipped, so saving too early can't overwrite the stored
    // stars with nothing.
    if (NormalLevelStarBits)
        SetRemote(KEY_NORMAL_LEVEL_STAR_BITS, NormalLevelStarBits->ToBase64String());
}

void ApplicationModel::SaveCueSkinPieceDic() {
    if (CueSkinPieceDic)
        SetRemote(KEY_CUE_SKIN_PIECE_BYTES, CueSkinPieceDic->ToBase64String());
}

// Writes the store it is given, not the one held for the mode. An unknown mode ends up under the
// key of Normal, because ModeRowOf falls back to it.
void ApplicationModel::SaveFailDic(std::int32_t mode, const FailDic& dic) {
    SetRemote(ModeRowOf(mode).failKey, dic.ToBase64String());
}

// The count and both times are written together, so a change to any one of them needs just this
// call.
void ApplicationModel::SaveLife() {
    SetRemote(KEY_CURRENT_LIFE, CurrentLife);
    SetRemote(KEY_LIFE_SAVE_START, LifeSaveStart);
    SetRemote(KEY_LIFE_REWARD_END, LifeRewardEnd);
}

void ApplicationModel::SaveDailyRewardSavedData() {
    if (_DailyRewardSavedData)
        SetLocal(KEY_DAILY_REWARD_SAVED_DATA, _DailyRewardSavedData->ToJson());
}

// [SECTION] Time

std::int64_t ApplicationModel::Current() {
    if (s_services.clock)
        return s_services.clock();
    if (engine::Engine::TryCurrent())
        return engine::Time::UnixNow();
    return engine::SystemUnixSeconds();
}

std::int32_t ApplicationModel::CurrentDays() {
    // Counts whole UTC days since 1970, so it changes at midnight UTC: 86399 gives 0 and 86400
    // gives 1. LocalDayStart below follows the local day instead.
    return model_values::Saturate(Current() / kSecondsPerDay);
}

DateTime ApplicationModel::TimeStampToDateTime(std::int64_t unixSeconds) {
    return TimeUtils::LocalDateTime(unixSeconds);
}

std::int64_t ApplicationModel::LocalDayStart(std::int64_t unixSeconds) {
    return s_services.localDayStart ? s_services.localDayStart(unixSeconds)
                                    : TimeUtils::LocalDateStartSeconds(unixSeconds);
}

// [SECTION] Game modes

const std::array<ApplicationModel::ModeRow, kGameModeCount>& ApplicationModel::Modes() {
    static constexpr std::array<ModeRow, kGameModeCount> kModes{{
        {GameMode::Normal, "Normal", KEY_NORMAL_LEVEL_PROGRESS, KEY_LEVEL_FAIL_NORMAL, &NormalLevelProgress,
         &NormalFailDic},
        {GameMode::TargetBall, "TargetBall", KEY_TARGET_BALL_LEVEL_PROGRESS, KEY_LEVEL_FAIL_TARGET_BALL,
         &TargetBallLevelProgress, &TargetBallFailDic},
        {GameMode::TargetPocket, "TargetPocket", KEY_TARGET_POCKET_LEVEL_PROGRESS,
         KEY_LEVEL_FAIL_TARGET_POCKET, &TargetPocketLevelProgress, &TargetPocketFailDic},
        {GameMode::Squence, "Squence", KEY_SQUENCE_LEVEL_PROGRESS, KEY_LEVEL_FAIL_SQUENCE,
         &SquenceLevelProgress, &SquenceFailDic},
        {GameMode::Mixed, "Mixed", KEY_MIXED_LEVEL_PROGRESS, KEY_LEVEL_FAIL_MIXED, &MixedLevelProgress,
         &MixedFailDic},
    }};
    // The lookups below use the mode's number as the index, so a row out of place would mix up the
    // progress of two modes. This check stops the build instead.
    static_assert(
        [] {
            for (std::size_t i = 0; i < kModes.size(); ++i)
                if (ToInt(kModes[i].mode) != static_cast<std::int32_t>(i))
                    return false;
            return true;
        }(),
        "the rows are in mode order");
    return kModes;
}

// An unknown mode gets the row of Normal, so the result is always usable. With five rows, -1 and 5
// both lead to Normal.
const ApplicationModel::ModeRow& ApplicationModel::ModeRowOf(std::int32_t mode) {
    const bool known = mode >= 0 && mode < kGameModeCount;
    return Modes()[static_cast<std::size_t>(known ? mode : ToInt(GameMode::Normal))];
}

std::string_view ApplicationModel::ModeName(std::int32_t mode) {
    return ModeRowOf(mode).name;
}

std::int32_t* ApplicationModel::ProgressField(std::int32_t mode) {
    // Unlike ModeRowOf this gives null for an unknown mode, so a caller can tell it apart and
    // doesn't change the progress of Normal by mistake. The result has to be checked before use.
    if (mode < 0 || mode >= kGameModeCount)
        return nullptr;
    return Modes()[static_cast<std::size_t>(mode)].progress;
}

const char* ApplicationModel::ProgressKey(std::int32_t mode) {
    return ModeRowOf(mode).progressKey;
}

// Creates the store on first use, so it works before loading and after Reset. An unknown mode
// shares the store of Normal. Don't keep the reference across Reset, which destroys the object
// behind it.
FailDic& ApplicationModel::GetFailDic(std::int32_t mode) {
    std::optional<FailDic>& slot = *ModeRowOf(mode).fails;
    if (!slot)
        slot.emplace();
    return *slot;
}

} // namespace game
