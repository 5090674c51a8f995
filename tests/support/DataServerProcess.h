#pragma once

#include "tests/support/LocalDataServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sstream>
#include <string>
#include <string_view>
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

    /// Starts the program with the arguments, and the "NAME=VALUE" entries set in the test's own
    /// environment; false when it could not be started.
    bool Spawn(const std::vector<std::string>& args, const std::filesystem::path& output,
               const std::vector<std::string>& environment = {}) {
        m_output = output;
        std::vector<std::string> env = environment;
        for (char** entry = environ; *entry; ++entry) {
            const std::string_view text(*entry);
            const std::string_view name = text.substr(0, text.find('=') + 1);
            if (std::none_of(environment.begin(), environment.end(),
                             [&](const std::string& set) { return set.starts_with(name); }))
                env.emplace_back(text);
        }
        std::vector<char*> envp;
        for (std::string& entry : env)
            envp.push_back(entry.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                         O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        const int rc = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data());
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

/// The port a started data server announces in its output after the given offset, once it listens;
/// -1 when it ends or does not listen within the (bounded) wait.
inline int ListeningPort(ChildProcess& process, std::size_t from = 0) {
    for (int i = 0; i < 2000; ++i) {
        const std::string log = process.Output();
        if (const auto at = log.find("listening on ", from); at != std::string::npos) {
            const auto line = log.substr(at, log.find('\n', at) - at);
            return std::stoi(line.substr(line.rfind(':') + 1));
        }
        if (process.WaitExit(std::chrono::milliseconds(0)))
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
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
        const int port = ListeningPort(*m_process, logged);
        ASSERT_GT(port, 0) << "the server did not start listening: " << m_process->Output();
        m_port = port;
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
