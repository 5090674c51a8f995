#pragma once

#include <cstdint>

namespace engine {

/// Where the engine reads realtime and the wall clock from. Injected so tests and headless runs step
/// time deterministically.
class Clock {
public:
    virtual ~Clock() = default;
    /// Called once at the start of every frame, before the clock is read.
    virtual void OnFrame() {}
    /// Unscaled seconds since the clock started.
    [[nodiscard]] virtual double Realtime() const = 0;
    /// Wall-clock time in unix seconds (UTC), with a fraction.
    [[nodiscard]] virtual double UnixTime() const = 0;
};

/// A clock that advances by a fixed frame time each frame: realtime from 0, the wall clock from a start
/// time. Headless runs and tests use it, so two runs from the same start agree.
class SimulatedClock final : public Clock {
public:
    explicit SimulatedClock(double unixStart, double frameTime = 1.0 / 60.0)
        : m_unixStart(unixStart), m_frameTime(frameTime) {}
    void OnFrame() override { m_realtime += m_frameTime; }
    [[nodiscard]] double Realtime() const override { return m_realtime; }
    [[nodiscard]] double UnixTime() const override { return m_unixStart + m_realtime; }
    /// Moves both clocks forward (or back, for the wall clock only) without a frame.
    void Advance(double seconds) { m_realtime += seconds; }
    void SetUnixStart(double unixStart) { m_unixStart = unixStart; }
    void SetFrameTime(double frameTime) { m_frameTime = frameTime; }
    [[nodiscard]] double FrameTime() const { return m_frameTime; }

private:
    double m_unixStart;
    double m_frameTime;
    double m_realtime = 0.0;
};

/// The machine's clocks: a monotonic clock for realtime and the system wall clock.
class SystemClock final : public Clock {
public:
    SystemClock();
    [[nodiscard]] double Realtime() const override;
    [[nodiscard]] double UnixTime() const override;

private:
    std::int64_t m_startNanos;
};

/// The current wall-clock time in whole unix seconds from the system (launch time of headless runs).
[[nodiscard]] std::int64_t SystemUnixSeconds();

} // namespace engine
