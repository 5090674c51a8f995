// Runs the built level tool as an author would, on a copy of the level sources with planted faults.

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Each test gets its own temporary folder, where SetUp copies a few level sources, adds two near
// copies of level 2 and builds them all into content/Level. The tests then run further commands on
// that content and check exit codes, printed text and written files.
class LevelcCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path repo = engine::Resources::Root().parent_path();
        m_settings = (repo / "content/settings.json").string();
        // Normal levels 1 to 3 and each challenge mode's first level, whatever else the content holds.
        fs::create_directories(m_folder / "src");
        for (const char* name : {"level_0_1.json", "level_0_2.json", "level_0_3.json", "level_1_1.json",
                                 "level_2_1.json", "level_3_1.json", "level_4_1.json"})
            fs::copy_file(repo / "content-src/levels" / name, m_folder / "src" / name);
        // Level 4 repeats level 2 exactly; level 5 repeats its layout with one more shot.
        Json copy = Json::parse(engine::ReadWholeFile(m_folder / "src/level_0_2.json").Value());
        // Only the id changes here, so levels 2 and 4 count as the same level.
        copy["levelId"] = 4;
        ASSERT_TRUE(engine::WriteFileAtomic(m_folder / "src/level_0_4.json", copy.dump()));
        copy["levelId"] = 5;
        // The same copy is reused, so level 5 keeps level 2's layout but allows 5 shots instead of
        // 4. It therefore counts as a repeated layout, not as a repeated level.
        copy["cueNumber"] = copy["cueNumber"].get<int>() + 1;
        ASSERT_TRUE(engine::WriteFileAtomic(m_folder / "src/level_0_5.json", copy.dump()));
        ASSERT_EQ(Run("build --src '" + (m_folder / "src").string() + "' --out '" +
                      (m_folder / "content/Level").string() + "'"),
                  0)
            << Output();
    }

    /// One run of the tool; answers the exit code.
    int Run(const std::string& arguments, const std::string& environment = {}) {
        // The environment text comes first so that the shell sets it for this command alone. Both
        // output streams go to run.log, which each run overwrites, so Output() shows only the
        // latest run.
        const std::string command = environment + " '" + LEVELC_EXE + "' " + arguments + " > '" +
                                    (m_folder / "run.log").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code, so the code has to be extracted;
        // -1 means there was no normal exit.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Content() const {
        return "--content '" + (m_folder / "content").string() + "' --settings '" + m_settings + "'";
    }
    // Read it before the next Run if the text is still needed.
    std::string Output() const { return engine::ReadWholeFile(m_folder / "run.log").ValueOr("(no output)"); }

    engine::testutil::TempFolder m_folder;
    std::string m_settings;
};

TEST_F(LevelcCommandsTest, DupesListsTheRepeatedLevelsAndLayoutsAndFails) {
    const fs::path out = m_folder / "lists/LevelGenerator";
    // Finding repeats gives exit code 1 even though the lists are written. The output folder does
    // not exist yet, so the command has to create it.
    EXPECT_EQ(Run("dupes " + Content() + " --out '" + out.string() + "'"), 1) << Output();
    EXPECT_EQ(engine::ReadWholeFile(out / "level_same_id_list.txt").ValueOr(""), "2,4\n");
    // Each line is one set of matching ids: the layout list takes in level 5, which the level list
    // leaves out.
    EXPECT_EQ(engine::ReadWholeFile(out / "map_same_id_list.txt").ValueOr(""), "2,4,5\n");
    EXPECT_NE(Output().find("Compared Normal levels 1 to 5: 1 repeated levels, 1 repeated layouts"),
              std::string::npos)
        << Output();
}

TEST_F(LevelcCommandsTest, DupesWritesItsListsIntoTheGamesDataFolderByDefault) {
    const fs::path data = m_folder / "user-data";
    // Without --out the lists go under XDG_DATA_HOME, set here to a temporary folder so that the
    // run stays out of the user's own data.
    EXPECT_EQ(Run("dupes " + Content(), "XDG_DATA_HOME='" + data.string() + "'"), 1) << Output();
    // The folder the game keeps its save in when no --data-dir is given.
    EXPECT_EQ(
        engine::ReadWholeFile(data / "billiards/billiards/LevelGenerator/level_same_id_list.txt").ValueOr(""),
        "2,4\n");
}

TEST_F(LevelcCommandsTest, DupesOfDistinctLevelsPassAndAMissingFileFails) {
    fs::remove(m_folder / "src/level_0_4.json");
    fs::remove(m_folder / "src/level_0_5.json");
    // Clears the first build so that nothing of levels 4 and 5 can remain in the new one.
    fs::remove_all(m_folder / "content/Level");
    ASSERT_EQ(Run("build --src '" + (m_folder / "src").string() + "' --out '" +
                  (m_folder / "content/Level").string() + "'"),
              0);
    EXPECT_EQ(Run("dupes " + Content() + " --out '" + (m_folder / "lists").string() + "'"), 0) << Output();
    // The fallback "(none)" tells a missing file from an empty one: the list must be written even
    // when nothing repeats.
    EXPECT_EQ(engine::ReadWholeFile(m_folder / "lists/level_same_id_list.txt").ValueOr("(none)"), "");

    // Levels 1 to 3 hold no repeats, so this failure comes from the missing levels alone.
    EXPECT_EQ(Run("dupes --require-all " + Content() + " --out '" + (m_folder / "lists").string() + "'"), 1);
    EXPECT_NE(Output().find("(Normal levels 2001 to 2040) is missing"), std::string::npos) << Output();
}

TEST_F(LevelcCommandsTest, ShowPrintsTheRecordAndTheLayoutWithItsShots) {
    ASSERT_EQ(Run("show 0:5 " + Content()), 0) << Output();
    const std::string out = Output();
    EXPECT_NE(out.find("Normal level 5 (Level/"), std::string::npos) << out;
    // Level 2's 4 shots plus the one SetUp added.
    EXPECT_NE(out.find("\"CueNumber\": 5"), std::string::npos) << out;
    EXPECT_NE(out.find("map 5: {\n    \"tableId\": 1,"), std::string::npos) << out;
    EXPECT_NE(out.find("\"levelType\": 0,\n    \"cueNumber\": 5,\n    \"goalType\": 0"), std::string::npos)
        << out;

    // The Normal levels built here end at 5, and there is no level of a mode 7, so both requests
    // must fail.
    EXPECT_EQ(Run("show 0:9 " + Content()), 1);
    EXPECT_EQ(Run("show 7:1 " + Content()), 1);
}

TEST_F(LevelcCommandsTest, ValidateFailsNamingTheLevelAndField) {
    // The solutions folder is never created, so even the levels copied from the repository count
    // as unsolved.
    EXPECT_EQ(Run("validate " + Content() + " --solutions '" + (m_folder / "none").string() + "'"), 1);
    EXPECT_NE(Output().find("(Normal level 4): solution: no stored solution"), std::string::npos) << Output();
}

} // namespace
