/*
 * Both openers run the same scheme check first, so a refused link reaches neither the system nor
 * the recorded list; after it, one hands the link to SDL and the other logs it and keeps a copy.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace engine {

bool UrlOpener::IsAllowed(std::string_view url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos)
        return false;
    std::string scheme(url.substr(0, colon));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "market";
}

Status SystemUrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url))
        return Error{"Failed to open a link: only web, mail and store links are opened"};
    // SDL needs a null-terminated string, which a view does not promise, hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0)
        return Error{fmt::format("Failed to open a link: {}", SDL_GetError())};
    return Status::Success();
}

Status RecordingUrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url))
        return Error{"Failed to open a link: only web, mail and store links are opened"};
    Log::Info("Open URL (not opened in this run): {}", url);
    m_opened.emplace_back(url);
    return Status::Success();
}

} // namespace engine
