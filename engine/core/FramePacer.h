#pragma once

#include <functional>

namespace engine {

/// Keeps a windowed loop to its frame rate without spinning: at the end of each frame it sleeps only what
/// is left of the frame's period, read on a monotonic clock. A frame that already used its period (a long
/// frame, or a present that waited for vsync) sleeps nothing, and the next period starts from then, so a
/// late frame brings no burst of catch-up frames.
class FramePacer {
public:
    /// Monotonic seconds from any fixed origin.
    using Now = std::function<double()>;
    /// Blocks the thread for about the given seconds (always more than zero).
    using Sleep = std::function<void(double)>;

    /// The period in seconds; empty hooks use the steady clock and the thread's sleep.
    explicit FramePacer(double periodSeconds, Now now = {}, Sleep sleep = {});

    /// Ends a frame: sleeps the rest of its period and answers the seconds asked of the sleep hook.
    double EndFrame();
    /// Starts the next period now (after a pause in the loop, such as opening the window).
    void Restart();

    [[nodiscard]] double Period() const { return m_period; }

private:
    double m_period;
    Now m_now;
    Sleep m_sleep;
    double m_periodStart = 0.0;
};

/// Seconds on the steady (monotonic) clock.
[[nodiscard]] double MonotonicSeconds();

} // namespace engine
