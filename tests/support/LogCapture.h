#pragma once

#include "engine/core/Log.h"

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
            m_lines.push_back({level, std::string(text)});
        });
    }
    ~LogCapture() { engine::Log::SetSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    [[nodiscard]] const std::vector<Line>& Lines() const { return m_lines; }
    [[nodiscard]] int Count(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : m_lines)
            n += line.level == level ? 1 : 0;
        return n;
    }
    [[nodiscard]] bool Contains(std::string_view text) const {
        for (const auto& line : m_lines)
            if (line.text.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::vector<Line> m_lines;
};

} // namespace testsupport
