/*
 * Reads time from two standard clocks: realtime is the difference between two monotonic readings,
 * so setting the system time doesn't move it, while unix time follows the system clock and can
 * jump.
 */
#include "engine/core/Clock.h"

#include <chrono>

namespace engine {
namespace {

std::int64_t SteadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

SystemClock::SystemClock() : m_startNanos(SteadyNanos()) {}

double SystemClock::Realtime() const {
    // Subtracted as integers first, so no precision is lost to a large starting count.
    return static_cast<double>(SteadyNanos() - m_startNanos) * 1e-9;
}

double SystemClock::UnixTime() const {
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

std::int64_t SystemUnixSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace engine
