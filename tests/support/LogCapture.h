#pragma once

#include "engine/core/Log.h"

#include <mutex>
#include <string>
#include <vector>

namespace testsupport {

/// Captures every log line while alive and restores stderr afterwards.
class LogCapture {
public:
    struct Line {
        engine::LogLevel level;
        std::string text;
    };

    LogCapture() {
        engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
            std::lock_guard lock(m_mutex);
            m_lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// A copy of the lines so far; servers in the test process log from their own threads.
    [[nodiscard]] std::vector<Line> Lines() const {
        std::lock_guard lock(m_mutex);
        return m_lines;
    }
    [[nodiscard]] int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : Lines())
            n += line.level == level ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Contains(std::string_view text) const {
        for (const auto& line : Lines())
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
};

} // namespace testsupport
