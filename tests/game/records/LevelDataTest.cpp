/*
 * Checks level records: their defaults, reading and writing JSON, the goal ball sequence and the
 * check of ball positions. Reading forgives the case of keys, unknown keys and absent optional
 * parts, but refuses wrong types, and the message names the key or record. Some values are derived
 * or kept apart from the file, such as the need for a goal pocket and the id set by the loader,
 * and the tests pin which source wins.
 */
#include "game/records/LevelData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <optional>
#include <vector>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

LevelData ParseLevel(std::string_view text) {
    auto level = LevelData::FromJson(Json::parse(text));
    EXPECT_TRUE(level.Ok()) << level.ErrorMessage();
    // A failed read is recorded as a test failure and replaced by an empty record, so the caller
    // can go on without touching the value of a failed result.
    return level.Ok() ? level.Value() : LevelData{};
}

TEST(LevelDataTest, NewRecordIsEmpty) {
    const LevelData level;
    EXPECT_EQ(level.Id(), 0);
    EXPECT_EQ(level.CueNumber(), 0);
    EXPECT_EQ(level.GameMode(), GameMode::Normal);
    EXPECT_FALSE(level.GoalDependCueNumber());
    // Optional parts are absent in a new record, not present and empty; the sequence is absent too
    // when there are no goal groups.
    EXPECT_FALSE(level.CueBillardData().has_value());
    EXPECT_FALSE(level.GoalGroupDatas().has_value());
    EXPECT_FALSE(level.GetBillardSequence().has_value());
}

TEST(LevelDataTest, NeedGoalPocketFollowsFirstGoalPocketId) {
    LevelData level;
    // Pocket ids start at 0, so 0 does need a pocket; only the -1 case means none.
    for (const auto& [pocket, needed] : {std::pair{-1, false}, {0, true}, {5, true}}) {
        level.SetFirstGoalPocketId(pocket);
        EXPECT_EQ(level.NeedGoalPocket(), needed) << pocket;
    }
}

TEST(LevelDataTest, StoredNeedGoalPocketIsIgnoredOnReading) {
    // The stored false contradicts pocket 3, and the pocket id wins.
    const LevelData level = ParseLevel(R"({"NeedGoalPocket": false, "FirstGoalPocketId": 3})");
    EXPECT_TRUE(level.NeedGoalPocket());
}

TEST(LevelDataTest, WritesKeysInFileOrder) {
    LevelData level;
    level.SetFirstGoalPocketId(2);
    const Json json = level.ToJson();
    std::vector<std::string> keys;
    // The ordered JSON type keeps keys in the order they were inserted, so this list shows the
    // order in which they would be written.
    for (const auto& item : json.items())
        keys.push_back(item.key());
    const std::vector<std::string> expected = {"Id",
                                               "TableId",
                                               "TableSkin",
                                               "GameMode",
                                               "LevelType",
                                               "CueNumber",
                                               "GoalType",
                                               "FirstGoalPocketId",
                                               "NeedGoalPocket",
                                               "CueBillardData",
                                               "GoalDependCueNumber",
                                               "GoalGroupDatas",
                                               "ObstacleDependCueNumber",
                                               "ObstacleGroupDatas"};
    EXPECT_EQ(keys, expected);
    // The derived value is written to the file, although reading ignores it.
    EXPECT_EQ(json["NeedGoalPocket"], true);
    // An absent part keeps its key and is written as null.
    EXPECT_TRUE(json["GoalGroupDatas"].is_null());
}

TEST(LevelDataTest, ReadsKeysWithoutRegardToCaseAndSkipsUnknownOnes) {
    const LevelData level = ParseLevel(R"({"tableid": 4, "CUENUMBER": 7, "gameMode": 3, "Extra": [1, 2],
                                          "goaltype": 1, "goalDependCueNumber": true})");
    EXPECT_EQ(level.TableId(), 4);
    EXPECT_EQ(level.CueNumber(), 7);
    EXPECT_EQ(level.GameMode(), GameMode::Squence);
    EXPECT_EQ(level.GoalType(), GoalType::Sequentially);
    EXPECT_TRUE(level.GoalDependCueNumber());
}

TEST(LevelDataTest, ExactKeyWinsOverCaseInsensitiveMatch) {
    // The loosely matching key comes first on purpose: taking the first match would give 1 instead
    // of 9.
    const LevelData level = ParseLevel(R"({"cuenumber": 1, "CueNumber": 9})");
    EXPECT_EQ(level.CueNumber(), 9);
}

TEST(LevelDataTest, StoredIdIsKeptButLoaderIdIsSeparate) {
    LevelData level = ParseLevel(R"({"Id": 777})");
    // Id() is the id given by the loader and stays 0 until SetLevelId is called. The 777 from the
    // file is kept separately and written back unchanged, even after the loader sets 41.
    EXPECT_EQ(level.Id(), 0);
    level.SetLevelId(41);
    EXPECT_EQ(level.Id(), 41);
    EXPECT_EQ(level.ToJson()["Id"], 777);
}

TEST(LevelDataTest, RoundTripsThroughJson) {
    const char* text = R"({"Id": 12, "TableId": 3, "TableSkin": 2, "GameMode": 2, "LevelType": 1,
        "CueNumber": 6, "GoalType": 2, "FirstGoalPocketId": 4,
        "CueBillardData": {"number": 0, "positionArray": [0.5, 0.0, -1.25], "targetArray": [0.0, 0.0, 1.0]},
        "GoalDependCueNumber": true,
        "GoalGroupDatas": [{"dependNumber": 0, "initDatas": [{"number": 3, "positionArray": [1, 0, 2],
                                                             "targetArray": [0, 0, 1]}]}],
        "ObstacleDependCueNumber": false, "ObstacleGroupDatas": null})";
    const LevelData level = ParseLevel(text);
    // Compares whole records after writing and reading again, so a field dropped in either
    // direction shows up. The text mixes whole and fractional coordinates, both of which must read
    // as floats.
    const auto again = LevelData::FromJson(level.ToJson());
    ASSERT_TRUE(again.Ok());
    EXPECT_EQ(again.Value(), level);
    EXPECT_EQ(level.GameMode(), GameMode::TargetPocket);
    EXPECT_EQ(level.LevelType(), LevelType::Hard);
    ASSERT_TRUE(level.CueBillardData().has_value());
    EXPECT_EQ(level.CueBillardData()->positionArray, (std::vector<float>{0.5f, 0.0f, -1.25f}));
    // An explicit null reads as absent, just like a missing key.
    EXPECT_FALSE(level.ObstacleGroupDatas().has_value());
}

TEST(LevelDataTest, GoalSequenceRunsThroughGroupsInOrder) {
    const LevelData level = ParseLevel(R"({"GoalGroupDatas": [
        {"dependNumber": 0, "initDatas": [{"number": 5}, {"number": 2}]},
        {"dependNumber": 2, "initDatas": [{"number": 9}]}]})");
    // The balls of all groups are joined in file order: 5 and 2 from the first group, then 9 from
    // the second. They are not sorted by number.
    const auto sequence = level.GetBillardSequence();
    ASSERT_TRUE(sequence.has_value());
    std::vector<int> numbers;
    for (const auto& ball : *sequence)
        numbers.push_back(ball.number);
    EXPECT_EQ(numbers, (std::vector<int>{5, 2, 9}));
}

TEST(LevelDataTest, MissingArraysStayAbsent) {
    const LevelData level = ParseLevel(R"({"CueBillardData": {"number": 0, "positionArray": [1, 2]}})");
    ASSERT_TRUE(level.CueBillardData().has_value());
    // Reading accepts a position with two numbers; the length is checked separately by
    // CheckBallNumbers.
    EXPECT_EQ(level.CueBillardData()->positionArray, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_FALSE(level.CueBillardData()->targetArray.has_value());
}

TEST(LevelDataTest, RefusesMalformedRecordsNamingTheFault) {
    const struct {
        const char* json;
        const char* mentions;
    } cases[] = {
        {R"({"CueNumber": "six"})", "CueNumber"},
        {R"({"GoalDependCueNumber": 1})", "GoalDependCueNumber"},
        {R"({"GoalGroupDatas": [{"dependNumber": 0, "initDatas": null}]})", "initDatas"},
        {R"({"GoalGroupDatas": [{"dependNumber": 0}]})", "initDatas"},
        {R"({"ObstacleGroupDatas": {"dependNumber": 0}})", "ObstacleGroupDatas"},
        {R"({"CueBillardData": {"positionArray": [1, "x", 3]}})", "positionArray"},
        {R"({"TableId": 99999999999})", "TableId"},
        {R"([1, 2])", "not an object"},
    };
    for (const auto& c : cases) {
        const auto level = LevelData::FromJson(Json::parse(c.json));
        ASSERT_FALSE(level.Ok()) << c.json;
        EXPECT_NE(level.ErrorMessage().find(c.mentions), std::string::npos) << level.ErrorMessage();
    }
}

TEST(LevelDataTest, ListNamesTheBadRecord) {
    const auto levels = LevelData::ListFromJson(Json::parse(R"([{"Id": 1}, {"CueNumber": true}])"));
    ASSERT_FALSE(levels.Ok());
    // Records are counted from 0, so "record 1" is the second one; the first is valid.
    EXPECT_NE(levels.ErrorMessage().find("record 1"), std::string::npos) << levels.ErrorMessage();
}

} // namespace
} // namespace game

namespace game {
namespace {

// A ball off the table plane (or with no spot at all) refuses the level, naming the ball.
TEST(LevelDataTest, BallSpotMustBeThreeNumbersOnTheTablePlane) {
    using Spot = std::optional<std::vector<float>>;
    // NaN compares false with everything, so a check written only as "is it out of range" would
    // let it pass. The levels are built with setters because JSON has no way to write NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        Spot cue;
        Spot obstacle;
        const char* named; // null: the level is accepted
    };
    // After one accepted level come a cue ball lifted off the plane by 0.02, obstacle balls with
    // two numbers, four numbers and a NaN, and a cue ball with no position at all. Each refused
    // level has exactly one bad ball, so the name in the message is unambiguous.
    const Case cases[] = {
        {std::vector<float>{0.1f, 0, -0.5f}, std::vector<float>{0.2f, 0, 0.3f}, nullptr},
        {std::vector<float>{0.1f, 0.02f, -0.5f}, std::vector<float>{0, 0, 0}, "the cue ball has position"},
        {std::vector<float>{0, 0, 0}, std::vector<float>{0.2f, 0.3f},
         "ball 0 of obstacle group 1 has position"},
        {std::vector<float>{0, 0, 0}, std::vector<float>{0.2f, 0, 0.3f, 0}, "ball 0 of obstacle group 1"},
        {std::vector<float>{0, 0, 0}, std::vector<float>{nan, 0, 0.3f}, "ball 0 of obstacle group 1"},
        {std::nullopt, std::vector<float>{0, 0, 0}, "the cue ball has no position"},
    };
    for (const Case& k : cases) {
        LevelData level;
        level.SetCueBillardData(BillardInitData{0, k.cue, std::nullopt});
        BillardGroupData goals;
        // The goal ball always has a good spot, so it can't be the cause of a refusal.
        goals.initDatas = {{1, std::vector<float>{0, 0, 0.4f}, std::nullopt}};
        level.SetGoalGroupDatas(std::vector<BillardGroupData>{goals});
        // An empty group goes first, which puts the obstacle ball in group 1. The message must
        // therefore count groups, not just balls, and an empty group must be accepted.
        BillardGroupData none;
        BillardGroupData obstacles;
        obstacles.initDatas = {{9, k.obstacle, std::nullopt}};
        level.SetObstacleGroupDatas(std::vector<BillardGroupData>{none, obstacles});
        const engine::Status status = level.CheckBallNumbers();
        // An accepted level has no message to look at, so the text checks below run only for the
        // refused ones.
        ASSERT_EQ(status.Ok(), k.named == nullptr) << (k.named ? k.named : "accepted");
        if (k.named != nullptr) {
            EXPECT_NE(status.ErrorMessage().find(k.named), std::string::npos) << status.ErrorMessage();
            // Every refusal also states the expected form, whichever ball is at fault.
            EXPECT_NE(status.ErrorMessage().find("needs x, 0, z"), std::string::npos)
                << status.ErrorMessage();
        }
    }
}

} // namespace
} // namespace game
