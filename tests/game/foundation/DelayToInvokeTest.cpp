/*
 * Checks how DelayToInvoke schedules actions by frames, by seconds and in loops, using the
 * fixture's simulated frames. Record supplies an action that notes the frame it ran in, so a test
 * can check both how often and when a call came. Each scheduling call returns a routine handle,
 * which is null when the request is refused and can be used to stop the routine or ask whether it
 * still runs. The later tests cover what ends a request early, such as a stop or a destroyed
 * owner, and what must not, such as a scene load.
 */
#include "game/foundation/DelayToInvoke.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace game {
namespace {

using ::testing::ElementsAre;

class DelayToInvokeTest : public testsupport::EngineFixture {
protected:
    // Holds the frame number of each call, in call order.
    std::vector<std::int64_t> calls;
    DelayToInvoke::Action Record() {
        return [this] { calls.push_back(engine::Time::FrameCount()); };
    }
};

TEST_F(DelayToInvokeTest, HostIsOneObjectKeptAcrossSceneLoads) {
    DelayToInvoke::DelayToInvokeByFrame(Record(), 1);
    DelayToInvoke::DelayToInvokeByFrame(Record(), 1);
    engine::GameObject* host = engine::GameObject::Find("KLOVDelayToInvoke");
    ASSERT_NE(host, nullptr);
    // Objects in the persistent scene are not unloaded with the others, so pending actions outlive
    // a scene change.
    EXPECT_EQ(host->GetScene(), &GetEngine().GetWorld().PersistentScene());
    EXPECT_EQ(&DelayToInvoke::Host(), host->GetComponent<DelayToInvoke::TaskBehaviour>());
}

TEST_F(DelayToInvokeTest, ZeroOrNegativeSecondsRunOnTheNextFrameNotAtOnce) {
    // This moves the frame count to 1, so both requests are made in frame 1 and are expected in
    // frame 2.
    Frames(1);
    for (float delay : {0.0f, -1.0f})
        DelayToInvoke::DelayToInvokeBySecond(Record(), delay);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_THAT(calls, ElementsAre(2, 2));
}

TEST_F(DelayToInvokeTest, FrameDelaysRunAfterAtLeastOneFrame) {
    // Each pair is the requested delay and the frames that really pass: 0, 1 and -3 all wait one
    // frame, while 5 waits five.
    const std::pair<int, std::int64_t> cases[] = {{0, 1}, {1, 1}, {-3, 1}, {5, 5}};
    for (auto [delay, expected] : cases) {
        calls.clear();
        // The frame count keeps growing from case to case, so the delay is measured from here. Six
        // frames per case outlast the longest delay of five.
        const std::int64_t start = GetEngine().Time().frameCount;
        DelayToInvoke::DelayToInvokeByFrame(Record(), delay);
        Frames(6);
        ASSERT_EQ(calls.size(), 1u) << delay;
        EXPECT_EQ(calls.front() - start, expected) << delay;
    }
}

TEST_F(DelayToInvokeTest, SecondsDelayFiresOnTheFirstFrameAfterTheTime) {
    DelayToInvoke::DelayToInvokeBySecond(Record(), 0.2f);
    // At 0.19 s the 0.2 s delay is still pending; the next step brings the total to 0.21 s.
    RunSeconds(0.19);
    EXPECT_TRUE(calls.empty());
    RunSeconds(0.02);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(DelayToInvokeTest, MissingActionsAndBadLoopsAreRefused) {
    EXPECT_TRUE(DelayToInvoke::DelayToInvokeBySecond(nullptr, 1).IsNull());
    EXPECT_TRUE(DelayToInvoke::DelayToInvokeByFrame(nullptr, 1).IsNull());
    // The duration comes first and the interval second, so 0.5 s cannot hold a single 1 s
    // interval.
    EXPECT_TRUE(DelayToInvoke::ActionLoopByTime(0.5f, 1.0f, Record()).IsNull());
    EXPECT_TRUE(DelayToInvoke::ActionLoopByTime(1.0f, 0.0f, Record()).IsNull());
    // Here the duration is not shorter than the interval, so the refusal has to come from the
    // interval not being positive.
    EXPECT_TRUE(DelayToInvoke::ActionLoopByTime(0.0f, -1.0f, Record()).IsNull());
    EXPECT_TRUE(DelayToInvoke::ActionLoopByTime(1.0f, 0.5f, nullptr).IsNull());
    EXPECT_TRUE(DelayToInvoke::ActionLoopByCount(0, 0.1f, Record()).IsNull());
    EXPECT_TRUE(DelayToInvoke::ActionLoopByCount(3, 0.0f, Record()).IsNull());
    EXPECT_TRUE(DelayToInvoke::ActionLoopByCount(3, 0.1f, nullptr).IsNull());
    EXPECT_TRUE(DelayToInvoke::StartRoutine(engine::Routine{}).IsNull());
    // A null handle alone would not prove that nothing was queued, so frames are run as well.
    Frames(10);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelayToInvokeTest, LoopByCountCallsOneMoreTimeThanItsCount) {
    auto handle = DelayToInvoke::ActionLoopByCount(3, 0.1f, Record());
    RunSeconds(2.0);
    // A count of 3 gives four calls.
    EXPECT_EQ(calls.size(), 4u);
    EXPECT_FALSE(GetEngine().Routines().IsRunning(handle));
    for (std::size_t i = 1; i < calls.size(); ++i)
        EXPECT_GE(calls[i] - calls[i - 1], 6) << "at least 0.1 s apart at 60 frames per second";
}

TEST_F(DelayToInvokeTest, LoopByTimeStopsBeforeItsDuration) {
    // 0.25 s fits into 1 s four times on paper, yet a fourth call is not expected.
    DelayToInvoke::ActionLoopByTime(1.0f, 0.25f, Record());
    RunSeconds(2.0);
    // Each interval counts from the frame of the previous call, so frame lengths add up: 3 calls in 1 s.
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(DelayToInvokeTest, LoopWhoseDurationEqualsItsIntervalStartsButNeverCalls) {
    auto handle = DelayToInvoke::ActionLoopByTime(1.0f, 1.0f, Record());
    // A duration equal to the interval is accepted, unlike a shorter one. The routine lives for
    // its second and ends without a call.
    EXPECT_FALSE(handle.IsNull());
    RunSeconds(0.5);
    EXPECT_TRUE(GetEngine().Routines().IsRunning(handle));
    RunSeconds(0.6);
    EXPECT_FALSE(GetEngine().Routines().IsRunning(handle));
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelayToInvokeTest, StoppingClearsTheHandleAndCancelsTheAction) {
    auto handle = DelayToInvoke::DelayToInvokeByFrame(Record(), 3);
    DelayToInvoke::StopRoutine(handle);
    // Stopping takes the handle by reference and nulls it, so the second stop below receives a
    // null handle and must do nothing.
    EXPECT_TRUE(handle.IsNull());
    DelayToInvoke::StopCoroutine(handle);
    Frames(5);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelayToInvokeTest, ActionStoppingItsOwnLoopEndsIt) {
    // The handle is declared before the loop starts because the action captures it by reference.
    // The loop's first call comes after the assignment, so the action sees the real handle.
    engine::RoutineHandle handle;
    int count = 0;
    handle = DelayToInvoke::ActionLoopByCount(10, 0.02f, [&] {
        if (++count == 2)
            DelayToInvoke::StopRoutine(handle);
    });
    RunSeconds(1.0);
    EXPECT_EQ(count, 2);
}

TEST_F(DelayToInvokeTest, ActionOfADestroyedOwnerIsDropped) {
    engine::GameObject* owner = engine::GameObject::Create("popup");
    DelayToInvoke::DelayToInvokeByFrame(Record(), 3, owner);
    DelayToInvoke::ActionLoopByCount(5, 0.02f, Record(), owner);
    // The owner goes before any frame has run, so neither the delayed action nor the loop has made
    // a call yet.
    engine::Destroy(owner);
    Frames(30);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DelayToInvokeTest, RequestMadeDuringASceneChangeFiresAfterTheLoad) {
    engine::World& world = GetEngine().GetWorld();
    world.RegisterScene("MainScene", [](engine::SceneLoad& load) {
        load.AddStep([] {});
        load.AddStep([] {});
    });
    auto op = world.LoadSceneAsync("MainScene");
    // The delay is requested while the load is still under way. Exactly one call within six frames
    // shows that the load neither drops nor repeats it.
    DelayToInvoke::DelayToInvokeByFrame(Record(), 5);
    Frames(6);
    EXPECT_TRUE(op->IsDone());
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
} // namespace game
