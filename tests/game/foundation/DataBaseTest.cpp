/*
 * Exercises the level, star ladder and tour lookups of DataBase against resources held in memory.
 * Tests put text into a map keyed by resource path, and the reader installed by the fixture serves
 * it and logs each path asked for, so a test can check both the answer and how often storage was
 * touched. Error lines from the log are captured the same way. DataBase keeps its loaded data,
 * reader and progress source in static state, so the fixture resets them around each test.
 */
#include "game/foundation/DataBase.h"

#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Crypto.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// A record that names its own level through its table id, since the loader overwrites `Id`.
Json LevelRecord(int levelId) {
    // One goal group holding one ball is enough to load. Later tests break exactly this ball
    // through the indexes [0] and [0].
    return Json{{"Id", levelId},
                {"TableId", levelId},
                {"CueNumber", 5},
                {"GoalGroupDatas",
                 Json::array({Json{
                     {"dependNumber", 0},
                     {"initDatas", Json::array({Json{{"number", 1}, {"positionArray", {0, 0, 0.2}}}})}}})}};
}

// XOR with the same key undoes itself, so the function that deciphers a resource also produces
// one.
std::string Enciphered(const Json& json) {
    return GameDataEncryption::XorToString(json.dump());
}

// Packaged resources served from memory, counting every read.
class DataBaseTest : public ::testing::Test {
protected:
    // The cache outlives a test, so it is emptied before the new reader goes in; otherwise a level
    // loaded earlier would be answered without a read.
    void SetUp() override {
        DataBase::ResetLoadedData();
        DataBase::SetResourceReader([this](std::string_view path) -> engine::Result<std::string> {
            // Recorded before the lookup, so a request for a missing resource counts as a read
            // too.
            reads.emplace_back(path);
            auto it = files.find(std::string(path));
            if (it == files.end())
                return engine::Error{"no such resource"};
            return it->second;
        });
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
            if (level == engine::LogLevel::Error)
                errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The reader and the log sink both capture this fixture, so they must be gone before it is
        // destroyed.
        DataBase::SetResourceReader(nullptr);
        DataBase::SetStarEventProgress(nullptr);
        DataBase::ResetLoadedData();
        engine::Log::SetSink(nullptr);
    }

    // Groups count from zero and table ids from one: with 40 slots, group 1 holds records 41 to
    // 80.
    void AddNormalGroup(int group) {
        Json list = Json::array();
        for (int slot = 0; slot < DataSplitUtils::NormalLevelSplitCount; ++slot)
            list.push_back(LevelRecord(group * DataSplitUtils::NormalLevelSplitCount + slot + 1));
        files[DataBase::NormalGroupPath(group)] = Enciphered(list);
    }

    // Looked up at the moment of each read, so a test may add or replace a resource between two
    // loads.
    std::map<std::string, std::string> files;
    std::vector<std::string> reads;
    std::vector<std::string> errors;
};

// Past level 2040 the records 1361 to 2040 repeat, a stretch of 680: 2720 - 680 gives 2040, and
// 2721 - 1360 gives 1361 again. Requests below 1 fall back to record 1.
TEST_F(DataBaseTest, NormalLevelsReadTheirGroupAndRepeatTheLastStretch) {
    // These four groups cover the records the cases reach: 1 to 80, 1361 to 1400 and 2001 to 2040.
    for (int group : {0, 1, 34, 50})
        AddNormalGroup(group);
    const struct {
        int requested;
        int record;
    } cases[] = {{40, 40},     {41, 41}, {2040, 2040}, {2041, 1361}, {2720, 2040},
                 {2721, 1361}, {0, 1},   {-5, 1},      {1361, 1361}};
    for (const auto& c : cases) {
        const auto level = DataBase::LoadLevelData(GameMode::Normal, c.requested);
        ASSERT_TRUE(level.has_value()) << c.requested;
        EXPECT_EQ(level->TableId(), c.record) << c.requested;
        // The id is the requested number even where another record is used, so level 0 keeps id 0
        // while carrying record 1.
        EXPECT_EQ(level->Id(), c.requested);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(DataBaseTest, OneGroupFileFillsFortySlots) {
    AddNormalGroup(1);
    ASSERT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 41).has_value());
    // A group file is named by the MD5 of its plain name and zero-based group index, unlike the
    // readable names of challenge levels.
    EXPECT_EQ(reads, std::vector<std::string>{"Level/" + engine::crypto::Md5Hex("level_0_x1")});
    ASSERT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 42).has_value());
    // 80 is the last slot of group 1; one more would belong to group 2 and cause a second read.
    ASSERT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 80).has_value());
    EXPECT_EQ(reads.size(), 1u);
}

// Both levels resolve to record 1361. The first result is checked after the second load, so an id
// written into a shared record would show up here as 2721.
TEST_F(DataBaseTest, RepeatingLevelsHandOutTheirOwnIds) {
    AddNormalGroup(34);
    const auto first = DataBase::LoadLevelData(GameMode::Normal, 2041);
    const auto second = DataBase::LoadLevelData(GameMode::Normal, 2721);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Id(), 2041);
    EXPECT_EQ(second->Id(), 2721);
    EXPECT_EQ(first->TableId(), second->TableId());
}

TEST_F(DataBaseTest, ChallengeLevelsReadOneFileEachAndKeepIt) {
    files["Level/level_2_7"] = Enciphered(LevelRecord(7));
    const auto level = DataBase::LoadLevelData(GameMode::TargetPocket, 7);
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->Id(), 7);
    EXPECT_EQ(level->TableId(), 7);
    // The integer overload with mode 2 reaches the same cache entry as TargetPocket, so no second
    // read follows.
    EXPECT_TRUE(DataBase::LoadLevelData(2, 7).has_value());
    EXPECT_EQ(reads, std::vector<std::string>{"Level/level_2_7"});
}

// The mode and the level range are checked before the reader is called. Mode 1 ends at 110, so 111
// is the first id refused above it.
TEST_F(DataBaseTest, RefusedRequestsReadNothingAndSayWhy) {
    const struct {
        int mode;
        int levelId;
        const char* mentions;
    } cases[] = {
        {5, 1, "mode 5"}, {-1, 3, "mode -1"}, {1, 0, "level_1_0"}, {1, 111, "level_1_111"}, {4, 31, "1..30"}};
    for (const auto& c : cases) {
        // Cleared per case because each refusal must log exactly one line.
        errors.clear();
        EXPECT_FALSE(DataBase::LoadLevelData(c.mode, c.levelId).has_value()) << c.mode << "/" << c.levelId;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.mentions), std::string::npos) << errors[0];
    }
    EXPECT_TRUE(reads.empty());
}

// A failed load is not remembered as a result: level 4 fails while its file is absent and succeeds
// once the file is there.
TEST_F(DataBaseTest, MissingOrBrokenFilesAnswerNoneNamingTheResourceAndAreTriedAgain) {
    // Enciphered correctly but cut off in the middle of the object, so the failure comes from the
    // JSON parser and not from the key.
    files["Level/level_1_3"] = GameDataEncryption::XorToString("{\"Id\": 3,");
    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::TargetBall, 3).has_value());
    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::TargetBall, 4).has_value());
    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::Normal, 5).has_value());
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_NE(errors[0].find("Failed to load level 'Level/level_1_3': bad JSON at offset"), std::string::npos)
        << errors[0];
    EXPECT_NE(errors[1].find("'Level/level_1_4'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[2].find(DataBase::NormalGroupPath(0)), std::string::npos) << errors[2];

    files["Level/level_1_4"] = Enciphered(LevelRecord(4));
    EXPECT_TRUE(DataBase::LoadLevelData(GameMode::TargetBall, 4).has_value());
}

// A different key leaves bytes that do not decode to the record, and the load answers none with a
// single error.
TEST_F(DataBaseTest, FileReadWithTheWrongKeyIsRefused) {
    files["Level/level_3_1"] = GameDataEncryption::XorWithKey(LevelRecord(1).dump(), "another key");
    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::Squence, 1).has_value());
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DataBaseTest, GroupWithoutBallListRefusesOnlyThatLevel) {
    Json list = Json::array();
    for (int id = 1; id <= 40; ++id)
        list.push_back(LevelRecord(id));
    // Index 2 is level 3. The other 39 records stay valid, and level 4 must still load from the
    // same file.
    list[2]["GoalGroupDatas"][0]["initDatas"] = nullptr;
    files[DataBase::NormalGroupPath(0)] = Enciphered(list);

    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::Normal, 3).has_value());
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("(level 3)"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("initDatas"), std::string::npos) << errors[0];
    EXPECT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 4).has_value());
}

// Numbers 16 and -1 lie just outside what is accepted, one on a goal ball in a group file and one
// on the cue ball in a challenge file. The error names the resource and the ball.
TEST_F(DataBaseTest, BallNumberWithoutALookRefusesTheLevelNamingFileAndBall) {
    Json list = Json::array();
    for (int id = 1; id <= 40; ++id)
        list.push_back(LevelRecord(id));
    list[4]["GoalGroupDatas"][0]["initDatas"][0]["number"] = 16;
    files[DataBase::NormalGroupPath(0)] = Enciphered(list);
    Json challenge = LevelRecord(7);
    challenge["CueBillardData"] = Json{{"number", -1}};
    files["Level/level_2_7"] = Enciphered(challenge);

    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::Normal, 5).has_value());
    EXPECT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 6).has_value());
    EXPECT_FALSE(DataBase::LoadLevelData(GameMode::TargetPocket, 7).has_value());
    // Three loads but two errors: level 6 comes from the same group file as the bad level 5 and
    // adds none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find(DataBase::NormalGroupPath(0)), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("ball 0 of goal group 0 has ball number 16"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'Level/level_2_7'"), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("the cue ball has ball number -1"), std::string::npos) << errors[1];
}

// A group file of 45 records whose 41st names table 999: record i goes to slot first + i while that slot
// is empty, so the surplus fills the next group's first slots unless that group was read before.
TEST_F(DataBaseTest, GroupFileWithSurplusRecordsFillsTheEmptySlotsAfterIt) {
    // Table 999 marks the surplus record. Read first, file 0 fills slot 41 and group 1 is never
    // read; read second, it finds the slot taken and 41 stays.
    const struct {
        bool nextGroupFirst;
        int level41Table;
        std::size_t reads;
    } cases[] = {{false, 999, 1}, {true, 41, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nextGroupFirst ? "next group read first" : "surplus file read first");
        // Both cases run inside one test, so the fixture's own reset does not separate them.
        DataBase::ResetLoadedData();
        reads.clear();
        Json list = Json::array();
        for (int id = 1; id <= 45; ++id)
            list.push_back(LevelRecord(id == 41 ? 999 : id));
        files[DataBase::NormalGroupPath(0)] = Enciphered(list);
        AddNormalGroup(1);
        if (c.nextGroupFirst) {
            ASSERT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 41).has_value());
        }
        ASSERT_TRUE(DataBase::LoadLevelData(GameMode::Normal, 1).has_value());
        const auto level = DataBase::LoadLevelData(GameMode::Normal, 41);
        ASSERT_TRUE(level.has_value());
        EXPECT_EQ(level->TableId(), c.level41Table);
        EXPECT_EQ(level->Id(), 41);
        // Record 45 is the same in both files, so this holds whichever one filled the slot.
        EXPECT_EQ(DataBase::LoadLevelData(GameMode::Normal, 45)->TableId(), 45);
        EXPECT_EQ(reads.size(), c.reads);
    }
}

// The last group's surplus has no slot past the cache's end: it is left out, and nothing else breaks.
TEST_F(DataBaseTest, LastGroupSurplusStopsAtTheCacheEnd) {
    // With 2040 levels this is 2039 / 40 = 50, whose file starts at record 2001; the five extra
    // records would be 2041 to 2045.
    const int lastGroup = (DataBase::NormalLevelLength() - 1) / DataSplitUtils::NormalLevelSplitCount;
    Json list = Json::array();
    for (int slot = 0; slot < DataSplitUtils::NormalLevelSplitCount + 5; ++slot)
        list.push_back(LevelRecord(lastGroup * DataSplitUtils::NormalLevelSplitCount + slot + 1));
    files[DataBase::NormalGroupPath(lastGroup)] = Enciphered(list);
    const auto level = DataBase::LoadLevelData(GameMode::Normal, DataBase::NormalLevelLength());
    ASSERT_TRUE(level.has_value());
    EXPECT_EQ(level->TableId(), DataBase::NormalLevelLength());
    EXPECT_TRUE(errors.empty());
}

// An unknown mode has zero levels. Without an id the legal id is the mode's last level, and a
// given id is clamped between 1 and that maximum.
TEST(DataBaseConfigTest, LevelCountsAndLegalIds) {
    EXPECT_EQ(DataBase::GetLevelMax(0), 69360);
    EXPECT_EQ(DataBase::GetLevelMax(1), 110);
    EXPECT_EQ(DataBase::GetLevelMax(5), 0);
    EXPECT_EQ(DataBase::GetLegalLevelId(3), 90);
    EXPECT_EQ(DataBase::GetLegalLevelId(3, 120), 90);
    EXPECT_EQ(DataBase::GetLegalLevelId(4, -3), 1);
    EXPECT_EQ(DataBase::GetLegalLevelId(2, 17), 17);
    EXPECT_EQ(DataBase::NormalLevelLength(), 2040);
    // A length of 1360 would end just before record 1361, where the repeating stretch begins. The
    // refused update must leave the old length in place.
    EXPECT_FALSE(DataBase::UpdateNormalLevelLength(1360).Ok());
    EXPECT_EQ(DataBase::NormalLevelLength(), 2040);
}

// [SECTION] Star ladder and tours

Json Ladder(int count) {
    // The origin is written as "authored" so that a test can see the loader replace it.
    Json list = Json::array();
    for (int step = 1; step <= count; ++step)
        list.push_back(Json{{"Origin", "authored"},
                            {"Level", step},
                            {"StarNeed", step * 10},
                            {"RewardId", 0},
                            {"Rewards", Json::array({Json{{"Id", 0}, {"Number", step * 100}}})}});
    return list;
}

// Steps are clamped to the ladder, so 0 gives step 1 and 25 gives step 20. The ladder counts as
// full once the step is past the last one: 20 is not full, 21 is.
TEST_F(DataBaseTest, StarLadderLoadsOnFirstUseAndClampsTheStep) {
    files["Event/StarReward"] = Enciphered(Ladder(20));
    const struct {
        int step;
        int level;
    } cases[] = {{0, 1}, {-4, 1}, {1, 1}, {7, 7}, {20, 20}, {25, 20}};
    for (const auto& c : cases) {
        const auto record = DataBase::GetStarRewardData(c.step);
        ASSERT_TRUE(record.has_value()) << c.step;
        EXPECT_EQ(record->Level, c.level) << c.step;
        EXPECT_EQ(record->Origin, "event_star");
    }
    EXPECT_FALSE(DataBase::IsFullStarLevel(20));
    EXPECT_TRUE(DataBase::IsFullStarLevel(21));
    EXPECT_EQ(reads.size(), 1u);
}

TEST_F(DataBaseTest, CurrentStarRewardFollowsThePlayersStep) {
    files["Event/StarReward"] = Enciphered(Ladder(5));
    // With no progress source set, the current step is the first.
    EXPECT_EQ(DataBase::GetCurrentStarRewardData()->Level, 1);
    struct AtStep3 : StarEventProgress {
        std::int32_t CurrentStep() const override { return 3; }
    } progress;
    // The object lives on the test's stack and is passed by pointer, so TearDown clears the
    // pointer before another test can use it.
    DataBase::SetStarEventProgress(&progress);
    EXPECT_EQ(DataBase::GetCurrentStarRewardData()->Level, 3);
}

TEST_F(DataBaseTest, EmptyOrMissingLadderAnswersNone) {
    EXPECT_FALSE(DataBase::GetStarRewardData(1).has_value());
    // With no steps loaded, even step 1 lies past the end, so the ladder reports full.
    EXPECT_TRUE(DataBase::IsFullStarLevel(1));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Event/StarReward"), std::string::npos) << errors[0];

    // An empty array is valid JSON but offers no step to clamp to, so the answer is none here as
    // well.
    files["Event/StarReward"] = Enciphered(Json::array());
    EXPECT_FALSE(DataBase::GetStarRewardData(1).has_value());
    EXPECT_FALSE(DataBase::GetCurrentStarRewardData().has_value());
}

TEST_F(DataBaseTest, TourTableLoadsOnFirstUse) {
    // Unlike levels and the star ladder, the tour table is stored as plain JSON.
    files["Tour/TourDataSet"] = R"({"defaultData": {"TourId": 0, "Name": "none"},
        "tourDatas": [{"TourId": 1, "StartLevelId": 1, "FinishLevelId": 30, "Name": "a"},
                      {"TourId": 2, "StartLevelId": 31, "FinishLevelId": 60, "Name": "b"}]})";
    EXPECT_EQ(DataBase::LoadTourDataByLevelId(31)->TourId, 2);
    // Level 61 lies outside both ranges and gets the default entry, while 31 shows that a tour's
    // start level is inclusive.
    EXPECT_EQ(DataBase::LoadTourDataByLevelId(61)->Name, "none");
    EXPECT_EQ(reads.size(), 1u);
}

// The default entry comes from the table itself, so without the file there is nothing to fall back
// on.
TEST_F(DataBaseTest, MissingTourTableAnswersNone) {
    EXPECT_FALSE(DataBase::LoadTourDataByLevelId(1).has_value());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Tour/TourDataSet"), std::string::npos);
}

} // namespace
} // namespace game
