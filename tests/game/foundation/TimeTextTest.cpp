/*
 * Pins down how the three time helpers turn seconds into text, and how TimeUtils converts dates,
 * local days and the engine clock. Most tests run a table of inputs against exact texts, with
 * values on both sides of each switch between layouts. The clock test needs the engine fixture,
 * whose clock moves only when told to; the local day test changes the process time zone and
 * restores it.
 */
#include "game/foundation/CountdownTimeConvert.h"
#include "game/foundation/TimeConvert.h"
#include "game/foundation/TimeUtils.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace game {
namespace {

struct ClockCase {
    std::int64_t seconds;
    const char* text;
};

TEST(TimeUtilsTest, HoursMinutesSecondsText) {
    // Negative input counts as zero, and hours grow past two digits instead of wrapping: 360000 /
    // 3600 = 100.
    for (const auto& c : {ClockCase{0, "00:00:00"},
                          {-7, "00:00:00"},
                          {59, "00:00:59"},
                          {3661, "01:01:01"},
                          {36000, "10:00:00"},
                          {360000, "100:00:00"}})
        EXPECT_EQ(TimeUtils::GetHHMMSSTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtilsTest, MinutesSecondsText) {
    // This layout has no hours, so minutes run on: 6000 s is 100:00.
    for (const auto& c : {ClockCase{5, "00:05"}, {600, "10:00"}, {6000, "100:00"}, {61, "01:01"}})
        EXPECT_EQ(TimeUtils::GetMMSSTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtilsTest, HoursMinutesTextCountsPartialMinutesAndCarriesFullHours) {
    // A started minute counts as a whole one. 3541 s is 59 min 1 s, which becomes 60 min and
    // carries to 01:00, while 7260 s is exactly 121 min and stays 02:01.
    for (const auto& c : {ClockCase{61, "00:02"},
                          {3540, "00:59"},
                          {36000, "10:00"},
                          {3599, "01:00"},
                          {3541, "01:00"},
                          {35999, "10:00"},
                          {7260, "02:01"}})
        EXPECT_EQ(TimeUtils::GetHHMMTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(TimeUtilsTest, FormattedTextPicksLayoutAndZeroTexts) {
    using Type = TimeUtils::TIME_FORMAT_TYPE;
    // Zero and negative input still follow the chosen layout. Type{7} matches no named layout and
    // gets hours, minutes and seconds.
    const struct {
        std::int64_t seconds;
        Type type;
        const char* text;
    } cases[] = {{0, Type::MMSS, "00:00"},  {0, Type::HHMMSS, "00:00:00"}, {-5, Type::HHMM, "00:00"},
                 {61, Type::HHMM, "00:02"}, {61, Type::MMSS, "01:01"},     {61, Type::HHMMSS, "00:01:01"},
                 {61, Type{7}, "00:01:01"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeUtils::SecondTimeFormatToString(c.seconds, c.type), c.text) << c.seconds;
}

TEST(TimeUtilsTest, DateAndTimeConvertBothWays) {
    // The rows reach one second before the epoch and 2^31, the first value a signed 32-bit stamp
    // cannot hold.
    const struct {
        DateTime date;
        std::int64_t stamp;
    } cases[] = {{{1970, 1, 1, 0, 0, 0}, 0},
                 {{2024, 1, 31, 12, 30, 15}, 1706704215},
                 {{1969, 12, 31, 23, 59, 59}, -1},
                 {{2038, 1, 19, 3, 14, 8}, 2147483648LL}};
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtils::DateTimeToTimeStamp(c.date), c.stamp);
        EXPECT_EQ(TimeUtils::TimeStampToDateTime(c.stamp), c.date) << c.stamp;
    }
}

TEST(TimeUtilsTest, LocalDayBoundaryFollowsTheLocalOffset) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous ? previous : "";
    setenv("TZ", "UTC-2", 1); // two hours east of UTC
    // Makes the C library take up the changed TZ.
    tzset();
    // 2024-01-31 23:30 UTC is 01:30 on 1 February locally; that day began at 2024-01-31 22:00 UTC.
    const std::int64_t instant = 1706743800;
    // Local time is 01:30, so the day began 5400 s earlier: 1706743800 - 5400 = 1706738400.
    EXPECT_EQ(TimeUtils::LocalDateStartSeconds(instant), 1706738400);
    EXPECT_EQ(TimeUtils::LocalDateTime(instant), (DateTime{2024, 2, 1, 1, 30, 0}));
    // An unset variable is removed again rather than left as an empty one.
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class TimeUtilsClockTest : public testsupport::EngineFixture {};

TEST_F(TimeUtilsClockTest, StampsFollowTheEngineWallClock) {
    const auto start = static_cast<std::int64_t>(kStartUnix);
    EXPECT_EQ(TimeUtils::GetTimeStampSecond(), start);
    // The quarter second shows the rounding: whole-second stamps drop it, the millisecond stamp
    // keeps it as 1250.
    GetClock().Advance(1.25);
    EXPECT_EQ(TimeUtils::UTCCurrent(), start + 1);
    EXPECT_EQ(TimeUtils::GetUTCCurrentMilliSecondsTimeStamp(), start * 1000 + 1250);
    EXPECT_EQ(TimeUtils::GetLocalSecondTime(), start + 1);
}

TEST(TimeConvertTest, CountdownText) {
    // A larger unit appears only once its limit is passed: 3600 is still 60:00 and 86400 still
    // 24:00:00. Days drop minutes and seconds: 104400 = 86400 + 5 * 3600 gives 1d 5h.
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{0, "0:00"},       {59, "0:59"},      {547, "9:07"},       {3600, "60:00"},
                 {3601, "1:00:01"}, {3909, "1:05:09"}, {86400, "24:00:00"}, {86401, "1d 0h"},
                 {90061, "1d 1h"},  {104400, "1d 5h"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimeConvert::ToString(c.seconds), c.text) << c.seconds;
}

TEST(TimeConvertTest, DurationTextAndHours) {
    EXPECT_EQ(TimeConvert::ToDescString(3600), "60m");
    EXPECT_EQ(TimeConvert::ToDescString(3601), "1h");
    EXPECT_EQ(TimeConvert::ToDescString(59), "0m");
    EXPECT_EQ(TimeConvert::ToHour(7199), 1);
    // Hours round down, not towards zero, so one second below zero is already hour -1.
    EXPECT_EQ(TimeConvert::ToHour(-1), -1);
}

// Here 3600 itself already shows hours, unlike TimeConvert::ToString, which gives 60:00 for it.
TEST(CountdownTimeConvertTest, SwitchesToHoursFromOneHour) {
    EXPECT_EQ(CountdownTimeConvert::Convert(3599), "59:59");
    EXPECT_EQ(CountdownTimeConvert::Convert(3600), "1:00:00");
    EXPECT_EQ(CountdownTimeConvert::Convert(0), "0:00");
}

} // namespace
} // namespace game
