#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace levelc {

/// Runs a program to its end with its output in files; a run longer than `timeoutSeconds` is killed
/// and answered as an error. Answers the exit code (128 + the signal for a killed one).
[[nodiscard]] engine::Result<int> RunToEnd(const std::vector<std::string>& argv,
                                           const std::filesystem::path& stdoutFile,
                                           const std::filesystem::path& stderrFile, double timeoutSeconds);

/// A child process talking over its standard input and output (one line a message); its standard
/// error goes to a file. The child is waited for when the object goes.
class Worker {
public:
    Worker() = default;
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker();

    [[nodiscard]] engine::Status Start(const std::vector<std::string>& argv,
                                       const std::filesystem::path& stderrFile);
    /// Sends one line (a newline is added).
    [[nodiscard]] engine::Status Send(const std::string& line);
    /// Ends the child's input, so it finishes its work and exits.
    void CloseInput();
    /// The descriptor to wait on for output.
    [[nodiscard]] int OutputFd() const { return m_out; }
    /// Reads what is there; answers whole lines completed by it. False at the end of the output.
    [[nodiscard]] bool Read(std::vector<std::string>& lines);
    [[nodiscard]] int Pid() const { return m_pid; }

private:
    int m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_pending;
};

} // namespace levelc
