#pragma once

#include "game/foundation/StarEventProgress.h"
#include "game/foundation/TourDataSet.h"
#include "game/records/EventRewardData.h"
#include "game/records/LevelData.h"
#include "game/records/LevelEnums.h"

#include "engine/core/Result.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

/// Reads a packaged resource's text by path ("Level/level_1_7"), or an error naming what failed.
using ResourceReader = std::function<engine::Result<std::string>(std::string_view path)>;

/// The static game configuration, and the level records, tour table and star ladder loaded from the
/// packaged resources (kept for the whole run once loaded).
class DataBase {
public:
    // [SECTION] Configuration
    static constexpr std::int32_t NormalLevelMax = 69360;
    static constexpr std::int32_t TargetBallLevelMax = 110;
    static constexpr std::int32_t TargetPocketLevelMax = 30;
    static constexpr std::int32_t SquenceLevelMax = 90;
    static constexpr std::int32_t MixedLevelMax = 30;
    static constexpr std::int32_t MaxLife = 5;
    /// Seconds to regain one life.
    static constexpr std::int32_t LifePerSpend = 900;
    static constexpr std::int32_t RefillCoin = 150;
    static constexpr std::int32_t StarUnlockLevel = 23;
    static constexpr std::string_view TourOrigin = "tour";
    static constexpr std::string_view StarEventOrigin = "event_star";
    /// Length of a star event in seconds.
    static constexpr std::int32_t StarEventTime = 259200;
    static constexpr std::string_view CuePanelOrigin = "cuepage";
    static constexpr std::string_view PurchaseOrigin = "purchase";
    static constexpr std::string_view MainToShopOrigin = "mainpage";
    static constexpr std::string_view ReviveToShopOrigin = "revive";
    static constexpr std::string_view LifeSupplyToShopOrigin = "lifesupply";
    static constexpr std::string_view Prop100ToShopOrigin = "prop_100";
    static constexpr std::string_view Prop101ToShopOrigin = "prop_101";
    static constexpr std::string_view Prop102ToShopOrigin = "prop_102";
    static constexpr std::string_view HeadCoinOrigin = "head_coin";
    /// Rewarded-video lives per play day.
    static constexpr std::int32_t ADLifeFullCount = 5;
    /// Rewarded-video revives per play day.
    static constexpr std::int32_t ADReviveFullCount = 3;
    /// Normal progress above which interstitials follow a level.
    static constexpr std::int32_t ADProductLevel = 5;

    /// Normal levels with records of their own (2040); later ids repeat the last 680.
    [[nodiscard]] static std::int32_t NormalLevelLength();
    /// Changes the Normal record count; a count that leaves no repeating levels is refused.
    static engine::Status UpdateNormalLevelLength(std::int32_t totalLevels);

    /// The mode's level count; 0 for a mode outside 0..4.
    [[nodiscard]] static std::int32_t GetLevelMax(std::int32_t mode);
    [[nodiscard]] static std::int32_t GetLegalLevelId(std::int32_t mode);
    /// 1 for ids of 0 or less, else the smaller of the id and the mode's level count.
    [[nodiscard]] static std::int32_t GetLegalLevelId(std::int32_t mode, std::int32_t levelId);

    // [SECTION] Level records
    /// A copy of the level record with `Id` set to the requested id; none (logged) for a mode outside 0..4,
    /// a challenge id outside its mode's range, or a missing or broken file.
    [[nodiscard]] static std::optional<LevelData> LoadLevelData(std::int32_t mode, std::int32_t levelId);
    [[nodiscard]] static std::optional<LevelData> LoadLevelData(GameMode mode, std::int32_t levelId);
    /// The Normal record of a level id: ids below 1 read level 1, ids above the record count repeat.
    [[nodiscard]] static std::optional<LevelData> GetNormalLevelData(std::int32_t levelId);
    /// Deciphers and parses a resource as one record (`LevelData`), a record list
    /// (`std::vector<LevelData>`) or a reward list (`std::vector<EventRewardData>`); the error names the
    /// path.
    template <typename T> [[nodiscard]] static engine::Result<T> loadFromResource(std::string_view path);
    /// Resource path of a Normal group file, and of a challenge level's file.
    [[nodiscard]] static std::string NormalGroupPath(std::int32_t group);
    [[nodiscard]] static std::string ChallengeLevelPath(std::int32_t mode, std::int32_t levelId);

    // [SECTION] Tours and the star ladder (loaded on first use)
    /// The tour row of a level; none (logged) when the tour table cannot be loaded.
    [[nodiscard]] static std::optional<TourData> LoadTourDataByLevelId(std::int32_t levelId);
    /// True when the step lies past the last ladder record.
    [[nodiscard]] static bool IsFullStarLevel(std::int32_t step);
    /// The ladder record at 1-based position min(step, count), the first for steps of 0 or less; none
    /// when the ladder is empty or cannot be loaded.
    [[nodiscard]] static std::optional<EventRewardData> GetStarRewardData(std::int32_t step);
    /// `GetStarRewardData` of the player's star-event step.
    [[nodiscard]] static std::optional<EventRewardData> GetCurrentStarRewardData();

    // [SECTION] Seams
    /// Reads resources through this reader from now on (null restores the packaged resources).
    static void SetResourceReader(ResourceReader reader);
    /// Installs where the player's star-event step comes from (not owned; null restores the default, step 0;
    /// reset between tests with every other install slot).
    static void SetStarEventProgress(const StarEventProgress* progress);
    /// Forgets every loaded record, the tour table and the ladder (tests and tools).
    static void ResetLoadedData();

private:
    static std::optional<LevelData> getLevelDataByLevelIndex(std::int32_t index);
    static void loadNormalLevelData(std::int32_t index);
    static std::optional<LevelData> loadLevelDataFromCache(std::int32_t mode, std::int32_t levelId);
    static void LoadTourData();
    static void LoadStarReward();
};

} // namespace game
