/*
 * Checks that posted work waits in the dispatcher until RunPending, which runs it on the calling
 * thread and returns how many jobs it ran. Work is posted from another thread, from inside a
 * running job and from many threads at once, while the test's own thread plays the main one.
 */
#include "engine/platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(MainThreadDispatcherTest, WorkPostedFromAnotherThreadRunsOnTheMainThreadInOrder) {
    MainThreadDispatcher dispatcher;
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread poster([&] {
        for (int i = 0; i < 3; ++i)
            dispatcher.Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    poster.join();

    EXPECT_TRUE(order.empty()) << "nothing runs before the frame's RunPending";
    EXPECT_EQ(dispatcher.RunPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (const auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
}

TEST(MainThreadDispatcherTest, WorkPostedWhileRunningWaitsForTheNextFrame) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    dispatcher.Post([&] {
        ++runs;
        dispatcher.Post([&] { ++runs; });
    });
    // The outer job posts the inner one while the batch is running, so this call counts 1 and
    // leaves 1 pending. A job that posts itself again therefore cannot keep a frame from ending.
    EXPECT_EQ(dispatcher.RunPending(), 1u);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(dispatcher.PendingCount(), 1u);
    EXPECT_EQ(dispatcher.RunPending(), 1u);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadDispatcherTest, ManyThreadsPostingWhileTheMainThreadRunsLoseNothing) {
    constexpr int kThreads = 8;
    constexpr int kPostsEach = 500;
    MainThreadDispatcher dispatcher;
    // A plain int is enough, because the jobs run only in RunPending on this thread.
    int total = 0;
    std::atomic<int> finishedPosters{0};
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&] {
            for (int i = 0; i < kPostsEach; ++i)
                dispatcher.Post([&] { ++total; });
            ++finishedPosters;
        });
    while (finishedPosters < kThreads)
        dispatcher.RunPending();
    for (auto& poster : posters)
        poster.join();
    // The last posts can arrive after the loop's final RunPending; this call picks them up to
    // reach 8 * 500 = 4000.
    dispatcher.RunPending();
    EXPECT_EQ(total, kThreads * kPostsEach);
}

} // namespace
} // namespace engine
