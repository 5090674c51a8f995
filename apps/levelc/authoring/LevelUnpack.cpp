/*
 * Turns packaged level files back into layout files and proves each layout by building it again.
 * ReadPackaged deciphers and parses the whole folder into records; LayoutFromRecord then places
 * each record as scene objects, writes their state as JSON and compares the record rebuilt from it
 * with the first one. UnpackLevels keeps all the texts in memory and starts writing when every
 * level has passed, so a level that cannot be expressed stops the run with the layout folder
 * untouched.
 */
#include "apps/levelc/authoring/LevelUnpack.h"

#include "apps/levelc/authoring/BillardGroupGeneretor.h"
#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/authoring/LevelLayout.h"
#include "apps/levelc/authoring/ShippedLevels.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"
#include "game/records/JsonFields.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>

#include <charconv>
#include <cmath>
#include <map>

namespace levelc {
namespace {

using Json = nlohmann::ordered_json;

// The marker turn a layout's "forward" gives (as LoadLayout sets it).
glm::quat FacingOf(glm::vec3 forward) {
    // Has to stay the same formula as in LoadLayout. The searches below try directions through it,
    // and a direction found here must turn a marker the same way when the layout is loaded.
    return glm::angleAxis(std::atan2(forward.x, forward.z), glm::vec3(0.0f, 1.0f, 0.0f));
}

// The forward axis a marker turned by a layout's "forward" ends up with.
glm::vec3 AxisOf(engine::GameObject& scratch, glm::vec3 forward) {
    // Overwrites the scratch object's rotation on each call. That object has no parent, so its
    // local turn is its whole turn.
    scratch.GetTransform().SetLocalRotation(FacingOf(forward));
    return scratch.GetTransform().Forward();
}

// A "forward" whose marker axis is exactly `axis`: the axis itself when that gives it back, else the
// nearest floats around it that do (turning through an angle can move the last bit). None when no
// nearby value does.
std::optional<glm::vec3> ForwardFor(engine::GameObject& scratch, glm::vec3 axis) {
    // The comparisons with the axis are exact on purpose, since a change in the last bit would
    // make the rebuilt record differ. The first search tries up to 9 by 9 candidates, with x and z
    // each at most four floats away from the axis.
    std::optional<glm::vec3> found;
    constexpr int kSteps = 4;
    for (int dx = 0; !found && dx <= 2 * kSteps; ++dx)
        for (int dz = 0; !found && dz <= 2 * kSteps; ++dz) {
            // Offsets in the order 0, -1, +1, -2, +2, ...
            const int ox = (dx + 1) / 2 * (dx % 2 == 1 ? -1 : 1);
            const int oz = (dz + 1) / 2 * (dz % 2 == 1 ? -1 : 1);
            glm::vec3 f = axis;
            for (int i = 0; i < std::abs(ox); ++i)
                f.x = std::nextafter(f.x, ox < 0 ? -2.0f : 2.0f);
            for (int i = 0; i < std::abs(oz); ++i)
                f.z = std::nextafter(f.z, oz < 0 ? -2.0f : 2.0f);
            if (AxisOf(scratch, f) == axis)
                found = f;
        }
    // An author (or the generator) types a short decimal that is not of unit length, whose turn can land
    // a few bits away from the axis: the axis written to fewer places, shortest first, finds it.
    for (int places = 1; !found && places <= 8; ++places) {
        // An axis of [0.70710677, 0, 0.70710677] is tried as [0.7, 0, 0.7], then as [0.71, 0,
        // 0.71], and so on up to eight places.
        const float scale = std::pow(10.0f, static_cast<float>(places));
        const glm::vec3 f(std::round(axis.x * scale) / scale, 0.0f, std::round(axis.z * scale) / scale);
        if (AxisOf(scratch, f) == axis)
            found = f;
    }
    return found;
}

// A float as the JSON number that prints in its shortest form and reads back as the same float.
double Short(float v) {
    // Widening the float 0.1 straight to a double would print as 0.10000000149011612. Going
    // through its shortest text gives the double 0.1, which prints as 0.1 and narrows back to the
    // same float. The text has no closing zero, so it is copied into a string before strtod.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof(text), v).ptr;
    return std::strtod(std::string(text, end).c_str(), nullptr);
}

Json Vector(glm::vec3 v) {
    return Json::array({Short(v.x), Short(v.y), Short(v.z)});
}

glm::vec3 ToVec(const std::optional<std::vector<float>>& a) {
    // A missing or short array becomes the zero vector, and values past the third are dropped.
    // Whether the level can still be written is settled by the comparison in LayoutFromRecord.
    if (!a || a->size() < 3)
        return glm::vec3(0.0f);
    return {(*a)[0], (*a)[1], (*a)[2]};
}

// A marker under the parent at the ball's spot, turned so its forward axis is the ball's facing.
BillardSample* AddMarker(engine::GameObject& scratch, engine::GameObject& parent, const std::string& name,
                         const game::BillardInitData& ball) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    object->GetTransform().SetLocalPosition(ToVec(ball.positionArray));
    const glm::vec3 facing = ToVec(ball.targetArray);
    // When no direction gives the axis back exactly, the facing itself is used. Such a near miss
    // is not reported here but by the comparison in LayoutFromRecord.
    object->GetTransform().SetLocalRotation(FacingOf(ForwardFor(scratch, facing).value_or(facing)));
    auto* sample = object->AddComponent<BillardSample>();
    sample->number = ball.number;
    return sample;
}

void AddGroups(engine::GameObject& scratch, engine::GameObject& parent, const char* kind,
               const std::optional<std::vector<game::BillardGroupData>>& groups, bool typedFromPotted) {
    // Undoes the conversion in GenerateData with the same subtraction. Groups of 3, 2 and 4 balls
    // recorded as 0, 2 and 3 become 0 - 0 = 0, 3 - 2 = 1 and 5 - 3 = 2, the numbers the author
    // types.
    std::int32_t ballsBefore = 0;
    // An unset list makes no groups, because it is tested in the loop condition before its size is
    // read.
    for (std::size_t g = 0; groups && g < groups->size(); ++g) {
        const game::BillardGroupData& group = (*groups)[g];
        engine::GameObject* object = engine::GameObject::Create(fmt::format("{} group {}", kind, g), &parent);
        auto* generator = object->AddComponent<BillardGroupGeneretor>();
        generator->groupData = game::BillardGroupData{};
        // The record holds the goal balls potted by the time the group comes in; the author typed how many
        // of the earlier groups' goal balls may still be on the table then.
        generator->groupData->dependNumber =
            typedFromPotted ? ballsBefore - group.dependNumber : group.dependNumber;
        // Added after the group's own number is worked out, since a group counts the balls of the
        // groups before it and not its own.
        ballsBefore += static_cast<std::int32_t>(group.initDatas.size());
        for (std::size_t b = 0; b < group.initDatas.size(); ++b)
            AddMarker(scratch, *object, fmt::format("ball {} of {} group {}", b, kind, g),
                      group.initDatas[b]);
    }
}

Json MarkerJson(engine::GameObject& scratch, const BillardSample& sample, bool withNumber) {
    const engine::Transform& transform = sample.GetGameObject().GetTransform();
    const glm::vec3 axis = transform.Forward();
    Json ball = Json::object();
    // The cue ball is written without a number; LoadLayout gives it 0.
    if (withNumber)
        ball["number"] = sample.number;
    ball["position"] = Vector(transform.Position());
    // Forward() gives the axis the marker ended up with, which need not be a direction that leads
    // back to it. The search finds one that does, so loading the layout repeats the same turn.
    ball["forward"] = Vector(ForwardFor(scratch, axis).value_or(axis));
    return ball;
}

Json GroupsJson(engine::GameObject& scratch, const engine::Ref<engine::GameObject>& parent) {
    Json groups = Json::array();
    if (!parent)
        return groups;
    const engine::Transform& transform = parent->GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const engine::GameObject& object = transform.GetChild(i).GetGameObject();
        const auto* generator = object.GetComponent<BillardGroupGeneretor>();
        if (generator == nullptr || !generator->groupData)
            continue;
        Json balls = Json::array();
        // The balls are read from the child markers and not from the group data, whose ball list
        // AddGroups left empty. Child order becomes the order of the balls in the layout.
        for (std::size_t b = 0; b < object.GetTransform().ChildCount(); ++b)
            if (const auto* sample =
                    object.GetTransform().GetChild(b).GetGameObject().GetComponent<BillardSample>())
                balls.push_back(MarkerJson(scratch, *sample, true));
        groups.push_back(
            Json{{"dependNumber", generator->groupData->dependNumber}, {"balls", std::move(balls)}});
    }
    return groups;
}

// The layout file's form of the generator and its markers.
engine::Result<Json> LayoutOf(engine::GameObject& scratch, const LevelGenerator& generator) {
    const auto mode = static_cast<int>(generator.gameMode);
    const auto type = static_cast<int>(generator.levelType);
    // Must match the list of the same name in LevelLayout.cpp in order and spelling, because
    // LoadLayout turns the name back into the number.
    constexpr std::array<const char*, 3> kLevelTypeNames{"Normal", "Hard", "VeryHard"};
    // The ranges are checked before the values are used to pick a name, since the numbers come
    // from a packaged record.
    if (mode < 0 || mode >= game::kGameModeCount)
        return engine::Error{fmt::format("GameMode {} is not a game mode", mode)};
    if (type < 0 || type >= static_cast<int>(kLevelTypeNames.size()))
        return engine::Error{fmt::format("LevelType {} is not a level type", type)};
    // The ordered JSON keeps the fields as they are added here, which sets their order in the
    // layout file.
    Json layout = Json::object();
    layout["levelId"] = generator.levelId;
    layout["tableId"] = generator.tableId;
    layout["tableSkin"] = generator.tableSkin;
    layout["gameMode"] = ModeName(generator.gameMode);
    layout["levelType"] = kLevelTypeNames[static_cast<std::size_t>(type)];
    layout["star2Need"] = generator.star2Need;
    layout["star3Need"] = generator.star3Need;
    layout["cueNumber"] = generator.cueNumber;
    layout["needGoalBillard"] = generator.needGoalBillard;
    layout["firstGoalPocketId"] = generator.firstGoalPocketId;
    // A level without a cue marker gets a null, which LoadLayout reads as no cue ball.
    layout["cue"] =
        generator.cueBillard ? MarkerJson(scratch, *generator.cueBillard.Get(), false) : Json(nullptr);
    layout["goalDependCueNumber"] = generator.goalDependCueNumber;
    layout["goals"] = GroupsJson(scratch, generator.goalTrans);
    layout["obstacleDependCueNumber"] = generator.obstacleDependCueNumber;
    layout["obstacles"] = GroupsJson(scratch, generator.obstacleTrans);
    return layout;
}

// The first top-level field where two records differ.
std::string FirstDifference(const Json& want, const Json& got) {
    // Walks the wanted record's fields alone, so a field found just in the rebuilt one leads to
    // the general answer at the end. The key is looked for before it is read because the const []
    // must not meet an absent one.
    for (const auto& item : want.items())
        if (!got.contains(item.key()) || got[item.key()] != item.value())
            return item.key();
    return "the record";
}

void Print(std::string& out, const Json& json, int indent) {
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const std::string close(static_cast<std::size_t>(indent), ' ');
    // An array of plain values stays on one line, such as [0.3, 0.0, 0.5], so a position is easy
    // to read and edit. Objects and lists of objects are broken over lines with two more spaces
    // per level.
    const bool flat = json.is_array() &&
                      std::all_of(json.begin(), json.end(), [](const Json& v) { return v.is_primitive(); });
    if ((!json.is_object() && !json.is_array()) || json.empty() || flat) {
        if (!json.is_array()) {
            out += json.dump();
            return;
        }
        out += "[";
        for (std::size_t i = 0; i < json.size(); ++i)
            out += (i == 0 ? "" : ", ") + json[i].dump();
        out += "]";
        return;
    }
    out += json.is_object() ? "{\n" : "[\n";
    std::size_t i = 0;
    for (const auto& item : json.items()) {
        out += pad;
        // Dumping the key as a JSON string adds the quotes and any escapes it needs.
        if (json.is_object())
            out += Json(item.key()).dump() + ": ";
        Print(out, item.value(), indent + 2);
        // The count goes up before the test, so the last item gets no comma.
        out += ++i < json.size() ? ",\n" : "\n";
    }
    out += close + (json.is_object() ? "}" : "]");
}

} // namespace

std::string LayoutText(const Json& layout) {
    // Equal layouts give equal text, which lets WriteIfChanged leave an unchanged file alone.
    std::string out;
    Print(out, layout, 0);
    return out + "\n";
}

engine::Result<Json> LayoutFromRecord(const game::LevelData& record, int levelId) {
    engine::GameObject* root = engine::GameObject::Create(fmt::format("Level {}", levelId));
    auto* generator = root->AddComponent<LevelGenerator>();
    // One object to try marker turns on.
    engine::GameObject* scratch = engine::GameObject::Create("facing");
    BillardSample* cue = nullptr;
    if (record.CueBillardData())
        cue = AddMarker(*scratch, *root, "the cue ball", *record.CueBillardData());
    engine::GameObject* goals = engine::GameObject::Create("Goals", root);
    engine::GameObject* obstacles = engine::GameObject::Create("Obstacles", root);
    // Goal numbers are converted unless the goal groups count shots; obstacle numbers are stored
    // as typed and pass through unchanged.
    AddGroups(*scratch, *goals, "goal", record.GoalGroupDatas(), !record.GoalDependCueNumber());
    AddGroups(*scratch, *obstacles, "obstacle", record.ObstacleGroupDatas(), false);
    // The id comes from the level's place in the packaged files, so it is set on a copy and the
    // given record stays as it was for the comparison below.
    game::LevelData placed = record;
    placed.SetId(levelId);
    generator->InitData(placed, cue, goals, obstacles);
    auto layout = LayoutOf(*scratch, *generator);
    // The layout is plain JSON by now. Both objects are destroyed before its result is looked at,
    // so no way out from here leaves them in the scene.
    engine::Destroy(root);
    engine::Destroy(scratch);
    if (!layout)
        return layout;

    // The layout must build the very record again, or `build` would change the packaged level.
    auto rebuilt = RecordFromLayout(layout.Value(), fmt::format("level {}", levelId));
    if (!rebuilt)
        return engine::Error{rebuilt.ErrorMessage()};
    const Json want = record.ToJson();
    const Json got = rebuilt.Value().ToJson();
    if (got != want) {
        // When the difference is a field the first record does not have, the name is "the record",
        // which neither side contains, so the message shows no value for it.
        const std::string field = FirstDifference(want, got);
        return engine::Error{fmt::format("'{}' {} cannot be written as a layout (the layout would build {})",
                                         field, want.contains(field) ? want[field].dump() : "",
                                         got.contains(field) ? got[field].dump() : "nothing")};
    }
    return layout;
}

namespace {

// Mode and id come from the file's name and the record's slot in it, not from the record.
// UnpackLevels later compares this mode with the one the record holds.
struct PackagedLevel {
    game::GameMode mode = game::GameMode::Normal;
    int id = 0;
    game::LevelData record;
    std::string file;
};

// The packaged files' records, each with the level id its place gives it.
engine::Result<std::vector<PackagedLevel>> ReadPackaged(const std::filesystem::path& packaged,
                                                        const std::string& key) {
    const int split = game::DataSplitUtils::NormalLevelSplitCount;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(packaged, ec))
        if (entry.is_regular_file())
            files.push_back(entry.path());
    // A folder that cannot be opened gives no entries and sets the error code, so this test tells
    // it apart from an empty folder, which yields no levels and no error.
    if (ec)
        return engine::Error{
            fmt::format("Failed to read the level files in '{}': {}", packaged.string(), ec.message())};
    // A directory is listed in no fixed order. Sorting makes the levels, and the first error
    // reported, come in the same order on every run.
    std::sort(files.begin(), files.end());

    std::vector<PackagedLevel> levels;
    for (const auto& path : files) {
        const std::string name = path.filename().string();
        // A regular file with any other name stops the run instead of being skipped; subfolders
        // were passed over above.
        const auto what = ReadLevelFileName(name);
        if (!what)
            return engine::Error{
                fmt::format("{}: not a level file (neither a Normal group of levels 1 to {} nor "
                            "level_MODE_ID.bytes within its mode's levels)",
                            path.string(), game::DataBase::NormalLevelLength())};
        const bool challenge = what->mode != game::GameMode::Normal;
        auto bytes = engine::ReadWholeFile(path);
        if (!bytes)
            return engine::Error{bytes.ErrorMessage()};
        // XOR with the same key both enciphers and deciphers. A wrong key normally gives text that
        // is not JSON, hence the hint in the error below.
        const std::string text = game::GameDataEncryption::XorWithKey(bytes.Value(), key);
        auto json = game::jsonfields::Parse(text);
        if (!json)
            return engine::Error{
                fmt::format("{}: {} (is the data key right?)", path.string(), json.ErrorMessage())};
        if (challenge) {
            auto record = game::LevelData::FromJson(json.Value());
            if (!record)
                return engine::Error{fmt::format("{}: {}", path.string(), record.ErrorMessage())};
            // Writing the record again shows whether the file has the form a build gives it. A
            // difference in layout of the text alone loses no level data, so it is a warning and
            // the level is still taken.
            if (record.Value().ToJson().dump(2) != text)
                engine::Log::Warning(
                    "{}: not written as levelc build writes it; its layout builds other bytes",
                    path.string());
            levels.push_back({what->mode, what->number, std::move(record).Value(), name});
            continue;
        }
        auto list = game::LevelData::ListFromJson(json.Value());
        if (!list)
            return engine::Error{fmt::format("{}: {}", path.string(), list.ErrorMessage())};
        // An extra record would take an id of the next group: with 40 to a group, a 41st record in
        // group 0 would be level 41, which is the first of group 1.
        if (static_cast<int>(list.Value().size()) > split)
            return engine::Error{fmt::format("{}: holds {} records, more than a group's {}", path.string(),
                                             list.Value().size(), split)};
        if (game::LevelData::ListToJson(list.Value()).dump(2) != text)
            engine::Log::Warning("{}: not written as levelc build writes it; its layouts build other bytes",
                                 path.string());
        // Groups count from 0 and levels from 1. With 40 to a group, slot 4 of group 2 is level 2
        // * 40 + 4 + 1 = 85.
        for (std::size_t slot = 0; slot < list.Value().size(); ++slot)
            levels.push_back({game::GameMode::Normal, what->number * split + static_cast<int>(slot) + 1,
                              list.Value()[slot], name});
    }
    return levels;
}

// The author's star needs of a layout already at the path, which the record does not carry.
void KeepStarNeeds(const std::filesystem::path& path, Json& layout) {
    // A missing, unreadable or malformed old layout is no error: the star needs then stay at the 0
    // a fresh generator has. Without this step, unpacking over an edited layout would reset the
    // author's values.
    auto text = engine::ReadWholeFile(path);
    if (!text)
        return;
    auto old = game::jsonfields::Parse(text.Value());
    if (!old || !old.Value().is_object())
        return;
    for (const char* key : {"star2Need", "star3Need"})
        if (old.Value().contains(key) && old.Value()[key].is_number_integer())
            layout[key] = old.Value()[key];
}

} // namespace

engine::Result<LevelUnpackReport> UnpackLevels(const std::filesystem::path& packaged,
                                               const std::filesystem::path& layouts, const std::string& key,
                                               const std::function<void(int done, int total)>& progress) {
    auto levels = ReadPackaged(packaged, key);
    if (!levels)
        return engine::Error{levels.ErrorMessage()};
    // Keyed by output path, so the files are written in path order.
    std::map<std::filesystem::path, std::string> files;
    for (const PackagedLevel& level : levels.Value()) {
        auto layout = LayoutFromRecord(level.record, level.id);
        if (!layout)
            return engine::Error{fmt::format("{} ({}): {}", level.file, LevelName(level.mode, level.id),
                                             layout.ErrorMessage())};
        if (level.record.GameMode() != level.mode)
            return engine::Error{fmt::format("{} ({}): holds a level of game mode {}", level.file,
                                             LevelName(level.mode, level.id),
                                             static_cast<int>(level.record.GameMode()))};
        // The mode goes into the name as its number: level 7 of mode 1 becomes level_1_7.json.
        const std::filesystem::path out =
            layouts / fmt::format("level_{}_{}.json", static_cast<int>(level.mode), level.id);
        // Must run before the text is made and while the old file is still in place, because the
        // values are read from the very path about to be replaced.
        KeepStarNeeds(out, layout.Value());
        files[out] = LayoutText(layout.Value());
        // Reports levels made ready, not files written; all these calls come before the first
        // write.
        if (progress)
            progress(static_cast<int>(files.size()), static_cast<int>(levels.Value().size()));
    }
    LevelUnpackReport report;
    report.levels = static_cast<int>(files.size());
    // The files are replaced one at a time, so a failed write leaves the earlier ones in their new
    // form. Layouts in the folder that match no packaged level are left alone.
    for (const auto& [path, text] : files) {
        auto wrote = WriteIfChanged(path, text);
        if (!wrote)
            return engine::Error{wrote.ErrorMessage()};
        (wrote.Value() ? report.filesWritten : report.filesUnchanged)++;
    }
    return report;
}

} // namespace levelc
