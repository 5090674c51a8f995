/*
 * Checks the text formats of scripted shots: parsing one JSON object per line, parsing "mode:id"
 * level names, and writing report lines. Parsers return an empty result and fill the error string
 * when they refuse input, so the tests look at both.
 */
#include "game/levels/ShotScript.h"

#include <gtest/gtest.h>

namespace {

using game::LevelRef;
using game::ShotReport;
using game::ShotScript;

TEST(ShotScriptTest, ReadsShotsHoldsAndRevives) {
    std::string error;
    // The blank second line is skipped, so four lines of text give three entries.
    const auto script = ShotScript::Parse("{\"yaw\": 23.5, \"power\": 0.5, \"hit\": [0, -0.5]}\n"
                                          "\n"
                                          "{\"yaw\": -90, \"power\": 1, \"hold\": [0.1, -0.4]}\n"
                                          "{\"revive\": true}\n",
                                          error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->lines.size(), 3u);
    EXPECT_FLOAT_EQ(script->lines[0].yaw, 23.5f);
    EXPECT_FLOAT_EQ(script->lines[0].hit.y, -0.5f);
    EXPECT_FALSE(script->lines[0].hold);
    ASSERT_TRUE(script->lines[1].hold);
    EXPECT_FLOAT_EQ(script->lines[1].hold->y, -0.4f);
    // An omitted hit reads as the centre, (0, 0).
    EXPECT_EQ(script->lines[1].hit, glm::vec2(0.0f));
    EXPECT_TRUE(script->lines[2].revive);
}

TEST(ShotScriptTest, BadLinesAreRefusedNamingTheLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    for (const Case c : {
             Case{"{\"yaw\": 0, \"power\": 0.03}", "line 1: \"power\" must lie above 0.03"},
             Case{"{\"yaw\": 0, \"power\": 1.5}", "line 1: \"power\""},
             Case{"\n{\"power\": 0.5}", "line 2: \"yaw\""},
             Case{"{\"yaw\": 0, \"power\": 0.5, \"hit\": [1, 1]}", "line 1: \"hit\""},
             Case{"{\"yaw\": 0, \"power\": 0.5, \"hold\": [1]}", "line 1: \"hold\""},
             Case{"{\"revive\": false}", "line 1: \"revive\""},
             Case{"yaw 0", "line 1: not a JSON object"},
         }) {
        std::string error;
        EXPECT_FALSE(ShotScript::Parse(c.text, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.text << " -> " << error;
    }
    // Just above the threshold shoots.
    std::string error;
    EXPECT_TRUE(ShotScript::Parse("{\"yaw\": 0, \"power\": 0.031}", error)) << error;
}

TEST(ShotScriptTest, MissingFileIsNamed) {
    std::string error;
    // The error must contain the path, as it is the only hint to which file could not be read.
    EXPECT_FALSE(ShotScript::Load("/nonexistent/shots.jsonl", error));
    EXPECT_NE(error.find("/nonexistent/shots.jsonl"), std::string::npos);
}

TEST(ShotScriptTest, LevelNamesAreModeAndId) {
    std::string error;
    const auto level = LevelRef::Parse("2:17", error);
    ASSERT_TRUE(level) << error;
    EXPECT_EQ(level->mode, game::GameMode::TargetPocket);
    EXPECT_EQ(level->id, 17);
    // Covers a mode out of range on either side, an id of 0, a missing or non-numeric part, a
    // third part and empty text.
    for (const char* bad : {"5:1", "-1:1", "0:0", "0", "0:x", ":1", "0:1:2", ""}) {
        EXPECT_FALSE(LevelRef::Parse(bad, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ShotScriptTest, ReportLinesKeepTheirKeyOrder) {
    // The whole string is compared, so key order and spacing are fixed too. Potted balls keep the
    // order given, 3 before 0, and are not sorted.
    EXPECT_EQ(ShotReport::Shot(1, {3, 0}, 4), "{\"shot\":1,\"potted\":[3,0],\"shotsLeft\":4}");
    EXPECT_EQ(ShotReport::Result(true, 3, true), "{\"result\":\"success\",\"stars\":3,\"crown\":true}");
    EXPECT_EQ(ShotReport::Result(false, 0, false), "{\"result\":\"fail\",\"stars\":0,\"crown\":false}");
}

} // namespace
