/*
 * Checks the level authoring tool from layout JSON to packed level files, and the search for
 * duplicate levels among the stored records. Small layouts are built in code and turned into
 * LevelData records, or written to temporary folders for BuildLevels, whose report and output
 * files are then compared. The duplicate search runs as a component over several frames and reads
 * Normal levels that the fixture serves from memory. Its resource reader and loaded data belong to
 * DataBase and outlive a test, so the fixture clears them before and after. Shipped layouts and
 * hand-made records are read from the repository itself.
 */
#include "apps/levelc/authoring/BillardGroupGeneretor.h"
#include "apps/levelc/authoring/LevelBuild.h"
#include "apps/levelc/authoring/LevelDiffCaculator.h"
#include "apps/levelc/authoring/LevelLayout.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"
#include "game/records/JsonFields.h"

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

fs::path RepoRoot() {
    // The tests rely on the resource folder lying directly under the repository root; moving it
    // breaks the paths to content-src and tests/data.
    return engine::Resources::Root().parent_path();
}

// The height comes last so that it can be left out, though it is stored in the middle: Ball(2,
// -0.3f, 0.5f, 0.02f) gives the position {-0.3, 0.02, 0.5}.
Json Ball(int number, float x, float z, float y = 0.0f) {
    return Json{{"number", number}, {"position", {x, y, z}}, {"forward", {0.0, 0.0, 1.0}}};
}

// A Normal level on table 1 with the cue ball at the foot of the table and the given goal groups.
Json Layout(int levelId, Json goals, bool needGoal = false) {
    // Tests change single keys on the returned value. The star needs, obstacles and
    // goalDependCueNumber are left out here, so this also shows that a layout loads without them.
    return Json{{"levelId", levelId},
                {"tableId", 1},
                {"tableSkin", 1},
                {"gameMode", "Normal"},
                {"levelType", "Normal"},
                {"cueNumber", 3},
                {"needGoalBillard", needGoal},
                {"cue", {{"position", {0.0, 0.0, -0.5}}, {"forward", {0.0, 0.0, 1.0}}}},
                {"goals", std::move(goals)}};
}

Json Group(int dependNumber, Json balls) {
    return Json{{"dependNumber", dependNumber}, {"balls", std::move(balls)}};
}

std::string Source(const Json& layout) {
    // The mode in the name is fixed at 0, even when the hand-made test passes a challenge layout
    // through Record. RecordFromLayout accepts that; the match between name and content is checked
    // by BuildLevels.
    return fmt::format("level_0_{}.json", layout["levelId"].get<int>());
}

class LevelAuthoringTest : public testsupport::EngineFixture {
protected:
    // A refused layout fails the test but still returns an empty record, so the checks after it
    // run without reading a missing value. Tests that expect a refusal call RecordFromLayout
    // themselves.
    game::LevelData Record(const Json& layout) {
        auto record = levelc::RecordFromLayout(layout, Source(layout));
        EXPECT_TRUE(record) << record.ErrorMessage();
        return record ? record.Value() : game::LevelData{};
    }
};

TEST_F(LevelAuthoringTest, TypedDependNumbersCountTheGoalBallsPottedUnlessGroupsCountShots) {
    // Groups of 2, 1 and 3 balls; the typed numbers say how many earlier goal balls may remain.
    Json goals = {Group(0, {Ball(1, -0.2f, 0.5f), Ball(2, 0.2f, 0.5f)}), Group(1, {Ball(3, 0.0f, 0.3f)}),
                  Group(0, {Ball(4, -0.3f, 0.1f), Ball(5, 0.0f, 0.1f), Ball(6, 0.3f, 0.1f)})};
    Json layout = Layout(4, goals);
    std::vector<int> potted;
    const game::LevelData byBalls = Record(layout);
    for (const auto& group : *byBalls.GoalGroupDatas())
        potted.push_back(group.dependNumber);
    // Each stored number is the count of earlier goal balls less the typed number: 0 - 0 = 0 for
    // the first group, 2 - 1 = 1 for the second, 3 - 0 = 3 for the third.
    EXPECT_EQ(potted, (std::vector<int>{0, 1, 3}));

    // With this flag the groups wait for shots, not potted balls, so the typed 0, 1, 0 must pass
    // through unconverted.
    layout["goalDependCueNumber"] = true;
    std::vector<int> shots;
    const game::LevelData byShots = Record(layout);
    for (const auto& group : *byShots.GoalGroupDatas())
        shots.push_back(group.dependNumber);
    EXPECT_EQ(shots, (std::vector<int>{0, 1, 0}));

    // Obstacle groups keep the typed numbers.
    layout["obstacles"] = {Group(2, {Ball(9, 0.4f, 0.0f)})};
    EXPECT_EQ(Record(layout).ObstacleGroupDatas()->front().dependNumber, 2);
}

TEST_F(LevelAuthoringTest, TheGoalRuleFollowsFromTheGoalBallNumbers) {
    struct Case {
        bool needGoal;
        std::vector<int> numbers;
        game::GoalType expected;
    };
    // Without needGoalBillard the numbers do not matter. With it, one distinct number makes a
    // Target level, even when repeated as in {3, 3, 3}, and two or more make a sequence, even with
    // a repeat as in {2, 2, 5}.
    for (const Case& c :
         {Case{false, {1, 2}, game::GoalType::Normal}, Case{true, {4}, game::GoalType::Target},
          Case{true, {3, 3, 3}, game::GoalType::Target}, Case{true, {1, 2, 3}, game::GoalType::Sequentially},
          Case{true, {2, 2, 5}, game::GoalType::Sequentially}}) {
        Json balls = Json::array();
        // Steps of 0.2 from x = -0.3 keep the balls apart: three of them stand at -0.3, -0.1 and
        // 0.1.
        for (std::size_t i = 0; i < c.numbers.size(); ++i)
            balls.push_back(Ball(c.numbers[i], -0.3f + 0.2f * static_cast<float>(i), 0.5f));
        EXPECT_EQ(Record(Layout(5, {Group(0, balls)}, c.needGoal)).GoalType(), c.expected)
            << testing::PrintToString(c.numbers);
    }
    // The capture has to exist before the record is made, or the message is missed. Asking for
    // goal balls without giving any is logged and falls back to Normal; the layout is not refused.
    testsupport::LogCapture log;
    EXPECT_EQ(Record(Layout(5, Json::array(), true)).GoalType(), game::GoalType::Normal);
    EXPECT_TRUE(log.Contains("goal sequence no data error!!!"));
}

TEST_F(LevelAuthoringTest, TheStarNeedsStayWithTheToolAndTheStoredIdIsZero) {
    Json layout = Layout(7, {Group(0, {Ball(1, 0.3f, 0.5f)})});
    layout["star2Need"] = 2;
    layout["star3Need"] = 1;
    // LoadLayout is used in place of Record because the star needs can be read from the generator
    // but do not reach the record it generates.
    auto generator = levelc::LoadLayout(layout, Source(layout));
    ASSERT_TRUE(generator) << generator.ErrorMessage();
    EXPECT_EQ(generator.Value()->star2Need, 2);
    EXPECT_EQ(generator.Value()->star3Need, 1);
    const game::LevelData record = generator.Value()->GenerateData();
    EXPECT_EQ(record.Id(), 7);
    const Json json = record.ToJson();
    // The record keeps id 7 in memory while its JSON says 0, so a reader of the stored data has to
    // take the level number from elsewhere, such as the place in the group list.
    EXPECT_EQ(json["Id"], 0);
    // Searching the whole text catches a star key at any depth, not just at the top level.
    EXPECT_EQ(json.dump().find("star"), std::string::npos) << json.dump();
    // The target is stored as a direction, not a point: the cue ball stands at z = -0.5, and a
    // point one unit ahead of it would have been z = 0.5.
    EXPECT_EQ(json["CueBillardData"]["targetArray"], Json({0.0, 0.0, 1.0}));
}

TEST_F(LevelAuthoringTest, ABallOffTheTablesPlaneIsRefusedNamingTheLevelAndBall) {
    // The second ball is lifted by 0.02. Messages count balls and groups from 0, so the ball
    // numbered 2 is reported as ball 1 of goal group 0.
    Json layout = Layout(7, {Group(0, {Ball(1, 0.3f, 0.5f), Ball(2, -0.3f, 0.5f, 0.02f)})});
    auto record = levelc::RecordFromLayout(layout, "level_0_7.json");
    ASSERT_FALSE(record);
    EXPECT_NE(record.ErrorMessage().find("level_0_7.json: level 7: ball 1 of goal group 0"),
              std::string::npos)
        << record.ErrorMessage();
    EXPECT_NE(record.ErrorMessage().find("height must be 0"), std::string::npos) << record.ErrorMessage();

    Json tilted = Layout(7, {Group(0, {Ball(1, 0.3f, 0.5f)})});
    // The direction has to lie in the table's plane as well; here the position is fine and the
    // forward's y of 1 alone causes the refusal.
    tilted["cue"]["forward"] = {0.0, 1.0, 1.0};
    auto cue = levelc::RecordFromLayout(tilted, "level_0_7.json");
    ASSERT_FALSE(cue);
    EXPECT_NE(cue.ErrorMessage().find("the cue ball has forward"), std::string::npos) << cue.ErrorMessage();
}

TEST_F(LevelAuthoringTest, AMarkerMovedOffThePlaneInTheSceneIsFlattenedAndLogged) {
    engine::GameObject* group = engine::GameObject::Create("Wave 1");
    auto* generator = group->AddComponent<levelc::BillardGroupGeneretor>();
    generator->groupData = game::BillardGroupData{};
    for (int i = 0; i < 2; ++i) {
        engine::GameObject* marker = engine::GameObject::Create("ball", group);
        // Just the second marker is lifted, to y = 0.05; the first shows that a marker already on
        // the plane is taken along unchanged.
        marker->GetTransform().SetLocalPosition({0.1f * static_cast<float>(i), i == 1 ? 0.05f : 0.0f, 0.4f});
        marker->AddComponent<levelc::BillardSample>()->number = i + 1;
    }
    testsupport::LogCapture log;
    generator->UpdateList();
    // The message ends with the group's name, "Wave 1", and the marker's index, 1, not its ball
    // number, which is 2. Unlike a layout file with the same mistake, the scene is corrected and
    // the update goes on.
    EXPECT_TRUE(log.Contains("set ball position/target not right with y = 0 : Wave 1 1"));
    EXPECT_TRUE(log.Contains("fresh group Wave 1 data 2"));
    ASSERT_EQ(generator->groupData->initDatas.size(), 2u);
    // x and z stay as placed and the height becomes 0, so the data meets the rule that layouts are
    // held to.
    EXPECT_EQ(*generator->groupData->initDatas[1].positionArray, (std::vector<float>{0.1f, 0.0f, 0.4f}));
}

// The hand-made levels as they were written by hand, beside their layouts: the same records.
TEST_F(LevelAuthoringTest, TheShippedLayoutsBuildTheHandMadeRecords) {
    const fs::path handmade = RepoRoot() / "tests/data/levels/handmade";
    std::map<std::string, Json> expected;
    // This file is a list of Normal levels without usable ids: the entry at index i is compared
    // with the layout of level i + 1.
    auto group = game::jsonfields::Parse(engine::ReadWholeFile(handmade / "level_0_x0.json").Value());
    ASSERT_TRUE(group);
    for (std::size_t i = 0; i < group.Value().size(); ++i)
        expected[fmt::format("level_0_{}.json", i + 1)] = group.Value()[i];
    // Mode 0 is the Normal list read above, so the challenge modes start at 1, with one hand-made
    // level each.
    for (int mode = 1; mode < game::kGameModeCount; ++mode)
        expected[fmt::format("level_{}_1.json", mode)] =
            game::jsonfields::Parse(
                engine::ReadWholeFile(handmade / fmt::format("level_{}_1.json", mode)).Value())
                .Value();
    for (auto& [name, json] : expected) {
        auto layout =
            game::jsonfields::Parse(engine::ReadWholeFile(RepoRoot() / "content-src/levels" / name).Value());
        ASSERT_TRUE(layout) << name;
        // The old record goes through LevelData and back so that both sides are written by the
        // same ToJson. Comparing the raw text's JSON would also fail on key order, which
        // ordered_json counts as a difference.
        auto old = game::LevelData::FromJson(json);
        ASSERT_TRUE(old) << name;
        Json want = old.Value().ToJson();
        // Built records store id 0, so the id written by hand must not take part in the
        // comparison.
        want["Id"] = 0;
        EXPECT_EQ(Record(layout.Value()).ToJson(), want) << name;
    }
}

TEST_F(LevelAuthoringTest, TheBuildIsReproducibleAndASecondRunWritesNothing) {
    engine::testutil::TempFolder out;
    const std::string key = "authoring-test-key";
    // One file per challenge level and one per group of forty Normal levels.
    int layouts = 0;
    int files = 0;
    for (const auto& entry : fs::directory_iterator(RepoRoot() / "content-src/levels")) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("level_") || entry.path().extension() != ".json")
            continue;
        ++layouts;
        // A Normal group is counted once, at its first level: with forty to a group, levels 1, 41
        // and 81 give a remainder of 0. substr(8) drops "level_0_", and stoi stops at the dot
        // before "json".
        if (!name.starts_with("level_0_"))
            ++files;
        else if ((std::stoi(name.substr(8)) - 1) % game::DataSplitUtils::NormalLevelSplitCount == 0)
            ++files;
    }
    auto first = levelc::BuildLevels(RepoRoot() / "content-src/levels", out.Path(), key);
    ASSERT_TRUE(first) << first.ErrorMessage();
    EXPECT_EQ(first.Value().levels, layouts);
    EXPECT_EQ(first.Value().filesWritten, files);
    const fs::path group =
        out / (game::DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(0) + ".bytes").c_str();
    // Kept to show that the second run leaves the file untouched; rewriting equal bytes would pass
    // a comparison of contents but change this time.
    const auto stamp = fs::last_write_time(group);

    auto second = levelc::BuildLevels(RepoRoot() / "content-src/levels", out.Path(), key);
    ASSERT_TRUE(second) << second.ErrorMessage();
    EXPECT_EQ(second.Value().filesWritten, 0);
    EXPECT_EQ(second.Value().filesUnchanged, files);
    EXPECT_EQ(fs::last_write_time(group), stamp);

    // The group file holds the Normal levels from level 1 in slot order, and the game's loader reads them.
    auto list = game::jsonfields::Parse(
        game::GameDataEncryption::XorWithKey(engine::ReadWholeFile(group).Value(), key));
    ASSERT_TRUE(list);
    auto levels = game::LevelData::ListFromJson(list.Value());
    ASSERT_TRUE(levels);
    ASSERT_GE(levels.Value().size(), 3u);
    // Index 2 is level 3, whose layout gives five shots; a shifted list would put another level
    // here.
    EXPECT_EQ(levels.Value()[2].CueNumber(), 5);
    EXPECT_TRUE(fs::exists(out / "level_3_1.bytes"));
}

TEST_F(LevelAuthoringTest, TheBuildRefusesAGapInAGroupAndWritesNothing) {
    engine::testutil::TempFolder src;
    engine::testutil::TempFolder out;
    // Levels 1 and 3 leave slot 2 open. As stored ids are 0 and place in the list tells the levels
    // apart, closing the gap would turn level 3 into level 2.
    for (int id : {1, 3})
        ASSERT_TRUE(engine::WriteFileAtomic(src.Path() / fmt::format("level_0_{}.json", id),
                                            Layout(id, {Group(0, {Ball(1, 0.3f, 0.5f)})}).dump()));
    auto report = levelc::BuildLevels(src.Path(), out.Path(), "k");
    ASSERT_FALSE(report);
    EXPECT_NE(report.ErrorMessage().find("level 2 has no layout"), std::string::npos)
        << report.ErrorMessage();
    // The refusal has to come before the first write, so that a failed build leaves no partial
    // package.
    EXPECT_TRUE(fs::is_empty(out.Path()));

    // The gap is now filled by name, but the content says level 5. The name and the content must
    // agree, otherwise a copied file could take another level's slot.
    ASSERT_TRUE(engine::WriteFileAtomic(src.Path() / "level_0_2.json",
                                        Layout(5, {Group(0, {Ball(1, 0.3f, 0.5f)})}).dump()));
    auto misnamed = levelc::BuildLevels(src.Path(), out.Path(), "k");
    ASSERT_FALSE(misnamed);
    EXPECT_NE(misnamed.ErrorMessage().find("level_0_2.json: holds mode 0 level 5"), std::string::npos)
        << misnamed.ErrorMessage();
}

TEST_F(LevelAuthoringTest, ALevelWhoseLayoutIsGoneLeavesThePackage) {
    engine::testutil::TempFolder src;
    engine::testutil::TempFolder out;
    for (int id : {1, 2}) {
        Json layout = Layout(id, {Group(0, {Ball(1, 0.3f, 0.5f)})});
        // Squence is mode 3, hence the file names. Challenge levels get a file each, so taking one
        // away removes a whole output file and leaves its neighbour alone.
        layout["gameMode"] = "Squence";
        ASSERT_TRUE(engine::WriteFileAtomic(src.Path() / fmt::format("level_3_{}.json", id), layout.dump()));
    }
    // A file that is not a level stands for anything else kept in the output folder; the clean-up
    // must pass it by.
    ASSERT_TRUE(engine::WriteFileAtomic(out.Path() / "notes.txt", "kept"));
    ASSERT_TRUE(levelc::BuildLevels(src.Path(), out.Path(), "k"));
    ASSERT_TRUE(fs::exists(out / "level_3_2.bytes"));

    fs::remove(src / "level_3_2.json");
    auto report = levelc::BuildLevels(src.Path(), out.Path(), "k");
    ASSERT_TRUE(report) << report.ErrorMessage();
    EXPECT_EQ(report.Value().filesRemoved, 1);
    EXPECT_FALSE(fs::exists(out / "level_3_2.bytes"));
    EXPECT_TRUE(fs::exists(out / "level_3_1.bytes"));
    EXPECT_TRUE(fs::exists(out / "notes.txt"));

    // A folder without layouts is a mistake, not an order to empty the package.
    fs::remove(src / "level_3_1.json");
    // level_3_1.bytes no longer has a layout either, yet it must survive, because the build stops
    // with an error before it removes anything.
    auto none = levelc::BuildLevels(src.Path(), out.Path(), "k");
    ASSERT_FALSE(none);
    EXPECT_NE(none.ErrorMessage().find("No layouts"), std::string::npos) << none.ErrorMessage();
    EXPECT_TRUE(fs::exists(out / "level_3_1.bytes"));
}

TEST_F(LevelAuthoringTest, AnOutputThatIsALinkIsRefusedAndLeftAsItIs) {
    engine::testutil::TempFolder folder;
    ASSERT_TRUE(engine::WriteFileAtomic(folder / "target.txt", "old"));
    fs::create_symlink(folder / "target.txt", folder / "link.txt");
    auto wrote = levelc::WriteIfChanged(folder / "link.txt", "new");
    ASSERT_FALSE(wrote);
    EXPECT_NE(wrote.ErrorMessage().find("is not a plain file"), std::string::npos) << wrote.ErrorMessage();
    // Two ways of going wrong are ruled out: replacing the link would make it a plain file, and
    // writing through it would change target.txt.
    EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
    EXPECT_EQ(engine::ReadWholeFile(folder / "target.txt").Value(), "old");
}

// The Normal records served from memory: every level distinct by its table skin unless a test says otherwise.
class LevelDiffTest : public LevelAuthoringTest {
protected:
    void SetUp() override {
        // Records loaded by an earlier test would otherwise be used in place of the ones served
        // here.
        game::DataBase::ResetLoadedData();
        for (int id = 1; id <= game::DataBase::NormalLevelLength(); ++id) {
            Json layout = Layout(id, {Group(0, {Ball(1, 0.3f, 0.5f)})});
            // Stored ids are 0, so without this difference the levels would all be equal and the
            // search would report one large group.
            layout["tableSkin"] = id;
            levels[id] = layout;
        }
    }
    void TearDown() override {
        game::DataBase::SetResourceReader(nullptr);
        game::DataBase::ResetLoadedData();
        LevelAuthoringTest::TearDown();
    }
    // Packs the current levels into group files as the game reads them, so a test must edit levels
    // before calling this; later edits are not seen. Groups named in missingGroups are left out,
    // and reading them gives an error.
    void Serve(std::vector<int> missingGroups = {}) {
        std::map<std::string, std::string> files;
        std::map<int, Json> groups;
        for (auto& [id, layout] : levels) {
            const int group = game::DataSplitUtils::GetNormalLevelGroup(id);
            if (!groups.contains(group))
                groups[group] = Json::array();
            // The map is walked in rising id order, which puts each level in its slot within the
            // group list.
            groups[group].push_back(Record(layout).ToJson());
        }
        for (auto& [group, list] : groups)
            if (std::find(missingGroups.begin(), missingGroups.end(), group) == missingGroups.end())
                files[game::DataBase::NormalGroupPath(group)] =
                    game::GameDataEncryption::XorToString(list.dump());
        // The reader holds its own copy of the files, since it is called long after this
        // function's locals are gone.
        game::DataBase::SetResourceReader([files](std::string_view path) -> engine::Result<std::string> {
            auto it = files.find(std::string(path));
            if (it == files.end())
                return engine::Error{"no such resource"};
            return it->second;
        });
    }
    // Runs one job to its end and returns the list it wrote: layouts picks the comparison without
    // the shot count, otherwise whole records are compared.
    std::string RunJob(bool layouts) {
        engine::GameObject* object = engine::GameObject::Create("LevelDiffCaculator");
        diff = object->AddComponent<levelc::LevelDiffCaculator>();
        diff->outputFolder = out.Path() / "LevelGenerator";
        (layouts ? diff->checkMapSame : diff->checkLevelSame) = true;
        // The flag is picked up in an update, so one frame starts the job and the loading flag
        // shows it running. The next 40 frames must be enough to finish it, or the check below
        // fails.
        Frames(1);
        EXPECT_TRUE(layouts ? diff->loadingMap : diff->loadingLevel);
        Frames(40);
        EXPECT_FALSE(layouts ? diff->loadingMap : diff->loadingLevel);
        auto text = engine::ReadWholeFile(diff->outputFolder /
                                          (layouts ? "map_same_id_list.txt" : "level_same_id_list.txt"));
        // A list that was never written reads differently from an empty one, which is what a run
        // without duplicates leaves.
        return text ? text.Value() : "(no list)";
    }

    std::map<int, Json> levels;
    engine::testutil::TempFolder out;
    // Belongs to the object made in RunJob, and points to the newest component when a test runs
    // two jobs.
    levelc::LevelDiffCaculator* diff = nullptr;
};

TEST_F(LevelDiffTest, EqualRecordsAndSharedLayoutsAreListedByTheirIds) {
    levels[2]["tableSkin"] = 1;   // the same level as level 1
    levels[900]["tableSkin"] = 1; // and again
    levels[3]["tableSkin"] = 1;   // the same layout with one more shot
    levels[3]["cueNumber"] = 4;
    levels[41]["tableSkin"] = 40; // a layout shared by levels 40 and 41, with more shots
    levels[41]["cueNumber"] = 6;
    Serve();
    testsupport::LogCapture log;
    // Levels 3 and 41 are absent because their shot counts differ. Level 900 lies in a far group
    // file, so records are compared across files.
    EXPECT_EQ(RunJob(false), "1,2,900\n");
    EXPECT_TRUE(log.Contains("same level data3 ids: 1,2,900"));
    // Levels 2 and 900 fold into level 1, which leaves two fewer distinct levels than there are;
    // the 3 in the message above is the number of ids in that set.
    EXPECT_TRUE(log.Contains(fmt::format("check level same done, total {} different level data",
                                         game::DataBase::NormalLevelLength() - 2)));
    // Leaving out the shots brings level 3 into the first set and joins 40 with 41.
    EXPECT_EQ(RunJob(true), "1,2,3,900\n40,41\n");
    EXPECT_TRUE(diff->missingLevels.empty());
}

TEST_F(LevelDiffTest, AMissingGroupFileIsAnErrorNotADuplicate) {
    Serve({1});
    testsupport::LogCapture log;
    EXPECT_EQ(RunJob(false), "");
    // Groups count from 0, so group 1 holds levels 41 to 80. They are reported as missing;
    // compared as empty records, all forty would look like duplicates of each other.
    ASSERT_EQ(diff->missingLevels.size(), 40u);
    EXPECT_EQ(diff->missingLevels.front(), 41);
    EXPECT_TRUE(log.Contains(game::DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(1)));
}

TEST_F(LevelDiffTest, ThePrintedLayoutCarriesTheShotCountAfterTheBadge) {
    Serve({2});
    std::vector<std::string> keys;
    const Json printed = levelc::LevelDiffCaculator::LoadMapData(5);
    EXPECT_EQ(printed["cueNumber"], 3);
    for (const auto& item : printed.items())
        keys.push_back(item.key());
    // The order itself is checked, which works because ordered_json keeps keys as they were
    // inserted; cueNumber must follow levelType directly.
    EXPECT_EQ(keys, (std::vector<std::string>{"tableId", "tableSkin", "gameMode", "levelType", "cueNumber",
                                              "goalType", "firstGoalPocketId", "cueBillardData",
                                              "goalDependCueNumber", "goalGroupDatas",
                                              "obstacleDependCueNumber", "obstacleGroupDatas"}));
    testsupport::LogCapture log;
    // Level 81 is the first of group 2, the one not served: the result is null and the log names
    // the file, while level 5 in group 0 was read normally.
    EXPECT_TRUE(levelc::LevelDiffCaculator::LoadMapData(81).is_null());
    EXPECT_TRUE(log.Contains("Map data file not found: Level/" +
                             game::DataSplitUtils::GetNormalLevelGroupHashedFileNameByGroup(2)));
}

} // namespace
