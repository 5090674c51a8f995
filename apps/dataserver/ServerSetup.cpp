/*
 * Gathers what the server needs before it starts: key and port from the game's settings, a private
 * folder and a private key file. ReadGameCloudSettings loads the settings twice, because the
 * packaged ones name the folder that holds the override, and passes the merged base URL to
 * PortOfUrl. DefaultServerFolder and WritePrivateFile set permissions explicitly rather than
 * relying on the umask. Failures are returned as errors with a readable message.
 */
#include "apps/dataserver/ServerSetup.h"

#include "engine/core/Resources.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "game/foundation/CloudProtocol.h"

#include <fmt/format.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dataserver {
namespace {

// Both names form the default folder's path, which the --db help text in main.cpp spells out;
// change them together.
constexpr const char* kOrganization = "billiards";
constexpr const char* kServerFolderName = "dataserver";

/// Writes the whole text to the descriptor and flushes it to disk.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        // A write may take only part of the text, so the loop drops what was written and goes on;
        // an interrupted call is simply repeated.
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    // Flushing before the caller renames the file keeps a crash from leaving the final name on
    // incomplete content.
    return ::fsync(fd) == 0;
}

} // namespace

engine::Result<int> PortOfUrl(std::string_view url) {
    const auto bad = [&](std::string_view why) {
        return engine::Error{fmt::format("The base URL '{}' {}", url, why)};
    };
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos)
        return bad("names no scheme");
    const std::string_view scheme = url.substr(0, schemeEnd);
    if (scheme != "http" && scheme != "https")
        return bad("is neither http nor https");
    std::string_view authority = url.substr(schemeEnd + 3);
    // Cuts off path, query and fragment, so a colon in them is not taken for the port's. Without
    // any of these the whole rest is kept.
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // A bracketed IPv6 address holds colons of its own; the port follows the closing bracket.
    const std::size_t hostEnd = authority.starts_with('[') ? authority.find(']') : 0;
    if (authority.empty() || hostEnd == std::string_view::npos)
        return bad("names no host");
    const std::size_t colon = authority.find(':', hostEnd);
    if (colon == std::string_view::npos)
        return scheme == "https" ? 443 : 80;
    const std::string_view digits = authority.substr(colon + 1);
    int port = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Parsing must consume all the digits: "80a" stops early, an empty port has no number and a
    // huge one overflows, and each is refused like 0 or 65536.
    if (ec != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535)
        return bad("names no port from 1 to 65535");
    return port;
}

engine::Result<GameCloudSettings> ReadGameCloudSettings(const std::optional<std::filesystem::path>& folder) {
    const std::filesystem::path packaged = engine::Resources::Root() / engine::Platform::kSettingsFile;
    // The data folder's name comes from the packaged settings, as in the game.
    auto packagedOnly = engine::Settings::Load(packaged, {});
    if (!packagedOnly)
        return engine::Error{packagedOnly.ErrorMessage()};
    const auto names = engine::PlatformSettings::From(packagedOnly.Value());
    auto root = engine::DataFolder::Resolve(folder, names.organization, names.dataFolderName);
    if (!root)
        return engine::Error{root.ErrorMessage()};
    // Values in the resolved folder's file override the packaged ones, so key and port are read
    // from this merged result only.
    auto settings = engine::Settings::Load(packaged, root.Value() / engine::Platform::kSettingsFile);
    if (!settings)
        return engine::Error{settings.ErrorMessage()};
    GameCloudSettings out;
    out.serverKey = settings.Value().GetString("cloud.serverKey", "");
    if (auto usable = game::cloud::CheckServerKey(out.serverKey); !usable)
        return engine::Error{
            fmt::format("The game's setting 'cloud.serverKey' is unusable: {}", usable.ErrorMessage())};
    auto port = PortOfUrl(settings.Value().GetString("cloud.baseUrl", ""));
    if (!port)
        return engine::Error{"The game's setting 'cloud.baseUrl': " + port.ErrorMessage()};
    out.port = port.Value();
    return out;
}

engine::Result<std::filesystem::path> DefaultServerFolder() {
    auto folder = engine::DataFolder::Resolve(std::nullopt, kOrganization, kServerFolderName);
    if (!folder)
        return engine::Error{folder.ErrorMessage()};
    std::error_code ec;
    std::filesystem::create_directories(folder.Value(), ec);
    // An existing folder is no error for create_directories, so the mode is replaced here to
    // narrow an older, wider one. Skipping this after a failure keeps the first error for the
    // message below.
    if (!ec)
        std::filesystem::permissions(folder.Value(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::replace, ec);
    if (ec)
        return engine::Error{
            fmt::format("Failed to make the folder '{}' private: {}", folder.Value().string(), ec.message())};
    return folder;
}

engine::Status WritePrivateFile(const std::filesystem::path& path, std::string_view text) {
    // The temporary file sits beside the target, since rename cannot cross file systems.
    const std::filesystem::path temp = path.string() + ".tmp";
    // Reads errno when called, so it must run before any further system call can change it.
    const auto failed = [&](const std::filesystem::path& file) {
        return engine::Error{fmt::format("Failed to write '{}': {}", file.string(), std::strerror(errno))};
    };
    ::unlink(temp.c_str());
    // O_EXCL insists on creating the file, so an existing file or link at that name is never
    // opened and written through.
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return failed(temp);
    // The creation mode is narrowed by the umask, never widened; set it outright.
    const bool written = ::fchmod(fd, 0600) == 0 && WriteAll(fd, text);
    // close and unlink may overwrite errno, so the cause of the failed write is kept and restored
    // for the message.
    const int savedErrno = errno;
    ::close(fd);
    if (!written) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        return failed(temp);
    }
    // The rename swaps the file in one step: a reader finds the old content or the new, never a
    // part.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // The error is built before the cleanup, whose unlink could change errno.
        const engine::Status status = failed(path);
        ::unlink(temp.c_str());
        return status;
    }
    return {};
}

} // namespace dataserver
