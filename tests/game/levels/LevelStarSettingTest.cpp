/*
 * Checks how a run's result is turned into stars: a table's needs for two and three stars, raised
 * by a correction for the goal ball count, are compared with the shots left. Most tests fill a
 * small setting in memory, so their numbers can be traced by hand. The last two load the packaged
 * setting instead and hold it against the table resources and the table list of the level
 * generator. They can therefore fail after a change of data alone, with no change of code.
 */
#include "game/levels/LevelStarSetting.h"

#include "engine/core/Resources.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

using Star = LevelStar;

/// Table 3 needs 2 and 4 shots left; from 8 goal balls on, one more each.
LevelStarSetting Setting() {
    LevelStarSetting setting;
    // The first list holds table id, two star need and three star need, the second the goal ball
    // count a correction starts at and its amount. Table 3 with 8 goal balls thus needs 2 + 1 = 3
    // and 4 + 1 = 5.
    setting.SetConfigs({{3, 2, 4}}, {{1, 0}, {8, 1}});
    return setting;
}

TEST(LevelStarSettingTest, NeedsGrowWithTheGoalBallCount) {
    const LevelStarSetting setting = Setting();
    const struct {
        // 12 is past the last range start and keeps that row's correction, so the rows do not add
        // up or run out. 0 lies below the first start and still gets the plain 2 and 4.
        int goalBalls, star2, star3;
    } cases[] = {{8, 3, 5}, {7, 2, 4}, {12, 3, 5}, {1, 2, 4}, {0, 2, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(setting.GetStar2Need(3, c.goalBalls), c.star2) << c.goalBalls;
        EXPECT_EQ(setting.GetStar3Need(3, c.goalBalls), c.star3) << c.goalBalls;
    }
}

TEST(LevelStarSettingTest, RatesByShotsLeftAndCrownsARunWithoutAMiss) {
    const LevelStarSetting setting = Setting();
    const struct {
        // A need is met by an equal number of shots left: 8 balls need 3 and 5, so 5 left give
        // three stars, 4 and 3 give two, 2 give one. With no missed shot the shots left are not
        // looked at, and a negative count of misses is taken like zero.
        int goalBalls, loseStep, restStep;
        Star expected;
    } cases[] = {
        {8, 1, 5, Star::Three},  {8, 1, 4, Star::Two}, {8, 1, 3, Star::Two},   {8, 1, 2, Star::One},
        {7, 1, 4, Star::Three},  {7, 1, 2, Star::Two}, {8, 0, 0, Star::Crown}, {8, 0, 9, Star::Crown},
        {8, -1, 1, Star::Crown}, {8, 3, 0, Star::One},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            LevelStarSetting::Rate(&setting, {GameMode::Normal, 3, c.goalBalls, c.loseStep, c.restStep}),
            c.expected)
            << c.goalBalls << " balls, " << c.loseStep << " missed, " << c.restStep << " left";
}

TEST(LevelStarSettingTest, OtherModesAreNotRated) {
    const LevelStarSetting setting = Setting();
    // No miss and 5 shots left would earn the crown in normal mode, so None shows that the mode
    // decides first.
    for (GameMode mode : {GameMode::TargetBall, GameMode::TargetPocket, GameMode::Squence, GameMode::Mixed})
        EXPECT_EQ(LevelStarSetting::Rate(&setting, {mode, 3, 8, 0, 5}), Star::None);
}

TEST(LevelStarSettingTest, ALevelOnATableWithoutThresholdsCompletesWithOneStarAndAnError) {
    const LevelStarSetting setting = Setting();
    // Rate is static and takes the setting as a pointer, so a setting that is absent altogether
    // must behave like one without the table.
    for (const LevelStarSetting* asset : {&setting, static_cast<const LevelStarSetting*>(nullptr)}) {
        // A new capture in each pass keeps the first pass's error out of the second pass's count.
        testsupport::LogCapture log;
        // No miss would mean the crown on a known table; the missing thresholds take precedence
        // over it.
        EXPECT_EQ(LevelStarSetting::Rate(asset, {GameMode::Normal, 9, 8, 0, 20}), Star::One);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("table 9"));
    }
}

TEST(LevelStarSettingTest, ALaterEntryForATableReplacesTheEarlierOne) {
    LevelStarSetting setting;
    setting.SetConfigs({{3, 2, 4}, {3, 1, 2}}, {});
    // With no corrections the need is the table's own, here 2 from the second row and not 4 from
    // the first.
    EXPECT_EQ(setting.GetStar3Need(3, 5), 2);
    EXPECT_EQ(setting.FindTableConfig(4), nullptr);
}

TEST(LevelStarSettingTest, ReadsTheSettingAndNamesABrokenEntry) {
    LevelStarSetting setting;
    ASSERT_TRUE(setting
                    .ReadJson(nlohmann::ordered_json::parse(R"({
        "tableConfigList": [{"TableId": 2, "Star2Need": 2, "Star3Need": 4}],
        "ballNumberFixConfigList": [{"RangeStart": 5, "FixedNeed": 2}]})"))
                    .Ok());
    // A range includes its start: 5 balls reach RangeStart 5, so the need is 2 + 2 = 4.
    EXPECT_EQ(setting.GetStar2Need(2, 5), 4);

    const engine::Status broken = setting.ReadJson(
        nlohmann::ordered_json::parse(R"({"tableConfigList": [{"TableId": 2}, {"TableId": "two"}]})"));
    ASSERT_FALSE(broken.Ok());
    // Entries are counted from zero, so entry 1 is the one whose id is text.
    EXPECT_NE(broken.ErrorMessage().find("\"tableConfigList\" entry 1"), std::string::npos)
        << broken.ErrorMessage();
    // The read has to succeed as a whole before anything is replaced; 4 still comes from the first
    // setting's table row and correction.
    EXPECT_EQ(setting.GetStar2Need(2, 5), 4) << "a broken setting leaves the loaded one";
}

// Every table of the game has thresholds, three stars asking more than two, and the corrections come in
// ascending RangeStart.
TEST(LevelStarSettingTest, ThePackagedSettingCoversEveryTable) {
    LevelStarSetting setting;
    ASSERT_TRUE(setting.LoadFromResource(LevelStarSetting::kResourcePath).Ok());
    std::vector<int> tables;
    for (const std::string& path : engine::Resources::List("Table")) {
        auto json = engine::Resources::LoadJson(path);
        ASSERT_TRUE(json.Ok()) << json.ErrorMessage();
        if (!json.Value().contains("outline"))
            continue; // a skin, not a table
        const int id = json.Value().at("id").get<int>();
        tables.push_back(id);
        const LevelStarTableStarConfig* config = setting.FindTableConfig(id);
        ASSERT_NE(config, nullptr) << path;
        EXPECT_GT(config->Star3Need, config->Star2Need) << path;
        EXPECT_GE(config->Star2Need, 1) << path;
    }
    // An empty listing would let the loop above pass without a single check, so a known table must
    // have been seen.
    EXPECT_NE(std::find(tables.begin(), tables.end(), 1), tables.end()) << "the first levels' table";
    const auto& fixes = setting.ballNumberFixConfigList;
    // Strictly ascending also rules out two corrections with the same start.
    for (std::size_t i = 1; i < fixes.size(); ++i)
        EXPECT_LT(fixes[i - 1].RangeStart, fixes[i].RangeStart) << "entry " << i;
}

// A harder table never asks for more shots left than an easier one (the difficulty from the table list the
// level generator reads).
TEST(LevelStarSettingTest, HarderTablesAskForNoMoreShotsLeft) {
    LevelStarSetting setting;
    ASSERT_TRUE(setting.LoadFromResource(LevelStarSetting::kResourcePath).Ok());
    auto text = engine::Resources::LoadTextIn(engine::Resources::Root().parent_path() / "content-src",
                                              "tables/tables");
    ASSERT_TRUE(text.Ok()) << text.ErrorMessage();
    // With exceptions turned off, text that does not parse gives a discarded value. That is no
    // object, so the next line reports it as a failed check.
    const auto list = nlohmann::ordered_json::parse(text.Value(), nullptr, false);
    ASSERT_TRUE(list.is_object() && list.contains("tables"));
    struct Rated {
        int id, difficulty;
        const LevelStarTableStarConfig* config;
    };
    std::vector<Rated> tables;
    for (const auto& entry : list["tables"]) {
        const int id = entry.value("id", 0);
        tables.push_back({id, entry.value("difficulty", 0), setting.FindTableConfig(id)});
        ASSERT_NE(tables.back().config, nullptr) << "table " << id;
    }
    // Compares each ordered pair of tables. Tables of equal difficulty are skipped and may differ
    // in their needs.
    for (const Rated& easier : tables)
        for (const Rated& harder : tables)
            if (easier.difficulty < harder.difficulty) {
                EXPECT_GE(easier.config->Star2Need, harder.config->Star2Need)
                    << easier.id << " " << harder.id;
                EXPECT_GE(easier.config->Star3Need, harder.config->Star3Need)
                    << easier.id << " " << harder.id;
            }
}

} // namespace
} // namespace game
