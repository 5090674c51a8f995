/*
 * Turns one level's layout JSON into scene objects and, through them, into a level record.
 * LoadLayout reads the settings with a Reader, then places the cue marker and the goal and
 * obstacle groups under one root object. The first error found stops the load and destroys that
 * root. RecordFromLayout adds the step to a record, removes the scene objects and checks the ball
 * numbers, which LoadLayout alone does not do.
 */
#include "apps/levelc/authoring/LevelLayout.h"

#include "apps/levelc/authoring/BillardGroupGeneretor.h"

#include "engine/core/GameObject.h"

#include <fmt/format.h>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>

namespace levelc {
namespace {

using Json = nlohmann::ordered_json;

// Drops the value, so results of different types fit in one list and the first failure in list
// order is the one reported.
template <typename T> engine::Status StatusOf(const engine::Result<T>& result) {
    if (result)
        return {};
    return engine::Error{result.ErrorMessage()};
}

// A name's place in these lists is the enum value it is cast to, so "Hard" is level type 1.
// Reordering the names changes what existing layouts mean, and a changed spelling makes layouts
// that use the old one fail.
constexpr std::array<const char*, 5> kModeNames{"Normal", "TargetBall", "TargetPocket", "Squence", "Mixed"};
constexpr std::array<const char*, 3> kLevelTypeNames{"Normal", "Hard", "VeryHard"};

// Reads the layout's fields one by one, naming the source and level in every error.
class Reader {
public:
    explicit Reader(std::string source) : m_where(std::move(source)) {}

    // Adds to the prefix instead of replacing it, so it is meant to be called once. For source
    // "a.json" and level 12, a later error reads "a.json: level 12: 'tableId' is missing".
    void SetLevel(std::int32_t id) { m_where += fmt::format(": level {}", id); }
    engine::Error Fail(const std::string& what) const {
        return engine::Error{fmt::format("{}: {}", m_where, what)};
    }

    engine::Result<std::int32_t> Int(const Json& json, const char* key,
                                     std::optional<std::int32_t> fallback) const {
        // An empty fallback makes the field required. The fallback covers a missing key alone: a
        // null is an error, and so is 3.0, which JSON holds as a floating-point number.
        const auto it = json.find(key);
        if (it == json.end()) {
            if (fallback)
                return *fallback;
            return Fail(fmt::format("'{}' is missing", key));
        }
        if (!it->is_number_integer())
            return Fail(fmt::format("'{}' must be a whole number", key));
        return it->get<std::int32_t>();
    }
    engine::Result<bool> Bool(const Json& json, const char* key) const {
        // A missing key means false, but a null is an error.
        const auto it = json.find(key);
        if (it == json.end())
            return false;
        if (!it->is_boolean())
            return Fail(fmt::format("'{}' must be true or false", key));
        return it->get<bool>();
    }
    template <std::size_t N>
    engine::Result<std::int32_t> Name(const Json& json, const char* key,
                                      const std::array<const char*, N>& names) const {
        // A missing key gives 0, the first name, which is "Normal" in both lists. Otherwise the
        // match is exact, letter case included. The string test comes before the read because get
        // would throw on another type.
        const auto it = json.find(key);
        if (it == json.end())
            return 0;
        for (std::size_t i = 0; i < N; ++i)
            if (it->is_string() && it->get<std::string>() == names[i])
                return static_cast<std::int32_t>(i);
        std::string known;
        for (const char* name : names)
            known += fmt::format("{}\"{}\"", known.empty() ? "" : ", ", name);
        return Fail(fmt::format("'{}' must be one of {}", key, known));
    }
    // A spot or direction on the table's plane: three finite numbers with y 0.
    engine::Result<glm::vec3> Vec(const Json& ball, const char* key, const std::string& ballName) const {
        const auto it = ball.find(key);
        if (it == ball.end() || !it->is_array() || it->size() != 3)
            return Fail(fmt::format("{} needs '{}' as three numbers [x, 0, z]", ballName, key));
        glm::vec3 v{};
        for (int i = 0; i < 3; ++i) {
            if (!(*it)[static_cast<std::size_t>(i)].is_number())
                return Fail(fmt::format("{} needs '{}' as three numbers [x, 0, z]", ballName, key));
            v[i] = (*it)[static_cast<std::size_t>(i)].get<float>();
            // Tested after the conversion, because a number such as 1e39 fits the JSON double but
            // becomes infinite as a float.
            if (!std::isfinite(v[i]))
                return Fail(fmt::format("{} has a '{}' that is not finite", ballName, key));
        }
        if (v.y != 0.0f)
            return Fail(fmt::format("{} has {} [{}, {}, {}] off the table (height must be 0)", ballName, key,
                                    v.x, v.y, v.z));
        return v;
    }

private:
    std::string m_where;
};

// A marker under the parent at the ball's spot, its forward axis turned toward the ball's facing.
engine::Result<BillardSample*> AddMarker(const Reader& reader, const Json& ball, const std::string& ballName,
                                         engine::GameObject& parent,
                                         std::optional<std::int32_t> fixedNumber) {
    // Everything is checked before the object is created, so a bad ball adds no marker of its own.
    if (!ball.is_object())
        return reader.Fail(fmt::format("{} is not an object", ballName));
    // The fixed number serves as the fallback here and as the required value below: the cue ball
    // may leave its number out or give 0, but a 5 is refused. Without a fixed number the ball must
    // state one.
    auto number = reader.Int(ball, "number", fixedNumber);
    auto position = reader.Vec(ball, "position", ballName);
    auto forward = reader.Vec(ball, "forward", ballName);
    for (const engine::Status& status : {StatusOf(number), StatusOf(position), StatusOf(forward)})
        if (!status)
            return engine::Error{status.ErrorMessage()};
    if (fixedNumber && number.Value() != *fixedNumber)
        return reader.Fail(fmt::format("{} must have number {}", ballName, *fixedNumber));
    const glm::vec3 facing = forward.Value();
    // atan2(0, 0) gives 0, so a zero direction would silently face along +z if it were let
    // through.
    if (facing.x == 0.0f && facing.z == 0.0f)
        return reader.Fail(fmt::format("{} has a zero 'forward'", ballName));
    engine::GameObject* object = engine::GameObject::Create(ballName, &parent);
    object->GetTransform().SetLocalPosition(position.Value());
    // The angle about the vertical axis depends on direction alone, not length: [0, 0, 5] turns by
    // 0 just as [0, 0, 1] does, and [1, 0, 0] turns by 90 degrees. FacingOf in LevelUnpack.cpp
    // relies on this same formula to find directions that come back exactly.
    object->GetTransform().SetLocalRotation(
        glm::angleAxis(std::atan2(facing.x, facing.z), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* sample = object->AddComponent<BillardSample>();
    sample->number = number.Value();
    return sample;
}

engine::Status AddGroups(const Reader& reader, const Json& layout, const char* key, const char* kind,
                         engine::GameObject& parent) {
    const auto it = layout.find(key);
    // A missing list and a null both leave the parent without children, as an empty list does, so
    // GenerateData builds the same record from all three.
    if (it == layout.end() || it->is_null())
        return {};
    if (!it->is_array())
        return reader.Fail(fmt::format("'{}' must be a list of groups", key));
    for (std::size_t g = 0; g < it->size(); ++g) {
        const Json& group = (*it)[g];
        const std::string groupName = fmt::format("{} group {}", kind, g);
        // The key is looked for first because the const [] must not be used on a key that is
        // absent. An empty 'balls' list is accepted.
        if (!group.is_object() || !group.contains("balls") || !group["balls"].is_array())
            return reader.Fail(fmt::format("{} needs 'balls' as a list", groupName));
        auto depend = reader.Int(group, "dependNumber", 0);
        if (!depend)
            return engine::Error{depend.ErrorMessage()};
        engine::GameObject* object = engine::GameObject::Create(groupName, &parent);
        auto* generator = object->AddComponent<BillardGroupGeneretor>();
        // The group data carries just the dependNumber at this stage. The balls live as child
        // markers in file order, and GenerateData collects them from there.
        generator->groupData = game::BillardGroupData{};
        generator->groupData->dependNumber = depend.Value();
        const Json& balls = group["balls"];
        for (std::size_t b = 0; b < balls.size(); ++b) {
            auto marker = AddMarker(reader, balls[b], fmt::format("ball {} of {}", b, groupName), *object,
                                    std::nullopt);
            if (!marker)
                return engine::Error{marker.ErrorMessage()};
        }
    }
    return {};
}

} // namespace

engine::Result<LevelGenerator*> LoadLayout(const Json& layout, const std::string& source) {
    Reader reader(source);
    if (!layout.is_object())
        return reader.Fail("the layout is not an object");
    // Read before anything else so that every later error can name the level. No object exists
    // yet, so these first errors return directly.
    auto levelId = reader.Int(layout, "levelId", std::nullopt);
    if (!levelId)
        return engine::Error{levelId.ErrorMessage()};
    reader.SetLevel(levelId.Value());

    engine::GameObject* root = engine::GameObject::Create(fmt::format("Level {}", levelId.Value()));
    auto* generator = root->AddComponent<LevelGenerator>();
    // Once the root exists, every error in this function must leave through here, or the
    // half-built layout would stay in the scene. On success the root is left to the caller to
    // destroy, as RecordFromLayout does.
    auto fail = [&](const std::string& message) -> engine::Result<LevelGenerator*> {
        engine::Destroy(root);
        return engine::Error{message};
    };
    generator->levelId = levelId.Value();
    struct IntField {
        const char* key;
        std::int32_t& field;
        std::optional<std::int32_t> fallback;
    };
    // Each entry refers straight to the generator's field. The star needs default to 0 and the
    // pocket to -1; the other three must be present.
    for (const IntField& f :
         {IntField{"tableId", generator->tableId, std::nullopt},
          IntField{"tableSkin", generator->tableSkin, std::nullopt},
          IntField{"star2Need", generator->star2Need, 0}, IntField{"star3Need", generator->star3Need, 0},
          IntField{"cueNumber", generator->cueNumber, std::nullopt},
          IntField{"firstGoalPocketId", generator->firstGoalPocketId, -1}}) {
        auto value = reader.Int(layout, f.key, f.fallback);
        if (!value)
            return fail(value.ErrorMessage());
        f.field = value.Value();
    }
    auto mode = reader.Name(layout, "gameMode", kModeNames);
    auto type = reader.Name(layout, "levelType", kLevelTypeNames);
    auto needGoal = reader.Bool(layout, "needGoalBillard");
    auto goalDepend = reader.Bool(layout, "goalDependCueNumber");
    auto obstacleDepend = reader.Bool(layout, "obstacleDependCueNumber");
    // All five results are checked before any value is taken from them below.
    for (const engine::Status& status :
         {StatusOf(mode), StatusOf(type), StatusOf(needGoal), StatusOf(goalDepend), StatusOf(obstacleDepend)})
        if (!status)
            return fail(status.ErrorMessage());
    generator->gameMode = static_cast<game::GameMode>(mode.Value());
    generator->levelType = static_cast<game::LevelType>(type.Value());
    generator->needGoalBillard = needGoal.Value();
    generator->goalDependCueNumber = goalDepend.Value();
    generator->obstacleDependCueNumber = obstacleDepend.Value();

    // A missing or null cue leaves the reference empty, and the record then gets no cue data.
    if (const auto cue = layout.find("cue"); cue != layout.end() && !cue->is_null()) {
        auto marker = AddMarker(reader, *cue, "the cue ball", *root, 0);
        if (!marker)
            return fail(marker.ErrorMessage());
        generator->cueBillard = marker.Value();
    }
    // Both parents are made even when the layout has no groups, so the two references are set on
    // every layout that loads.
    engine::GameObject* goals = engine::GameObject::Create("Goals", root);
    engine::GameObject* obstacles = engine::GameObject::Create("Obstacles", root);
    generator->goalTrans = goals;
    generator->obstacleTrans = obstacles;
    if (auto status = AddGroups(reader, layout, "goals", "goal", *goals); !status)
        return fail(status.ErrorMessage());
    if (auto status = AddGroups(reader, layout, "obstacles", "obstacle", *obstacles); !status)
        return fail(status.ErrorMessage());
    return generator;
}

engine::Result<game::LevelData> RecordFromLayout(const Json& layout, const std::string& source) {
    auto generator = LoadLayout(layout, source);
    if (!generator)
        return engine::Error{generator.ErrorMessage()};
    game::LevelData record = generator.Value()->GenerateData();
    // The record is a separate value by now, so the scene objects can go before the check, and its
    // error return leaves nothing behind.
    engine::Destroy(&generator.Value()->GetGameObject());
    if (auto status = record.CheckBallNumbers(); !status)
        return engine::Error{fmt::format("{}: level {}: {}", source, record.Id(), status.ErrorMessage())};
    return record;
}

} // namespace levelc
