#pragma once

#include "engine/core/Result.h"

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {

class MainThreadDispatcher;

/// The persistent data folder: text files read and written whole, by name, inside one root folder.
/// Writes are atomic (temporary file, flush, rename). Asynchronous calls run in order on one platform
/// worker and report on the main thread through the dispatcher; synchronous calls queue behind them.
class DataFolder {
public:
    using ReadCallback = std::function<void(Result<std::string>)>;
    using WriteCallback = std::function<void(Status)>;

    /// Uses (and creates) the root folder. The dispatcher must outlive the folder.
    DataFolder(std::filesystem::path root, MainThreadDispatcher& dispatcher);
    /// Finishes every queued write before it returns; their reports are dropped.
    ~DataFolder();
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    /// The folder given on the command line, else the platform's per-user folder for the application.
    [[nodiscard]] static Result<std::filesystem::path>
    Resolve(const std::optional<std::filesystem::path>& dataDir, std::string_view organization,
            std::string_view application);
    /// Creates the folder when missing and checks that a file can be written in it; the error names the
    /// folder and says which of the two failed.
    [[nodiscard]] static Status Prepare(const std::filesystem::path& root);

    [[nodiscard]] const std::filesystem::path& Root() const { return m_root; }
    /// The full path of a file in the folder; the name must stay inside it.
    [[nodiscard]] Result<std::filesystem::path> PathOf(std::string_view name) const;
    [[nodiscard]] bool Exists(std::string_view name) const;

    /// Reads a whole file now, after the queued work; the error names the file.
    [[nodiscard]] Result<std::string> ReadText(std::string_view name);
    /// Replaces a file atomically now, after the queued work.
    [[nodiscard]] Status WriteText(std::string_view name, std::string_view text);
    /// Deletes a file after the queued work; a missing file is no error.
    [[nodiscard]] Status Remove(std::string_view name);

    /// Reads on the worker; the callback runs on the main thread.
    void ReadTextAsync(std::string_view name, ReadCallback callback);
    /// Writes atomically on the worker; the callback (optional) runs on the main thread.
    void WriteTextAsync(std::string_view name, std::string text, WriteCallback callback = {});

    /// Blocks until every queued job has run.
    void WaitIdle();

private:
    using Job = std::function<void()>;

    void Enqueue(Job job);
    void RunSync(const Job& job);
    void WorkerLoop();

    std::filesystem::path m_root;
    MainThreadDispatcher& m_dispatcher;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    std::thread m_worker;
};

} // namespace engine
