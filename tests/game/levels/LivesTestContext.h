#pragma once

#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/LifeModelLinks.h"
#include "tests/game/foundation/model/ModelTestContext.h"

#include "engine/core/Engine.h"

#include <cstdint>

namespace game::testing {

/// A loaded player model wired to the lives and reward countdowns as the game wires it. Its clock is the
/// test's `m_now`, or with `m_engineClock` the engine's simulated wall clock, which runs with the realtime
/// clock the countdowns use (and can be set apart from it with `SetWallClock`).
class LivesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        ApplicationModelServices services;
        services.prefs = m_device->prefs.get();
        services.clock = [this] { return m_engineClock ? engine::Time::UnixNow() : m_now; };
        services.localDayStart = [this](std::int64_t t) { return LocalDayStart(t); };
        services.links = &m_lifeLinks;
        ApplicationModel::Configure(std::move(services));
        StartUpModel();
    }

    /// Moves the engine's wall clock (not the realtime clock) so that the next frame reads `unixSeconds`.
    void SetWallClock(std::int64_t unixSeconds) {
        const double nextRealtime = GetClock().Realtime() + GetClock().FrameTime();
        GetClock().SetUnixStart(static_cast<double>(unixSeconds) - nextRealtime);
    }
    /// Runs frames until the realtime clock has advanced by the seconds (the game clock may lag behind it).
    void RunRealtime(double seconds) {
        const double end = GetClock().Realtime() + seconds - 1e-9;
        while (GetClock().Realtime() < end)
            Frames(1);
    }
    /// The stored remote value of the key.
    [[nodiscard]] std::int64_t Stored(const char* key) const {
        return m_store->UserData()[key].get<std::int64_t>();
    }

    bool m_engineClock = false;
    LifeModelLinks m_lifeLinks;
};

} // namespace game::testing
