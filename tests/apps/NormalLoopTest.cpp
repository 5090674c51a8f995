// Normal levels beyond the last one with a record of its own (2040) replay levels 1361 to 2040 over and over,
// up to level 69360. These tests read packaged group files through the game's loader and play looped levels
// in the built game: on a folder of 2040 stand-in levels, and on the shipped levels once all 2040 exist.

#include "tests/apps/ScriptedRun.h"

#include "game/foundation/DataBase.h"
#include "game/foundation/GameDataEncryption.h"
#include "game/records/DataSplitUtils.h"

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <vector>

namespace {

namespace fs = std::filesystem;
using game::DataBase;
using game::GameMode;
using game::LevelData;

fs::path RepoRoot() {
    return engine::Resources::Root().parent_path();
}

// The level a looped Normal level plays.
int SourceOf(int levelId) {
    return levelId <= 2040 ? levelId : (levelId - 1361) % 680 + 1361;
}

struct Loop {
    int level;
    int source;
};
const Loop kLoops[] = {{2041, 1361}, {2042, 1362}, {2720, 2040}, {2721, 1361}, {50000, 1720}, {69360, 2040}};

// The game's loader reading the level files of `folder` (its Level/ subfolder), as --levels-dir does.
void ReadLevelsFrom(const fs::path& folder) {
    DataBase::ResetLoadedData();
    DataBase::SetResourceReader(
        [folder](std::string_view path) { return engine::Resources::LoadTextIn(folder, path); });
}

class NormalLoopTest : public ::testing::Test {
protected:
    void TearDown() override {
        DataBase::SetResourceReader(nullptr);
        DataBase::ResetLoadedData();
    }

    /// Writes 51 packaged group files of 2040 Normal levels into the fixture folder, all of them shipped
    /// level 1 told apart by their table skin (the level id); only levels 1361 and 2040 keep its cue ball
    /// spot, so the README's first shot wins those two and misses in every other one.
    void WriteStandInLevels() {
        DataBase::ResetLoadedData();
        const std::optional<LevelData> first = DataBase::LoadLevelData(GameMode::Normal, 1);
        ASSERT_TRUE(first.has_value());
        for (int group = 0; group * 40 < DataBase::NormalLevelLength(); ++group) {
            std::vector<LevelData> list;
            for (int id = group * 40 + 1; id <= group * 40 + 40; ++id) {
                LevelData level = *first;
                level.SetTableSkin(id);
                if (id != 1361 && id != 2040) {
                    game::BillardInitData cue = *level.CueBillardData();
                    (*cue.positionArray)[0] -= 0.15f;
                    level.SetCueBillardData(cue);
                }
                records.push_back(level);
                list.push_back(level);
            }
            const fs::path file = m_folder / (DataBase::NormalGroupPath(group) + ".bytes").c_str();
            fs::create_directories(file.parent_path());
            ASSERT_TRUE(engine::WriteFileAtomic(
                file, game::GameDataEncryption::XorToString(LevelData::ListToJson(list).dump())));
        }
    }

    [[nodiscard]] fs::path ReadmeShot() {
        const fs::path shots = m_folder / "readme_shot.jsonl";
        EXPECT_TRUE(engine::WriteFileAtomic(shots, R"({"yaw": 23.5, "power": 0.4, "hit": [0, 0]})"
                                                   "\n"));
        return shots;
    }

    std::vector<LevelData> records;
    engine::testutil::TempFolder m_folder;
};

TEST_F(NormalLoopTest, LevelsPastTheLastRecordLoadTheRecordTheyRepeatUnderTheirOwnId) {
    WriteStandInLevels();
    ReadLevelsFrom(m_folder.Path());
    for (const Loop& loop : kLoops) {
        SCOPED_TRACE(loop.level);
        ASSERT_EQ(SourceOf(loop.level), loop.source);
        const std::optional<LevelData> played = DataBase::LoadLevelData(GameMode::Normal, loop.level);
        ASSERT_TRUE(played.has_value());
        EXPECT_EQ(played->Id(), loop.level);
        EXPECT_EQ(played->ToJson(), records[static_cast<std::size_t>(loop.source - 1)].ToJson());
    }
}

TEST_F(NormalLoopTest, TheGamePlaysALoopedLevelWithTheRecordItRepeats) {
    WriteStandInLevels();
    const fs::path shots = ReadmeShot();
    // 2041 and 69360 play levels 1361 and 2040, which the shot wins; 2042 plays 1362, where it misses.
    for (const auto& [level, wins] : {std::pair{"0:2041", true}, {"0:69360", true}, {"0:2042", false}}) {
        SCOPED_TRACE(level);
        const testsupport::ScriptedRunResult run = testsupport::PlayShotList(level, shots, m_folder.Path());
        ASSERT_TRUE(run.result.has_value()) << run.output;
        EXPECT_EQ(run.Won(), wins) << run.Summary();
    }
}

// The shipped Normal levels, once all 2040 are there: looped ids read their source's record, and the source's
// stored solution wins the looped level in the game.
TEST_F(NormalLoopTest, TheShippedLoopPlaysTheLevelsItRepeats) {
    for (int group = 0; group * 40 < DataBase::NormalLevelLength(); ++group)
        if (!fs::exists(engine::Resources::Root() / (DataBase::NormalGroupPath(group) + ".bytes")))
            GTEST_SKIP() << "the shipped Normal levels stop before level " << group * 40 + 1;
    DataBase::ResetLoadedData();
    for (const Loop& loop : kLoops) {
        SCOPED_TRACE(loop.level);
        const std::optional<LevelData> played = DataBase::LoadLevelData(GameMode::Normal, loop.level);
        const std::optional<LevelData> source = DataBase::LoadLevelData(GameMode::Normal, loop.source);
        ASSERT_TRUE(played.has_value() && source.has_value());
        EXPECT_EQ(played->Id(), loop.level);
        EXPECT_EQ(played->ToJson(), source->ToJson());
    }
    for (const Loop& loop : {kLoops[0], kLoops[5]}) {
        const testsupport::ScriptedRunResult run = testsupport::PlayShotList(
            fmt::format("0:{}", loop.level),
            RepoRoot() / fmt::format("content-src/solutions/0_{}.jsonl", loop.source));
        EXPECT_TRUE(run.Won()) << loop.level << ": " << run.Summary();
    }
}

} // namespace
