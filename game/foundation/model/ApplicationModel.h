#pragma once

#include "game/foundation/BitsList.h"
#include "game/foundation/ByteDic.h"
#include "game/foundation/CuePiece.h"
#include "game/foundation/LevelFailRecord.h"
#include "game/foundation/StarBits.h"
#include "game/foundation/TimeUtils.h"
#include "game/foundation/model/DailyRewardSavedData.h"
#include "game/foundation/model/PlayerModelLinks.h"
#include "game/records/EventRewardData.h"
#include "game/records/LevelEnums.h"

#include "engine/core/Delegate.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class Preferences;
}

namespace game {

class TypedPreferences;

/// The Normal levels' star values in level order, bit-packed.
using StarList = BitsList<StarBits>;
/// One mode's fail records by level id (`Dic`: a keyed byte store, saved as Base64).
using FailDic = ByteDic<int, LevelFailRecord>;
/// The cue pieces held, by cue skin id (`Dic`: a keyed byte store, saved as Base64).
using CuePieceDic = ByteDic<int, CuePiece>;

/// What the player model works with; empty members take their defaults.
struct ApplicationModelServices {
    /// The preference store; the running platform's when null.
    engine::Preferences* prefs = nullptr;
    /// Unix seconds (UTC) now; the engine's wall clock when an engine runs, else the system clock.
    std::function<std::int64_t()> clock;
    /// Unix seconds of the device's local midnight that began the day of a unix time; the system's time zone
    /// when empty.
    std::function<std::int64_t(std::int64_t)> localDayStart;
    /// What the model announces to; the notification hub (while it lives) when null.
    IPlayerModelEvents* events = nullptr;
    /// Lives, the double-star countdown and the props; the model's own defaults when null.
    IPlayerModelLinks* links = nullptr;
};

/// The one static model of the player's state. Remote values live in the save store (through the save
/// bridge), local values in the preference store; every change is stored at once. Main thread only.
class ApplicationModel {
public:
    // [SECTION] Keys
    // The stored names, kept exactly: "Squence" is the game's own spelling of the sequence mode, a `_LST`
    // key holds a JSON list (`Lst`), and the last three keys are the legacy preference forms that the
    // first-start migration reads.
    static constexpr const char* KEY_SFX_ON = "SFXOn";
    static constexpr const char* KEY_MUSIC_ON = "MusicOn";
    static constexpr const char* KEY_CURRENT_LIFE = "CurrentLife";
    static constexpr const char* KEY_LIFE_SAVE_START = "LifeSaveStart";
    static constexpr const char* KEY_LIFE_REWARD_END = "LifeRewardEnd";
    static constexpr const char* KEY_NORMAL_LEVEL_STAR_BITS = "NormalLevelStarBits";
    static constexpr const char* KEY_NORMAL_LEVEL_PROGRESS = "NormalLevelProgress";
    static constexpr const char* KEY_TARGET_BALL_LEVEL_PROGRESS = "TargetBallLevelProgress";
    static constexpr const char* KEY_TARGET_POCKET_LEVEL_PROGRESS = "TargetPocketLevelProgress";
    static constexpr const char* KEY_SQUENCE_LEVEL_PROGRESS = "SquenceLevelProgress";
    static constexpr const char* KEY_MIXED_LEVEL_PROGRESS = "MixedLevelProgress";
    static constexpr const char* KEY_LEVEL_FAIL_NORMAL = "LevelFail_Normal";
    static constexpr const char* KEY_LEVEL_FAIL_TARGET_BALL = "LevelFail_TargetBall";
    static constexpr const char* KEY_LEVEL_FAIL_TARGET_POCKET = "LevelFail_TargetPocket";
    static constexpr const char* KEY_LEVEL_FAIL_SQUENCE = "LevelFail_Squence";
    static constexpr const char* KEY_LEVEL_FAIL_MIXED = "LevelFail_Mixed";
    static constexpr const char* KEY_LEVEL_COMPLETE_COUNT = "LevelCompleteCount";
    static constexpr const char* KEY_CURRENT_COIN = "CurrentCoin";
    static constexpr const char* KEY_CURRENT_STAR = "CurrentStar";
    static constexpr const char* KEY_STAR_EVENT_LEVEL = "StarEventLevel";
    static constexpr const char* KEY_STAR_EVENT_END = "StarEventEnd";
    static constexpr const char* KEY_FIRST_TOUCH_DAY_TIME = "FirstTouchDayTime";
    static constexpr const char* KEY_PLAY_DAY = "PlayDay";
    static constexpr const char* KEY_REVIVE_COUNT = "ReviveCount";
    static constexpr const char* KEY_AD_LIFE_COUNT = "AdLifeCount";
    static constexpr const char* KEY_PROP_HOLD_COUNT = "PropHoldCount";
    static constexpr const char* KEY_PROP_AIM_COUNT = "PropAimCount";
    static constexpr const char* KEY_PROP_BACK_COUNT = "PropBackCount";
    static constexpr const char* KEY_CURRENT_CUE_SKIN_ID = "CurrentCueSkinId";
    /// A JSON list of the cue skin ids still marked new.
    static constexpr const char* KEY_NEW_MARK_SKIN_ID_LST = "NewMarkSkinIdLst";
    static constexpr const char* KEY_CUE_SKIN_PIECE_BYTES = "CueSkinPieceBytes";
    static constexpr const char* KEY_REWARD_DOUBLE_STAR_END = "RewardDoubleStarEnd";
    static constexpr const char* KEY_TUTORIAL1 = "Tutorial1";
    static constexpr const char* KEY_TUTORIAL2_PREFIX = "Tutorial2_";
    static constexpr const char* KEY_TUTORIAL100 = "Tutorial100";
    static constexpr const char* KEY_TUTORIAL101 = "Tutorial101";
    static constexpr const char* KEY_TUTORIAL102 = "Tutorial102";
    static constexpr const char* KEY_RATE_US = "RateUs";
    static constexpr const char* KEY_DAILY_REWARD_SAVED_DATA = "DailyRewardSavedData";
    /// Legacy: a JSON list of {"x": level, "y": star value}.
    static constexpr const char* KEY_NORMAL_LEVEL_STAR_LST = "NormalLevelStarLst";
    /// Legacy: a JSON list of {"x": mode, "y": level, "z": fails}.
    static constexpr const char* KEY_LEVEL_FAIL_COUNT_LST = "LevelFailCountLst";
    /// Legacy: a JSON list of {"x": cue skin id, "y": pieces}.
    static constexpr const char* KEY_CUE_SKIN_PIECE_LST = "CueSkinPieceLst";

    static constexpr std::int32_t DailyRewardMaxIndex = 5;
    static constexpr std::int32_t kDefaultCueSkinId = 1000;
    static constexpr std::int32_t kPropHold = 100;
    static constexpr std::int32_t kPropAim = 101;
    static constexpr std::int32_t kPropBack = 102;

    // [SECTION] State (zero until loaded)
    static inline std::int32_t SFXOn = 0;
    static inline std::int32_t MusicOn = 0;
    static inline std::int32_t CurrentLife = 0;
    static inline std::int64_t LifeSaveStart = 0;
    static inline std::int64_t LifeRewardEnd = 0;
    static inline std::optional<StarList> NormalLevelStarBits;
    static inline std::int32_t NormalLevelProgress = 0;
    static inline std::int32_t TargetBallLevelProgress = 0;
    static inline std::int32_t TargetPocketLevelProgress = 0;
    static inline std::int32_t SquenceLevelProgress = 0;
    static inline std::int32_t MixedLevelProgress = 0;
    static inline std::int32_t StarGot = 0;
    static inline std::int32_t CrownGot = 0;
    /// The fail records of each mode (`Dic`: keyed by level id); absent until loaded.
    static inline std::optional<FailDic> NormalFailDic;
    static inline std::optional<FailDic> TargetBallFailDic;
    static inline std::optional<FailDic> TargetPocketFailDic;
    static inline std::optional<FailDic> SquenceFailDic;
    static inline std::optional<FailDic> MixedFailDic;
    static inline std::int32_t LevelCompleteCount = 0;
    static inline std::int32_t CurrentCoin = 0;
    static inline std::int32_t CurrentStar = 0;
    static inline std::int32_t StarEventLevel = 0;
    static inline std::int64_t StarEventEnd = 0;
    static inline std::int64_t FirstTouchDayTime = 0;
    static inline std::int32_t PlayDay = 0;
    static inline std::int32_t ReviveCount = 0;
    static inline std::int32_t AdLifeCount = 0;
    static inline std::int32_t PropHoldCount = 0;
    static inline std::int32_t PropAimCount = 0;
    static inline std::int32_t PropBackCount = 0;
    static inline std::int32_t CurrentCueSkinId = 0;
    /// The cue skin ids still marked new (`Lst`: a list, kept as JSON in the preference store).
    static inline std::optional<std::vector<std::int32_t>> NewMarkSkinIdLst;
    /// The cue pieces held (`Dic`: keyed by cue skin id).
    static inline std::optional<CuePieceDic> CueSkinPieceDic;
    static inline std::int64_t RewardDoubleStarEnd = 0;
    static inline std::int32_t Tutorial1 = 0;
    /// The five steps of the second tutorial, one flag each (`Tutorial2_` + step).
    static inline std::int32_t Tutorial2_0 = 0;
    static inline std::int32_t Tutorial2_1 = 0;
    static inline std::int32_t Tutorial2_2 = 0;
    static inline std::int32_t Tutorial2_3 = 0;
    static inline std::int32_t Tutorial2_4 = 0;
    static inline std::int32_t Tutorial100 = 0;
    static inline std::int32_t Tutorial101 = 0;
    static inline std::int32_t Tutorial102 = 0;
    static inline std::int32_t RateUs = 0;
    /// The daily reward's saved state (the leading `_` keeps the field apart from its type's name).
    static inline std::optional<DailyRewardSavedData> _DailyRewardSavedData;
    /// Told the new daily-reward index; raised only when it has listeners.
    static inline engine::Delegate<std::int32_t> OnDailyRewardIndexChangeEvent;

    // [SECTION] Set-up
    /// Sets what the model works with (tests inject clocks, stores and recorders).
    static void Configure(ApplicationModelServices services);
    /// Forgets the services and puts every field back to its zero value (tests).
    static void Reset();

    // [SECTION] Store access
    /// The remote value, or the default when absent; a value of another type falls back to the default
    /// with a logged error.
    [[nodiscard]] static std::int32_t GetRemote(const std::string& key, std::int32_t defaultValue);
    [[nodiscard]] static std::int64_t GetRemote(const std::string& key, std::int64_t defaultValue);
    [[nodiscard]] static std::string GetRemote(const std::string& key, const std::string& defaultValue);
    [[nodiscard]] static std::string GetRemote(const std::string& key, const char* defaultValue) {
        return GetRemote(key, std::string(defaultValue));
    }
    /// Stores a remote value through the save bridge, forcing the local save at the end of the frame.
    static void SetRemote(const std::string& key, std::int32_t value);
    static void SetRemote(const std::string& key, std::int64_t value);
    static void SetRemote(const std::string& key, const std::string& value);

    /// Preference reads; a value of another type falls back to the default with a logged error.
    [[nodiscard]] static std::int32_t GetLocalInt(const std::string& key, std::int32_t defaultValue);
    [[nodiscard]] static float GetLocalFloat(const std::string& key, float defaultValue);
    [[nodiscard]] static std::string GetLocal(const std::string& key, const std::string& defaultValue);
    /// Preference writes, made durable at once.
    static void SetLocalInt(const std::string& key, std::int32_t value);
    static void SetLocalFloat(const std::string& key, float value);
    static void SetLocal(const std::string& key, const std::string& value);
    /// A unix time kept in the preference store, to the second (older installations kept a 32-bit float,
    /// which is still read).
    [[nodiscard]] static std::int64_t GetLocalTime(const std::string& key, std::int64_t defaultValue);
    static void SetLocalTime(const std::string& key, std::int64_t unixSeconds);

    // [SECTION] Loading
    /// The start-up load: remote values, the lives and reward ends, settings, skins, play days, tutorials and
    /// the daily reward.
    static void loadOrInit();
    /// Every remote value except the lives keys (again after the cloud copy was adopted).
    static void LoadAllRemoteData();
    /// Checks a fetched cloud copy before it is judged or adopted: every remote value the model reads that
    /// the copy holds must be of the type the model reads it as. The error names the first key that is not.
    [[nodiscard]] static engine::Status CheckRemoteCopy(const nlohmann::ordered_json& copy);
    static void LoadCoin();
    static void LoadCompleteCount();
    static void LoadLevelStatus();
    static void LoadNormalLevelStars();
    static void LoadFailCount();
    static void LoadCueSkinPieceDic();
    static void LoadPropStatus();
    static void LoadSettingData();
    static void LoadSkinStatus();
    static void LoadPlayDays();
    static void LoadPlayDayStatus();
    static void LoadTutorialStatus();
    static void LoadDailyRewardSavedData();
    /// The lives keys from the save store, then the life refill.
    static void LoadLife();
    /// Legacy loader (the leading `_`): the lives keys from their preference form, then the life refill.
    static void _LoadLife();
    static void LoadRewardTime();

    // [SECTION] Writers
    static void SaveCoin();
    static void SaveCompleteCount();
    static void SavePropHoldCount();
    static void SavePropAimCount();
    static void SavePropBackCount();
    /// Nothing while the star list is absent.
    static void SaveNormalLevelStarBits();
    /// Nothing while the piece store is absent.
    static void SaveCueSkinPieceDic();
    static void SaveLife();
    static void SaveDailyRewardSavedData();

    // [SECTION] Legacy migration source
    /// Runs the legacy loaders and answers the 16 remote entries of the legacy preference data, in order.
    [[nodiscard]] static std::vector<std::pair<std::string, nlohmann::json>> GetLegacyRemoteDataDictionary();
    /// Legacy loaders (the leading `_`): each reads its values from the preference store, where earlier
    /// installations kept them, into the model's fields.
    static void _LoadCoin();
    static void _LoadCompleteCount();
    static void _LoadLevelStatus();
    static void _LoadNormalLevelStars();
    static void _LoadLevelFailCountLst();
    static void _LoadCueSkinPieceDic();
    static void _LoadPropStatus();

    // [SECTION] Time
    /// Unix seconds now, UTC, whole.
    [[nodiscard]] static std::int64_t Current();
    /// Whole days since 1970-01-01 UTC.
    [[nodiscard]] static std::int32_t CurrentDays();
    /// The device's local date and time of a unix time.
    [[nodiscard]] static DateTime TimeStampToDateTime(std::int64_t unixSeconds);

    // [SECTION] Coins
    [[nodiscard]] static std::int32_t GetCurrentCoin() { return CurrentCoin; }
    /// Adds a positive amount (saturating) and reports the balance; raises no coin notification.
    static void AddCoin(std::int32_t amount);
    [[nodiscard]] static bool CanReduceCoin(std::int32_t amount) { return CurrentCoin >= amount; }
    /// Takes the amount off (no floor; callers check first) and raises the coin notification.
    static void ReduceCoin(std::int32_t amount);

    // [SECTION] Progress
    [[nodiscard]] static std::int32_t GetProgressLevel(std::int32_t mode);
    [[nodiscard]] static std::int32_t GetProgressLevel(GameMode mode) {
        return GetProgressLevel(ToInt(mode));
    }
    [[nodiscard]] static std::int32_t GetProgressLevelSafe(std::int32_t mode);
    /// Raises the mode's progress to the level id when it is greater.
    static void FreshProgressLevel(std::int32_t mode, std::int32_t levelId);
    static void MarkLevelComplete();
    [[nodiscard]] static std::int32_t CalculateBoxLevel(std::int32_t level);
    [[nodiscard]] static std::int32_t GetBoxLevel(std::int32_t mode);
    [[nodiscard]] static bool IsLevelOutOfRange(std::int32_t mode, std::int32_t level);

    // [SECTION] Normal-level stars
    /// The level's star value (0..4, 4 a crown); 0 for a level not reached. ("Norma" is the design's name.)
    [[nodiscard]] static std::int32_t GetNormaLevelStarStatus(std::int32_t levelId);
    /// Sets a level's star value (0..4), filling the levels before it with `defaultStar`; a level id outside
    /// 1..NormalLevelMax is refused.
    static void SetNormalLevelStar(std::int32_t levelId, std::int32_t star, std::int32_t defaultStar);
    /// Raises a level's star value and reports the totals; answers whether it was raised.
    static bool FreshLevelStatus(std::int32_t levelId, std::int32_t newValue);
    [[nodiscard]] static std::int32_t GetStarGot() { return StarGot; }
    [[nodiscard]] static std::int32_t GetCrownGot() { return CrownGot; }
    /// Recounts both totals from the star list.
    static void RecountStarAndCrown();

    // [SECTION] Fail records (a mode outside 0..4 uses the Normal store)
    [[nodiscard]] static std::int32_t GetLevelFailCount(std::int32_t mode, std::int32_t levelId);
    static void MarkLevelFail(std::int32_t mode, std::int32_t levelId);
    static void ResetLevelFailCount(std::int32_t mode, std::int32_t levelId);

    // [SECTION] Props (100 hold, 101 aim, 102 back)
    [[nodiscard]] static std::int32_t GetCurrentPropNumber(std::int32_t id);
    static void ReduceProp(std::int32_t id);
    /// Adds to the count (saturating), refreshes the props and raises the prop notification, for any id.
    static void AddPropNumber(std::int32_t id, std::int32_t amount);

    // [SECTION] Cue pieces and skins
    [[nodiscard]] static std::int32_t GetCuePiece(std::int32_t cueSkinId);
    /// Adds pieces (the count stays within 0..1024), stores them and answers the new count.
    static std::int32_t AddCuePiece(std::int32_t cueSkinId, std::int32_t amount);
    [[nodiscard]] static std::int32_t GetCurrentCueSkinId() { return CurrentCueSkinId; }
    static void ChangeCueSkinId(std::int32_t cueSkinId);
    [[nodiscard]] static bool IsMarkedCue(std::int32_t cueSkinId);
    /// Marks the skin new ("Marke" is the design's name).
    static void MarkeCueSkin(std::int32_t cueSkinId);
    static void RemoveMarkedCue(std::int32_t cueSkinId);
    [[nodiscard]] static bool HasMarkedCue();

    // [SECTION] Reward grant and star-event points
    /// Grants every item of the record in order, each stored as it is granted.
    static void EventRewardAdd(const EventRewardData& record);
    [[nodiscard]] static bool IsStarEventUnlock() { return false; }
    [[nodiscard]] static std::int32_t GetCurrentStar() { return CurrentStar; }
    [[nodiscard]] static std::int32_t GetStarEventLevel() { return StarEventLevel; }
    static void AddStar(std::int32_t amount);
    [[nodiscard]] static bool CanReduceStar(std::int32_t amount) { return CurrentStar >= amount; }
    static void ReduceStar(std::int32_t amount);
    static void StarLevelUp(std::int32_t points, std::int32_t step, const EventRewardData& record);

    // [SECTION] Daily video allowances
    [[nodiscard]] static std::int32_t GetCurrentReviveCount();
    static void ReduceReviveCount();
    [[nodiscard]] static std::int32_t GetCurrentADLifeCount();
    static void ReduceADLifeCount();

    // [SECTION] Daily reward
    /// The state, turned to a new local day when its aim time has passed.
    static DailyRewardSavedData CheckUpdateDailyRewardData();
    static void UpdateDailyRewardIndex();
    [[nodiscard]] static bool IsDailyRewardAllClaimed(std::int32_t index) { return index > 4; }

    // [SECTION] Lives and reward periods
    static void SaveLifeStatus(std::int32_t lives, std::int64_t refillStart);
    static void SetLifeRewardEnd(std::int64_t end);
    static void SetRewardDoubleStarEnd(std::int64_t end);

    // [SECTION] Tutorials
    static void Tutorial1Finish();
    static void FinishTutorial2(std::int32_t step);
    static void FinishPropTutorial(std::int32_t propId);
    [[nodiscard]] static bool IsTutorial1Finished();
    [[nodiscard]] static std::int32_t GetTutorial2Step(std::int32_t mode, std::int32_t levelId);
    [[nodiscard]] static bool NeedTutorial2(std::int32_t mode, std::int32_t levelId);
    [[nodiscard]] static bool NeedPropTutorial(std::int32_t propId, std::int32_t mode, std::int32_t levelId);

    // [SECTION] Sound switches and rating prompt
    [[nodiscard]] static bool IsSFXOn() { return SFXOn == 1; }
    [[nodiscard]] static bool IsMusicOn() { return MusicOn == 1; }
    static void SetSFXOn(bool on);
    static void SetMusicOn(bool on);
    /// Offers the rating prompt once per installation, from the right Normal progress on.
    static void TryRateUS(bool afterChest);
    static void FinishRateUS();

    /// The name of a game mode ("Normal", "TargetBall", ...); "Normal" outside 0..4.
    [[nodiscard]] static std::string_view ModeName(std::int32_t mode);

private:
    // The default links grant through the model and report to its hub.
    friend class IPlayerModelLinks;

    [[nodiscard]] static constexpr std::int32_t ToInt(GameMode mode) {
        return static_cast<std::int32_t>(mode);
    }
    /// One game mode: its number, its name, its progress key and field, its fail-record key and store.
    struct ModeRow {
        GameMode mode;
        std::string_view name;
        const char* progressKey;
        const char* failKey;
        std::int32_t* progress;
        std::optional<FailDic>* fails;
    };
    /// The five modes in number order; every per-mode lookup, load, save and reset reads this one table.
    [[nodiscard]] static const std::array<ModeRow, kGameModeCount>& Modes();
    /// The mode's row; Normal's for a mode outside 0..4.
    [[nodiscard]] static const ModeRow& ModeRowOf(std::int32_t mode);

    [[nodiscard]] static engine::Preferences* Prefs();
    [[nodiscard]] static TypedPreferences Local();
    [[nodiscard]] static IPlayerModelEvents& Events();
    [[nodiscard]] static IPlayerModelLinks& Links();
    /// The mode's progress field; null outside 0..4.
    [[nodiscard]] static std::int32_t* ProgressField(std::int32_t mode);
    [[nodiscard]] static const char* ProgressKey(std::int32_t mode);
    [[nodiscard]] static FailDic& GetFailDic(std::int32_t mode);
    static void SaveFailDic(std::int32_t mode, const FailDic& dic);
    static void CalcStarAndCrown(std::int32_t oldValue, std::int32_t newValue, std::int32_t& starGot,
                                 std::int32_t& crownGot);
    static void CheckPlayDay();
    static void FreshPlayDayCount();
    [[nodiscard]] static std::int32_t* PropField(std::int32_t id);
    static void SaveProp(std::int32_t id);
    static void SaveNewMarks();
    [[nodiscard]] static std::int32_t* Tutorial2Field(std::int32_t step);
    [[nodiscard]] static std::int32_t* PropTutorialField(std::int32_t propId);
    [[nodiscard]] static const char* PropTutorialKey(std::int32_t propId);
    [[nodiscard]] static std::int64_t LocalDayStart(std::int64_t unixSeconds);

    static inline ApplicationModelServices s_services;
};

} // namespace game
