#pragma once

#include "tests/support/LocalDataServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace testsupport {

/// The data server program the build made (the test targets define its path).
inline std::string DataServerProgram() {
    return BILLIARDS_DATASERVER_EXE;
}

/// A child process whose stdout and stderr go to one file; killed when the handle goes.
class ChildProcess {
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() { Stop(); }

    /// Starts the program with the arguments; false when it could not be started.
    bool Spawn(const std::vector<std::string>& args, const std::filesystem::path& output) {
        m_output = output;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        if (rc != 0)
            m_pid = -1;
        return m_pid > 0;
    }

    /// The exit code once the process has ended within the time; none while it still runs.
    std::optional<int> WaitExit(std::chrono::milliseconds limit) {
        for (auto waited = std::chrono::milliseconds(0); m_pid > 0; waited += std::chrono::milliseconds(5)) {
            int status = 0;
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                m_exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (waited >= limit)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return m_exitCode;
    }

    /// Asks the process to stop (SIGTERM), then kills it when it does not end in time.
    void Stop() {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGTERM);
        if (!WaitExit(std::chrono::milliseconds(5000))) {
            ::kill(m_pid, SIGKILL);
            WaitExit(std::chrono::milliseconds(5000));
        }
    }

    [[nodiscard]] bool Running() const { return m_pid > 0; }
    /// Everything the process wrote so far.
    [[nodiscard]] std::string Output() const {
        std::ifstream in(m_output, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    pid_t m_pid = -1;
    int m_exitCode = -1;
    std::filesystem::path m_output;
};

/// Runs a program to its end (bounded) and answers its exit code and output.
inline std::pair<int, std::string> RunToEnd(const std::vector<std::string>& args,
                                            const std::filesystem::path& output) {
    ChildProcess child;
    if (!child.Spawn(args, output))
        return {-1, "could not start " + args.front()};
    const auto code = child.WaitExit(std::chrono::milliseconds(10000));
    return {code.value_or(-1), child.Output()};
}

/// The real `dataserver` program on 127.0.0.1: started by the fixture on a free port with a key file and a
/// database file in the given folder, stopped when the fixture goes.
class DataServerProcess final : public DataServerCalls {
public:
    explicit DataServerProcess(std::filesystem::path folder, std::vector<std::string> extraArgs = {})
        : m_folder(std::move(folder)), m_extraArgs(std::move(extraArgs)) {
        std::filesystem::create_directories(m_folder);
        std::ofstream(m_folder / "server.key", std::ios::binary | std::ios::trunc) << m_key << "\n";
        Start();
    }
    ~DataServerProcess() override { Stop(); }

    /// Starts the program (again on the same port after Stop) and waits until it listens.
    void Start() {
        std::vector<std::string> args{DataServerProgram(),
                                      "--port",
                                      std::to_string(m_port),
                                      "--db",
                                      (m_folder / "saves.db").string(),
                                      "--key-file",
                                      (m_folder / "server.key").string()};
        args.insert(args.end(), m_extraArgs.begin(), m_extraArgs.end());
        const std::size_t logged = Output().size();
        m_process = std::make_unique<ChildProcess>();
        ASSERT_TRUE(m_process->Spawn(args, m_folder / "server.log"));
        for (int i = 0; i < 2000; ++i) {
            const std::string log = m_process->Output();
            if (const auto at = log.find("listening on ", logged); at != std::string::npos) {
                const auto line = log.substr(at, log.find('\n', at) - at);
                m_port = std::stoi(line.substr(line.rfind(':') + 1));
                return;
            }
            ASSERT_FALSE(m_process->WaitExit(std::chrono::milliseconds(0))) << "the server ended: " << log;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        FAIL() << "the server did not start listening: " << m_process->Output();
    }
    void Stop() {
        if (m_process)
            m_process->Stop();
    }

    [[nodiscard]] int Port() const override { return m_port; }
    [[nodiscard]] const std::string& Key() const override { return m_key; }
    /// Everything the server logged since the fixture first started it.
    [[nodiscard]] std::string Output() const { return m_process ? m_process->Output() : std::string(); }

private:
    std::filesystem::path m_folder;
    std::vector<std::string> m_extraArgs;
    std::string m_key = kKey;
    int m_port = 0;
    std::unique_ptr<ChildProcess> m_process;
};

} // namespace testsupport
