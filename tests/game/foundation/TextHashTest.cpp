/*
 * Checks the small text and value helpers: vector conversion, debug formatting, MD5, URL escaping,
 * and the MiscUtils calls that need a device, a mail app or stored preferences. Pure helpers are
 * called directly and compared with literal results. The others go through a mock that the fixture
 * installs with MiscUtils::SetServices before a test and takes out after it, so their tests must
 * derive from that fixture. Expectations are set before the call they watch.
 */
#include "game/foundation/DebugSetting.h"
#include "game/foundation/HashUtil.h"
#include "game/foundation/MiscUtils.h"
#include "game/foundation/VectorJsonConvert.h"

#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

namespace game {
namespace {

using ::testing::_;
using ::testing::Return;

// At least two numbers are needed for anything but zero: {1} gives (0, 0, 0), not (1, 0, 0). With
// two, z is filled with 0; a fourth number is ignored.
TEST(VectorJsonConvertTest, ShortArraysGiveZeroOrFlatVectors) {
    const struct {
        std::optional<std::vector<float>> array;
        glm::vec3 vector;
    } cases[] = {{std::nullopt, {0, 0, 0}},
                 {std::vector<float>{1}, {0, 0, 0}},
                 {std::vector<float>{1, 2}, {1, 2, 0}},
                 {std::vector<float>{1, 2, 3, 4}, {1, 2, 3}}};
    for (const auto& c : cases) {
        EXPECT_EQ(VectorJsonConvert::FloatToVector3(c.array), c.vector);
        // The two-component result can be derived from the three-component one because both fall
        // back to zero below the same length.
        EXPECT_EQ(VectorJsonConvert::FloatToVector2(c.array), glm::vec2(c.vector.x, c.vector.y));
    }
    EXPECT_EQ(VectorJsonConvert::VectorToFloat(glm::vec3(1, 2, 3)), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(VectorJsonConvert::VectorToFloat(glm::vec2(4, 5)), (std::vector<float>{4, 5}));
}

TEST(DebugSettingTest, FormatsVectorsWithFixedDecimals) {
    // 2.125 is exact in binary, so this is a true tie at two decimals, and it goes to the even
    // digit: 2.12, not 2.13.
    EXPECT_EQ(DebugSetting::ToString(glm::vec3(1.0f, -0.5f, 2.125f), 2), "(1.00, -0.50, 2.12)");
    EXPECT_EQ(DebugSetting::ToString(glm::vec2(3.0f, 0.25f), 0), "(3, 0)");
}

TEST(DebugSettingTest, FormatsPairsLeavingOutAnOddLastElement) {
    // The title takes one line, then each name and value pair takes another; "b" has no partner
    // and is dropped.
    EXPECT_EQ(DebugSetting::FormatPairs("T", std::vector<std::string>{"a", "1", "b"}), "T\na: 1;\n");
    // A missing list gives the bare title, while an empty list still ends the title line with a
    // newline.
    EXPECT_EQ(DebugSetting::FormatPairs("T", std::nullopt), "T");
    EXPECT_EQ(DebugSetting::FormatPairs("T", std::vector<std::string>{}), "T\n");
}

TEST(DebugSettingTest, SwitchesTheEngineLog) {
    // The log switch is shared by the whole process, so the test flips whatever it finds and puts
    // it back. EXPECT rather than ASSERT lets the last line run even after a mismatch.
    const bool before = engine::Log::IsEnabled();
    DebugSetting::SetLogEnable(!before);
    EXPECT_EQ(engine::Log::IsEnabled(), !before);
    EXPECT_EQ(DebugSetting::IsLogEnable(), !before);
    DebugSetting::SetLogEnable(before);
}

TEST(HashUtilTest, GivesLowercaseDigestsThatAsciiMd5Agrees) {
    const struct {
        const char* text;
        const char* digest;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"}};
    // The inputs are plain ASCII because the two functions part ways on other characters, as the
    // next test shows.
    for (const auto& c : cases) {
        EXPECT_EQ(HashUtil::ComputeMD5(c.text), c.digest);
        EXPECT_EQ(MiscUtils::MD5(c.text), c.digest);
    }
}

TEST(MiscUtilsTest, Md5TakesNonAsciiCharactersAsQuestionMarks) {
    // C3 A9 is the UTF-8 form of one character, so it becomes one question mark, not two. The hex
    // escape ends before z, which is no hex digit.
    EXPECT_EQ(MiscUtils::MD5("a\xC3\xA9z"), HashUtil::ComputeMD5("a?z"));
    // ComputeMD5 hashes the raw bytes, so here the same text gives another digest.
    EXPECT_NE(HashUtil::ComputeMD5("a\xC3\xA9z"), HashUtil::ComputeMD5("a?z"));
}

TEST(MiscUtilsTest, EscapesUrlsWithSpacesAsPercentTwenty) {
    EXPECT_EQ(MiscUtils::myEscapeURL("Feedback/Suggestion/Pool Fun"), "Feedback%2FSuggestion%2FPool%20Fun");
    // A literal plus must become %2B, since many decoders read a bare plus as a space. Characters
    // beyond ASCII are escaped byte by byte.
    EXPECT_EQ(MiscUtils::myEscapeURL("a+b\n\xC3\xA9"), "a%2Bb%0A%C3%A9");
}

class MockServices : public MiscUtilsServices {
public:
    MOCK_METHOD(std::string, DeviceUniqueIdentifier, (), (const, override));
    MOCK_METHOD(std::string, DeviceModel, (), (const, override));
    MOCK_METHOD(std::string, ProductName, (), (const, override));
    MOCK_METHOD(void, OpenUrl, (std::string_view), (override));
    MOCK_METHOD(void, SetUserProperty, (std::string_view, std::string_view), (override));
    MOCK_METHOD(int, GetIntPreference, (std::string_view, int), (const, override));
    MOCK_METHOD(void, ShowRateUsPopUp, (), (override));
};

// Lends its own mock to MiscUtils as a plain pointer, so TearDown must clear it before the member
// is destroyed. NiceMock keeps calls without an expectation quiet and answers them with default
// values.
class MiscUtilsServicesTest : public ::testing::Test {
protected:
    void SetUp() override { MiscUtils::SetServices(&services); }
    void TearDown() override { MiscUtils::SetServices(nullptr); }
    ::testing::NiceMock<MockServices> services;
};

TEST_F(MiscUtilsServicesTest, SupportIdIsTheFirstFiveCharactersOfTheDeviceId) {
    for (const auto& [id, support] : {std::pair{"abcdef123", "abcde"}, {"ab", "ab"}, {"", ""}}) {
        // WillOnce also demands exactly one read of the id per turn. Expectations of earlier turns
        // are used up, and gMock tries the newest first.
        EXPECT_CALL(services, DeviceUniqueIdentifier()).WillOnce(Return(id));
        EXPECT_EQ(MiscUtils::getSupportId(), support);
    }
}

TEST_F(MiscUtilsServicesTest, FeedbackMailOpensADraftAndSetsTheSupportIdProperty) {
    // Defaults rather than expectations, so the test does not fix how often each value is read.
    ON_CALL(services, DeviceUniqueIdentifier()).WillByDefault(Return("XY123456"));
    ON_CALL(services, DeviceModel()).WillByDefault(Return("Pixel 7"));
    ON_CALL(services, ProductName()).WillByDefault(Return("Cue"));
    std::string opened;
    // The view is copied into a string because it need not outlive the call.
    EXPECT_CALL(services, OpenUrl(_)).WillOnce([&](std::string_view url) { opened = url; });
    EXPECT_CALL(services, SetUserProperty(std::string_view("s_id"), std::string_view("XY123")));
    MiscUtils::SendEmail("help@example.org");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(
        opened.rfind("mailto:help@example.org?subject=Feedback%2FSuggestion%2FCue&body=Please%20Enter", 0),
        0u)
        << opened;
    EXPECT_NE(opened.find("Model%3A%20Pixel%207"), std::string::npos);
    // The escaped newline right after XY123 proves that the id was cut: the full XY123456 would
    // not match.
    EXPECT_NE(opened.find("Support%20ID%3A%20XY123%0A"), std::string::npos);
}

TEST_F(MiscUtilsServicesTest, DefaultMailGoesToTheConfiguredAddress) {
    MiscUtils::SetDefaultSupportAddress("desk@example.org");
    EXPECT_CALL(services, OpenUrl(::testing::StartsWith("mailto:desk@example.org?")));
    MiscUtils::SendEmail();
}

TEST_F(MiscUtilsServicesTest, RatePromptOpensOnlyOnceItsNotBeforeTimeHasPassed) {
    EXPECT_CALL(services, GetIntPreference(std::string_view("rate_us_not_before"), 0)).WillOnce(Return(0));
    EXPECT_CALL(services, ShowRateUsPopUp()).Times(1);
    EXPECT_TRUE(MiscUtils::TryRateUSCustomUI());

    // The largest int stands for a time not yet reached, so the prompt must stay shut.
    EXPECT_CALL(services, GetIntPreference(_, _)).WillOnce(Return(std::numeric_limits<int>::max()));
    // This newer expectation hides the earlier Times(1) one, so a popup in the second call fails
    // the test.
    EXPECT_CALL(services, ShowRateUsPopUp()).Times(0);
    EXPECT_FALSE(MiscUtils::TryRateUSCustomUI());
}

} // namespace
} // namespace game
