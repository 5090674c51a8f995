#pragma once

#include "engine/core/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Opens a link in the system's handler: web pages, "mailto:" drafts and store pages ("market:").
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Hands the link to the system; other schemes (files, programs) are refused with an error.
    [[nodiscard]] virtual Status Open(std::string_view url) = 0;

    /// Whether the link's scheme is one the game may open (http, https, mailto, market).
    [[nodiscard]] static bool IsAllowed(std::string_view url);
};

/// The desktop's opener (the system's default browser or mail program).
class SystemUrlOpener final : public UrlOpener {
public:
    [[nodiscard]] Status Open(std::string_view url) override;
};

/// Headless runs and tests: logs each link and keeps it instead of opening it.
class RecordingUrlOpener final : public UrlOpener {
public:
    [[nodiscard]] Status Open(std::string_view url) override;
    [[nodiscard]] const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

} // namespace engine
