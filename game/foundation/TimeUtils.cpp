/*
 * Supplies time stamps, calendar conversions and clock texts. Every "now" starts at one clock
 * reader, is floored to a whole count, and for the date texts then passes through the local-time
 * helpers. The conversions between stamps and dates work in UTC, while the day start and today's
 * fields follow the system's time zone. The clock texts need only a duration and read no clock.
 */
#include "game/foundation/TimeUtils.h"

#include "engine/core/Engine.h"

#include <fmt/format.h>

#include <chrono>
#include <cmath>
#include <ctime>

namespace game {
namespace {

double NowUnix() {
    // Asked anew on each call, so the source changes as soon as an engine starts or stops running.
    if (engine::Engine* running = engine::Engine::TryCurrent())
        return running->GetClock().UnixTime();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

// A leading "0" when the value is below the limit, as the clock texts write their fields.
std::string Padded(std::int64_t value, bool pad) {
    return pad ? fmt::format("0{}", value) : fmt::format("{}", value);
}

} // namespace

std::int64_t TimeUtils::GetTimeStampSecond() {
    return UTCCurrent();
}

std::int64_t TimeUtils::UTCCurrent() {
    // Floor, unlike a plain cast, also rounds times before 1970 down.
    return static_cast<std::int64_t>(std::floor(NowUnix()));
}

std::int64_t TimeUtils::GetUTCCurrentMilliSecondsTimeStamp() {
    // Scales before flooring, which keeps the milliseconds: 12.345 s becomes 12345, not 12000.
    return static_cast<std::int64_t>(std::floor(NowUnix() * 1000.0));
}

std::int64_t TimeUtils::GetLocalSecondTime() {
    return UTCCurrent();
}

std::int64_t TimeUtils::GetLocalMillisecondTime() {
    return GetUTCCurrentMilliSecondsTimeStamp();
}

std::int64_t TimeUtils::GetLocalCurrentDateSeconds() {
    return LocalDateStartSeconds(UTCCurrent());
}

std::string TimeUtils::GetDateStrToday() {
    const DateTime today = LocalDateTime(UTCCurrent());
    return fmt::format("{:04}{:02}{:02}", today.year, today.month, today.day);
}

std::string TimeUtils::GetYearStrToday() {
    return fmt::format("{:04}", LocalDateTime(UTCCurrent()).year);
}

int TimeUtils::GetMonthToday() {
    return LocalDateTime(UTCCurrent()).month;
}

int TimeUtils::GetYearToday() {
    return LocalDateTime(UTCCurrent()).year;
}

std::int64_t TimeUtils::DateTimeToTimeStamp(const DateTime& dateTime) {
    using namespace std::chrono;
    const sys_days day = year{dateTime.year} / month{static_cast<unsigned>(dateTime.month)} /
                         std::chrono::day{static_cast<unsigned>(dateTime.day)};
    // The day count since 1970 carries the date: 1970-01-02 01:00:00 gives 86400 + 3600 = 90000.
    return day.time_since_epoch().count() * 86400LL + dateTime.hour * 3600LL + dateTime.minute * 60LL +
           dateTime.second;
}

DateTime TimeUtils::TimeStampToDateTime(std::int64_t seconds) {
    using namespace std::chrono;
    const sys_seconds instant{std::chrono::seconds{seconds}};
    // Rounding down to the day keeps the time of day within 0..86399 even for negative stamps: -1
    // becomes 1969-12-31 23:59:59.
    const sys_days day = floor<days>(instant);
    const year_month_day date{day};
    const auto timeOfDay = (instant - day).count();
    return DateTime{static_cast<int>(date.year()),
                    static_cast<int>(static_cast<unsigned>(date.month())),
                    static_cast<int>(static_cast<unsigned>(date.day())),
                    static_cast<int>(timeOfDay / 3600),
                    static_cast<int>(timeOfDay % 3600 / 60),
                    static_cast<int>(timeOfDay % 60)};
}

std::int64_t TimeUtils::LocalDateStartSeconds(std::int64_t unixSeconds) {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&instant, &local);
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime decide whether daylight saving applies at midnight. On a day when the clocks
    // change, the flag copied from the given instant could shift the result by an hour.
    local.tm_isdst = -1;
    return static_cast<std::int64_t>(std::mktime(&local));
}

DateTime TimeUtils::LocalDateTime(std::int64_t unixSeconds) {
    const auto instant = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&instant, &local);
    // The C library counts years from 1900 and months from 0.
    return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                    local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string TimeUtils::SecondTimeFormatToString(std::int64_t seconds, TIME_FORMAT_TYPE type) {
    // Catches zero and negative times for all layouts, since the HHMM and MMSS formatters do not
    // check for them.
    if (seconds <= 0)
        return type == TIME_FORMAT_TYPE::HHMMSS ? "00:00:00" : "00:00";
    switch (type) {
    case TIME_FORMAT_TYPE::HHMM:
        return GetHHMMTimeFormat(seconds);
    case TIME_FORMAT_TYPE::MMSS:
        return GetMMSSTimeFormat(seconds);
    default:
        return GetHHMMSSTimeFormat(seconds);
    }
}

std::string TimeUtils::GetHHMMTimeFormat(std::int64_t seconds) {
    std::int64_t hours = seconds / 3600;
    const std::int64_t rest = seconds % 3600;
    // For 3541 seconds this is 59 + 1 = 60 minutes with 0 hours, which the carry below turns into
    // "01:00".
    std::int64_t minutes = rest / 60 + (rest % 60 > 0 ? 1 : 0);
    // A partial last minute rounds up; a full hour of minutes belongs in the hours ("01:00", not "00:60").
    if (minutes == 60) {
        ++hours;
        minutes = 0;
    }
    return Padded(hours, hours < 10) + ":" + Padded(minutes, minutes <= 9);
}

std::string TimeUtils::GetMMSSTimeFormat(std::int64_t seconds) {
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    // Below 600 seconds means fewer than ten minutes: 599 gives "09:59" and 3600 gives "60:00".
    return Padded(minutes, seconds < 600) + ":" + Padded(rest, rest < 10);
}

std::string TimeUtils::GetHHMMSSTimeFormat(std::int64_t seconds) {
    if (seconds <= 0)
        return "00:00:00";
    const std::int64_t rest = seconds % 3600;
    const std::int64_t secs = rest % 60;
    // The limits are ten hours and ten minutes in seconds, so 3909 gives "01:05:09".
    return Padded(seconds / 3600, seconds < 36000) + ":" + Padded(rest / 60, rest < 600) + ":" +
           Padded(secs, secs < 10);
}

} // namespace game
