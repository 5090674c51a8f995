/*
 * Filters log messages by level and hands them to an installed sink, or to stderr when there is
 * none. The switch is atomic, while the sink is guarded by a mutex.
 */
#include "engine/core/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::atomic<bool> g_enabled{true};
std::mutex g_sinkMutex;
Log::Sink g_sink;

const char* LevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

} // namespace

void Log::SetEnabled(bool enabled) {
    g_enabled = enabled;
}

bool Log::IsEnabled() {
    return g_enabled;
}

void Log::SetSink(Sink sink) {
    std::lock_guard lock(g_sinkMutex);
    g_sink = std::move(sink);
}

// Warnings and errors ignore the quiet switch. The sink runs with the mutex held, so it must not
// log or replace the sink itself.
void Log::Write(LogLevel level, std::string_view message) {
    if ((level == LogLevel::Debug || level == LogLevel::Info) && !g_enabled)
        return;
    std::lock_guard lock(g_sinkMutex);
    if (g_sink) {
        g_sink(level, message);
        return;
    }
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()), message.data());
}

} // namespace engine
