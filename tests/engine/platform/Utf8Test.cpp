/*
 * Checks UTF-8 validation, counting and truncation on strings written mostly as hex escapes, so
 * that malformed input can be spelled out byte by byte.
 */
#include "engine/platform/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace engine::utf8 {
namespace {

TEST(Utf8Test, ValidationRejectsMalformedSequences) {
    // The overlong pair C0 AF decodes to 2F, which fits in one byte, so the longer form is
    // refused. F4 90 80 80 decodes to 110000 hex, one past the last code point.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"plain ascii", true},
        {"caf\xC3\xA9", true},              // é
        {"\xE4\xB8\xAD\xE6\x96\x87", true}, // 中文
        {"\xF0\x9F\x8E\xB1", true},         // 🎱
        {"\xC3", false},                    // cut short
        {"\x80", false},                    // stray continuation byte
        {"\xC0\xAF", false},                // overlong "/"
        {"\xED\xA0\x80", false},            // UTF-16 surrogate
        {"\xF4\x90\x80\x80", false},        // above U+10FFFF
        {"\xFF", false},
    };
    for (const auto& [text, valid] : cases)
        EXPECT_EQ(IsValid(text), valid) << testing::PrintToString(text);
}

TEST(Utf8Test, CountsCodePointsNotBytes) {
    EXPECT_EQ(CodePointCount("abc"), 3u);
    EXPECT_EQ(CodePointCount("caf\xC3\xA9"), 4u);
    EXPECT_EQ(CodePointCount("\xF0\x9F\x8E\xB1!"), 2u);
    // The literal is split because a hex escape swallows every hex digit after it, and b is one.
    EXPECT_EQ(CodePointCount("a\xFF"
                             "b"),
              3u)
        << "a malformed byte counts as one";
}

TEST(Utf8Test, TruncationNeverCutsACodePoint) {
    const std::string text = "a\xC3\xA9\xF0\x9F\x8E\xB1z"; // a é 🎱 z: bytes 1, 2, 4, 1
    EXPECT_EQ(TruncateBytes(text, 0), "");
    EXPECT_EQ(TruncateBytes(text, 2), "a");
    // The two-byte character ends at byte 3 and the four-byte one at byte 7, so limits of 3 to 6
    // give the same result.
    EXPECT_EQ(TruncateBytes(text, 3), "a\xC3\xA9");
    EXPECT_EQ(TruncateBytes(text, 6), "a\xC3\xA9");
    EXPECT_EQ(TruncateBytes(text, 7), "a\xC3\xA9\xF0\x9F\x8E\xB1");
    EXPECT_EQ(TruncateBytes(text, 100), text);

    EXPECT_EQ(TruncateCodePoints(text, 2), "a\xC3\xA9");
    EXPECT_EQ(TruncateCodePoints(text, 3), "a\xC3\xA9\xF0\x9F\x8E\xB1");
    EXPECT_EQ(TruncateCodePoints(text, 100), text);
    EXPECT_TRUE(IsValid(TruncateCodePoints(text, 3)));
}

} // namespace
} // namespace engine::utf8
