/*
 * Appends JSON objects to a file, one per line. Append opens the file on demand through Open,
 * writes and flushes the line, and returns any error to the caller.
 */
#include "engine/services/analytics/JsonLineFile.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <system_error>

namespace engine {

JsonLineFile::JsonLineFile(std::filesystem::path file) : m_file(std::move(file)) {}

Status JsonLineFile::Open() {
    if (m_stream.is_open())
        return Status::Success();
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    if (ec)
        return Error{fmt::format("Failed to create the folder of '{}': {}", m_file.string(), ec.message())};
    // Append mode keeps lines already in the file, and binary mode keeps '\n' from being
    // translated on Windows.
    m_stream.open(m_file, std::ios::out | std::ios::app | std::ios::binary);
    if (!m_stream)
        return Error{fmt::format("Failed to open '{}' for appending", m_file.string())};
    return Status::Success();
}

double JsonLineFile::WallClock() {
    const Engine* engine = Engine::TryCurrent();
    return engine ? engine->Time().unixTime : 0.0;
}

Status JsonLineFile::Append(const nlohmann::ordered_json& line) {
    Status status = Open();
    // An indent of -1 gives compact output, and newlines inside strings are escaped, so each
    // object stays on one line.
    if (status) {
        // Invalid UTF-8 in a text value is replaced rather than losing the whole line.
        m_stream << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
        m_stream.flush();
        if (!m_stream) {
            // Closing makes the next Append reopen the file, so one failed write does not block
            // later ones.
            m_stream.close();
            status = Error{fmt::format("Failed to append to '{}'", m_file.string())};
        }
    }
    if (!status && !m_failureLogged) {
        // Never reset, so later failures of this object are only returned, not logged.
        m_failureLogged = true;
        Log::Error("{}", status.ErrorMessage());
    }
    return status;
}

} // namespace engine
