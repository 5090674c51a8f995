// Starts the built game as a newcomer would and checks what a refused or windowed start says and leaves.

#include "tests/support/TempFolder.h"
#include "tests/engine/platform/sdl/PngProbe.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The exit code starts at -1, the value Run also gives for a run that did not exit normally, so it
// cannot be mistaken for a real exit status of 0 to 255.
struct Outcome {
    int exitCode = -1;
    std::string output;
};

// Run adds no data folder of its own, so a test that needs one appends DataDir() to its arguments.
// A second Run in the same test overwrites run.log but finds the data folder as the first one left
// it.
class BilliardsStartTest : public ::testing::Test {
protected:
    /// Runs the game with the arguments (after an optional environment prefix); answers its exit code and
    /// everything it printed.
    Outcome Run(const std::string& arguments, const std::string& environment = "") {
        const std::filesystem::path log = m_folder / "run.log";
        const std::string command =
            environment + " '" + BILLIARDS_EXE + "' " + arguments + " > '" + log.string() + "' 2>&1";
        // The call returns once the shell has ended, so the log is complete when it is read below.
        // The result is a wait status, not an exit code: on Linux a code of 2 arrives as 512, and
        // WEXITSTATUS turns it back into 2.
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }
    // The leading space lets a test append this straight to its other arguments. The folder is not
    // created here; that is left to the game.
    std::string DataDir() const { return " --data-dir '" + (m_folder / "data").string() + "'"; }

    engine::testutil::TempFolder m_folder;
};

TEST_F(BilliardsStartTest, AWindowedStartWithoutADisplayStopsWithOneLine) {
    // The three variables are removed for the child alone, since a value left in one of them could
    // still give SDL a driver or a display to try.
    const Outcome run = Run("--frames 5" + DataDir(), "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("No display found: run with --headless (or set SDL_VIDEODRIVER)"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "data" / "prefs.db")) << "nothing started before it";
}

TEST_F(BilliardsStartTest, ADataFolderThatCannotBeUsedStopsTheStartNamingIt) {
    // A plain file used as a parent folder makes creating "file/data" fail.
    std::ofstream(m_folder / "file") << "in the way";
    struct Case {
        std::string folder;
        const char* says;
    };
    // /proc exists, so it gets past the creation step and fails at the write. The kernel refuses
    // new entries there even to root, so the cases do not depend on who runs the test.
    const Case cases[] = {
        {"/proc/nope", "Cannot create the data folder '/proc/nope'"},
        {(m_folder / "file" / "data").string(), "Cannot create the data folder"},
        {"/proc", "Cannot write in the data folder '/proc'"},
    };
    for (const Case& c : cases) {
        const Outcome run = Run("--headless --frames 5 --data-dir '" + c.folder + "'");
        EXPECT_EQ(run.exitCode, 2) << c.folder << ": " << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.says)) << c.folder;
        EXPECT_THAT(run.output, HasSubstr(c.folder));
        EXPECT_THAT(run.output, Not(HasSubstr("preference store"))) << "stopped before the platform started";
    }
}

TEST_F(BilliardsStartTest, NegativeCountsAreRefusedWithAReadableRange) {
    for (const char* option : {"--frames -1", "--grant-coins -1"}) {
        const Outcome run = Run(std::string("--headless ") + option + DataDir());
        EXPECT_NE(run.exitCode, 0) << option;
        EXPECT_THAT(run.output, HasSubstr("0 to 2147483647")) << option << ": " << run.output;
        // Six decimals are what std::to_string prints for a floating-point zero, so this catches a
        // range formatted as doubles instead of whole numbers.
        EXPECT_THAT(run.output, Not(HasSubstr("0.000000"))) << option;
    }
}

TEST_F(BilliardsStartTest, HelpNamesTheProgramNotItsBuildPath) {
    const Outcome run = Run("--help");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.output, HasSubstr("Usage: billiards "));
    EXPECT_THAT(run.output, Not(HasSubstr("apps/billiards")));
}

// The cold start: only --fast-start reports it, with the log switched off by the start-up screen.
TEST_F(BilliardsStartTest, AFastStartReportsWhenTheFirstScreenTakesInput) {
    const Outcome fast = Run("--headless --fast-start --frames 120" + DataDir());
    ASSERT_EQ(fast.exitCode, 0) << fast.output;
    std::smatch found;
    // The first group is the frame, checked against the run's 120 below; the second is a time that
    // varies with the machine and is left unchecked.
    const std::regex line("first screen interactive at frame (\\d+), (\\d+) ms\n");
    ASSERT_TRUE(std::regex_search(fast.output, found, line)) << fast.output;
    EXPECT_LT(std::stoi(found[1].str()), 120);
    // Searching from one past the match skips the line already found: with a match at 40 the
    // search starts at 41, so a hit is a second report.
    EXPECT_EQ(fast.output.find("first screen interactive", found.position(0) + 1), std::string::npos)
        << "said once";
    EXPECT_THAT(fast.output, Not(HasSubstr("TutorialGameStart"))) << "the engine's log is off by then";

    const Outcome usual = Run("--headless --frames 120" + DataDir());
    ASSERT_EQ(usual.exitCode, 0) << usual.output;
    EXPECT_THAT(usual.output, Not(HasSubstr("first screen interactive")));
}

// Also run by hand, and by the gl test, under the offscreen driver (GL through EGL).
TEST_F(BilliardsStartTest, AWindowedScreenshotIsOpaqueAtTheInterfaceSize) {
    // Without --headless this run needs a video driver, which it takes from the test's own
    // environment because Run gets no prefix here.
    const std::filesystem::path picture = m_folder / "frame.png";
    const Outcome run = Run("--frames 10 --screenshot '" + picture.string() + "'" + DataDir());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const engine::testutil::PngFacts png = engine::testutil::ReadPngFacts(picture);
    ASSERT_TRUE(png.loaded) << png.error;
    EXPECT_EQ(png.width, 540);
    EXPECT_EQ(png.height, 1170);
    EXPECT_EQ(png.notOpaque, 0);
    // The middle of the window is the start-up screen's deep blue backdrop.
    const int red = static_cast<int>(png.middle >> 24);
    // The pixel is packed with red in the top byte, then green, then blue: 0x102060FF gives 16, 32
    // and 96, which passes both margins below (96 > 56 and 96 > 52).
    const int green = static_cast<int>((png.middle >> 16) & 0xFF);
    const int blue = static_cast<int>((png.middle >> 8) & 0xFF);
    EXPECT_GT(blue, red + 40) << std::hex << png.middle;
    EXPECT_GT(blue, green + 20) << std::hex << png.middle;
}

} // namespace
