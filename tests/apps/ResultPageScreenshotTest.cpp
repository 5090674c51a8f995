// A scripted windowed run plays its shots through the screens and saves the last frame, the level-complete
// page with its continue button shown, before it exits.

#include "tests/support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using ::testing::HasSubstr;

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

class ResultPageScreenshotTest : public ::testing::Test {
protected:
    int Run(const std::string& arguments, std::string& output) {
        const std::filesystem::path log = m_folder / "run.log";
        const std::string command = std::string("'") + BILLIARDS_EXE + "' " + arguments + " --data-dir '" +
                                    (m_folder / "data").string() + "' > '" + log.string() + "' 2>&1";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        output = text.str();
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    SDL_Surface* loaded = IMG_Load(picture.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->w, 540);
    ASSERT_EQ(image->h, 1170);
    if (const char* folder = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(folder);
        EXPECT_EQ(IMG_SavePNG(image, (std::filesystem::path(folder) / "level_complete.png").string().c_str()),
                  0);
    }
    const auto at = [image](int x, int y) {
        const auto* p = static_cast<const Uint8*>(image->pixels) + y * image->pitch + 4 * x;
        return Rgb{p[0], p[1], p[2]};
    };
    // Canvas units are twice the picture's pixels, the origin in the middle, y up.
    const auto canvas = [&at](float x, float y) {
        return at(static_cast<int>(270.0f + x / 2.0f), static_cast<int>(585.0f - y / 2.0f));
    };
    // The continue button (green) at the foot, grown to full size: green across its width.
    for (float x : {-200.0f, 200.0f}) {
        const Rgb button = canvas(x, -745.0f);
        EXPECT_GT(button.g, button.r + 40) << "continue button at x " << x;
        EXPECT_GT(button.g, button.b + 40) << "continue button at x " << x;
    }
    // The ribbon (orange) over the panel, and the stars counter (gold) in the middle of the panel.
    const Rgb ribbon = canvas(-250.0f, 630.0f);
    EXPECT_GT(ribbon.r, ribbon.b + 80) << "ribbon";
    const Rgb star = canvas(-60.0f, -30.0f);
    EXPECT_GT(star.r, star.b + 60) << "stars counter";
    // The panel (cream) between the numbers and the stars.
    const Rgb panel = canvas(-380.0f, -400.0f);
    EXPECT_GT(panel.r, 200);
    EXPECT_GT(panel.g, 200);
    SDL_FreeSurface(image);
}

} // namespace
