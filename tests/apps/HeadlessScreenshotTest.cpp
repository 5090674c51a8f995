// The game run headless with --screenshot draws with SDL's software renderer into its 540 x 1170 picture:
// the HUD in the middle of a level and the level-complete page at the end of a scripted win, each kept
// with the test artefacts and checked where the layout puts its widgets.

#include "tests/apps/ScreenshotChecks.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using screenshots::At;
using screenshots::Rgb;
using ::testing::HasSubstr;

// Where the HUD stands on the game's 19.5:9 picture (canvas units): its bars, and the rotation strip in the
// band between the props and the banner.
constexpr float kTopY = 925.0f;
constexpr float kBottomY = -805.0f;
constexpr float kStripY = -944.0f;

class HeadlessScreenshotTest : public ::testing::Test {
protected:
    screenshots::Picture Shoot(const std::string& arguments, const std::string& name, std::string& output) {
        const std::filesystem::path picture = m_folder.Path() / name;
        const int code = screenshots::RunGame(
            "--headless " + arguments + " --screenshot '" + picture.string() + "'", m_folder.Path(), output);
        EXPECT_EQ(code, 0) << output;
        screenshots::Picture image = screenshots::Load(picture);
        if (image) {
            EXPECT_EQ(image->w, 540);
            EXPECT_EQ(image->h, 1170);
            screenshots::KeepAsArtefact(*image, name);
        }
        return image;
    }

    engine::testutil::TempFolder m_folder;
};

TEST_F(HeadlessScreenshotTest, TheHudMidLevelShowsItsBarsWhereTheLayoutPutsThem) {
    std::string output;
    const screenshots::Picture image = Shoot("--level 0:3 --frames 240", "hud_headless.png", output);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->h, 1170);
    struct Spot {
        const char* what;
        float x, y;
        bool (*looks)(const Rgb&);
    };
    const auto blue = [](const Rgb& c) { return c.b > c.r + 70; };
    const auto red = [](const Rgb& c) { return c.r > c.g + 80 && c.r > c.b + 60; };
    const auto gold = [](const Rgb& c) { return c.r > c.b + 80 && c.g > c.b + 40; };
    const Spot spots[] = {
        {"the pause button", -455.0f, kTopY, blue},
        {"the shots heart", -150.0f, kTopY + 15.0f, red},
        {"the header coin", -40.0f, kTopY, gold},
        {"the any-order goal's target ring", 360.0f + 33.0f, kTopY, red},
        {"the Hold prop's lock", -300.0f, kBottomY + 12.0f, gold},
        {"the cue button", 245.0f, kBottomY, blue},
        {"the rotation strip's left arrow", -270.0f, kStripY + 6.0f, gold},
        {"the hit-point button's dot", 425.0f, -490.0f, red},
    };
    for (const Spot& spot : spots) {
        const Rgb c = At(*image, spot.x, spot.y);
        EXPECT_TRUE(spot.looks(c)) << spot.what << " at (" << spot.x << ", " << spot.y << "): " << c.r << ", "
                                   << c.g << ", " << c.b;
    }
}

TEST_F(HeadlessScreenshotTest, AWonRunEndsOnTheLevelCompletePageOnceItHasSettled) {
    const std::filesystem::path shots = m_folder / "shots.json";
    std::ofstream(shots) << R"({"yaw": 23.5, "power": 0.5, "hit": [0, 0]})" << '\n';
    std::string output;
    const screenshots::Picture image =
        Shoot("--level 0:1 --shots '" + shots.string() + "'", "level_complete_headless.png", output);
    ASSERT_NE(image, nullptr);
    EXPECT_THAT(output, HasSubstr(R"({"result":"success","stars":3,"crown":true})"));
    screenshots::ExpectLevelCompletePage(*image);
}

} // namespace
