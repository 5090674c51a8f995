#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// curl's multi handle, by its own name (the library is built with CURL_STRICTER so curl calls it so too).
struct Curl_multi;

namespace engine {

/// Name and value pairs of a query or a form, in the order they are sent.
using HttpParams = std::vector<std::pair<std::string, std::string>>;

/// How a request ended. Anything but Success is a failure, whatever body came with it.
enum class HttpOutcome {
    Success,          ///< a reply with a 2xx status
    HttpError,        ///< a reply with another status; the status and body are delivered
    ConnectionFailed, ///< the host could not be resolved or reached
    TimedOut,         ///< the connect or the total time-out ran out
    TooLarge,         ///< the reply passed the size cap
    Failed,           ///< any other transport failure (bad address, TLS, protocol)
};

/// What a request's callback receives.
struct HttpResponse {
    HttpOutcome outcome = HttpOutcome::Failed;
    long status = 0;   ///< HTTP status code; 0 when no reply arrived
    std::string body;  ///< the reply body (also for a non-2xx status)
    std::string error; ///< why it failed, for logs and "Error: " texts; empty on success
    [[nodiscard]] bool Succeeded() const { return outcome == HttpOutcome::Success; }
};

/// Time-outs and limits of every request.
struct HttpClientSettings {
    double connectTimeoutSeconds = 10.0;
    double totalTimeoutSeconds = 30.0;
    std::int64_t maxReplyBytes = 8 * 1024 * 1024;
};

/// Names one request for cancelling; ids are never reused, zero is none.
struct HttpRequestId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(HttpRequestId, HttpRequestId) = default;
};

/// HTTP(S) requests over one curl multi handle, advanced by Pump once per frame on the main thread (no
/// threads of ours). Query and form values are URL-escaped; HTTPS peers and host names are verified.
/// Callbacks run inside Pump, on the main thread, exactly once per request that is not cancelled.
class HttpClient {
public:
    using Callback = std::function<void(const HttpResponse&)>;

    explicit HttpClient(HttpClientSettings settings = {});
    /// Drops every running request without calling back.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// GET url + "?" + the escaped query (joined with "&" when the url has a query already).
    HttpRequestId Get(std::string_view url, const HttpParams& query, Callback callback);
    /// POST of an application/x-www-form-urlencoded form.
    HttpRequestId PostForm(std::string_view url, const HttpParams& form, Callback callback);

    /// Stops a request; its callback never runs. Answers false when it is unknown or has called back.
    bool Cancel(HttpRequestId id);

    /// Moves every request on and calls back those that ended. Main thread, once per frame.
    void Pump();
    /// Sleeps until a socket is ready or the time passes; for headless loops and tests.
    void WaitForActivity(int maxMilliseconds);

    /// Requests started and not yet called back or cancelled.
    [[nodiscard]] std::size_t ActiveCount() const { return m_transfers.size(); }
    [[nodiscard]] const HttpClientSettings& Settings() const { return m_settings; }

    /// Percent-escapes every byte but ASCII letters, digits and "-._~" (a space becomes "%20").
    [[nodiscard]] static std::string Escape(std::string_view text);
    /// "name=value&..." with names and values escaped.
    [[nodiscard]] static std::string EncodeParams(const HttpParams& params);

private:
    struct Transfer;

    HttpRequestId Start(std::string url, std::string postBody, bool post, Callback callback);
    [[nodiscard]] HttpResponse Finish(Transfer& transfer, int code) const;

    HttpClientSettings m_settings;
    Curl_multi* m_multi = nullptr;
    std::uint64_t m_nextId = 1;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> m_transfers;
};

} // namespace engine
