/*
 * Checks the packaged levels and gathers the faults in one report rather than stopping at the
 * first. ValidateLevels installs the caller's reader in the game's DataBase, reads the star
 * setting, lists the levels found and hands them one by one to a Validator. Each level goes
 * through the game's own loader, then through checks of its balls, goal rule, pocket, ball spots
 * and stored solution. Later checks lean on earlier ones: the spot check dereferences arrays that
 * the ball check has to accept first, and the table check looks in the star setting. Tables are
 * read on first use and shared by the levels that name them.
 */
#include "apps/levelc/authoring/LevelValidate.h"

#include "apps/levelc/authoring/LevelGenerator.h"
#include "apps/levelc/authoring/ShippedLevels.h"

#include "game/billiards/PositionCheck.h"
#include "game/billiards/TableBounds.h"
#include "game/billiards/TableData.h"
#include "game/billiards/bezier/BezierPathNormal.h"
#include "game/levels/LevelStarSetting.h"
#include "game/levels/ShotScript.h"
#include "game/records/BillardGroupData.h"
#include "game/records/DataSplitUtils.h"
#include "game/records/JsonFields.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace levelc {

// The goal types a mode accepts, and whether its levels must name a target pocket. A value outside
// the enum falls through to an empty rule, which no goal type satisfies, so CheckGoalRule reports
// such a level.
ModeGoalRule GoalRuleOf(game::GameMode mode) {
    using game::GoalType;
    switch (mode) {
    case game::GameMode::Normal:
        return {{GoalType::Normal}, false};
    case game::GameMode::TargetBall:
        return {{GoalType::Target}, false};
    case game::GameMode::TargetPocket:
        return {{GoalType::Normal}, true};
    case game::GameMode::Squence:
        return {{GoalType::Sequentially}, false};
    case game::GameMode::Mixed:
        return {{GoalType::Sequentially, GoalType::Target}, true};
    }
    return {};
}

namespace {

// A table as the level checks need it: its record, and the outline and pockets the spot checks read.
struct TableInfo {
    // Stays false until Table has filled in everything below; the pocket and spot checks skip a
    // table that is not usable.
    bool usable = false;
    game::TableData data;
    // Kept on the heap because bounds is built from its raw pointer. It is declared before bounds,
    // so it is also destroyed after it.
    std::unique_ptr<game::KLOVBezier::BezierPathNormal> path;
    game::TableBounds bounds;
    // In the same order as data.pockets, so an index into one is valid in the other.
    std::vector<game::SpotPocket> pockets;
};

// Reads three elements without a check: call it only on arrays that CheckArrays has accepted.
glm::vec3 Vec(const std::vector<float>& a) {
    return {a[0], a[1], a[2]};
}

// Keeps references to the reader, the options and the report, so all three must outlive it. Call
// CheckStarSetting before the first CheckLevel, or the tables are not matched against star
// entries.
class Validator {
public:
    Validator(const game::ResourceReader& reader, const ValidateOptions& options, ValidateReport& report)
        : m_reader(reader), m_options(options), m_report(report) {}

    void CheckStarSetting();
    void CheckLevel(game::GameMode mode, int id, const std::string& file);
    // Adds one error as "where: field: what", leaving out the middle part when the fault belongs
    // to the file as a whole. It only records; the caller decides whether to go on.
    void Fail(const std::string& where, const std::string& field, const std::string& what) {
        m_report.errors.push_back(field.empty() ? fmt::format("{}: {}", where, what)
                                                : fmt::format("{}: {}: {}", where, field, what));
    }

private:
    const TableInfo& Table(int id, const std::string& user);
    bool CheckArrays(const game::BillardInitData& ball, const std::string& where, const std::string& field);
    bool CheckBalls(const game::LevelData& level, const std::string& where);
    void CheckGoalRule(const game::LevelData& level, game::GameMode mode, const std::string& where);
    void CheckPocket(const game::LevelData& level, game::GameMode mode, const TableInfo& table,
                     const std::string& where);
    void CheckSpots(const game::LevelData& level, const TableInfo& table, const std::string& where);
    void CheckSolution(game::GameMode mode, int id, const std::string& where);

    const game::ResourceReader& m_reader;
    const ValidateOptions& m_options;
    ValidateReport& m_report;
    // Empty when the setting could not be read. That is reported once, and Table then skips its
    // star entry check instead of failing again for each table.
    std::optional<game::LevelStarSetting> m_stars;
    // Holds failed tables too. Map nodes do not move on insertion, so the references Table hands
    // out stay valid as more tables are added.
    std::map<int, TableInfo> m_tables;
};

void Validator::CheckStarSetting() {
    const std::string path = game::LevelStarSetting::kResourcePath;
    auto text = m_reader(path);
    // A read error is carried through the parse step and on to the status below, so a missing
    // file, bad JSON and a wrong shape all end in the same single report.
    auto json = text ? game::jsonfields::Parse(text.Value())
                     : engine::Result<nlohmann::ordered_json>(engine::Error{text.ErrorMessage()});
    // ReadJson fills an existing object, so one is made first; on failure the reset below keeps a
    // half-read setting from being used.
    m_stars.emplace();
    const engine::Status read =
        json ? m_stars->ReadJson(json.Value()) : engine::Status(engine::Error{json.ErrorMessage()});
    if (!read) {
        Fail(path, "", fmt::format("the star setting cannot be read: {}", read.ErrorMessage()));
        m_stars.reset();
        return;
    }
    if (!m_stars->tableConfigList)
        Fail(path, "tableConfigList", "the setting has no table entries");
    // The list is tested in the loop condition because a missing list, reported just above, does
    // not end the function.
    for (std::size_t i = 0; m_stars->tableConfigList && i < m_stars->tableConfigList->size(); ++i) {
        const auto& entry = (*m_stars->tableConfigList)[i];
        // Equal needs are accepted: 3 and 3 pass, while 5 for two stars and 3 for three is an
        // error.
        if (entry.Star2Need > entry.Star3Need)
            Fail(path, fmt::format("tableConfigList[{}]", i),
                 fmt::format("table {} needs {} shots left for two stars but only {} for three",
                             entry.TableId, entry.Star2Need, entry.Star3Need));
    }
    const auto& fixes = m_stars->ballNumberFixConfigList;
    // Compares each entry with the one before, hence the start at 1; an empty list or a single
    // entry passes. Starts of 1, 5, 5 fail at index 2, since equal values do not rise.
    for (std::size_t i = 1; i < fixes.size(); ++i)
        if (fixes[i].RangeStart <= fixes[i - 1].RangeStart)
            Fail(path, fmt::format("ballNumberFixConfigList[{}].RangeStart", i),
                 fmt::format("{} does not follow {}: the corrections must rise in RangeStart",
                             fixes[i].RangeStart, fixes[i - 1].RangeStart));
}

// Reads a table the first time a level asks for it and answers from the cache afterwards, so its
// faults appear once however many levels use it. `user` only serves to name that first level in
// the messages.
const TableInfo& Validator::Table(int id, const std::string& user) {
    if (const auto it = m_tables.find(id); it != m_tables.end())
        return it->second;
    // Inserted before anything is read, so a table that fails to load is remembered as unusable
    // and not tried again. It also counts in the report's tables.
    TableInfo& info = m_tables[id];
    ++m_report.tables;
    const std::string path = game::TableData::PathOf(id);
    const std::string where = fmt::format("{} (table {}, first used by {})", path, id, user);
    auto text = m_reader(path);
    auto data = text ? game::TableData::FromJson(text.Value(), path)
                     : engine::Result<game::TableData>(engine::Error{text.ErrorMessage()});
    if (!data) {
        Fail(where, "", fmt::format("the table cannot be read: {}", data.ErrorMessage()));
        return info;
    }
    info.data = std::move(data).Value();
    const std::string skin = game::TableData::SkinPathOf(id);
    // The skin only has to be readable JSON. A fault here is reported but leaves the table usable,
    // since the spot checks do not need the skin.
    auto skinText = m_reader(skin);
    if (!skinText)
        Fail(where, "skin", fmt::format("the table's skin cannot be read: {}", skinText.ErrorMessage()));
    else if (auto json = game::jsonfields::Parse(skinText.Value()); !json)
        Fail(where, "skin", fmt::format("{} is not JSON: {}", skin, json.ErrorMessage()));
    if (info.data.pockets.empty())
        Fail(where, "pockets", "the table has no pocket");
    // Reported against the star setting's path, not the table's, because that is the file that
    // lacks the entry.
    if (m_stars && m_stars->FindTableConfig(id) == nullptr)
        Fail(game::LevelStarSetting::kResourcePath, "tableConfigList",
             fmt::format("no star entry for table {} (used by {})", id, user));
    info.path = std::make_unique<game::KLOVBezier::BezierPathNormal>();
    // The axis and the groups have to be on the path object before freshPath runs, and the bounds
    // are made from the path only after that.
    info.path->axisNormal.Type = info.data.axis;
    info.path->BezierGroups = info.data.groups;
    info.path->freshPath();
    info.bounds = game::TableBounds(info.path.get());
    // One entry per pocket with none skipped: CheckSpots uses an index found in this list to look
    // up the pocket's id in data.pockets.
    for (const game::TablePocketData& pocket : info.data.pockets)
        info.pockets.push_back({pocket.position, glm::normalize(pocket.forward), pocket.radius});
    // Set last, so an early return above leaves the table unusable. A table without pockets still
    // gets here, and its balls are still checked against the outline.
    info.usable = true;
    return info;
}

// Checks both arrays even when the first is bad, so one run shows both faults. True means each has
// three finite numbers with a zero in the middle.
bool Validator::CheckArrays(const game::BillardInitData& ball, const std::string& where,
                            const std::string& field) {
    bool ok = true;
    for (const auto& [key, array] :
         {std::pair{"positionArray", &ball.positionArray}, std::pair{"targetArray", &ball.targetArray}}) {
        const std::string name = fmt::format("{}.{}", field, key);
        // The `continue` matters: the code below reads a[1], which a missing or short array does
        // not have.
        if (!*array || (*array)->size() != 3) {
            Fail(where, name, "needs three numbers [x, 0, z]");
            ok = false;
            continue;
        }
        const std::vector<float>& a = **array;
        // The height is compared exactly, with no tolerance: [1, 0.5, 2] is refused, and so is any
        // array holding a NaN or an infinity.
        if (!std::all_of(a.begin(), a.end(), [](float v) { return std::isfinite(v); }) || a[1] != 0.0f) {
            Fail(where, name,
                 fmt::format("[{}] is not on the table's plane (needs x, 0, z)", fmt::join(a, ", ")));
            ok = false;
        }
    }
    return ok;
}

// Ball numbers and arrays; answers whether every ball has a spot the spot checks can read.
bool Validator::CheckBalls(const game::LevelData& level, const std::string& where) {
    // Turns false only for a missing cue ball or a bad array. A wrong ball number is reported but
    // does not hold back the spot checks.
    bool spots = true;
    if (const auto& cue = level.CueBillardData()) {
        if (cue->number != 0)
            Fail(where, "CueBillardData.number",
                 fmt::format("the cue ball must be number 0, not {}", cue->number));
        // CheckArrays stands on the left of && so that it runs, and reports, even when an earlier
        // ball has already made spots false. Swapping the operands would hide later faults.
        spots = CheckArrays(*cue, where, "CueBillardData") && spots;
        // The size is tested again because a failed CheckArrays does not stop the code here. A
        // target of [0, 0, 0] has the right shape but gives no direction to aim in.
        if (cue->targetArray && cue->targetArray->size() == 3 && (*cue->targetArray)[0] == 0.0f &&
            (*cue->targetArray)[2] == 0.0f)
            Fail(where, "CueBillardData.targetArray", "the first aim direction is zero");
    } else {
        Fail(where, "CueBillardData", "the level has no cue ball");
        spots = false;
    }
    for (const auto& [key, groups] : {std::pair{"GoalGroupDatas", &level.GoalGroupDatas()},
                                      std::pair{"ObstacleGroupDatas", &level.ObstacleGroupDatas()}}) {
        // A missing group list is passed over here; for goal groups CheckGoalRule reports it, and
        // obstacle groups may be absent.
        for (std::size_t g = 0; *groups && g < (*groups)->size(); ++g) {
            const auto& balls = (**groups)[g].initDatas;
            for (std::size_t b = 0; b < balls.size(); ++b) {
                const std::string field = fmt::format("{}[{}].initDatas[{}]", key, g, b);
                // 0 is left to the cue ball, so a goal or obstacle ball with that number is an
                // error.
                if (balls[b].number < 1 || balls[b].number > 15)
                    Fail(where, field + ".number",
                         fmt::format("ball number {} is outside 1..15", balls[b].number));
                spots = CheckArrays(balls[b], where, field) && spots;
            }
        }
    }
    return spots;
}

void Validator::CheckGoalRule(const game::LevelData& level, game::GameMode mode, const std::string& where) {
    const auto& goals = level.GoalGroupDatas();
    if (!goals || goals->empty()) {
        Fail(where, "GoalGroupDatas", "the level has no goal groups");
        // Ends the check here, as the rules below work on the goal balls' numbers.
        return;
    }
    for (std::size_t g = 0; g < goals->size(); ++g)
        if ((*goals)[g].initDatas.empty())
            Fail(where, fmt::format("GoalGroupDatas[{}].initDatas", g), "the goal group has no balls");
    const ModeGoalRule rule = GoalRuleOf(mode);
    // The allowed types come from the mode whose file holds the level, not from the mode stored in
    // the record.
    if (std::find(rule.goalTypes.begin(), rule.goalTypes.end(), level.GoalType()) == rule.goalTypes.end()) {
        std::string allowed;
        for (game::GoalType type : rule.goalTypes)
            allowed += fmt::format("{}{}", allowed.empty() ? "" : " or ", GoalTypeName(type));
        Fail(
            where, "GoalType",
            fmt::format("{} levels use {}, not {}", ModeName(mode), allowed, GoalTypeName(level.GoalType())));
    }
    const auto sequence = level.GetBillardSequence();
    std::vector<int> numbers;
    for (const game::BillardInitData& ball : *sequence)
        numbers.push_back(ball.number);
    // A set drops repeats, so a size different from the list's shows a duplicate. [3, 5, 3] has
    // three numbers but two distinct ones and fails as a sequence; [4] fails for being too short.
    const std::set<int> distinct(numbers.begin(), numbers.end());
    if (level.GoalType() == game::GoalType::Sequentially &&
        (numbers.size() < 2 || distinct.size() != numbers.size()))
        Fail(where, "GoalGroupDatas",
             fmt::format("a sequence needs two or more goal balls with distinct numbers, not [{}]",
                         fmt::join(numbers, ", ")));
    // Follows the level's own goal type, so it also covers target levels of the mixed mode. [7, 7]
    // passes and [7, 8] does not.
    if (level.GoalType() == game::GoalType::Target && distinct.size() > 1)
        Fail(where, "GoalGroupDatas",
             fmt::format("a target level's goal balls share one number, not [{}]", fmt::join(numbers, ", ")));
}

void Validator::CheckPocket(const game::LevelData& level, game::GameMode mode, const TableInfo& table,
                            const std::string& where) {
    const int pocket = level.FirstGoalPocketId();
    const bool wanted = GoalRuleOf(mode).targetPocket;
    // The mode decides both ways: a pocket is an error where the mode has none, just as a missing
    // one is where the mode needs it.
    if (wanted && !level.NeedGoalPocket())
        Fail(where, "FirstGoalPocketId", fmt::format("{} levels need a target pocket", ModeName(mode)));
    if (!wanted && level.NeedGoalPocket())
        Fail(where, "FirstGoalPocketId",
             fmt::format("{} levels have no target pocket, not pocket {}", ModeName(mode), pocket));
    // Pockets are matched by their id, not by their place in the list. An unusable table is
    // skipped, because its own failure is already reported and its pocket list says nothing.
    if (level.NeedGoalPocket() && table.usable &&
        std::none_of(table.data.pockets.begin(), table.data.pockets.end(),
                     [pocket](const game::TablePocketData& p) { return p.id == pocket; }))
        Fail(where, "FirstGoalPocketId", fmt::format("table {} has no pocket {}", level.TableId(), pocket));
}

// Each ball stands where the game's own spot check allows: inside the outline, clear of every pocket and
// of the balls already on the table. The balls that start together are checked against each other; a
// group that comes in later against its own balls (the game moves it clear of what is left by then).
void Validator::CheckSpots(const game::LevelData& level, const TableInfo& table, const std::string& where) {
    // The two lists grow together, so the index of an overlapped ball also finds its name.
    struct Placed {
        std::vector<game::SpotBillard> balls;
        std::vector<std::string> names;
    };
    // Tests one ball against those already in `on`, then adds it. Of two overlapping balls, the
    // one placed later therefore carries the error.
    auto place = [&](Placed& on, const game::BillardInitData& ball, const std::string& field,
                     const std::string& name) {
        const glm::vec3 p = Vec(*ball.positionArray);
        // Built before the ball is added, so the ball is not tested against itself.
        const game::SpotScene scene{&table.bounds, table.pockets, on.balls};
        // This call alone decides whether the spot is legal; the calls inside only choose the
        // wording. The outline comes first, then pockets, then balls, so a ball in a pocket that
        // also touches another is reported for the pocket.
        if (!game::PositionCheck::IsInTableLegalPosition(scene, p)) {
            std::string why = "is not a legal spot";
            if (!table.bounds.Contains(p))
                why = "is off the table";
            else if (const int pocket = game::PositionCheck::GetOverLapPocket(scene, p); pocket >= 0)
                why =
                    fmt::format("lies in pocket {}", table.data.pockets[static_cast<std::size_t>(pocket)].id);
            else if (const int other = game::PositionCheck::GetOverLapBillard(scene, p); other >= 0)
                why = fmt::format("overlaps {}", on.names[static_cast<std::size_t>(other)]);
            Fail(where, field + ".positionArray", fmt::format("the spot ({}, {}) {}", p.x, p.z, why));
        }
        // Added even when its spot was refused, so that balls placed later are still compared with
        // it.
        on.balls.push_back({p, true, ball.number});
        on.names.push_back(name);
    };
    Placed start;
    // Dereferenced without a test: CheckLevel comes here only if CheckBalls returned true, which
    // requires a cue ball and sound arrays.
    place(start, *level.CueBillardData(), "CueBillardData", "the cue ball");
    for (const auto& [key, groups] : {std::pair{"GoalGroupDatas", &level.GoalGroupDatas()},
                                      std::pair{"ObstacleGroupDatas", &level.ObstacleGroupDatas()}}) {
        // The first letter is enough to tell the two keys apart.
        const bool goals = key[0] == 'G';
        for (std::size_t g = 0; *groups && g < (*groups)->size(); ++g) {
            const game::BillardGroupData& group = (**groups)[g];
            // A level starts with its first goal group, and its first obstacle group unless that one waits
            // for a count; every later group comes in on a shot of its own.
            const bool atStart = g == 0 && (goals || group.dependNumber <= 0);
            // New for each group, so balls of different later groups are not compared with each
            // other.
            Placed later;
            for (std::size_t b = 0; b < group.initDatas.size(); ++b) {
                const std::string field = fmt::format("{}[{}].initDatas[{}]", key, g, b);
                place(atStart ? start : later, group.initDatas[b], field, field);
            }
        }
    }
}

// Reads the stored shots without playing them. The file name is the mode's number and the level
// id: level 12 of mode 1 is looked for as "1_12.jsonl".
void Validator::CheckSolution(game::GameMode mode, int id, const std::string& where) {
    const std::filesystem::path path =
        m_options.solutions / fmt::format("{}_{}.jsonl", static_cast<int>(mode), id);
    std::error_code ec;
    // With an error code this overload does not throw; a path that cannot be examined counts as
    // having no solution.
    if (!std::filesystem::is_regular_file(path, ec)) {
        Fail(where, "solution", fmt::format("no stored solution {}", path.string()));
        return;
    }
    std::string error;
    const auto script = game::ShotScript::Load(path.string(), error);
    if (!script) {
        Fail(where, "solution", error);
        return;
    }
    if (script->lines.empty())
        Fail(where, "solution", fmt::format("{} holds no shot", path.string()));
    for (std::size_t i = 0; i < script->lines.size(); ++i) {
        // One line can give both errors, since the two conditions are tested separately.
        if (script->lines[i].revive)
            Fail(where, "solution", fmt::format("{} line {} takes a revive", path.string(), i + 1));
        if (script->lines[i].hold)
            Fail(where, "solution", fmt::format("{} line {} uses the Hold prop", path.string(), i + 1));
    }
}

// Why the loader refused a level, read again the way it read it.
std::string LoadFailure(game::GameMode mode, int id, const std::string& file) {
    // Only Normal levels share a file holding a list of records; the other modes have one record
    // per file. "unknown" means that this second read found nothing wrong.
    if (mode != game::GameMode::Normal) {
        auto level = game::DataBase::loadFromResource<game::LevelData>(file);
        return level ? "unknown" : level.ErrorMessage();
    }
    auto list = game::DataBase::loadFromResource<std::vector<game::LevelData>>(file);
    if (!list)
        return list.ErrorMessage();
    // Turns the id, which counts from 1, into a place in the group's list. If the split count were
    // 10, id 23 would lie in group 2 at slot 23 - 1 - 20 = 2.
    const auto slot = static_cast<std::size_t>(
        id - 1 - game::DataSplitUtils::GetNormalLevelGroup(id) * game::DataSplitUtils::NormalLevelSplitCount);
    // A group file may hold fewer records than the split count, so the slot is tested before it is
    // used as an index.
    if (slot >= list.Value().size())
        return fmt::format("the group file holds {} records, none at slot {}", list.Value().size(), slot);
    // The list can parse and a record still be refused for its ball numbers, so those are checked
    // separately.
    const engine::Status numbers = list.Value()[slot].CheckBallNumbers();
    return numbers ? "unknown" : fmt::format("record {}: {}", slot, numbers.ErrorMessage());
}

// Only a level that does not load ends the checks early; otherwise the faults of one check do not
// keep the next from running, except for the spots.
void Validator::CheckLevel(game::GameMode mode, int id, const std::string& file) {
    const std::string where = fmt::format("{} ({})", file, LevelName(mode, id));
    const auto level = game::DataBase::LoadLevelData(mode, id);
    if (!level) {
        Fail(where, "", fmt::format("the game cannot load the level: {}", LoadFailure(mode, id, file)));
        return;
    }
    if (const auto stored = level->ToJson()["Id"]; stored != 0)
        Fail(
            where, "Id",
            fmt::format("the stored id is {}; it must be 0 (the level's place gives its id)", stored.dump()));
    // `mode` comes from where the file lies. The checks below go on using it even when the record
    // disagrees.
    if (level->GameMode() != mode)
        Fail(where, "GameMode",
             fmt::format("{} in a {} level file", static_cast<int>(level->GameMode()), ModeName(mode)));
    if (level->CueNumber() <= 0)
        Fail(where, "CueNumber",
             fmt::format("the level allows {} shots; it needs at least one", level->CueNumber()));
    // Looked up before the balls are checked, so the table's own faults are reported even if the
    // level's balls are wrong.
    const TableInfo& table = Table(level->TableId(), LevelName(mode, id));
    const bool spots = CheckBalls(*level, where);
    CheckGoalRule(*level, mode, where);
    CheckPocket(*level, mode, table, where);
    // CheckSpots reads the cue ball and the position arrays without testing them, and needs the
    // table's outline, so both conditions must hold.
    if (spots && table.usable)
        CheckSpots(*level, table, where);
    CheckSolution(mode, id, where);
}

// The game's loader logs why a level cannot be read; the report names the file.
struct ReaderInstall {
    // Loaded data is reset before the reader is set and again after it is removed, so that records
    // from one source are not taken for those of another.
    explicit ReaderInstall(const game::ResourceReader& reader) {
        game::DataBase::ResetLoadedData();
        game::DataBase::SetResourceReader(reader);
    }
    // Runs on every way out of ValidateLevels, exceptions included, and leaves no reader
    // installed.
    ~ReaderInstall() {
        game::DataBase::SetResourceReader(nullptr);
        game::DataBase::ResetLoadedData();
    }
    // A copy's destructor would remove the reader while the first object still relies on it.
    ReaderInstall(const ReaderInstall&) = delete;
    ReaderInstall& operator=(const ReaderInstall&) = delete;
};

} // namespace

ValidateReport ValidateLevels(const game::ResourceReader& reader, const ValidateOptions& options) {
    ValidateReport report;
    // Has to live as long as the levels are being checked: CheckLevel and LoadFailure load through
    // DataBase and not through the validator's own reader.
    ReaderInstall install(reader);
    Validator validator(reader, options, report);
    // Comes before any level, because Table looks for its star entry in the setting read here.
    validator.CheckStarSetting();
    const ShippedLevels shipped = FindShippedLevels(reader, options.requireAll);
    // While the content grows, levels may come before the ones between them: a gap is then worth a
    // warning only, and a fault once every level is required.
    for (std::size_t m = 0; m < shipped.gaps.size(); ++m) {
        for (const std::string& gap : shipped.gaps[m])
            (options.requireAll ? report.errors : report.warnings).push_back(gap);
        // Unlike gaps, these are errors whatever requireAll says.
        for (const std::string& missing : shipped.missing[m])
            report.errors.push_back(missing);
    }

    // Collected in full before the first check, so that progress can give the total from the
    // start.
    std::vector<std::pair<game::GameMode, int>> levels;
    const int split = game::DataSplitUtils::NormalLevelSplitCount;
    // For Normal, `present` holds group numbers, not level ids, and each is spread into its ids.
    // With a split of 10 and 25 levels, group 2 gives 21 to 25, the last group being cut at
    // normalCount.
    for (int group : shipped.present[0])
        for (int id = group * split + 1; id <= std::min(shipped.normalCount, (group + 1) * split); ++id)
            levels.emplace_back(game::GameMode::Normal, id);
    // Starts at 1 because index 0 is Normal, handled above. For these modes the entries are level
    // ids, and the index is cast straight to the mode, so the enum's values must match the order
    // of `present`.
    for (int m = 1; m < game::kGameModeCount; ++m)
        for (int id : shipped.present[static_cast<std::size_t>(m)])
            levels.emplace_back(static_cast<game::GameMode>(m), id);

    report.levels = static_cast<int>(levels.size());
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto [mode, id] = levels[i];
        // Many Normal levels give the same path here, which is why CheckLevel puts the level's
        // name beside the file in its messages.
        const std::string file =
            mode == game::GameMode::Normal
                ? game::DataBase::NormalGroupPath(game::DataSplitUtils::GetNormalLevelGroup(id))
                : game::DataBase::ChallengeLevelPath(static_cast<int>(mode), id);
        validator.CheckLevel(mode, id, file);
        // Called after the level is checked, so the count runs from 1 to the total; with no levels
        // it is not called.
        if (options.progress)
            options.progress(static_cast<int>(i) + 1, report.levels);
    }
    return report;
}

} // namespace levelc
