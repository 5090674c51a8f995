/*
 * Feeds short markup strings to ParseRichText and compares the whole list of runs it returns, with
 * text, bold, colour, size, vertical offset and sprite index spelled out for every run. A second
 * test passes the label's own bold as the base style. The parser is called directly, with no
 * engine or canvas behind it.
 */
#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::render::Color;
using engine::ui::ParseRichText;
using engine::ui::TextRun;

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    const Color red{1, 0, 0, 1};
    const Color gold = *Color::FromHex("#ffcc00");
    struct Case {
        const char* markup;
        std::vector<TextRun> expected;
    };
    // Sizes build on the enclosing one: from 40, +12 gives 52 and the nested -2 gives 50, while
    // 50% gives 20. A sprite is a run of its own with empty text. An unknown tag or colour stays
    // as literal text, but a stray closing colour tag vanishes.
    const Case cases[] = {
        {"plain", {{"plain", false, {}, 40, 0, -1}}},
        {"a<b>b</b>c",
         {{"a", false, {}, 40, 0, -1}, {"b", true, {}, 40, 0, -1}, {"c", false, {}, 40, 0, -1}}},
        {"<color=red>x</color>y", {{"x", false, red, 40, 0, -1}, {"y", false, {}, 40, 0, -1}}},
        {"<#ffcc00>x</color>", {{"x", false, gold, 40, 0, -1}}},
        {"<color=#FFCC00>x</color>", {{"x", false, gold, 40, 0, -1}}},
        {"<size=60>x</size>", {{"x", false, {}, 60, 0, -1}}},
        {"<size=+12>x<size=-2>y</size></size>", {{"x", false, {}, 52, 0, -1}, {"y", false, {}, 50, 0, -1}}},
        {"<size=50%>x</size>", {{"x", false, {}, 20, 0, -1}}},
        {"<voffset=0.5em>x</voffset>", {{"x", false, {}, 40, 0.5f, -1}}},
        {"5<sprite=2>", {{"5", false, {}, 40, 0, -1}, {"", false, {}, 40, 0, 2}}},
        {"<sprite index=3>", {{"", false, {}, 40, 0, 3}}},
        {"\xE2\x88\x9E", {{"\xE2\x88\x9E", false, {}, 40, 0, -1}}},
        {"1 < 2 <i>x</i>", {{"1 < 2 <i>x</i>", false, {}, 40, 0, -1}}},
        {"</color>x", {{"x", false, {}, 40, 0, -1}}},
        {"<color=notacolour>x", {{"<color=notacolour>x", false, {}, 40, 0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        EXPECT_EQ(ParseRichText(c.markup, 40.0f), c.expected);
    }
}

TEST(RichTextTest, TheLabelsOwnBoldIsTheBaseStyle) {
    auto runs = ParseRichText("x", 30.0f, true);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].bold);
}

} // namespace
