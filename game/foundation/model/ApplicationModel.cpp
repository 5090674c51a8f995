// The player model's set-up, store access, loading, writers, legacy migration source and clock. The
// change operations live in ApplicationModelInventory.cpp and ApplicationModelDaily.cpp.

#include "game/foundation/model/ApplicationModel.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/analytics/PlayerModelEventsBridge.h"
#include "game/foundation/model/IntTuple2.h"
#include "game/foundation/model/IntTuple3.h"
#include "game/foundation/model/ModelValues.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace game {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

/// The star-event step as the level data reads it: the model's own.
class ModelStarEventProgress final : public StarEventProgress {
public:
    [[nodiscard]] std::int32_t CurrentStep() const override { return ApplicationModel::StarEventLevel; }
};
const ModelStarEventProgress kStarEventProgress;

/// The preference store holds one value per key, of one of three kinds; the reads answer the default for
/// another kind, so two different defaults tell the kinds apart.
enum class PrefKind { None, Int, Float, Text };

PrefKind KindOf(const engine::Preferences& prefs, const std::string& key) {
    if (!prefs.HasKey(key))
        return PrefKind::None;
    if (prefs.GetInt(key, 0) == prefs.GetInt(key, 1))
        return PrefKind::Int;
    if (prefs.GetFloat(key, 0.0f) == prefs.GetFloat(key, 1.0f))
        return PrefKind::Float;
    return PrefKind::Text;
}

const char* KindName(PrefKind kind) {
    switch (kind) {
    case PrefKind::Int:
        return "an integer";
    case PrefKind::Float:
        return "a float";
    case PrefKind::Text:
        return "a text";
    case PrefKind::None:
        break;
    }
    return "nothing";
}

void LogWrongPreference(const std::string& key, PrefKind kind, const char* wanted) {
    engine::Log::Error("Failed to read preference '{}': it holds {}, not {}; using the default", key,
                       KindName(kind), wanted);
}

/// The member of a legacy record as a 32-bit integer; 0 when absent, none when it is anything else.
std::optional<std::int32_t> Member(const nlohmann::json& item, const char* name) {
    const auto found = item.find(name);
    if (found == item.end())
        return 0;
    return model_values::WholeNumber<std::int32_t>(*found);
}

std::optional<std::int32_t> ReadInt(const nlohmann::json& item) {
    return model_values::WholeNumber<std::int32_t>(item);
}

std::optional<IntTuple2> ReadTuple2(const nlohmann::json& item) {
    if (!item.is_object())
        return std::nullopt;
    const auto x = Member(item, "x");
    const auto y = Member(item, "y");
    if (!x || !y)
        return std::nullopt;
    return IntTuple2(*x, *y);
}

std::optional<IntTuple3> ReadTuple3(const nlohmann::json& item) {
    if (!item.is_object())
        return std::nullopt;
    const auto x = Member(item, "x");
    const auto y = Member(item, "y");
    const auto z = Member(item, "z");
    if (!x || !y || !z)
        return std::nullopt;
    return IntTuple3(*x, *y, *z);
}

/// Reads a JSON list preference of records, each through `read`; none (logged) when the text is not a
/// JSON array or an element does not read (a text or a number beyond 32 bits where an integer belongs).
template <typename T>
std::optional<std::vector<T>> ParseList(const std::string& key, const std::string& text,
                                        std::optional<T> (*read)(const nlohmann::json&)) {
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || (!json.is_null() && !json.is_array())) {
        engine::Log::Error("Failed to read preference '{}': not a JSON array; using the default", key);
        return std::nullopt;
    }
    std::vector<T> out;
    if (!json.is_array())
        return out;
    for (const auto& item : json) {
        std::optional<T> value = read(item);
        if (!value) {
            engine::Log::Error("Failed to read preference '{}': element {} does not read; using the default",
                               key, out.size());
            return std::nullopt;
        }
        out.push_back(*value);
    }
    return out;
}

} // namespace

// [SECTION] Set-up

void ApplicationModel::Configure(ApplicationModelServices services) {
    s_services = std::move(services);
    DataBase::SetStarEventProgress(&kStarEventProgress);
}

void ApplicationModel::Reset() {
    s_services = {};
    DataBase::SetStarEventProgress(nullptr);
    SFXOn = MusicOn = CurrentLife = 0;
    LifeSaveStart = LifeRewardEnd = 0;
    NormalLevelStarBits.reset();
    NormalLevelProgress = TargetBallLevelProgress = TargetPocketLevelProgress = 0;
    SquenceLevelProgress = MixedLevelProgress = StarGot = CrownGot = 0;
    NormalFailDic.reset();
    TargetBallFailDic.reset();
    TargetPocketFailDic.reset();
    SquenceFailDic.reset();
    MixedFailDic.reset();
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

engine::Preferences* ApplicationModel::Prefs() {
    if (s_services.prefs)
        return s_services.prefs;
    engine::Platform* platform = engine::Platform::TryCurrent();
    return platform ? &platform->Prefs() : nullptr;
}

IPlayerModelEvents& ApplicationModel::Events() {
    static PlayerModelEventsBridge hub;
    return s_services.events ? *s_services.events : hub;
}

IPlayerModelLinks& ApplicationModel::Links() {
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
    const engine::Preferences* prefs = Prefs();
    if (!prefs)
        return defaultValue;
    const PrefKind kind = KindOf(*prefs, key);
    if (kind == PrefKind::None)
        return defaultValue;
    if (kind != PrefKind::Int) {
        LogWrongPreference(key, kind, "an integer");
        return defaultValue;
    }
    return prefs->GetInt(key, defaultValue);
}

float ApplicationModel::GetLocalFloat(const std::string& key, float defaultValue) {
    const engine::Preferences* prefs = Prefs();
    if (!prefs)
        return defaultValue;
    const PrefKind kind = KindOf(*prefs, key);
    if (kind == PrefKind::None)
        return defaultValue;
    if (kind != PrefKind::Float) {
        LogWrongPreference(key, kind, "a float");
        return defaultValue;
    }
    return prefs->GetFloat(key, defaultValue);
}

std::string ApplicationModel::GetLocal(const std::string& key, const std::string& defaultValue) {
    const engine::Preferences* prefs = Prefs();
    if (!prefs)
        return defaultValue;
    const PrefKind kind = KindOf(*prefs, key);
    if (kind == PrefKind::None)
        return defaultValue;
    if (kind != PrefKind::Text) {
        LogWrongPreference(key, kind, "a text");
        return defaultValue;
    }
    return prefs->GetString(key, defaultValue);
}

namespace {

void FlushPreference(engine::Preferences* prefs, const std::string& key) {
    if (auto flushed = prefs->Flush(); !flushed.Ok())
        engine::Log::Error("Failed to save preference '{}': {}", key, flushed.ErrorMessage());
}

void LogNoPreferences(const std::string& key) {
    engine::Log::Error("Failed to save preference '{}': no preference store", key);
}

} // namespace

// Each preference write is made durable at once, so a granted reward is never lost to a crash.
void ApplicationModel::SetLocalInt(const std::string& key, std::int32_t value) {
    engine::Preferences* prefs = Prefs();
    if (!prefs)
        return LogNoPreferences(key);
    prefs->SetInt(key, value);
    FlushPreference(prefs, key);
}

void ApplicationModel::SetLocalFloat(const std::string& key, float value) {
    engine::Preferences* prefs = Prefs();
    if (!prefs)
        return LogNoPreferences(key);
    prefs->SetFloat(key, value);
    FlushPreference(prefs, key);
}

void ApplicationModel::SetLocal(const std::string& key, const std::string& value) {
    engine::Preferences* prefs = Prefs();
    if (!prefs)
        return LogNoPreferences(key);
    prefs->SetString(key, value);
    FlushPreference(prefs, key);
}

std::int64_t ApplicationModel::GetLocalTime(const std::string& key, std::int64_t defaultValue) {
    const engine::Preferences* prefs = Prefs();
    if (!prefs)
        return defaultValue;
    switch (KindOf(*prefs, key)) {
    case PrefKind::None:
        return defaultValue;
    case PrefKind::Int:
        return prefs->GetInt(key, 0);
    case PrefKind::Float: {
        // The older form: a 32-bit float of unix seconds, truncated toward zero.
        const double value = std::trunc(static_cast<double>(prefs->GetFloat(key, 0.0f)));
        if (std::isfinite(value) && std::abs(value) < 9.0e18)
            return static_cast<std::int64_t>(value);
        break;
    }
    case PrefKind::Text: {
        const std::string text = prefs->GetString(key, "");
        std::int64_t value = 0;
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (ec == std::errc() && end == text.data() + text.size() && !text.empty())
            return value;
        break;
    }
    }
    engine::Log::Error("Failed to read preference '{}': not a unix time; using the default", key);
    return defaultValue;
}

void ApplicationModel::SetLocalTime(const std::string& key, std::int64_t unixSeconds) {
    SetLocal(key, std::to_string(unixSeconds));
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

void ApplicationModel::LoadAllRemoteData() {
    LoadCoin();
    LoadCompleteCount();
    LoadLevelStatus();
    LoadNormalLevelStars();
    LoadFailCount();
    LoadCueSkinPieceDic();
    LoadPropStatus();
}

engine::Status ApplicationModel::CheckRemoteCopy(const nlohmann::ordered_json& copy) {
    enum class Kind { Int32, Int64, Text };
    std::vector<std::pair<std::string, Kind>> keys = {
        {KEY_CURRENT_COIN, Kind::Int32},          {KEY_LEVEL_COMPLETE_COUNT, Kind::Int32},
        {KEY_NORMAL_LEVEL_STAR_BITS, Kind::Text}, {KEY_CUE_SKIN_PIECE_BYTES, Kind::Text},
        {KEY_PROP_HOLD_COUNT, Kind::Int32},       {KEY_PROP_AIM_COUNT, Kind::Int32},
        {KEY_CURRENT_LIFE, Kind::Int32},          {KEY_LIFE_SAVE_START, Kind::Int64},
        {KEY_LIFE_REWARD_END, Kind::Int64},
    };
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode) {
        keys.emplace_back(ProgressKey(mode), Kind::Int32);
        keys.emplace_back(std::string("LevelFail_") + std::string(ModeName(mode)), Kind::Text);
    }
    for (const auto& [key, kind] : keys) {
        auto it = copy.find(key);
        if (it == copy.end() || it->is_null())
            continue;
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
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode)
        *ProgressField(mode) = GetRemote(ProgressKey(mode), 1);
}

void ApplicationModel::LoadNormalLevelStars() {
    const std::string text = GetRemote(KEY_NORMAL_LEVEL_STAR_BITS, "");
    NormalLevelStarBits.emplace();
    if (text.empty()) {
        StarGot = 0;
        CrownGot = 0;
        return;
    }
    if (auto decoded = NormalLevelStarBits->FromBase64String(text); !decoded.Ok()) {
        engine::Log::Error("LoadNormalLevelStars: 解析Base64失败，重置数据。{}", decoded.ErrorMessage());
        NormalLevelStarBits.emplace();
    }
    RecountStarAndCrown();
}

void ApplicationModel::RecountStarAndCrown() {
    StarGot = 0;
    CrownGot = 0;
    if (!NormalLevelStarBits)
        return;
    for (const StarBits& star : NormalLevelStarBits->Values()) {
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
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode)
        GetFailDic(mode) = LoadStore<FailDic>(std::string("LevelFail_") + std::string(ModeName(mode)));
}

void ApplicationModel::LoadCueSkinPieceDic() {
    CueSkinPieceDic = LoadStore<CuePieceDic>(KEY_CUE_SKIN_PIECE_BYTES);
}

void ApplicationModel::LoadPropStatus() {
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
    NewMarkSkinIdLst.emplace();
    if (!marks.empty())
        NewMarkSkinIdLst =
            ParseList(KEY_NEW_MARK_SKIN_ID_LST, marks, ReadInt).value_or(std::vector<std::int32_t>{});
    // A skin the player holds no piece of falls back to the default skin for this run; the preference stays.
    if (GetCuePiece(CurrentCueSkinId) <= 0)
        CurrentCueSkinId = kDefaultCueSkinId;
}

void ApplicationModel::LoadPlayDays() {
    FirstTouchDayTime = GetLocalTime(KEY_FIRST_TOUCH_DAY_TIME, 0);
    if (FirstTouchDayTime == 0) {
        const std::int64_t now = Current();
        FirstTouchDayTime = (now / kSecondsPerDay - (now % kSecondsPerDay < 0 ? 1 : 0)) * kSecondsPerDay;
        SetLocalTime(KEY_FIRST_TOUCH_DAY_TIME, FirstTouchDayTime);
    }
    LoadPlayDayStatus();
    CheckPlayDay();
}

void ApplicationModel::LoadPlayDayStatus() {
    PlayDay = GetLocalInt(KEY_PLAY_DAY, 0);
    ReviveCount = GetLocalInt(KEY_REVIVE_COUNT, DataBase::ADReviveFullCount);
    AdLifeCount = GetLocalInt(KEY_AD_LIFE_COUNT, DataBase::ADLifeFullCount);
}

void ApplicationModel::LoadTutorialStatus() {
    Tutorial1 = GetLocalInt(KEY_TUTORIAL1, 0);
    for (std::int32_t step = 0; step < 5; ++step)
        *Tutorial2Field(step) = GetLocalInt(KEY_TUTORIAL2_PREFIX + std::to_string(step), 0);
    Tutorial100 = GetLocalInt(KEY_TUTORIAL100, 0);
    Tutorial101 = GetLocalInt(KEY_TUTORIAL101, 0);
    Tutorial102 = GetLocalInt(KEY_TUTORIAL102, 0);
}

void ApplicationModel::LoadDailyRewardSavedData() {
    const std::string text = GetLocal(KEY_DAILY_REWARD_SAVED_DATA, "");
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
    LifeSaveStart = GetRemote(KEY_LIFE_SAVE_START, std::int64_t{0});
    LifeRewardEnd = GetRemote(KEY_LIFE_REWARD_END, std::int64_t{-1});
    Links().InitLife();
}

void ApplicationModel::_LoadLife() {
    CurrentLife = GetLocalInt(KEY_CURRENT_LIFE, 5);
    LifeSaveStart = GetLocalTime(KEY_LIFE_SAVE_START, 0);
    LifeRewardEnd = GetLocalTime(KEY_LIFE_REWARD_END, -1);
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
    if (NormalLevelStarBits)
        SetRemote(KEY_NORMAL_LEVEL_STAR_BITS, NormalLevelStarBits->ToBase64String());
}

void ApplicationModel::SaveCueSkinPieceDic() {
    if (CueSkinPieceDic)
        SetRemote(KEY_CUE_SKIN_PIECE_BYTES, CueSkinPieceDic->ToBase64String());
}

void ApplicationModel::SaveFailDic(std::int32_t mode, const FailDic& dic) {
    SetRemote(std::string("LevelFail_") + std::string(ModeName(mode)), dic.ToBase64String());
}

void ApplicationModel::SaveLife() {
    SetRemote(KEY_CURRENT_LIFE, CurrentLife);
    SetRemote(KEY_LIFE_SAVE_START, LifeSaveStart);
    SetRemote(KEY_LIFE_REWARD_END, LifeRewardEnd);
}

void ApplicationModel::SaveDailyRewardSavedData() {
    if (_DailyRewardSavedData)
        SetLocal(KEY_DAILY_REWARD_SAVED_DATA, _DailyRewardSavedData->ToJson());
}

// [SECTION] Legacy migration source

std::vector<std::pair<std::string, nlohmann::json>> ApplicationModel::GetLegacyRemoteDataDictionary() {
    _LoadCoin();
    _LoadCompleteCount();
    _LoadLevelStatus();
    _LoadNormalLevelStars();
    _LoadLevelFailCountLst();
    _LoadCueSkinPieceDic();
    _LoadPropStatus();

    std::vector<std::pair<std::string, nlohmann::json>> out;
    out.emplace_back(KEY_CURRENT_COIN, CurrentCoin);
    out.emplace_back(KEY_LEVEL_COMPLETE_COUNT, LevelCompleteCount);
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode)
        out.emplace_back(ProgressKey(mode), *ProgressField(mode));
    out.emplace_back(KEY_NORMAL_LEVEL_STAR_BITS,
                     NormalLevelStarBits ? NormalLevelStarBits->ToBase64String() : std::string());
    const std::optional<FailDic>* fails[] = {&NormalFailDic, &TargetBallFailDic, &TargetPocketFailDic,
                                             &SquenceFailDic, &MixedFailDic};
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode)
        out.emplace_back(std::string("LevelFail_") + std::string(ModeName(mode)),
                         *fails[mode] ? (*fails[mode])->ToBase64String() : std::string());
    out.emplace_back(KEY_CUE_SKIN_PIECE_BYTES,
                     CueSkinPieceDic ? CueSkinPieceDic->ToBase64String() : std::string());
    out.emplace_back(KEY_PROP_HOLD_COUNT, PropHoldCount);
    out.emplace_back(KEY_PROP_AIM_COUNT, PropAimCount);
    return out;
}

void ApplicationModel::_LoadCoin() {
    CurrentCoin = GetLocalInt(KEY_CURRENT_COIN, 0);
}

void ApplicationModel::_LoadCompleteCount() {
    LevelCompleteCount = GetLocalInt(KEY_LEVEL_COMPLETE_COUNT, 0);
}

void ApplicationModel::_LoadLevelStatus() {
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode)
        *ProgressField(mode) = GetLocalInt(ProgressKey(mode), 1);
}

void ApplicationModel::_LoadNormalLevelStars() {
    const std::string text = GetLocal(KEY_NORMAL_LEVEL_STAR_LST, "");
    std::vector<IntTuple2> pairs;
    if (!text.empty())
        pairs = ParseList(KEY_NORMAL_LEVEL_STAR_LST, text, ReadTuple2).value_or(std::vector<IntTuple2>{});
    // The pairs come in level order; only their star values are kept, within 0..4 (a crown is 4).
    NormalLevelStarBits.emplace(static_cast<int>(pairs.size()));
    for (const IntTuple2& pair : pairs)
        NormalLevelStarBits->Add(StarBits(std::clamp(pair.y, 0, 4)));
    RecountStarAndCrown();
}

void ApplicationModel::_LoadLevelFailCountLst() {
    const std::string text = GetLocal(KEY_LEVEL_FAIL_COUNT_LST, "");
    if (text.empty())
        return;
    auto json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_null())
        return;
    auto triples = ParseList(KEY_LEVEL_FAIL_COUNT_LST, text, ReadTuple3);
    if (!triples)
        return;
    for (std::int32_t mode = 0; mode < kGameModeCount; ++mode)
        GetFailDic(mode) = FailDic();
    for (const IntTuple3& triple : *triples)
        if (triple.x >= 0 && triple.x < kGameModeCount)
            GetFailDic(triple.x).AddOrUpdate(LevelFailRecord(triple.y, triple.z));
}

void ApplicationModel::_LoadCueSkinPieceDic() {
    const std::string text = GetLocal(KEY_CUE_SKIN_PIECE_LST, "");
    std::vector<IntTuple2> pairs;
    if (!text.empty())
        pairs = ParseList(KEY_CUE_SKIN_PIECE_LST, text, ReadTuple2).value_or(std::vector<IntTuple2>{});
    CueSkinPieceDic.emplace(static_cast<int>(pairs.size()));
    for (const IntTuple2& pair : pairs)
        CueSkinPieceDic->AddOrUpdate(CuePiece(pair.x, pair.y));
}

void ApplicationModel::_LoadPropStatus() {
    PropHoldCount = GetLocalInt(KEY_PROP_HOLD_COUNT, 1);
    PropAimCount = GetLocalInt(KEY_PROP_AIM_COUNT, 1);
    PropBackCount = GetLocalInt(KEY_PROP_BACK_COUNT, 1);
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
    return model_values::Saturate(Current() / kSecondsPerDay);
}

DateTime ApplicationModel::TimeStampToDateTime(std::int64_t unixSeconds) {
    return TimeUtils::LocalDateTime(unixSeconds);
}

std::int64_t ApplicationModel::LocalDayStart(std::int64_t unixSeconds) {
    return s_services.localDayStart ? s_services.localDayStart(unixSeconds)
                                    : TimeUtils::LocalDateStartSeconds(unixSeconds);
}

// [SECTION] Shared lookups

std::string_view ApplicationModel::ModeName(std::int32_t mode) {
    switch (mode) {
    case 1:
        return "TargetBall";
    case 2:
        return "TargetPocket";
    case 3:
        return "Squence";
    case 4:
        return "Mixed";
    default:
        return "Normal";
    }
}

std::int32_t* ApplicationModel::ProgressField(std::int32_t mode) {
    switch (mode) {
    case 0:
        return &NormalLevelProgress;
    case 1:
        return &TargetBallLevelProgress;
    case 2:
        return &TargetPocketLevelProgress;
    case 3:
        return &SquenceLevelProgress;
    case 4:
        return &MixedLevelProgress;
    default:
        return nullptr;
    }
}

const char* ApplicationModel::ProgressKey(std::int32_t mode) {
    switch (mode) {
    case 1:
        return KEY_TARGET_BALL_LEVEL_PROGRESS;
    case 2:
        return KEY_TARGET_POCKET_LEVEL_PROGRESS;
    case 3:
        return KEY_SQUENCE_LEVEL_PROGRESS;
    case 4:
        return KEY_MIXED_LEVEL_PROGRESS;
    default:
        return KEY_NORMAL_LEVEL_PROGRESS;
    }
}

FailDic& ApplicationModel::GetFailDic(std::int32_t mode) {
    std::optional<FailDic>* slot = &NormalFailDic;
    switch (mode) {
    case 1:
        slot = &TargetBallFailDic;
        break;
    case 2:
        slot = &TargetPocketFailDic;
        break;
    case 3:
        slot = &SquenceFailDic;
        break;
    case 4:
        slot = &MixedFailDic;
        break;
    default:
        break;
    }
    if (!*slot)
        slot->emplace();
    return **slot;
}

} // namespace game
