/*
 * Runs levelc::ValidateLevels on level files held in memory and checks the counts, errors and
 * warnings it reports. SetUp turns one sound layout into a packaged record; a test then changes
 * that record, adds group files, or replaces tables, settings and stored solutions before it calls
 * Validate. Validate gathers them into one map and serves it through a reader that falls back to
 * the real content for paths outside Level/. Expected faults are looked up as substrings of the
 * joined errors, so a further error beside the expected one does not fail those tests.
 */
#include "apps/levelc/authoring/LevelLayout.h"
#include "apps/levelc/authoring/LevelValidate.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The height is 0 and the ball faces along +z, so x and z alone place it on the table's plane.
Json Ball(int number, float x, float z) {
    return Json{{"number", number}, {"position", {x, 0.0, z}}, {"forward", {0.0, 0.0, 1.0}}};
}

// A Squence level on table 1: the cue ball at the foot, goal balls 1 and 2 at the head.
Json SequenceLayout() {
    // The extra braces around a group matter: a braced list of string-led pairs becomes a JSON
    // object, and the outer braces wrap it in an array of one group.
    return Json{{"levelId", 1},
                {"tableId", 1},
                {"tableSkin", 1},
                {"gameMode", "Squence"},
                {"levelType", "Normal"},
                {"cueNumber", 4},
                {"needGoalBillard", true},
                {"cue", {{"position", {0.0, 0.0, -0.5}}, {"forward", {0.0, 0.0, 1.0}}}},
                {"goals", {{{"dependNumber", 0}, {"balls", {Ball(1, -0.2f, 0.5f), Ball(2, 0.2f, 0.5f)}}}}},
                {"obstacles", {{{"dependNumber", 0}, {"balls", {Ball(9, 0.0f, 0.2f)}}}}}};
}

// The packaged content as the game reads it, with some resources replaced: the files a test serves
// (enciphered level records, plain tables and settings) and the real content for the rest.
class LevelValidateTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto record = levelc::RecordFromLayout(SequenceLayout(), "level_3_1.json");
        ASSERT_TRUE(record) << record.ErrorMessage();
        level = record.Value().ToJson();
        // A level without a stored solution is itself an error, and some cases below move level 1
        // to another mode, so the modes from 1 up each get one. Mode 0 is left to the test that
        // adds Normal levels.
        for (int mode = 1; mode < game::kGameModeCount; ++mode)
            WriteSolution(mode, 1, R"({"yaw": 0, "power": 0.5, "hit": [0, 0]})");
    }

    // The name is MODE_ID.jsonl, such as 3_1.jsonl, with one JSON object a line. A failed write
    // ends only this helper, because a fatal assertion returns from the function it stands in; the
    // test is marked as failed but goes on.
    void WriteSolution(int mode, int id, const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomic(solutions.Path() / fmt::format("{}_{}.jsonl", mode, id), text));
    }

    // The level lies in the file of its own mode unless a file is named.
    levelc::ValidateReport Validate(bool requireAll = false, std::string levelFile = {}) {
        // Where paths are equal the later write wins: plain text first, then the records, then the
        // level.
        std::map<std::string, std::string> files = plain;
        for (const auto& [path, json] : records)
            files[path] = game::GameDataEncryption::XorToString(json.dump());
        // The path follows the record's current GameMode, so a case that sets it to 4 moves the
        // level to Level/level_4_1. Naming a file keeps the level in place, which is how a mode
        // that disagrees with its file is tested.
        if (levelFile.empty())
            levelFile = fmt::format("Level/level_{}_1", level["GameMode"].get<int>());
        files[levelFile] = game::GameDataEncryption::XorToString(level.dump());
        levelc::ValidateOptions options;
        options.solutions = solutions.Path();
        options.requireAll = requireAll;
        // The reader captures its own copy of the map, so it does not depend on this function's
        // locals.
        return levelc::ValidateLevels(
            [files](std::string_view path) -> engine::Result<std::string> {
                // Paths must match exactly, case included; a path that differs falls through to
                // the real content.
                if (const auto it = files.find(std::string(path)); it != files.end())
                    return it->second;
                // Level paths stop here, so the shipped levels can neither raise the level count
                // nor fill a gap that a test expects.
                if (std::string(path).starts_with("Level/"))
                    return engine::Error{fmt::format("'{}' not found", path)};
                return engine::Resources::LoadText(path);
            },
            options);
    }

    // Warnings are left out, and an empty string means there were no errors.
    static std::string Joined(const levelc::ValidateReport& report) {
        std::string text;
        for (const std::string& error : report.errors)
            text += error + "\n";
        return text;
    }

    // In packaged form, with keys such as GoalGroupDatas, not the layout keys of SequenceLayout.
    Json level;
    // Whole level files by path, as JSON that Validate enciphers; a Normal group file is an array
    // of levels.
    std::map<std::string, Json> records;
    // Text by resource path, served unchanged in place of the real file.
    std::map<std::string, std::string> plain;
    engine::testutil::TempFolder solutions;
};

TEST_F(LevelValidateTest, AGoodLevelPasses) {
    // A later wave may name a spot a ball of the start holds: the game finds it a free one when it comes.
    level["GoalGroupDatas"].push_back(
        {{"dependNumber", 1}, {"initDatas", {level["GoalGroupDatas"][0]["initDatas"][0]}}});
    // The copied ball still has number 1; as 3 it leaves the sequence with the distinct numbers 1,
    // 2 and 3.
    level["GoalGroupDatas"][1]["initDatas"][0]["number"] = 3;
    const levelc::ValidateReport report = Validate();
    EXPECT_EQ(report.levels, 1);
    EXPECT_EQ(report.tables, 1);
    EXPECT_TRUE(report.errors.empty()) << Joined(report);
}

TEST_F(LevelValidateTest, EachBrokenRuleIsReportedWithTheFileAndField) {
    struct Case {
        const char* what;
        std::function<void(Json&)> spoil;
        std::string expected;
        // When empty, the level goes into the file of whatever mode it has after spoil has run.
        std::string file = {};
    };
    const std::string where = "Level/level_3_1 (Squence level 1): ";
    // For cases that set GameMode to 4, since Validate then derives the Mixed file's path.
    const std::string mixed = "Level/level_4_1 (Mixed level 1): ";
    const std::vector<Case> cases = {
        {"cue ball numbered", [](Json& j) { j["CueBillardData"]["number"] = 3; },
         "CueBillardData.number: the cue ball must be number 0"},
        {"cue ball off the table",
         [](Json& j) {
             // Messages give a spot as x and z without the height, so this one reads (0, -0.9).
             j["CueBillardData"]["positionArray"] = {0.0, 0.0, -0.9};
         },
         "CueBillardData.positionArray: the spot (0, -0.9) is off the table"},
        {"goal ball in a pocket",
         [](Json& j) {
             j["GoalGroupDatas"][0]["initDatas"][0]["positionArray"] = {-0.47, 0.0, 0.0};
         },
         "GoalGroupDatas[0].initDatas[0].positionArray: the spot (-0.47, 0) lies in pocket 3"},
        {"goal balls overlapping",
         [](Json& j) {
             // Ball 1 stands at x -0.2 with the same z, so the centres are 0.01 apart. The error
             // falls on the later ball and names the earlier one.
             j["GoalGroupDatas"][0]["initDatas"][1]["positionArray"] = {-0.19, 0.0, 0.5};
         },
         "GoalGroupDatas[0].initDatas[1].positionArray: the spot (-0.19, 0.5) overlaps "
         "GoalGroupDatas[0].initDatas[0]"},
        {"obstacle on the cue ball",
         [](Json& j) {
             // The cue ball is at z -0.5, only 0.01 away.
             j["ObstacleGroupDatas"][0]["initDatas"][0]["positionArray"] = {0.0, 0.0, -0.49};
         },
         "ObstacleGroupDatas[0].initDatas[0].positionArray: the spot (0, -0.49) overlaps the cue ball"},
        {"facing off the plane",
         [](Json& j) {
             j["GoalGroupDatas"][0]["initDatas"][0]["targetArray"] = {0.0, 0.5, 1.0};
         },
         "GoalGroupDatas[0].initDatas[0].targetArray: [0, 0.5, 1] is not on the table's plane"},
        {"short array",
         [](Json& j) {
             j["CueBillardData"]["targetArray"] = {0.0, 1.0};
         },
         "CueBillardData.targetArray: needs three numbers"},
        {"no goal groups", [](Json& j) { j["GoalGroupDatas"] = nullptr; },
         "GoalGroupDatas: the level has no goal groups"},
        {"empty goal group",
         [](Json& j) {
             // The first group stays whole, so the fault is reported at index 1.
             j["GoalGroupDatas"].push_back({{"dependNumber", 0}, {"initDatas", Json::array()}});
         },
         "GoalGroupDatas[1].initDatas: the goal group has no balls"},
        {"sequence repeating a number", [](Json& j) { j["GoalGroupDatas"][0]["initDatas"][1]["number"] = 1; },
         "GoalGroupDatas: a sequence needs two or more goal balls with distinct numbers, not [1, 1]"},
        {"sequence of one ball", [](Json& j) { j["GoalGroupDatas"][0]["initDatas"].erase(1); },
         "GoalGroupDatas: a sequence needs two or more goal balls with distinct numbers, not [1]"},
        {"mode's goal type", [](Json& j) { j["GoalType"] = 0; },
         "GoalType: Squence levels use Sequentially, not Normal"},
        {"target with two numbers",
         [](Json& j) {
             j["GameMode"] = 4;
             j["GoalType"] = 2;
             // Without a pocket a Mixed level breaks another rule as well; setting one leaves the
             // differing numbers 1 and 2 as the fault under test.
             j["FirstGoalPocketId"] = 1;
         },
         mixed + "GoalGroupDatas: a target level's goal balls share one number, not [1, 2]"},
        {"target pocket not on the table",
         [](Json& j) {
             j["GameMode"] = 4;
             j["FirstGoalPocketId"] = 7;
         },
         mixed + "FirstGoalPocketId: table 1 has no pocket 7"},
        {"target pocket missing", [](Json& j) { j["GameMode"] = 4; },
         mixed + "FirstGoalPocketId: Mixed levels need a target pocket"},
        {"target pocket where the mode has none", [](Json& j) { j["FirstGoalPocketId"] = 1; },
         "FirstGoalPocketId: Squence levels have no target pocket, not pocket 1"},
        {"no shots", [](Json& j) { j["CueNumber"] = 0; }, "CueNumber: the level allows 0 shots"},
        {"stored id", [](Json& j) { j["Id"] = 12; }, "Id: the stored id is 12; it must be 0"},
        {"mode of another file", [](Json& j) { j["GameMode"] = 1; }, "GameMode: 1 in a Squence level file",
         "Level/level_3_1"},
        {"missing table", [](Json& j) { j["TableId"] = 99; },
         "Table/table_99 (table 99, first used by Squence level 1): "
         "the table cannot be read"},
        {"ball number the loader refuses",
         [](Json& j) { j["GoalGroupDatas"][0]["initDatas"][0]["number"] = 16; },
         "the game cannot load the level: ball 0 of goal group 0 has ball number 16"},
    };
    const Json good = level;
    for (const Case& c : cases) {
        // spoil edits the record in place, so each case must start again from the sound copy or it
        // would carry the faults of the cases before it.
        level = good;
        c.spoil(level);
        const levelc::ValidateReport report = Validate(false, c.file);
        const std::string text = Joined(report);
        // An expectation that begins with a path already names its file; the others get the
        // Squence level's prefix.
        const std::string want = c.expected.starts_with("Table/") || c.expected.starts_with("Level/")
                                     ? c.expected
                                     : where + c.expected;
        EXPECT_NE(text.find(want), std::string::npos) << c.what << ":\n" << text;
    }
}

TEST_F(LevelValidateTest, ALevelNeedsAStoredSolutionWithoutPropsOrRevives) {
    fs::remove(solutions.Path() / "3_1.jsonl");
    EXPECT_NE(
        Joined(Validate())
            .find(fmt::format("solution: no stored solution {}", (solutions.Path() / "3_1.jsonl").string())),
        std::string::npos);
    WriteSolution(3, 1,
                  "{\"yaw\": 1, \"power\": 0.5, \"hit\": [0, 0]}\n{\"revive\": true}\n"
                  "{\"yaw\": 2, \"power\": 0.5, \"hit\": [0, 0], \"hold\": [0, -0.5]}\n");
    const std::string text = Joined(Validate());
    EXPECT_NE(text.find("3_1.jsonl line 2 takes a revive"), std::string::npos) << text;
    EXPECT_NE(text.find("3_1.jsonl line 3 uses the Hold prop"), std::string::npos) << text;
}

TEST_F(LevelValidateTest, TheTablesAndStarSettingTheLevelsUseAreChecked) {
    auto table = engine::Resources::LoadJson("Table/table_1");
    ASSERT_TRUE(table);
    // Starting from the real table keeps its other fields sound, so only the emptied pocket list
    // is at fault.
    Json noPockets = table.Value();
    noPockets["pockets"] = Json::array();
    plain["Table/table_1"] = noPockets.dump();
    // Three faults in one file: table 1 has no entry, table 2 asks for 4 shots left for two stars
    // but 3 for three, and the second RangeStart repeats 1 instead of rising.
    plain["Star/LevelStarSetting"] =
        Json{{"tableConfigList", {{{"TableId", 2}, {"Star2Need", 4}, {"Star3Need", 3}}}},
             {"ballNumberFixConfigList",
              {{{"RangeStart", 1}, {"FixedNeed", 0}}, {{"RangeStart", 1}, {"FixedNeed", 1}}}}}
            .dump();
    // One run must report all four faults, so checking has to go on after the first one.
    const std::string text = Joined(Validate());
    for (const char* expected :
         {"Table/table_1 (table 1, first used by Squence level 1): pockets: the table has no pocket",
          "Star/LevelStarSetting: tableConfigList: no star entry for table 1 (used by Squence level 1)",
          "Star/LevelStarSetting: tableConfigList[0]: table 2 needs 4 shots left for two stars but only 3 "
          "for three",
          "Star/LevelStarSetting: ballNumberFixConfigList[1].RangeStart: 1 does not follow 1"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // Brings back the real table and star setting, leaving the unreadable skin as the only
    // replaced file.
    plain.clear();
    plain["Table/Table_1_Skin_1"] = "not json";
    EXPECT_NE(Joined(Validate()).find("Table/table_1 (table 1, first used by Squence level 1): skin: "),
              std::string::npos);
}

TEST_F(LevelValidateTest, AGapIsAWarningUntilEveryLevelIsRequired) {
    // Normal levels 41 and 42 without levels 1 to 40.
    Json group = Json::array();
    // A group file holds 40 levels and a level's place in it gives its id, so the two entries of
    // group 1 are levels 41 and 42 and need solutions 0_41 and 0_42.
    for (int i = 0; i < 2; ++i) {
        Json normal = level;
        normal["GameMode"] = 0;
        normal["GoalType"] = 0;
        // Null obstacles are accepted, whereas null GoalGroupDatas is an error.
        normal["ObstacleGroupDatas"] = nullptr;
        group.push_back(normal);
        WriteSolution(0, 41 + i, R"({"yaw": 0, "power": 0.5, "hit": [0, 0]})");
    }
    records[game::DataBase::NormalGroupPath(1)] = group;
    const levelc::ValidateReport some = Validate();
    // The two Normal levels and the fixture's own Squence level.
    EXPECT_EQ(some.levels, 3);
    EXPECT_TRUE(some.errors.empty()) << Joined(some);
    // Only the hole before an existing group is warned about; the levels that would follow 42 are
    // not mentioned.
    EXPECT_EQ(some.warnings, std::vector<std::string>{game::DataBase::NormalGroupPath(0) +
                                                      " (Normal levels 1 to 40) is missing"});

    const std::string all = Joined(Validate(true));
    // With every level required, the gap moves to the errors, joined by absent files and short
    // groups. Group 50 covers 50 * 40 + 1 = 2001 to 2040, and group 1 should reach 80 but ends at
    // 42.
    for (const std::string& expected : std::vector<std::string>{
             game::DataBase::NormalGroupPath(0) + " (Normal levels 1 to 40) is missing",
             "Level/level_1_110 (TargetBall level 110) is missing",
             "Level/level_3_2 (Squence level 2) is missing",
             game::DataBase::NormalGroupPath(50) + " (Normal levels 2001 to 2040) is missing",
             game::DataBase::NormalGroupPath(1) + " holds Normal levels up to 42, not up to 80"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected;
}

} // namespace
