// Runs `levelc generate` as the integrator does, on two early levels: its worker processes lay the levels
// out, solve them and have the game replay them; a second run finds nothing to do, and a level that lost
// its solution gets a new one while its layout stays.

#include "engine/core/Resources.h"
#include "engine/platform/AtomicFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class GenerateCommandTest : public ::testing::Test {
protected:
    int Generate(const std::string& range) {
        const std::string command = std::string("'") + LEVELC_EXE + "' generate --seed 3 --mode Squence " +
                                    range + " --jobs 2 --budget 2 --src '" + (m_folder / "levels").string() +
                                    "' --solutions '" + (m_folder / "solutions").string() +
                                    "' --billiards '" + BILLIARDS_EXE + "' 2> '" +
                                    (m_folder / "generate.log").string() + "'";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string Log() { return engine::ReadWholeFile(m_folder / "generate.log").ValueOr(""); }
    fs::path Layout(int id) { return m_folder / "levels" / ("level_3_" + std::to_string(id) + ".json"); }
    fs::path Solution(int id) { return m_folder / "solutions" / ("3_" + std::to_string(id) + ".jsonl"); }

    engine::testutil::TempFolder m_folder;
};

TEST_F(GenerateCommandTest, WritesEachLevelWonInTheGameAndResumesWhereItStopped) {
    fs::create_directories(m_folder / "levels");
    ASSERT_EQ(Generate("--from 2 --to 3"), 0) << Log();
    for (const int id : {2, 3}) {
        ASSERT_TRUE(fs::exists(Layout(id))) << Log();
        ASSERT_TRUE(fs::exists(Solution(id))) << Log();
        const auto layout = nlohmann::json::parse(engine::ReadWholeFile(Layout(id)).Value());
        EXPECT_EQ(layout["gameMode"], "Squence");
        EXPECT_EQ(layout["levelId"], id);
        EXPECT_FALSE(engine::ReadWholeFile(Solution(id)).Value().empty());
    }
    EXPECT_NE(Log().find("[2/2]"), std::string::npos) << Log();

    // Nothing is left to do, and nothing is rewritten.
    const auto written = fs::last_write_time(Layout(2));
    ASSERT_EQ(Generate("--from 2 --to 3"), 0) << Log();
    EXPECT_NE(Log().find("already has its layout and solution"), std::string::npos) << Log();
    EXPECT_EQ(fs::last_write_time(Layout(2)), written);

    // A layout without its solution is solved as it stands.
    const std::string layout = engine::ReadWholeFile(Layout(3)).Value();
    fs::remove(Solution(3));
    ASSERT_EQ(Generate("--from 3 --to 3"), 0) << Log();
    EXPECT_TRUE(fs::exists(Solution(3))) << Log();
    EXPECT_EQ(engine::ReadWholeFile(Layout(3)).Value(), layout);
}

TEST_F(GenerateCommandTest, AMissingGameIsNamedBeforeAnyWork) {
    const std::string command =
        std::string("'") + LEVELC_EXE + "' generate --seed 3 --mode Squence --from 2 --to 2 --billiards '" +
        (m_folder / "nothing").string() + "' 2> '" + (m_folder / "generate.log").string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
    EXPECT_NE(Log().find("nothing"), std::string::npos) << Log();
}

} // namespace
