#pragma once

#include "game/records/LevelEnums.h"

#include "engine/core/Assets.h"
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// The rating of a completed level: 0 not rated (another game mode, or no level), 1 to 3 stars, 4 a crown
/// (no shot of the run missed; it counts as three stars and a crown).
enum class LevelStar : std::int32_t { None = 0, One = 1, Two = 2, Three = 3, Crown = 4 };

/// Shots left needed on one table for two and for three stars.
struct LevelStarTableStarConfig {
    std::int32_t TableId = 0;
    std::int32_t Star2Need = 0;
    std::int32_t Star3Need = 0;

    friend bool operator==(const LevelStarTableStarConfig&, const LevelStarTableStarConfig&) = default;
};

/// From this many goal balls on, both needs grow by FixedNeed.
struct LevelStarBallNumberFixConfig {
    std::int32_t RangeStart = 0;
    std::int32_t FixedNeed = 0;

    friend bool operator==(const LevelStarBallNumberFixConfig&,
                           const LevelStarBallNumberFixConfig&) = default;
};

/// What a completed run brings to its rating.
struct LevelStarRun {
    GameMode mode = GameMode::Normal;
    std::int32_t tableId = 0;
    /// Goal balls of the level (the length of its goal sequence).
    std::int32_t goalBallCount = 0;
    /// Missed shots and shots left as the run holds them when the level completes.
    std::int32_t loseStep = 0;
    std::int32_t restStep = 0;
};

/// The star thresholds of the Normal levels (a shared data asset): one entry per table and the corrections
/// by goal-ball count in ascending `RangeStart`. The table map is built from the list when the asset is
/// enabled; an asset named after the packaged setting reads it then.
class LevelStarSetting : public engine::DataAsset {
public:
    /// Resource the setting is read from, and the asset name of the default scene wiring.
    static constexpr const char* kResourcePath = "Star/LevelStarSetting";

    /// Thresholds per table; unset until set or loaded.
    std::optional<std::vector<LevelStarTableStarConfig>> tableConfigList;
    /// Corrections by goal-ball count, in ascending RangeStart.
    std::vector<LevelStarBallNumberFixConfig> ballNumberFixConfigList;
    /// The table entries by table id (a later entry for a table replaces an earlier one); built from
    /// tableConfigList.
    std::optional<std::map<std::int32_t, LevelStarTableStarConfig>> tableConfigDic;

    /// Reads {"tableConfigList": [{"TableId", "Star2Need", "Star3Need"}], "ballNumberFixConfigList":
    /// [{"RangeStart", "FixedNeed"}]} into this asset and builds the map; the error names the bad entry.
    [[nodiscard]] engine::Status ReadJson(const nlohmann::ordered_json& json);
    /// Replaces the setting with the packaged resource at the path; the error names the path.
    [[nodiscard]] engine::Status LoadFromResource(std::string_view path);
    /// Replaces both lists (as the authors edit them) and builds the map again.
    void SetConfigs(std::vector<LevelStarTableStarConfig> tables,
                    std::vector<LevelStarBallNumberFixConfig> fixes);

    /// The entry of the table, or null when the setting has none for it.
    [[nodiscard]] const LevelStarTableStarConfig* FindTableConfig(std::int32_t tableId) const;
    /// The correction of a goal-ball count: the entry with the largest RangeStart not above it, else 0.
    [[nodiscard]] std::int32_t GetBallNumberFix(std::int32_t goalBallCount) const;
    /// Shots left needed for two and for three stars; a table without an entry needs only the correction
    /// (logged as an error naming the table).
    [[nodiscard]] std::int32_t GetStar2Need(std::int32_t tableId, std::int32_t goalBallCount) const;
    [[nodiscard]] std::int32_t GetStar3Need(std::int32_t tableId, std::int32_t goalBallCount) const;

    /// The rating of a completed run: not rated outside Normal, a crown without a missed shot, else three,
    /// two or one star by the shots left against the needs. A Normal level whose table has no entry (or no
    /// setting at all) still completes, with one star and a logged error naming the table.
    [[nodiscard]] static LevelStar Rate(const LevelStarSetting* setting, const LevelStarRun& run);

protected:
    /// Reads the packaged setting when the asset carries its name and nothing was set, then builds the map.
    void OnEnable() override;

private:
    void BuildTableDictionary();
};

} // namespace game
