#pragma once

namespace engine {

/// The start-up wait of a local service: begun by a request, over once the delay in realtime has passed
/// since the first tick after the request (so it never completes inside the call that began it).
class StartupDelay {
public:
    explicit StartupDelay(double delaySeconds) : m_delaySeconds(delaySeconds) {}

    void Begin() {
        if (m_state == State::Idle)
            m_state = State::Requested;
    }
    /// True exactly once: on the tick at which the wait is over.
    bool Tick(double realtimeSeconds) {
        if (m_state == State::Requested) {
            m_start = realtimeSeconds;
            m_state = State::Waiting;
        }
        if (m_state != State::Waiting || realtimeSeconds - m_start < m_delaySeconds)
            return false;
        m_state = State::Over;
        return true;
    }
    [[nodiscard]] bool IsWaiting() const { return m_state == State::Requested || m_state == State::Waiting; }
    [[nodiscard]] bool IsOver() const { return m_state == State::Over; }

private:
    enum class State { Idle, Requested, Waiting, Over };
    double m_delaySeconds;
    double m_start = 0.0;
    State m_state = State::Idle;
};

} // namespace engine
