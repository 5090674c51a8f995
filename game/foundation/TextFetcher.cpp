/*
 * Turns an HTTP response into either its body or an error for the callback.
 */
#include "game/foundation/TextFetcher.h"

#include "engine/platform/HttpClient.h"

#include <fmt/format.h>

namespace game {

void HttpTextFetcher::Get(const std::string& url, Callback done) {
    m_client.Get(url, {}, [done = std::move(done)](const engine::HttpResponse& response) {
        if (response.Succeeded()) {
            done(response.body);
            return;
        }
        // The client's own error text wins; without one, a 404 reads "HTTP status 404".
        done(engine::Error{response.error.empty() ? fmt::format("HTTP status {}", response.status)
                                                  : response.error});
    });
}

} // namespace game
