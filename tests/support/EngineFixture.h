#pragma once

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace testsupport {

/// A fresh engine per test on a simulated clock: every frame is 1/60 s, the wall clock starts at a
/// fixed unix time, so tests step frames deterministically.
class EngineFixture : public ::testing::Test {
protected:
    static constexpr double kStartUnix = 1'767'225'600.0; // 2026-01-01 00:00:00 UTC

    explicit EngineFixture(engine::EngineSettings settings = {}) {
        auto clock = std::make_unique<engine::SimulatedClock>(kStartUnix);
        m_clock = clock.get();
        m_engine = std::make_unique<engine::Engine>(settings, std::move(clock));
    }
    // The engine goes before the test's own members, since its teardown still calls their components.
    void TearDown() override {
        m_engine.reset();
        engine::ResetInstallSlots();
    }

    engine::Engine& GetEngine() { return *m_engine; }
    engine::SimulatedClock& GetClock() { return *m_clock; }
    void Frames(int count) { m_engine->RunFrames(count); }
    /// Runs frames until the game clock has advanced by at least the given seconds.
    void RunSeconds(double seconds) {
        const double end = m_engine->Time().frameTime + seconds;
        while (m_engine->Time().frameTime < end)
            m_engine->Frame();
    }

private:
    engine::SimulatedClock* m_clock = nullptr;
    std::unique_ptr<engine::Engine> m_engine;
};

/// Collects text lines in order, for checking what ran when.
struct Journal {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    void Clear() { lines.clear(); }
};

} // namespace testsupport
