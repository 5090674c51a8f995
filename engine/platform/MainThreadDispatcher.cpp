#include "engine/platform/MainThreadDispatcher.h"

#include "engine/core/Assert.h"

#include <utility>

namespace engine {

MainThreadDispatcher::MainThreadDispatcher() : m_mainThread(std::this_thread::get_id()) {}

void MainThreadDispatcher::Post(Work work) {
    if (!work)
        return;
    std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(work));
}

std::size_t MainThreadDispatcher::RunPending() {
    ENGINE_ASSERT(IsMainThread(), "MainThreadDispatcher::RunPending off the main thread");
    std::vector<Work> batch;
    {
        std::lock_guard lock(m_mutex);
        batch.swap(m_queue);
    }
    // Run outside the lock: work may post more work, which then waits for the next frame.
    for (Work& work : batch)
        work();
    return batch.size();
}

std::size_t MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

} // namespace engine
