#include "engine/core/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

/// A monotonic clock that moves only when the loop works or sleeps, so pacing is checked without timing.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;

    FramePacer Pacer() {
        return FramePacer(
            kPeriod, [this] { return now; },
            [this](double seconds) {
                sleeps.push_back(seconds);
                now += seconds;
            });
    }
};

TEST(FramePacerTest, EachFrameSleepsOnlyWhatIsLeftOfItsPeriod) {
    struct Case {
        double work;
        double sleep;
    };
    const Case cases[] = {
        {0.0, kPeriod}, {0.004, kPeriod - 0.004}, {0.016, kPeriod - 0.016}, {kPeriod, 0.0}, {0.05, 0.0}};
    for (const Case& c : cases) {
        FakeTime time;
        FramePacer pacer = time.Pacer();
        for (int frame = 0; frame < 10; ++frame) {
            time.now += c.work;
            EXPECT_NEAR(pacer.EndFrame(), c.sleep, 1e-9) << "work " << c.work << " frame " << frame;
        }
        // Nothing is ever asked to sleep zero or less: a frame with no time left goes straight on.
        for (double slept : time.sleeps)
            EXPECT_GT(slept, 0.0);
    }
}

TEST(FramePacerTest, ALateFrameStartsTheNextPeriodWithoutCatchingUp) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    time.now += 0.1; // a hitch of six periods
    EXPECT_EQ(pacer.EndFrame(), 0.0);
    time.now += 0.004;
    EXPECT_NEAR(pacer.EndFrame(), kPeriod - 0.004, 1e-9) << "the next frame still gets its whole period";
}

TEST(FramePacerTest, APresentThatWaitedForVsyncLeavesNothingToSleep) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    for (int frame = 0; frame < 5; ++frame) {
        time.now += 0.002;                  // the frame's own work
        time.now += kPeriod - 0.002 + 1e-5; // the present blocks until just after the display's refresh
        EXPECT_EQ(pacer.EndFrame(), 0.0);
    }
    EXPECT_TRUE(time.sleeps.empty());
}

TEST(FramePacerTest, AnOversleptFrameShortensTheNextSleep) {
    FakeTime time;
    FramePacer pacer(
        kPeriod, [&time] { return time.now; }, [&time](double seconds) { time.now += seconds + 0.003; });
    EXPECT_NEAR(pacer.EndFrame(), kPeriod, 1e-9);
    EXPECT_NEAR(pacer.EndFrame(), kPeriod - 0.003, 1e-9) << "the cadence holds over the system's lateness";
}

} // namespace
} // namespace engine
