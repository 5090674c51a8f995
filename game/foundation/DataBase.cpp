/*
 * Loads level, tour and star-reward records from text resources when first asked for and keeps
 * them in one process-wide State. Level and star-reward texts go through the XOR step in LoadJson,
 * while the tour table is parsed as it stands. Normal levels come in group files, so one load can
 * fill many slots; a level of another mode has a file of its own. Failures are logged and leave
 * the cache entry empty, so the next request tries the resource again.
 */
#include "game/foundation/DataBase.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"
#include "game/records/JsonFields.h"

#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <memory>

namespace game {
namespace {

constexpr std::int32_t kDefaultNormalLevelLength = 2040;

// Every resource goes through this one function, so tests and tools can swap where texts come from.
engine::Result<std::string> PackagedText(std::string_view path) {
    return engine::Resources::LoadText(path);
}

struct State {
    State() { engine::Log::Info("DataBase LoadLevelData"); }

    // An empty reader means the packaged texts are used.
    ResourceReader reader;
    std::int32_t normalLevelLength = kDefaultNormalLevelLength;
    // One slot per level id (slot = id - 1); the Normal cache is made on first use.
    std::vector<std::optional<LevelData>> normalCache;
    // Indexed by mode number, so the order must follow the modes. Entry 0 stays empty because
    // Normal levels live in normalCache. The sizes double as the upper bound for level ids in
    // loadLevelDataFromCache.
    std::array<std::vector<std::optional<LevelData>>, kGameModeCount> modeCaches{
        std::vector<std::optional<LevelData>>{},
        std::vector<std::optional<LevelData>>(DataBase::TargetBallLevelMax),
        std::vector<std::optional<LevelData>>(DataBase::TargetPocketLevelMax),
        std::vector<std::optional<LevelData>>(DataBase::SquenceLevelMax),
        std::vector<std::optional<LevelData>>(DataBase::MixedLevelMax)};
    // Empty means not loaded yet or failed to load; both this and the star ladder are filled on
    // first need.
    std::optional<TourDataSet> tourDataSet;
    std::optional<std::vector<EventRewardData>> starRewardLst;
};

State& S() {
    // Built on the first call, which is also when the constructor writes its log line.
    static State state;
    return state;
}

/// The player's star-event step; the default answers step 0 until the player model installs its own.
using StarProgressSlot = engine::InstallSlot<const StarEventProgress>;

engine::Result<std::string> ReadResource(std::string_view path) {
    return S().reader ? S().reader(path) : PackagedText(path);
}

// Deciphers a resource and parses it as JSON.
engine::Result<jsonfields::Json> LoadJson(std::string_view path) {
    auto text = ReadResource(path);
    if (!text)
        return engine::Error{text.ErrorMessage()};
    return jsonfields::Parse(GameDataEncryption::XorToString(text.Value()));
}

// Only declared here: a type passed to loadFromResource needs its own specialization below, or the
// build fails.
template <typename T> engine::Result<T> FromJsonAs(const jsonfields::Json& json);
// A level record is read and its ball numbers checked: a number without a ball look refuses the level.
engine::Result<LevelData> ReadLevel(const jsonfields::Json& json) {
    auto level = LevelData::FromJson(json);
    if (!level)
        return level;
    if (engine::Status numbers = level.Value().CheckBallNumbers(); !numbers)
        return engine::Error{numbers.ErrorMessage()};
    return level;
}

template <> engine::Result<LevelData> FromJsonAs(const jsonfields::Json& json) {
    return ReadLevel(json);
}
template <> engine::Result<std::vector<LevelData>> FromJsonAs(const jsonfields::Json& json) {
    return LevelData::ListFromJson(json);
}
template <> engine::Result<std::vector<EventRewardData>> FromJsonAs(const jsonfields::Json& json) {
    return EventRewardData::ListFromJson(json);
}

// Must hold before a mode number is used as an index into modeCaches.
bool IsMode(std::int32_t mode) {
    return mode >= 0 && mode < kGameModeCount;
}

// The record is taken by value, so the id is set on the caller's copy and not in the cache. An
// empty value passes through.
std::optional<LevelData> WithId(std::optional<LevelData> level, std::int32_t levelId) {
    if (level)
        level->SetLevelId(levelId);
    return level;
}

} // namespace

// [SECTION] Configuration

std::int32_t DataBase::NormalLevelLength() {
    return S().normalLevelLength;
}

engine::Status DataBase::UpdateNormalLevelLength(std::int32_t totalLevels) {
    // GetNormalLevelData takes a remainder by the count minus the loop's begin, so an equal count
    // would divide by zero and a smaller one would leave a negative range.
    if (totalLevels <= DataSplitUtils::NormalLevelLoopBeginIndex)
        return engine::Error{fmt::format("Normal level count {} leaves no levels to repeat", totalLevels)};
    S().normalLevelLength = totalLevels;
    // A cache already made must follow the new count: shrinking drops the records past the end,
    // growing adds empty slots. A cache not yet made takes its size on first use.
    if (!S().normalCache.empty())
        S().normalCache.resize(static_cast<std::size_t>(totalLevels));
    return {};
}

// An unknown mode has a maximum of 0. The Normal maximum is separate from the length set by
// UpdateNormalLevelLength.
std::int32_t DataBase::GetLevelMax(std::int32_t mode) {
    switch (mode) {
    case 0:
        return NormalLevelMax;
    case 1:
        return TargetBallLevelMax;
    case 2:
        return TargetPocketLevelMax;
    case 3:
        return SquenceLevelMax;
    case 4:
        return MixedLevelMax;
    default:
        return 0;
    }
}

std::int32_t DataBase::GetLegalLevelId(std::int32_t mode) {
    return GetLevelMax(mode);
}

std::int32_t DataBase::GetLegalLevelId(std::int32_t mode, std::int32_t levelId) {
    // This test comes first, so an id of 0 or below gives 1 even for an unknown mode, while a
    // positive id there gives 0.
    if (levelId <= 0)
        return 1;
    return std::min(levelId, GetLevelMax(mode));
}

// [SECTION] Level records

std::optional<LevelData> DataBase::LoadLevelData(GameMode mode, std::int32_t levelId) {
    return LoadLevelData(static_cast<std::int32_t>(mode), levelId);
}

std::optional<LevelData> DataBase::LoadLevelData(std::int32_t mode, std::int32_t levelId) {
    if (!IsMode(mode)) {
        engine::Log::Error("Failed to load level {} of mode {}: no such game mode", levelId, mode);
        return std::nullopt;
    }
    // Normal ids past the end wrap into the repeating levels, whereas the other modes refuse an id
    // outside their range.
    if (mode == static_cast<std::int32_t>(GameMode::Normal))
        return GetNormalLevelData(levelId);
    return loadLevelDataFromCache(mode, levelId);
}

std::optional<LevelData> DataBase::GetNormalLevelData(std::int32_t levelId) {
    const std::int64_t length = NormalLevelLength();
    // Widened before the subtraction so the lowest 32-bit id cannot overflow; the negative index
    // is raised to 0 below.
    std::int64_t index = static_cast<std::int64_t>(levelId) - 1;
    if (index >= length) {
        const std::int64_t loopBegin = DataSplitUtils::NormalLevelLoopBeginIndex;
        // With a length of 2040, level 2041 lands exactly on loopBegin and level 2042 on the slot
        // after it, so the levels before loopBegin are not repeated.
        index = loopBegin + (levelId - (loopBegin + 1)) % (length - loopBegin);
    }
    // The cache shares one record among the repeating levels; each caller gets its own copy and id.
    return WithId(getLevelDataByLevelIndex(static_cast<std::int32_t>(std::max<std::int64_t>(index, 0))),
                  levelId);
}

std::optional<LevelData> DataBase::getLevelDataByLevelIndex(std::int32_t index) {
    auto& cache = S().normalCache;
    if (cache.empty())
        cache.resize(static_cast<std::size_t>(NormalLevelLength()));
    index = std::clamp(index, 0, static_cast<std::int32_t>(cache.size()) - 1);
    // The load returns nothing, so the slot itself tells whether it worked: it is still empty if
    // the file or this record was refused.
    if (!cache[static_cast<std::size_t>(index)])
        loadNormalLevelData(index);
    return cache[static_cast<std::size_t>(index)];
}

void DataBase::loadNormalLevelData(std::int32_t index) {
    // Gives the group's number, which names the file, and the index of the group's first level.
    const auto [group, first] = DataSplitUtils::GetNormalLevelGroupInfoByLevelIndex(index);
    const std::string path = NormalGroupPath(group);
    auto json = LoadJson(path);
    // Turned into an error so the check below reports it like an unreadable or malformed file.
    if (json && !json.Value().is_array())
        json = engine::Error{"the level list is not an array"};
    if (!json) {
        engine::Log::Error("Failed to load level '{}': {}", path, json.ErrorMessage());
        return;
    }
    auto& cache = S().normalCache;
    const auto& list = json.Value();
    // Record i goes to slot first + i while that slot is empty, so a longer file fills on into the slots
    // after its group; a filled slot keeps its record, and the cache's end is the last slot.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // With a group starting at index 40, record 2 goes to slot 42, which the log calls level
        // 43.
        const std::size_t slot = static_cast<std::size_t>(first) + i;
        if (slot >= cache.size())
            break;
        if (cache[slot])
            continue;
        // A refused record costs only its own slot; the rest of the group still loads.
        auto level = ReadLevel(list[i]);
        if (!level) {
            engine::Log::Error("Failed to load level '{}' (level {}): {}", path, slot + 1,
                               level.ErrorMessage());
            continue;
        }
        cache[slot] = std::move(level).Value();
    }
}

std::optional<LevelData> DataBase::loadLevelDataFromCache(std::int32_t mode, std::int32_t levelId) {
    auto& cache = S().modeCaches[static_cast<std::size_t>(mode)];
    const std::string path = ChallengeLevelPath(mode, levelId);
    // Checked before the id is turned into an index, since slot 0 holds level 1.
    if (levelId < 1 || levelId > static_cast<std::int32_t>(cache.size())) {
        engine::Log::Error("Failed to load level '{}': level {} is outside 1..{}", path, levelId,
                           cache.size());
        return std::nullopt;
    }
    auto& slot = cache[static_cast<std::size_t>(levelId - 1)];
    if (!slot) {
        auto level = loadFromResource<LevelData>(path);
        if (!level) {
            engine::Log::Error("Failed to load level '{}': {}", path, level.ErrorMessage());
            return std::nullopt;
        }
        // Stored only on success, so a failed level is read again on the next request.
        slot = std::move(level).Value();
    }
    return WithId(slot, levelId);
}

template <typename T> engine::Result<T> DataBase::loadFromResource(std::string_view path) {
    auto json = LoadJson(path);
    if (!json)
        return engine::Error{json.ErrorMessage()};
    auto value = FromJsonAs<T>(json.Value());
    if (!value)
        return engine::Error{value.ErrorMessage()};
    return value;
}

// The template's body is in this source file, so each type used from elsewhere needs an
// instantiation here.
template engine::Result<LevelData> DataBase::loadFromResource<LevelData>(std::string_view);
template engine::Result<std::vector<LevelData>>
    DataBase::loadFromResource<std::vector<LevelData>>(std::string_view);
template engine::Result<std::vector<EventRewardData>>
    DataBase::loadFromResource<std::vector<EventRewardData>>(std::string_view);

std::string DataBase::NormalGroupPath(std::int32_t group) {
    return "Level/" + DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(group);
}

// Mode 2, level 15 gives "Level/level_2_15".
std::string DataBase::ChallengeLevelPath(std::int32_t mode, std::int32_t levelId) {
    return fmt::format("Level/level_{}_{}", mode, levelId);
}

// [SECTION] Tours and the star ladder

void DataBase::LoadTourData() {
    const char* path = TourDataSet::kResourcePath;
    auto text = ReadResource(path);
    // A read or parse error is carried along into table, so one check reports whichever step
    // failed.
    auto json = text ? jsonfields::Parse(text.Value())
                     : engine::Result<jsonfields::Json>(engine::Error{text.ErrorMessage()});
    auto table = json ? TourDataSet::FromJson(json.Value())
                      : engine::Result<TourDataSet>(engine::Error{json.ErrorMessage()});
    if (!table) {
        engine::Log::Error("Failed to load tours '{}': {}", path, table.ErrorMessage());
        return;
    }
    // Replaced only after a successful read, so a failed reload keeps the earlier table.
    S().tourDataSet = std::move(table).Value();
    S().tourDataSet->SetName(path);
    const auto& rows = S().tourDataSet->DataLst();
    for (std::size_t i = 0; i < rows.size(); ++i)
        engine::Log::Info("{}: {}", i, rows[i].Name);
}

std::optional<TourData> DataBase::LoadTourDataByLevelId(std::int32_t levelId) {
    if (!S().tourDataSet)
        LoadTourData();
    // Still empty here means the load just failed and was logged.
    if (!S().tourDataSet)
        return std::nullopt;
    return S().tourDataSet->GetTourDataByLeveId(levelId);
}

void DataBase::LoadStarReward() {
    constexpr const char* path = "Event/StarReward";
    engine::Log::Info("load level text  {} ", path);
    auto records = loadFromResource<std::vector<EventRewardData>>(path);
    if (!records) {
        engine::Log::Error("Failed to load the star ladder '{}': {}", path, records.ErrorMessage());
        return;
    }
    // Set before the list is stored, so each record handed out carries the star event's origin.
    for (EventRewardData& record : records.Value())
        record.Origin = StarEventOrigin;
    S().starRewardLst = std::move(records).Value();
}

bool DataBase::IsFullStarLevel(std::int32_t step) {
    if (!S().starRewardLst)
        LoadStarReward();
    const std::size_t count = S().starRewardLst ? S().starRewardLst->size() : 0;
    // With 10 rewards, step 10 is not yet full and step 11 is. If the ladder could not be loaded
    // the count is 0, so any step from 1 up counts as full.
    return step > static_cast<std::int64_t>(count);
}

std::optional<EventRewardData> DataBase::GetStarRewardData(std::int32_t step) {
    if (!S().starRewardLst)
        LoadStarReward();
    if (!S().starRewardLst || S().starRewardLst->empty())
        return std::nullopt;
    const auto& ladder = *S().starRewardLst;
    // Steps count from 1 and are held to the ladder: with 10 rewards, step 0 gives the first and
    // step 12 the tenth.
    const std::int64_t position = std::clamp<std::int64_t>(step, 1, static_cast<std::int64_t>(ladder.size()));
    return ladder[static_cast<std::size_t>(position - 1)];
}

std::optional<EventRewardData> DataBase::GetCurrentStarRewardData() {
    return GetStarRewardData(StarProgressSlot::Get().CurrentStep());
}

// [SECTION] Seams

void DataBase::SetResourceReader(ResourceReader reader) {
    // Affects later reads only; records already cached stay until ResetLoadedData.
    S().reader = std::move(reader);
}

void DataBase::SetStarEventProgress(const StarEventProgress* progress) {
    StarProgressSlot::Install(progress);
}

void DataBase::ResetLoadedData() {
    State& s = S();
    // Cleared outright, because an empty cache is remade at the current length on next use.
    s.normalCache.clear();
    // These are emptied slot by slot and keep their size, because an empty vector would make every
    // level id fail the range check. The reader, the Normal length and the installed star progress
    // are left alone.
    for (auto& cache : s.modeCaches)
        std::fill(cache.begin(), cache.end(), std::nullopt);
    s.tourDataSet.reset();
    s.starRewardLst.reset();
}

} // namespace game
