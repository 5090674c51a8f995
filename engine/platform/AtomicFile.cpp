/*
 * Replaces files by way of a temporary one: the bytes are written and synced, the temporary file
 * is renamed over the target, and then the parent folder is synced. WriteFileIfChanged puts a read
 * and a comparison in front of that path, and creates the folder when the content differs.
 * Failures come back as error values that name the target path.
 */
#include "engine/platform/AtomicFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// Reads errno, so it must run right after the failed call, before another call can overwrite the
// value.
std::string SystemError() {
    return std::strerror(errno);
}

/// Closes a POSIX descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    // A failed open leaves a negative number here, and there is nothing to close.
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int Get() const { return m_fd; }
    // Gives up the descriptor before closing it, so the destructor cannot close the same number
    // again, even when close reports an error.
    [[nodiscard]] bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

Status WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // write may take only part of the text: if 4 of 10 bytes go out, the next round sends the
        // other 6. An empty text makes no call and succeeds.
        const ssize_t written = ::write(fd, text.data(), text.size());
        // A signal came before any byte was written, so the same bytes are tried again.
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return Error{SystemError()};
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return Status::Success();
}

Status WriteAndSync(const std::filesystem::path& path, std::string_view text) {
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (file.Get() < 0)
        return Error{SystemError()};
    if (Status status = WriteAll(file.Get(), text); !status)
        return status;
    // close can report a late write error, so its result counts too. When fsync fails, the
    // destructor closes the file after the error text has been taken.
    if (::fsync(file.Get()) != 0 || !file.Close())
        return Error{SystemError()};
    return Status::Success();
}

/// Makes the rename itself durable; a folder that cannot be synced is not an error for the write.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor dir(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() >= 0)
        ::fsync(dir.Get());
}

} // namespace

Status WriteFileAtomic(const std::filesystem::path& path, std::string_view text,
                       const AtomicWriteOptions& options) {
    // Beside the target, so that both normally share a file system, which rename requires.
    std::filesystem::path temp = path;
    temp += ".tmp";
    if (Status status = WriteAndSync(temp, text); !status)
        return Error{fmt::format("Failed to write '{}': {}", path.string(), status.ErrorMessage())};
    if (options.stopBeforeRename)
        return Error{fmt::format("Failed to write '{}': interrupted before the rename", path.string())};
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Taken before unlink, which may change errno.
        const std::string reason = SystemError();
        ::unlink(temp.c_str());
        return Error{fmt::format("Failed to write '{}': {}", path.string(), reason)};
    }
    SyncFolder(path.parent_path());
    return Status::Success();
}

Result<std::string> ReadWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::error_code ec;
        const bool exists = std::filesystem::exists(path, ec);
        return Error{fmt::format("Failed to read '{}': {}", path.string(),
                                 exists ? "cannot open the file" : "no such file")};
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad())
        return Error{fmt::format("Failed to read '{}': read error", path.string())};
    return content.str();
}

Result<bool> WriteFileIfChanged(const std::filesystem::path& path, std::string_view bytes) {
    // A file that is missing or cannot be read counts as changed and goes on to the write.
    if (auto existing = ReadWholeFile(path); existing && existing.Value() == bytes)
        return false;
    std::error_code ec;
    if (path.has_parent_path())
        std::filesystem::create_directories(path.parent_path(), ec);
    if (ec)
        return Error{
            fmt::format("Failed to write '{}': cannot create its folder: {}", path.string(), ec.message())};
    if (Status status = WriteFileAtomic(path, bytes); !status)
        return Error{status.ErrorMessage()};
    return true;
}

} // namespace engine
