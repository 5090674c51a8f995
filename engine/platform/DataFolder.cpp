/*
 * Runs reads, writes and deletions of named files under one root folder on a single worker thread.
 * A name is first turned into a path, then a job is queued, and the worker takes jobs in queue
 * order. Synchronous calls wait for their own job, while asynchronous ones post their result to
 * the dispatcher. The queue and the busy and stopping flags are shared between threads and guarded
 * by m_mutex. A job must not make a synchronous call, since the worker would then wait for itself.
 */
#include "engine/platform/DataFolder.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/MainThreadDispatcher.h"

#include <SDL.h>
#include <fmt/format.h>

#include <future>
#include <memory>
#include <utility>

namespace engine {

DataFolder::DataFolder(std::filesystem::path root, MainThreadDispatcher& dispatcher)
    : m_root(std::move(root)), m_dispatcher(dispatcher) {
    std::error_code ec;
    // A failure here does not throw; it shows up in the later reads and writes.
    std::filesystem::create_directories(m_root, ec);
    // Started in the body, when the queue, mutex and flags that the loop uses at once already
    // exist.
    m_worker = std::thread([this] { WorkerLoop(); });
}

DataFolder::~DataFolder() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex, so the worker cannot miss the change between testing its wait
        // condition and going to sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    // The worker returns only once the queue is empty. Its last jobs still post to the dispatcher,
    // which must therefore be alive here.
    m_worker.join();
}

Result<std::filesystem::path> DataFolder::Resolve(const std::optional<std::filesystem::path>& dataDir,
                                                  std::string_view organization,
                                                  std::string_view application) {
    // An empty path counts as none given.
    if (dataDir && !dataDir->empty())
        return std::filesystem::absolute(*dataDir);
    char* prefPath = SDL_GetPrefPath(std::string(organization).c_str(), std::string(application).c_str());
    if (!prefPath)
        return Error{fmt::format("Failed to find the data folder: {}", SDL_GetError())};
    std::filesystem::path path(prefPath);
    // SDL allocated this string, so SDL has to free it; the path holds its own copy by now.
    SDL_free(prefPath);
    return path;
}

Status DataFolder::Prepare(const std::filesystem::path& root) {
    std::error_code ec;
    std::filesystem::create_directories(root, ec);
    if (ec || !std::filesystem::is_directory(root))
        return Error{fmt::format("Cannot create the data folder '{}': {}", root.string(),
                                 ec ? ec.message() : "a file of that name is in the way")};
    // A folder can exist and still refuse files (read-only, another user's): try one.
    const std::filesystem::path probe = root / ".write-check";
    if (const Status written = WriteFileAtomic(probe, "ok"); !written)
        return Error{
            fmt::format("Cannot write in the data folder '{}': {}", root.string(), written.ErrorMessage())};
    std::filesystem::remove(probe, ec);
    return Status::Success();
}

Result<std::filesystem::path> DataFolder::PathOf(std::string_view name) const {
    const std::filesystem::path relative(name);
    bool escapes = name.empty() || relative.is_absolute() || relative.has_root_name();
    // A ".." is refused wherever it stands, so "a/../b" fails although it would end up inside the
    // root.
    for (const auto& part : relative)
        escapes = escapes || part == "..";
    if (escapes)
        return Error{fmt::format("Failed to use data file '{}': the name leaves the data folder", name)};
    return m_root / relative;
}

// Looks at the disk from the calling thread, without queueing, so a write that is still queued may
// not show yet. A folder or a refused name gives false.
bool DataFolder::Exists(std::string_view name) const {
    Result<std::filesystem::path> path = PathOf(name);
    std::error_code ec;
    return path && std::filesystem::is_regular_file(path.Value(), ec);
}

Result<std::string> DataFolder::ReadText(std::string_view name) {
    Result<std::filesystem::path> path = PathOf(name);
    if (!path)
        return Error{path.ErrorMessage()};
    // Empty until the job fills it. RunSync returns only after that, so the dereference below
    // finds a value.
    std::optional<Result<std::string>> result;
    RunSync([&] { result.emplace(ReadWholeFile(path.Value())); });
    return std::move(*result);
}

Status DataFolder::WriteText(std::string_view name, std::string_view text) {
    Result<std::filesystem::path> path = PathOf(name);
    if (!path)
        return Error{path.ErrorMessage()};
    Status status;
    RunSync([&] { status = WriteFileAtomic(path.Value(), text); });
    return status;
}

Status DataFolder::Remove(std::string_view name) {
    Result<std::filesystem::path> path = PathOf(name);
    if (!path)
        return Error{path.ErrorMessage()};
    Status status;
    RunSync([&] {
        std::error_code ec;
        // A missing file makes remove return false without setting ec, so it passes as success.
        std::filesystem::remove(path.Value(), ec);
        if (ec)
            status = Error{fmt::format("Failed to delete '{}': {}", path.Value().string(), ec.message())};
    });
    return status;
}

// The callback must be set: unlike in WriteTextAsync, it is called without a test for an empty
// one.
void DataFolder::ReadTextAsync(std::string_view name, ReadCallback callback) {
    Result<std::filesystem::path> path = PathOf(name);
    auto shared = std::make_shared<ReadCallback>(std::move(callback));
    if (!path) {
        // A refused name is reported through the dispatcher as well, so the callback is not called
        // directly from here.
        m_dispatcher.Post([shared, error = path.ErrorMessage()] { (*shared)(Error{error}); });
        return;
    }
    Enqueue([this, shared, file = path.Value()] {
        auto result = std::make_shared<Result<std::string>>(ReadWholeFile(file));
        m_dispatcher.Post([shared, result] { (*shared)(std::move(*result)); });
    });
}

void DataFolder::WriteTextAsync(std::string_view name, std::string text, WriteCallback callback) {
    Result<std::filesystem::path> path = PathOf(name);
    auto shared = std::make_shared<WriteCallback>(std::move(callback));
    if (!path) {
        m_dispatcher.Post([shared, error = path.ErrorMessage()] {
            if (*shared)
                (*shared)(Error{error});
        });
        return;
    }
    // The job owns its path and text, because it can run after this call has returned.
    Enqueue([this, shared, file = path.Value(), content = std::move(text)] {
        Status status = WriteFileAtomic(file, content);
        m_dispatcher.Post([shared, status] {
            if (*shared)
                (*shared)(status);
        });
    });
}

void DataFolder::WaitIdle() {
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough: the worker takes a job off before running it, and m_busy
    // covers that one. Callbacks the jobs posted may still be waiting in the dispatcher.
    m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

void DataFolder::Enqueue(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void DataFolder::RunSync(const Job& job) {
    std::promise<void> done;
    std::future<void> finished = done.get_future();
    // Capturing by reference works because this function does not return until the job has set the
    // promise.
    Enqueue([&] {
        job();
        done.set_value();
    });
    finished.wait();
}

void DataFolder::WorkerLoop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty())
            return; // stopping, and every queued write has been done
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        // The job runs without the lock, so other threads can queue more work during a slow disk
        // operation.
        lock.unlock();
        job();
        lock.lock();
        m_busy = false;
        if (m_jobs.empty())
            m_idle.notify_all();
    }
}

} // namespace engine
