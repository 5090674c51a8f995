#pragma once

#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <fstream>

namespace engine {

/// A log file of one JSON object per line, appended to and flushed line by line. The folder is made on
/// the first write; a failure to open or write is logged once and the line is lost.
class JsonLineFile {
public:
    explicit JsonLineFile(std::filesystem::path file);

    /// Appends the object as one line.
    Status Append(const nlohmann::ordered_json& line);
    /// The running engine's wall clock in unix seconds (simulated in headless runs), else 0; stamps lines.
    [[nodiscard]] static double WallClock();

    [[nodiscard]] const std::filesystem::path& File() const { return m_file; }

private:
    Status Open();

    std::filesystem::path m_file;
    std::ofstream m_stream;
    bool m_failureLogged = false;
};

} // namespace engine
