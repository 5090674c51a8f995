/*
 * Draws a job's progress on stderr, dropping updates whose rounded percentage equals the one last
 * shown. That figure starts at -1, so a first update at zero is still drawn.
 */
#include "apps/levelc/commands/Progress.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace levelc {

// Raising the total to at least 1 keeps the divisions in Update defined for an empty job.
Progress::Progress(std::string label, int total)
    : m_label(std::move(label)), m_total(std::max(total, 1)), m_terminal(::isatty(STDERR_FILENO) == 1) {}

void Progress::Update(int done) {
    done = std::clamp(done, 0, m_total);
    constexpr int kWidth = 30;
    // A terminal shows every percent; a log file gets a line each ten.
    const int step = m_terminal ? 1 : 10;
    // Integer division rounds down to the step: 37 of 50 is 74 percent, shown as 70 in a log.
    const int percent = done * 100 / m_total / step * step;
    if (percent == m_shown)
        return;
    m_shown = percent;
    if (m_terminal) {
        const int filled = done * kWidth / m_total;
        fmt::print(stderr, "\r{} [{}{}] {}/{}", m_label, std::string(static_cast<std::size_t>(filled), '#'),
                   std::string(static_cast<std::size_t>(kWidth - filled), '.'), done, m_total);
        m_open = true;
    } else {
        fmt::print(stderr, "{}: {}/{} ({}%)\n", m_label, done, m_total, percent);
    }
    std::fflush(stderr);
}

void Progress::Finish() {
    if (m_open)
        fmt::print(stderr, "\n");
    m_open = false;
}

} // namespace levelc
