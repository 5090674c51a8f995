/*
 * Starts child processes with posix_spawn, either to run one to its end or to keep one open as a
 * line-by-line partner. RunToEnd sends output to files and polls until the child exits or its time
 * is up. A Worker holds two pipes: Start makes them, Send writes to one, Read collects lines from
 * the other, and CloseInput tells the child that no more work comes. Start has to succeed before
 * Send or Read, and the destructor closes both pipes before it waits for the child.
 */
#include "apps/levelc/generator/Subprocess.h"

#include <fmt/format.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace levelc {
namespace {

// The pointers borrow the strings' own storage, so `argv` must outlive the result and stay
// unchanged. The closing null is how the spawned program's argument list ends.
std::vector<char*> ArgvOf(const std::vector<std::string>& argv) {
    std::vector<char*> out;
    out.reserve(argv.size() + 1);
    for (const std::string& arg : argv)
        out.push_back(const_cast<char*>(arg.c_str()));
    out.push_back(nullptr);
    return out;
}

// An exit with 3 gives 3, while a child ended by SIGKILL (9) gives 137.
int ExitCodeOf(int status) {
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

engine::Result<int> RunToEnd(const std::vector<std::string>& argv, const std::filesystem::path& stdoutFile,
                             const std::filesystem::path& stderrFile, double timeoutSeconds) {
    if (argv.empty())
        return engine::Error{"no program to run"};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input gets end of file at once instead of waiting on the caller's
    // terminal.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, stdoutFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = -1;
    // The first argument is used as a path; posix_spawn does not search PATH. It returns the error
    // number itself, which is why the message below uses `spawned` and not errno.
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return engine::Error{fmt::format("cannot start '{}': {}", argv[0], std::strerror(spawned))};
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    int status = 0;
    for (;;) {
        // WNOHANG makes this return 0 while the child still runs, so the loop can look at the
        // deadline between short sleeps.
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return ExitCodeOf(status);
        if (done < 0 && errno != EINTR)
            return engine::Error{fmt::format("lost '{}': {}", argv[0], std::strerror(errno))};
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            // Collects the killed child, which would otherwise stay behind as a zombie.
            waitpid(pid, &status, 0);
            return engine::Error{
                fmt::format("'{}' ran longer than {} s and was stopped", argv[0], timeoutSeconds)};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Closing the input lets a child that reads to the end finish, and closing the output keeps it
// from blocking on a full pipe nobody reads. Only then is it waited for, for as long as it takes
// to exit.
Worker::~Worker() {
    CloseInput();
    if (m_out >= 0)
        close(m_out);
    if (m_pid > 0) {
        int status = 0;
        waitpid(m_pid, &status, 0);
    }
}

// Call it once per object, since a second start would overwrite the pid and descriptors of the
// first. The members are set only on success, so after a failure the destructor has nothing to
// close or wait for.
engine::Status Worker::Start(const std::vector<std::string>& argv, const std::filesystem::path& stderrFile) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0)
        return engine::Error{fmt::format("cannot make a pipe: {}", std::strerror(errno))};
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return engine::Error{fmt::format("cannot make a pipe: {}", std::strerror(errno))};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Runs after the dup2 actions, which still need these descriptors. If the child kept the write
    // end of its own input, it would never see that input end.
    for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]})
        posix_spawn_file_actions_addclose(&actions, fd);
    std::vector<char*> args = ArgvOf(argv);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent gives up the child's ends; holding fromChild[1] open would keep Read from ever
    // seeing the end of the output.
    close(toChild[0]);
    close(fromChild[1]);
    if (spawned != 0) {
        close(toChild[1]);
        close(fromChild[0]);
        return engine::Error{fmt::format("cannot start '{}': {}", argv[0], std::strerror(spawned))};
    }
    // The other workers must not hold this one's pipes open.
    fcntl(toChild[1], F_SETFD, FD_CLOEXEC);
    fcntl(fromChild[0], F_SETFD, FD_CLOEXEC);
    m_pid = pid;
    m_in = toChild[1];
    m_out = fromChild[0];
    return {};
}

// A write may take only part of the text, so it goes on from what was sent, and it blocks while
// the pipe is full. A newline inside `line` would reach the child as two messages.
engine::Status Worker::Send(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = write(m_in, text.data() + sent, text.size() - sent);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return engine::Error{
                fmt::format("worker {} stopped taking work: {}", m_pid, std::strerror(errno))};
        }
        sent += static_cast<std::size_t>(n);
    }
    return {};
}

void Worker::CloseInput() {
    if (m_in >= 0) {
        close(m_in);
        // Marks the input as closed, so a later call, such as the destructor's, does nothing.
        m_in = -1;
    }
}

// Does one read, which blocks when no output is waiting, and appends to `lines` without clearing
// it. An interrupted read returns true with nothing added; other read errors return false, like
// the end of the output.
bool Worker::Read(std::vector<std::string>& lines) {
    char buffer[65536];
    const ssize_t n = read(m_out, buffer, sizeof buffer);
    if (n < 0)
        return errno == EINTR || errno == EAGAIN;
    if (n == 0)
        return false;
    m_pending.append(buffer, static_cast<std::size_t>(n));
    // A read can end in the middle of a line, so the rest stays in m_pending: "ab\ncd" yields
    // "ab", and a following "e\n" yields "cde".
    for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
        lines.push_back(m_pending.substr(0, end));
        m_pending.erase(0, end + 1);
    }
    return true;
}

} // namespace levelc
