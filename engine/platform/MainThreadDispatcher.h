#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// Work queued from any thread and run on the main thread at the next frame's input phase.
class MainThreadDispatcher {
public:
    using Work = std::function<void()>;

    /// The constructing thread becomes the main thread.
    MainThreadDispatcher();
    MainThreadDispatcher(const MainThreadDispatcher&) = delete;
    MainThreadDispatcher& operator=(const MainThreadDispatcher&) = delete;

    /// Queues work; safe from any thread. Work still queued when the dispatcher dies never runs.
    void Post(Work work);

    /// Runs the work queued before this call, in the order posted; work posted meanwhile waits for the
    /// next call. Main thread only. Answers how many items ran.
    std::size_t RunPending();

    /// Whether the caller is on the thread that built the dispatcher.
    [[nodiscard]] bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

    /// Items waiting for the next RunPending.
    [[nodiscard]] std::size_t PendingCount() const;

private:
    std::thread::id m_mainThread;
    mutable std::mutex m_mutex;
    std::vector<Work> m_queue;
};

} // namespace engine
