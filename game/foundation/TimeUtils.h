#pragma once

#include <cstdint>
#include <string>

namespace game {

/// A calendar date and time of day, with no time zone of its own.
struct DateTime {
    int year = 1970;
    int month = 1; ///< 1..12
    int day = 1;   ///< 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

/// Unix-time stamps, local-day boundaries, date texts and clock texts. The current time is the running
/// engine's wall clock (simulated in headless runs), else the system clock.
class TimeUtils {
public:
    /// Layouts of `SecondTimeFormatToString`.
    enum class TIME_FORMAT_TYPE { HHMMSS = 0, MMSS = 1, HHMM = 2 };

    /// The current UTC unix time in whole seconds.
    [[nodiscard]] static std::int64_t GetTimeStampSecond();
    [[nodiscard]] static std::int64_t UTCCurrent();
    /// The current UTC unix time in whole milliseconds.
    [[nodiscard]] static std::int64_t GetUTCCurrentMilliSecondsTimeStamp();
    /// The current instant read through the local clock: the same count as the UTC stamps.
    [[nodiscard]] static std::int64_t GetLocalSecondTime();
    [[nodiscard]] static std::int64_t GetLocalMillisecondTime();
    /// Unix seconds of 00:00 of today's local date: the local-day boundary.
    [[nodiscard]] static std::int64_t GetLocalCurrentDateSeconds();
    /// Today's local date as "yyyyMMdd".
    [[nodiscard]] static std::string GetDateStrToday();
    /// Today's local year as "yyyy".
    [[nodiscard]] static std::string GetYearStrToday();
    /// Today's local month, 1..12.
    [[nodiscard]] static int GetMonthToday();
    [[nodiscard]] static int GetYearToday();

    /// Seconds from 1970-01-01 00:00:00 to the date and time, counted as if it were UTC.
    [[nodiscard]] static std::int64_t DateTimeToTimeStamp(const DateTime& dateTime);
    /// The UTC date and time of a unix time in seconds.
    [[nodiscard]] static DateTime TimeStampToDateTime(std::int64_t seconds);

    /// A clock text of the layout; zero texts for times of 0 or less.
    [[nodiscard]] static std::string SecondTimeFormatToString(std::int64_t seconds, TIME_FORMAT_TYPE type);
    /// "hh:mm", a partial minute counted as a whole one (60 minutes carry into the hours).
    [[nodiscard]] static std::string GetHHMMTimeFormat(std::int64_t seconds);
    /// "mm:ss"; minutes are not limited to two digits.
    [[nodiscard]] static std::string GetMMSSTimeFormat(std::int64_t seconds);
    /// "hh:mm:ss"; hours are not limited to two digits; "00:00:00" for 0 or less.
    [[nodiscard]] static std::string GetHHMMSSTimeFormat(std::int64_t seconds);

    /// Local-date helpers for a given unix time (the "today" operations use the current time).
    [[nodiscard]] static std::int64_t LocalDateStartSeconds(std::int64_t unixSeconds);
    [[nodiscard]] static DateTime LocalDateTime(std::int64_t unixSeconds);
};

} // namespace game
