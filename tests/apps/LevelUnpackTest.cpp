/*
 * Checks that packing level layouts into records and unpacking them again loses nothing. A layout
 * is the JSON a level is authored in; a record is the game's own level data, stored XORed with a
 * key in the packaged files. The tests go both ways, over whole folders with BuildLevels and
 * UnpackLevels and over single levels with RecordFromLayout and LayoutFromRecord. They compare
 * built bytes or record JSON, so an unpacked layout may be spelled differently from its source as
 * long as it builds to the same result.
 */
#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/authoring/LevelLayout.h"
#include "apps/levelc/authoring/LevelUnpack.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"
#include "game/records/JsonFields.h"

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TempFolder.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The parent of the resource root must hold both content and content-src, since the tests read the
// packaged levels from one and their layouts from the other.
fs::path RepoRoot() {
    return engine::Resources::Root().parent_path();
}

// The key has to be the one the packaged levels were written with: the built files are compared
// byte for byte, and another key would change their bytes.
std::string ContentKey() {
    auto settings =
        game::jsonfields::Parse(engine::ReadWholeFile(RepoRoot() / "content/settings.json").Value());
    return settings.Value()["data"]["encryptionKey"].get<std::string>();
}

// Every file of a folder by name, with its bytes.
std::map<std::string, std::string> Files(const fs::path& folder) {
    // Sorted by name, so the unspecified order of directory_iterator does not matter. Comparing
    // two such maps catches a missing file and an extra one as well as changed bytes.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder))
        files[entry.path().filename().string()] = engine::ReadWholeFile(entry.path()).Value();
    return files;
}

Json Ball(int number, float x, float z, Json forward = {0.0, 0.0, 1.0}) {
    return Json{{"number", number}, {"position", {x, 0.0, z}}, {"forward", std::move(forward)}};
}

// A level with two goal groups and one obstacle group. The tests vary the id and the cue ball's
// facing; two facings here, (1, 0, 1) and (-0.3, 0, 0.7), are deliberately not of unit length.
Json Layout(int levelId, Json cueForward) {
    return Json{
        {"levelId", levelId},
        {"tableId", 1},
        {"tableSkin", 1},
        {"gameMode", "Normal"},
        {"levelType", "Hard"},
        {"cueNumber", 5},
        {"cue", {{"position", {0.05, 0.0, -0.45}}, {"forward", std::move(cueForward)}}},
        {"goals",
         {{{"dependNumber", 0}, {"balls", {Ball(1, -0.2f, 0.5f), Ball(2, 0.2f, 0.45f, {1.0, 0.0, 1.0})}}},
          {{"dependNumber", 1}, {"balls", {Ball(3, 0.0f, 0.3f)}}}}},
        {"obstacleDependCueNumber", true},
        {"obstacles", {{{"dependNumber", 2}, {"balls", {Ball(9, 0.1f, 0.1f, {-0.3, 0.0, 0.7})}}}}}};
}

class LevelUnpackTest : public testsupport::EngineFixture {
protected:
    // A layout that fails to build is reported, and an empty record is returned so that the test
    // can go on without reading the value of a failed result.
    game::LevelData Record(const Json& layout) {
        auto record = levelc::RecordFromLayout(layout, "layout");
        EXPECT_TRUE(record) << record.ErrorMessage();
        return record ? record.Value() : game::LevelData{};
    }
};

TEST_F(LevelUnpackTest, TheShippedLevelsBuildToTheCommittedBytesAndUnpackToLayoutsThatDoToo) {
    const std::string key = ContentKey();
    const fs::path packaged = RepoRoot() / "content/Level";
    engine::testutil::TempFolder built;
    auto build = levelc::BuildLevels(RepoRoot() / "content-src/levels", built.Path(), key);
    ASSERT_TRUE(build) << build.ErrorMessage();
    EXPECT_EQ(Files(built.Path()), Files(packaged));

    // The second round starts from the packaged files alone, so whatever the unpacked layouts fail
    // to carry shows up as a difference in the rebuilt bytes.
    engine::testutil::TempFolder layouts;
    engine::testutil::TempFolder rebuilt;
    auto unpack = levelc::UnpackLevels(packaged, layouts.Path(), key);
    ASSERT_TRUE(unpack) << unpack.ErrorMessage();
    EXPECT_EQ(unpack.Value().levels, build.Value().levels);
    auto again = levelc::BuildLevels(layouts.Path(), rebuilt.Path(), key);
    ASSERT_TRUE(again) << again.ErrorMessage();
    EXPECT_EQ(Files(rebuilt.Path()), Files(packaged));
}

TEST_F(LevelUnpackTest, FacingsAndWavesComeBackAsTheAuthorWroteThem) {
    // Aim directions all round, unnormalised: the turn through an angle must land on the same floats.
    for (const Json& forward :
         {Json{0.0, 0.0, 1.0}, Json{0.3, 0.0, 0.9}, Json{-1.0, 0.0, 0.001}, Json{0.7071, 0.0, -0.7071},
          Json{-0.123, 0.0, -2.5}, Json{5.0, 0.0, 0.0}, Json{0.01, 0.0, -1.0}, Json{-0.6, 0.0, 0.8},
          // Typed to four places and a little short of unit length: its turn lands five bits off.
          Json{0.9513, 0.0, -0.3082}}) {
        const game::LevelData record = Record(Layout(12, forward));
        auto layout = levelc::LayoutFromRecord(record, 12);
        ASSERT_TRUE(layout) << forward.dump() << ": " << layout.ErrorMessage();
        // Records are compared, not layouts: (5, 0, 0) need not come back as typed, but it must
        // build to the same stored facing.
        EXPECT_EQ(Record(layout.Value()).ToJson(), record.ToJson()) << forward.dump();
        EXPECT_EQ(layout.Value()["levelId"], 12);
        EXPECT_EQ(layout.Value()["levelType"], "Hard");
        // The record counts goal balls potted (0, then 3 - 1 = 2); the layout has the typed numbers back.
        EXPECT_EQ(record.GoalGroupDatas()->at(1).dependNumber, 1);
        EXPECT_EQ(layout.Value()["goals"][1]["dependNumber"], 1);
        EXPECT_EQ(layout.Value()["obstacles"][0]["dependNumber"], 2);
        EXPECT_EQ(layout.Value()["goals"][0]["balls"][1]["number"], 2);
    }
}

TEST_F(LevelUnpackTest, ARecordNoLayoutCanGiveIsRefusedNamingTheField) {
    // The record is edited as JSON to hold values that no layout builds to. An Id of 3 is refused
    // even though it equals the level id passed in.
    Json record = Record(Layout(3, {0.0, 0.0, 1.0})).ToJson();
    record["Id"] = 3;
    auto withId = levelc::LayoutFromRecord(game::LevelData::FromJson(record).Value(), 3);
    ASSERT_FALSE(withId);
    EXPECT_NE(withId.ErrorMessage().find("'Id' 3 cannot be written as a layout"), std::string::npos)
        << withId.ErrorMessage();

    // Id goes back to 0 so that the first refusal cannot hide the second, which must name the cue
    // ball's data.
    record["Id"] = 0;
    record["CueBillardData"]["number"] = 4;
    auto numbered = levelc::LayoutFromRecord(game::LevelData::FromJson(record).Value(), 3);
    ASSERT_FALSE(numbered);
    EXPECT_NE(numbered.ErrorMessage().find("'CueBillardData'"), std::string::npos) << numbered.ErrorMessage();
}

TEST_F(LevelUnpackTest, TheLevelIdComesFromWhereTheRecordLiesAndTheStarNeedsStay) {
    const std::string key = "unpack-test-key";
    engine::testutil::TempFolder packaged;
    engine::testutil::TempFolder layouts;
    // Both layouts say levelId 1, yet the records must unpack as 41 and 42: the id follows from
    // the group number and the place in the array. The differing cue facings keep the two records
    // distinct.
    const Json group = Json::array(
        {Record(Layout(1, {0.0, 0.0, 1.0})).ToJson(), Record(Layout(1, {0.2, 0.0, 1.0})).ToJson()});
    ASSERT_TRUE(engine::WriteFileAtomic(
        packaged.Path() / (game::DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(1) + ".bytes"),
        game::GameDataEncryption::XorWithKey(group.dump(2), key)));
    // A file outside the groups holds a single record, not an array, and its name gives mode 2 and
    // level 7, whatever levelId the layout had.
    Json pocket = Layout(1, {0.0, 0.0, 1.0});
    pocket["gameMode"] = "TargetPocket";
    pocket["firstGoalPocketId"] = 2;
    ASSERT_TRUE(
        engine::WriteFileAtomic(packaged.Path() / "level_2_7.bytes",
                                game::GameDataEncryption::XorWithKey(Record(pocket).ToJson().dump(2), key)));
    // A layout already lying in the output folder. The packaged record was built without star
    // needs, so the 4 read back below can only come from this file, which the unpack must consult
    // before it replaces it.
    Json old = Layout(42, {0.2, 0.0, 1.0});
    old["star2Need"] = 2;
    old["star3Need"] = 4;
    ASSERT_TRUE(engine::WriteFileAtomic(layouts.Path() / "level_0_42.json", old.dump()));

    auto report = levelc::UnpackLevels(packaged.Path(), layouts.Path(), key);
    ASSERT_TRUE(report) << report.ErrorMessage();
    // Two records from the group and one from the single file; the layout that was already there
    // adds nothing to the count.
    EXPECT_EQ(report.Value().levels, 3);
    auto read = [&](const char* name) {
        return game::jsonfields::Parse(engine::ReadWholeFile(layouts.Path() / name).Value()).Value();
    };
    EXPECT_EQ(read("level_0_41.json")["levelId"], 41);
    EXPECT_EQ(read("level_0_42.json")["levelId"], 42);
    EXPECT_EQ(read("level_0_42.json")["star3Need"], 4);
    EXPECT_EQ(read("level_2_7.json")["levelId"], 7);
    EXPECT_EQ(read("level_2_7.json")["firstGoalPocketId"], 2);

    // A file that is no level file stops the unpack before anything is written.
    engine::testutil::TempFolder empty;
    // The valid level files are still in the folder beside the stray one, so an empty output shows
    // that the refusal comes before the first write, not just before the stray file's turn.
    ASSERT_TRUE(engine::WriteFileAtomic(packaged.Path() / "notes.bytes", "x"));
    auto stray = levelc::UnpackLevels(packaged.Path(), empty.Path(), key);
    ASSERT_FALSE(stray);
    EXPECT_NE(stray.ErrorMessage().find("notes.bytes: not a level file"), std::string::npos)
        << stray.ErrorMessage();
    EXPECT_TRUE(fs::is_empty(empty.Path()));
}

} // namespace
