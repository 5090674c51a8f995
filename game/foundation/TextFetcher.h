#pragma once

#include "engine/core/Result.h"

#include <functional>
#include <string>

namespace engine {
class HttpClient;
}

namespace game {

/// Fetches a text by plain GET; the callback runs once, later, on the main thread.
class TextFetcher {
public:
    using Callback = std::function<void(engine::Result<std::string>)>;
    virtual ~TextFetcher() = default;
    virtual void Get(const std::string& url, Callback done) = 0;
};

/// A fetcher over the engine's HTTP client (which its owner pumps every frame); not owning it.
class HttpTextFetcher final : public TextFetcher {
public:
    explicit HttpTextFetcher(engine::HttpClient& client) : m_client(client) {}
    void Get(const std::string& url, Callback done) override;

private:
    engine::HttpClient& m_client;
};

} // namespace game
