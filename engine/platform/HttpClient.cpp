/*
 * Runs HTTP requests without blocking, on curl's multi interface. Get and PostForm encode their
 * parameters and hand over to Start, which sets up a Transfer, adds it to the multi handle and
 * keeps it in m_transfers under its id. Pump moves the transfers forward, turns each finished one
 * into an HttpResponse and runs its callback, so no result arrives unless Pump is called.
 * WaitForActivity lets the caller sleep between pumps. Nothing here locks the shared map, so calls
 * on one client must not overlap across threads.
 */
#include "engine/platform/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <mutex>

namespace engine {

// The state of one request. curl holds raw pointers to this object, its error buffer and its post
// body, so it must stay at one address until the easy handle is gone; the map therefore owns it
// through a unique_ptr.
struct HttpClient::Transfer {
    std::uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::string body;
    // Zero allows only an empty reply.
    std::size_t maxBytes = 0;
    bool tooLarge = false;
    bool done = false;
    int code = CURLE_OK;
    Callback callback;
    std::array<char, CURL_ERROR_SIZE> errorText{};

    ~Transfer() {
        // The handle goes before the header list it refers to. It must already have left the multi
        // handle.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

long Milliseconds(double seconds) {
    // At least 1 ms, because curl takes a timeout of zero to mean its default or no limit. 0
    // seconds gives 1, and 2.5 gives 2500.
    return static_cast<long>(std::lround(std::max(seconds, 0.001) * 1000.0));
}

HttpOutcome OutcomeOf(int code, bool tooLarge) {
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpOutcome::ConnectionFailed;
    case CURLE_OPERATION_TIMEDOUT:
        return HttpOutcome::TimedOut;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpOutcome::TooLarge;
    case CURLE_WRITE_ERROR:
        // curl reports a write error whenever the body callback refuses data; the flag tells
        // whether the size limit was the cause.
        return tooLarge ? HttpOutcome::TooLarge : HttpOutcome::Failed;
    default:
        return HttpOutcome::Failed;
    }
}

} // namespace

HttpClient::HttpClient(HttpClientSettings settings) : m_settings(settings) {
    static std::once_flag globalInit;
    // Global setup is per process, so the clients share one call.
    std::call_once(globalInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    m_multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // curl wants the easy handles removed first, then cleaned up, and the multi handle last.
    // Callbacks of requests still pending are not run.
    for (auto& [id, transfer] : m_transfers)
        curl_multi_remove_handle(m_multi, transfer->easy);
    m_transfers.clear();
    curl_multi_cleanup(m_multi);
}

std::string HttpClient::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, as a negative char would index outside kHex below.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            // Two digits for each byte, high half first: "a b&c" becomes "a%20b%26c".
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string HttpClient::EncodeParams(const HttpParams& params) {
    std::string out;
    for (const auto& [name, value] : params) {
        if (!out.empty())
            out.push_back('&');
        // Names and values are escaped separately, so an '&' or '=' inside them cannot be taken
        // for a separator.
        out += Escape(name);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

HttpRequestId HttpClient::Get(std::string_view url, const HttpParams& query, Callback callback) {
    std::string target(url);
    if (!query.empty()) {
        // An address that already has a query is extended: "page?x=1" with a = 2 becomes
        // "page?x=1&a=2".
        target.push_back(target.find('?') == std::string::npos ? '?' : '&');
        target += EncodeParams(query);
    }
    return Start(std::move(target), {}, false, std::move(callback));
}

HttpRequestId HttpClient::PostForm(std::string_view url, const HttpParams& form, Callback callback) {
    return Start(std::string(url), EncodeParams(form), true, std::move(callback));
}

HttpRequestId HttpClient::Start(std::string url, std::string postBody, bool post, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    // Ids count up, so the id of a finished or cancelled request does not point at a newer one.
    transfer->id = m_nextId++;
    transfer->easy = curl_easy_init();
    transfer->callback = std::move(callback);
    transfer->postBody = std::move(postBody);
    transfer->maxBytes = static_cast<std::size_t>(std::max<std::int64_t>(m_settings.maxReplyBytes, 0));
    CURL* easy = transfer->easy;

    // curl copies this string, so the local one may go when Start returns.
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for its timeouts, which would disturb a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(m_settings.connectTimeoutSeconds));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(m_settings.totalTimeoutSeconds));
    if (transfer->maxBytes > 0) // zero would mean "no limit" to curl; the body callback still caps it
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer->maxBytes));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorText.data());
    // Lets Pump find the Transfer that belongs to an easy handle.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    // The unary plus turns the lambda into a plain function pointer, which a C variadic function
    // needs.
    curl_easy_setopt(
        easy, CURLOPT_WRITEFUNCTION,
        +[](char* data, std::size_t size, std::size_t count, void* user) -> std::size_t {
            auto* t = static_cast<Transfer*>(user);
            const std::size_t bytes = size * count;
            // Also catches replies that do not announce their length. With a limit of 1000 and 900
            // bytes held, a chunk of 101 is refused whole.
            if (t->body.size() + bytes > t->maxBytes) {
                t->tooLarge = true;
                return 0; // makes curl stop the transfer with a write error
            }
            t->body.append(data, bytes);
            return bytes;
        });
    if (post) {
        // No "Expect: 100-continue" round trip before larger forms.
        transfer->headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headers);
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(transfer->postBody.size()));
        // curl keeps this pointer without copying the text, which is why the body lives in the
        // Transfer and not in a local string.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
    }

    // Built before the move below leaves transfer null.
    const HttpRequestId id{transfer->id};
    if (curl_multi_add_handle(m_multi, easy) != CURLM_OK) {
        // Reported at the next Pump like any other failure, never from inside the call.
        transfer->done = true;
        transfer->code = CURLE_FAILED_INIT;
    }
    m_transfers.emplace(id.value, std::move(transfer));
    return id;
}

// Drops the request without running its callback. A callback may cancel another finished request,
// which Pump then no longer finds. The answer is false for an unknown id or one whose callback has
// started.
bool HttpClient::Cancel(HttpRequestId id) {
    const auto it = m_transfers.find(id.value);
    if (it == m_transfers.end())
        return false;
    curl_multi_remove_handle(m_multi, it->second->easy);
    m_transfers.erase(it);
    return true;
}

HttpResponse HttpClient::Finish(Transfer& transfer, int code) const {
    HttpResponse response;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    response.body = std::move(transfer.body);
    // CURLE_OK only means that the exchange completed: a 404 arrives here too and becomes an
    // HttpError that keeps the server's body.
    if (code == CURLE_OK && response.status >= 200 && response.status < 300) {
        response.outcome = HttpOutcome::Success;
        return response;
    }
    if (code == CURLE_OK) {
        response.outcome = HttpOutcome::HttpError;
        response.error = fmt::format("HTTP {}", response.status);
        return response;
    }
    response.outcome = OutcomeOf(code, transfer.tooLarge);
    // curl's detailed message is preferred over its general text for the code, which serves when
    // the buffer stayed empty.
    if (response.outcome == HttpOutcome::TooLarge)
        response.error = fmt::format("reply larger than {} bytes", transfer.maxBytes);
    else if (transfer.errorText[0] != '\0')
        response.error = transfer.errorText.data();
    else
        response.error = curl_easy_strerror(static_cast<CURLcode>(code));
    // A body cut short by a failed transfer is not passed on.
    if (response.outcome != HttpOutcome::HttpError)
        response.body.clear();
    return response;
}

void HttpClient::Pump() {
    if (m_transfers.empty())
        return;
    int running = 0;
    curl_multi_perform(m_multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        Transfer* transfer = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &transfer);
        transfer->done = true;
        // Read before the handle is removed, because the removal makes the message invalid.
        transfer->code = message->data.result;
        curl_multi_remove_handle(m_multi, transfer->easy);
    }
    std::vector<std::uint64_t> finished;
    // Looks through the map instead of relying on curl's messages, so that requests Start marked
    // as done are found too. Requests started by a callback are not in this list and wait for the
    // next Pump.
    for (const auto& [id, transfer] : m_transfers)
        if (transfer->done)
            finished.push_back(id);
    // A callback may start or cancel requests, so each finished one is looked up again before it runs.
    for (const std::uint64_t id : finished) {
        const auto it = m_transfers.find(id);
        if (it == m_transfers.end())
            continue;
        // Taken out of the map before the callback runs, so the callback can change the map while
        // this transfer stays alive.
        std::unique_ptr<Transfer> transfer = std::move(it->second);
        m_transfers.erase(it);
        const HttpResponse response = Finish(*transfer, transfer->code);
        if (transfer->callback)
            transfer->callback(response);
    }
}

void HttpClient::WaitForActivity(int maxMilliseconds) {
    int ready = 0;
    // Returns early when a transfer has activity. A negative wait counts as zero, and without
    // transfers the full time passes.
    curl_multi_poll(m_multi, nullptr, 0, std::max(maxMilliseconds, 0), &ready);
}

} // namespace engine
