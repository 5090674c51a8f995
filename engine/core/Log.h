#pragma once

#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// Severity of a log line; Warning and Error always reach stderr.
enum class LogLevel { Debug, Info, Warning, Error };

/// The engine's log. The start-up sequence switches it off, which silences Debug and Info only.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    /// Turns Debug and Info lines on or off (Warning and Error are never silenced).
    static void SetEnabled(bool enabled);
    [[nodiscard]] static bool IsEnabled();

    /// Replaces where lines go (stderr by default); an empty sink restores stderr. Tests capture with it.
    static void SetSink(Sink sink);

    /// Writes one line at the given level.
    static void Write(LogLevel level, std::string_view message);

    template <typename... Args> static void Debug(fmt::format_string<Args...> f, Args&&... args) {
        if (IsEnabled())
            Write(LogLevel::Debug, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
        if (IsEnabled())
            Write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Warning(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
        Write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }
};

} // namespace engine
