/*
 * Checks when coroutines attached to a component resume, and what ends them. StartRoutine runs the
 * body at once up to its first wait; after that, running frames resumes it when the wait is over.
 * Tests watch this from outside through counters and flags that the coroutine reaches by
 * reference.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

class Host : public Component {};

class RoutineTest : public testsupport::EngineFixture {
public:
    // Built while the fixture is being constructed, which works because the base class, and with
    // it the engine, is constructed first.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
    std::vector<std::int64_t> frames;

    void Mark() { frames.push_back(GetEngine().Time().frameCount); }
};

Routine CountFrames(RoutineTest* t, int n) {
    t->frames.push_back(Time::FrameCount());
    for (int i = 0; i < n; ++i) {
        co_await WaitFrames{1};
        t->frames.push_back(Time::FrameCount());
    }
}

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
    Frames(1);
    host->StartRoutine(CountFrames(this, 3));
    EXPECT_THAT(frames, ElementsAre(1));
    Frames(3);
    EXPECT_THAT(frames, ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitSecondsUsesScaledGameTime) {
    bool done = false;
    // The flag is passed as a parameter and not captured. The closure is a temporary that is gone
    // after this statement, while parameters live in the coroutine's own frame until it ends; a
    // capture read after the wait would dangle.
    host->StartRoutine([](bool& d) -> Routine {
        co_await WaitSeconds{0.5f};
        d = true;
    }(done));
    GetEngine().SetTimeScale(0.5f);
    RunSeconds(0.45);
    EXPECT_FALSE(done);
    RunSeconds(0.1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitRealtimeIgnoresTheTimeScale) {
    bool done = false;
    host->StartRoutine([](bool& d) -> Routine {
        co_await WaitRealtime{0.5f};
        d = true;
    }(done));
    GetEngine().SetTimeScale(0.0f);
    // 29 frames are 0.483 s and 31 are 0.517 s, so both checks keep clear of the exact 0.5 s at
    // frame 30, where rounding could tip the result.
    Frames(29);
    EXPECT_FALSE(done);
    Frames(2);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, WaitUntilPollsOncePerLaterFrame) {
    int polls = 0;
    bool go = false;
    bool done = false;
    host->StartRoutine([](int& p, bool& g, bool& d) -> Routine {
        co_await WaitUntil{[&] {
            ++p;
            return g;
        }};
        d = true;
    }(polls, go, done));
    // Starting the routine does not test the condition; the first poll comes with the next frame,
    // even if the condition would hold already.
    EXPECT_EQ(polls, 0);
    Frames(3);
    EXPECT_EQ(polls, 3);
    go = true;
    Frames(1);
    EXPECT_TRUE(done);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<std::string> steps;
    auto inner = [](std::vector<std::string>& s) -> Routine {
        s.push_back("inner start");
        co_await WaitFrames{2};
        s.push_back("inner end");
    };
    host->StartRoutine([](std::vector<std::string>& s, auto innerFn) -> Routine {
        s.push_back("outer start");
        co_await innerFn(s);
        s.push_back("outer end");
    }(steps, inner));
    EXPECT_THAT(steps, ElementsAre("outer start", "inner start"));
    Frames(2);
    // The outer routine goes on in the same frame in which the inner one ends, so nesting costs no
    // extra frame.
    EXPECT_THAT(steps, ElementsAre("outer start", "inner start", "inner end", "outer end"));
}

TEST_F(RoutineTest, StoppedByHandleNeverResumes) {
    bool resumed = false;
    RoutineHandle handle = host->StartRoutine([](bool& r) -> Routine {
        co_await WaitFrames{1};
        r = true;
    }(resumed));
    EXPECT_TRUE(GetEngine().Routines().IsRunning(handle));
    host->StopRoutine(handle);
    EXPECT_TRUE(handle.IsNull());
    host->StopRoutine(handle); // a null handle is ignored
    Frames(3);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, StopsWhenTheHostIsDestroyedOrDeactivated) {
    int ticks = 0;
    auto forever = [](int& t) -> Routine {
        for (;;) {
            co_await WaitFrames{1};
            ++t;
        }
    };
    host->StartRoutine(forever(ticks));
    Frames(2);
    EXPECT_EQ(ticks, 2);
    Destroy(&host->GetGameObject());
    Frames(3);
    // The object lives until the end of the next frame, but its routine gets no further turn in
    // that frame either.
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0u);

    Host* other = GameObject::Create("other")->AddComponent<Host>();
    other->StartRoutine(forever(ticks));
    other->GetGameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 2);
    EXPECT_TRUE(other->StartRoutine(forever(ticks)).IsNull()) << "an inactive host refuses";
}

TEST_F(RoutineTest, DisablingOnlyTheComponentKeepsItsRoutines) {
    int ticks = 0;
    host->StartRoutine([](int& t) -> Routine {
        for (;;) {
            co_await WaitFrames{1};
            ++t;
        }
    }(ticks));
    // Only the component is switched off here. Its object stays active, and that is what decides
    // whether routines run.
    host->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, RoutineMayStopItselfThroughItsHandle) {
    RoutineHandle handle;
    int after = 0;
    handle = host->StartRoutine([](RoutineHandle& h, Host* owner, int& a) -> Routine {
        co_await WaitFrames{1};
        // The handle is readable here because StartRoutine returned at the first wait and the test
        // has stored its result; before that wait it would still be null. The body runs on to its
        // next wait after being stopped, and is not resumed from there.
        owner->StopRoutine(h);
        co_await WaitFrames{1};
        ++a;
    }(handle, host, after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(GetEngine().Routines().RunningCount(), 0u);
}

} // namespace
} // namespace engine
