/*
 * Paces a loop by sleeping until the current period's end, with clock and sleep replaceable by the
 * caller.
 */
#include "engine/core/FramePacer.h"

#include <chrono>
#include <thread>

namespace engine {

double MonotonicSeconds() {
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

FramePacer::FramePacer(double periodSeconds, Now now, Sleep sleep)
    : m_period(periodSeconds), m_now(now ? std::move(now) : Now(&MonotonicSeconds)),
      m_sleep(sleep ? std::move(sleep) : Sleep([](double seconds) {
          std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
      })) {
    m_periodStart = m_now();
}

void FramePacer::Restart() {
    m_periodStart = m_now();
}

double FramePacer::EndFrame() {
    const double now = m_now();
    const double remaining = m_periodStart + m_period - now;
    if (remaining <= 0.0) {
        // The frame used its whole period already: the next one is measured from here.
        m_periodStart = now;
        return 0.0;
    }
    m_sleep(remaining);
    // Advances by the period instead of reading the clock, so oversleep does not add up: with
    // start 1.000 and period 0.016, waking at 1.018 still starts the next period at 1.016.
    m_periodStart += m_period;
    return remaining;
}

} // namespace engine
