#pragma once

#include "game/records/LevelData.h"

#include "engine/core/Component.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelc {

/// Finds repeated Normal levels: levels whose whole records are equal ("level_same_id_list.txt") and
/// levels that share a layout, the shot count aside ("map_same_id_list.txt"); and prints one layout. Each
/// frame it clears whichever switch is set and starts that job; a job resumes over later frames, and only
/// one of each kind runs at a time. The jobs read the distinct Normal records (levels 1 to the Normal
/// level count; the levels after them repeat these by design) through the game's own loader.
class LevelDiffCaculator : public engine::Component {
public:
    bool checkLevelSame = false;
    bool checkMapSame = false;
    bool loadMapData = false;
    std::int32_t mapDataId = 0;
    /// Where the lists are written (made when missing).
    std::filesystem::path outputFolder;
    /// Levels 1 to this are checked; 0 checks every Normal record (the Normal level count).
    std::int32_t levelCount = 0;
    /// Levels read so far by the job that runs (or ran last).
    std::int32_t checkedLevels = 0;
    /// JSON text -> the ids of the levels with that text, in the order the texts were first met.
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> levelDataDic;
    std::vector<std::pair<std::string, std::vector<std::int32_t>>> mapDataDic;
    bool loadingLevel = false;
    bool loadingMap = false;
    /// Levels whose file could not be read in the last job, so its lists may be short.
    std::vector<std::int32_t> missingLevels;

    void Update() override;

    /// The layout key of a record: every field but the shot count and the id; with `withCueNumber` the
    /// shot count is added after "levelType" (the printed form).
    [[nodiscard]] static nlohmann::ordered_json MapData(const game::LevelData& level, bool withCueNumber);
    /// The printed layout of a Normal level: null when its record cannot be read.
    [[nodiscard]] static nlohmann::ordered_json LoadMapData(std::int32_t levelId);

private:
    engine::Routine CheckSame(bool layouts);
};

} // namespace levelc
