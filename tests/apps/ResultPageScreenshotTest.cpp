// A scripted windowed run plays its shots through the screens and saves the last frame, the level-complete
// page with its continue button shown, before it exits.

#include "tests/apps/ScreenshotChecks.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using ::testing::HasSubstr;

class ResultPageScreenshotTest : public ::testing::Test {
protected:
    int Run(const std::string& arguments, std::string& output) {
        return screenshots::RunGame(arguments, m_folder.Path(), output);
    }

    engine::testutil::TempFolder m_folder;
};

TEST_F(ResultPageScreenshotTest, AWonRunEndsOnTheLevelCompletePageWithItsContinueButton) {
    const std::filesystem::path shots = m_folder / "shots.json";
    std::ofstream(shots) << R"({"yaw": 23.5, "power": 0.5, "hit": [0, 0]})" << '\n';
    const std::filesystem::path picture = m_folder / "end.png";
    std::string output;
    const int code =
        Run("--level 0:1 --shots '" + shots.string() + "' --screenshot '" + picture.string() + "'", output);
    ASSERT_EQ(code, 0) << output;
    EXPECT_THAT(output, HasSubstr(R"({"result":"success","stars":3,"crown":true})"));

    const screenshots::Picture image = screenshots::Load(picture);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 1170);
    screenshots::KeepAsArtefact(*image, "level_complete.png");
    screenshots::ExpectLevelCompletePage(*image);
}

} // namespace
