/*
 * Serves game saves over HTTP or HTTPS: one route stores a save, one fetches it and one deletes
 * it, and each handler answers with a small JSON record. A request passes through Admit first,
 * which checks parameters, signature, clock and nonce, and then reaches the shared storage. Create
 * must succeed before anything else, because it opens the database, registers the routes and binds
 * the port. Serving then begins with Start on a background thread or with Run on the caller's
 * thread, and lasts until Stop. Handlers run on the library's worker threads, so several can use
 * the same configuration and storage at once.
 */
#include "apps/dataserver/DataServer.h"

#include "apps/dataserver/SaveStorage.h"
#include "engine/core/Log.h"
#include "game/foundation/CloudProtocol.h"

#include <fmt/format.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <map>
#include <optional>
#include <sys/socket.h>
#include <thread>

namespace dataserver {
namespace {

using Json = nlohmann::ordered_json;

/// Refusal codes of the reply record's "status" (0 is success).
enum Refusal : int {
    // The first four come from Admit, or from the upload route while it reads the body.
    // kBadPayload is given only to uploads already admitted, and kStorageFailed also covers a
    // stored copy that cannot be parsed or masked.
    kBadRequest = 1,
    kBadSign = 2,
    kStaleTimestamp = 3,
    kReusedRand = 4,
    kBadPayload = 5,
    kStorageFailed = 6,
};

// Both limits count bytes, not characters. Admit applies them to request parameters and Upload
// applies the same ones to the members inside the payload, so an id accepted for storing is also
// short enough to be fetched or deleted.
constexpr std::size_t kMaxIdLength = 128;
constexpr std::size_t kMaxShortValue = 256;

struct Reply {
    int status = 0;
    std::string msg;
    // Absent and empty mean different things: Fetch sends an empty string when there is no save,
    // while uploads, deletes and refusals leave the member out altogether.
    std::optional<std::string> data;
};

std::string ToBody(const Reply& reply) {
    // The ordered JSON type keeps insertion order, so "status" stays first, and ReplyStatus relies
    // on that. A successful upload gives {"status":0,"msg":""}.
    Json body{{"status", reply.status}, {"msg", reply.msg}};
    if (reply.data)
        body["data"] = *reply.data;
    // A message may quote a parameter name the client sent, which need not be UTF-8.
    return body.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number that fits: "12x" stops before the end, "+5" does not
    // parse, and a value beyond 64 bits sets the error code. A leading minus is accepted.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::string StatusText(int httpStatus) {
    switch (httpStatus) {
    case 400:
        return "Bad request";
    case 404:
        return "Not found";
    case 413:
        return "Request too large";
    case 414:
        return "Request too large";
    default:
        return "Refused";
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Decodes one form-encoded name or value; false on a broken escape.
bool FormDecode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out.push_back(' ');
        } else if (text[i] == '%') {
            // Two characters must follow the percent sign. For "%4" at index 0, 0 + 2 >= 2 refuses
            // it; for "%41" the size is 3 and decoding goes on.
            if (i + 2 >= text.size())
                return false;
            const int hi = HexDigit(text[i + 1]);
            const int lo = HexDigit(text[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            // "%2F" gives 2 * 16 + 15 = 47, the slash. The index then skips both digits, and the
            // loop's own increment steps past the percent sign.
            out.push_back(static_cast<char>(hi * 16 + lo));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return true;
}

/// Splits an application/x-www-form-urlencoded body into its pairs.
bool ParseForm(std::string_view body, httplib::Params& params) {
    // Clearing first means that parameters already present, such as those from a query string, do
    // not mix with the form's. On failure the pairs read so far stay in the map, so the caller
    // must not use it.
    params.clear();
    while (!body.empty()) {
        const std::size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        // Empty pairs are skipped, so "a=1&&b=2&" yields just a and b, and an empty body succeeds
        // with no parameters.
        if (pair.empty())
            continue;
        const std::size_t eq = pair.find('=');
        std::string name;
        std::string value;
        if (!FormDecode(pair.substr(0, eq), name) ||
            !FormDecode(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), value))
            return false;
        // Pairs are split before decoding, so an escaped "&" or "=" remains part of its value. The
        // container keeps repeated names, which lets Admit see a duplicate and refuse it.
        params.emplace(std::move(name), std::move(value));
    }
    return true;
}

/// Address reuse lets a restarted server bind at once while its old connections wait out their close;
/// port reuse (the library's default) would let a second server share the port and split the requests
/// between two databases, so it stays off.
void SetSocketOptions(socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

/// When the request being answered on this thread arrived; none for one refused before routing.
thread_local std::optional<std::chrono::steady_clock::time_point> t_requestStart;

/// Request text for the log: printable ASCII only, and short.
std::string Printable(std::string_view text) {
    constexpr std::size_t kMaxShown = 120;
    std::string out;
    // Bytes of 0x80 and above fail this test whether char is signed or not. Line breaks become
    // '?', so request text cannot start a new log line.
    for (const char c : text.substr(0, kMaxShown))
        out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    if (text.size() > kMaxShown)
        out += "...";
    return out;
}

/// The reply record's "status", which every reply body leads with; -1 when there is none.
int ReplyStatus(std::string_view body) {
    constexpr std::string_view kLead = "{\"status\":";
    if (!body.starts_with(kLead))
        return -1;
    body.remove_prefix(kLead.size());
    // A failed number parse leaves this value untouched, so -1 also covers a lead that no number
    // follows.
    int status = -1;
    std::from_chars(body.data(), body.data() + body.size(), status);
    return status;
}

/// One line per request: method, path (never the query, which holds the sign), HTTP status, the reply
/// record's status and the time taken. Keys, signs, payloads and saves never reach the log.
void LogRequest(const httplib::Request& req, const httplib::Response& res) {
    long long ms = 0;
    if (t_requestStart)
        ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                   *t_requestStart)
                 .count();
    // Worker threads serve many requests. Without the reset, a later request refused before
    // routing would be timed from this one's start; with it, that request logs 0 ms.
    t_requestStart.reset();
    engine::Log::Info("{} {} -> HTTP {}, status {}, {} ms", Printable(req.method), Printable(req.path),
                      res.status, ReplyStatus(res.body), ms);
}

// Once the lengths match, the loop visits every byte and gathers the differences instead of
// stopping at the first, so the time taken does not show how much of a sign was right.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

// The handlers registered by Route capture the address of this object, so it must not move once
// Route has run. Create therefore puts it on the heap first.
struct DataServer::Impl {
    ServerConfig config;
    SaveStorage storage;
    std::unique_ptr<httplib::Server> http;
    std::thread thread;
    int port = 0;

    // Seconds since the Unix epoch, unless the configuration supplies a clock. A supplied clock
    // must use the same unit, since the result is compared with request timestamps and passed to
    // the storage.
    [[nodiscard]] std::int64_t Now() const {
        if (config.clock)
            return config.clock();
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }

    // Must run before the port is bound, because the socket options are applied when the listening
    // socket is created.
    void Route() {
        http->set_socket_options(SetSocketOptions);
        http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
            t_requestStart = std::chrono::steady_clock::now();
            // Unhandled lets the request go on to its route; this hook only records the start
            // time.
            return httplib::Server::HandlerResponse::Unhandled;
        });
        http->set_logger(LogRequest);
        http->set_payload_max_length(config.maxRequestBytes);
        // An idle kept-alive connection holds its worker until this runs out, and a stop waits for every
        // worker: keep it short so the server stops promptly.
        http->set_keep_alive_timeout(1);
        http->Get(std::string(game::cloud::kFetchPath),
                  [this](const httplib::Request& req, httplib::Response& res) { Answer(res, Fetch(req)); });
        http->Get(std::string(game::cloud::kDeletePath),
                  [this](const httplib::Request& req, httplib::Response& res) { Answer(res, Delete(req)); });
        // The form is read here rather than by the library, whose own form reader caps bodies at 8 KiB.
        http->Post(
            std::string(game::cloud::kUploadPath),
            [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
                if (req.is_multipart_form_data())
                    return Answer(res, {kBadRequest, "Uploads are form-encoded", std::nullopt});
                std::string body;
                bool tooLarge = false;
                const bool complete = read([&](const char* data, std::size_t length) {
                    // The flag stays set once raised, and the chunk that would cross the cap is
                    // not appended. With a cap of 100, 90 bytes held and 20 arriving make 110, so
                    // reading stops at 90.
                    tooLarge = tooLarge || body.size() + length > config.maxRequestBytes;
                    if (!tooLarge)
                        body.append(data, length);
                    return !tooLarge;
                });
                // The library refuses a declared length over the cap before handing over any byte.
                if (tooLarge || res.status == 413)
                    return Answer(res, {kBadRequest, "Request too large", std::nullopt});
                if (!complete)
                    return Answer(res, {kBadRequest, "Incomplete request body", std::nullopt});
                // The incoming request is const, so a copy carries the form's parameters. Upload
                // and Admit can then treat them just as they treat query parameters.
                httplib::Request form = req;
                if (!ParseForm(body, form.params))
                    return Answer(res, {kBadRequest, "Bad form encoding", std::nullopt});
                Answer(res, Upload(form));
            });
        // Everything the library refuses by itself (unknown path, over-large request) still gets a record.
        http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
            // The HTTP code doubles as the record's status here, so a 404 stays distinct from the
            // refusal codes 1 to 6.
            res.set_content(ToBody({res.status, StatusText(res.status), std::nullopt}), "application/json");
        });
        http->set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
            res.status = 500;
            res.set_content(ToBody({500, "Internal error", std::nullopt}), "application/json");
        });
    }

    static void Answer(httplib::Response& res, const Reply& reply) {
        // Refusals made by the handlers travel as HTTP 200 with the reason in the record. This
        // also replaces a 413 already set by the library, since a status of 400 or more would send
        // the reply through the error handler and lose this body.
        res.status = 200;
        res.set_content(ToBody(reply), "application/json");
    }

    /// Checks the common parameters, the signature, the timestamp window and the nonce; the parameters on
    /// success, else the refusal.
    std::variant<std::map<std::string, std::string>, Reply>
    Admit(const httplib::Request& req, std::initializer_list<const char*> required) {
        if (req.target.size() + req.body.size() > config.maxRequestBytes)
            return Reply{kBadRequest, "Request too large", std::nullopt};
        std::map<std::string, std::string> params;
        game::cloud::Params signedParams;
        for (const auto& [name, value] : req.params) {
            // A name may occur once only, so the signature covers exactly one value for each
            // parameter and no handler has to choose between two.
            if (!params.emplace(name, value).second)
                return Reply{kBadRequest, "Duplicate parameter " + name, std::nullopt};
            // The sign cannot cover itself. Other parameters are included even if the server does
            // not know them, so adding or changing one alters the expected sign.
            if (name != "sign")
                signedParams.emplace_back(name, value);
        }
        // Looking up a missing name inserts an empty value, so absent and empty parameters are
        // refused alike. The signed list is already built, so these insertions do not affect the
        // sign.
        for (const char* name : {"package_name", "version", "platform", "rand", "timestamp", "sign"})
            if (params[name].empty())
                return Reply{kBadRequest, std::string("Missing parameter ") + name, std::nullopt};
        for (const char* name : required)
            if (params[name].empty())
                return Reply{kBadRequest, std::string("Missing parameter ") + name, std::nullopt};
        for (const char* name : {"package_name", "version", "platform", "rand", "timestamp", "device_uuid"})
            if (params[name].size() > kMaxShortValue)
                return Reply{kBadRequest, std::string("Parameter too long: ") + name, std::nullopt};
        for (const char* name : {"id_platform", "id_str"})
            if (params[name].size() > kMaxIdLength)
                return Reply{kBadRequest, std::string("Parameter too long: ") + name, std::nullopt};
        if (!SameText(params["sign"], game::cloud::GenerateSign(signedParams, config.serverKey)))
            return Reply{kBadSign, "Bad sign", std::nullopt};
        const auto timestamp = ParseInt(params["timestamp"]);
        const std::int64_t now = Now();
        // With a clock at 1000 and a window of 300, timestamps from 700 to 1300 pass, both ends
        // included. Comparing against computed bounds avoids subtracting the client's number,
        // which could overflow for extreme values.
        if (!timestamp || *timestamp < now - config.timestampWindowSeconds ||
            *timestamp > now + config.timestampWindowSeconds)
            return Reply{kStaleTimestamp, "Timestamp outside the allowed window", std::nullopt};
        // Comes last, so a request refused for an earlier reason never reaches the nonce store. A
        // request that passes here and fails later has already presented its rand, so a retry
        // should carry a new one.
        auto fresh = storage.UseNonce(params["rand"], now, config.timestampWindowSeconds);
        if (!fresh.Ok())
            return Reply{kStorageFailed, "Storage failed", std::nullopt};
        if (!fresh.Value())
            return Reply{kReusedRand, "Reused rand", std::nullopt};
        return params;
    }

    Reply Fetch(const httplib::Request& req) {
        auto admitted = Admit(req, {"device_uuid", "id_platform", "id_str"});
        if (auto* refusal = std::get_if<Reply>(&admitted))
            return *refusal;
        auto& params = std::get<0>(admitted);
        auto stored = storage.Load(params["id_platform"], params["id_str"]);
        if (!stored.Ok()) {
            engine::Log::Error("Failed to read the save of '{}': {}", params["id_str"],
                               stored.ErrorMessage());
            return {kStorageFailed, "Storage failed", std::nullopt};
        }
        // Having no save is a success, not a refusal: status 0 with empty data.
        if (!stored.Value())
            return {0, "", std::string()};
        // The copy the game judges: the uploaded dictionary, stamped with the device that uploaded it.
        Json copy = Json::parse(stored.Value()->data, nullptr, false);
        if (!copy.is_object())
            return {kStorageFailed, "Stored copy unreadable", std::nullopt};
        // Replaces any member of the same name in the uploaded dictionary, so the stored device
        // wins.
        copy["device_uuid"] = stored.Value()->deviceUuid;
        auto masked = game::cloud::XorEncrypt(copy.dump(), config.serverKey);
        if (!masked.Ok())
            return {kStorageFailed, "Masking failed", std::nullopt};
        return {0, "", std::move(masked).Value()};
    }

    Reply Upload(const httplib::Request& req) {
        // Only the payload is required beyond the common parameters, because the device and ids
        // are read from inside it.
        auto admitted = Admit(req, {"payload"});
        if (auto* refusal = std::get_if<Reply>(&admitted))
            return *refusal;
        auto& params = std::get<0>(admitted);
        auto text = game::cloud::XorDecrypt(params["payload"], config.serverKey);
        if (!text.Ok())
            return {kBadPayload, "Payload is not Base64", std::nullopt};
        const Json body = Json::parse(text.Value(), nullptr, false);
        if (!body.is_object())
            return {kBadPayload, "Payload is not a JSON object", std::nullopt};
        // Returns a pointer into the parsed body, which must outlive it, or null when the member
        // is missing, not a string, empty or too long. The four cases share one refusal.
        auto textMember = [&](const char* name, std::size_t maxLength) -> const std::string* {
            auto it = body.find(name);
            if (it == body.end() || !it->is_string())
                return nullptr;
            const auto& value = it->get_ref<const std::string&>();
            return value.empty() || value.size() > maxLength ? nullptr : &value;
        };
        const std::string* device = textMember("device_uuid", kMaxShortValue);
        const std::string* platform = textMember("id_platform", kMaxIdLength);
        const std::string* id = textMember("id_str", kMaxIdLength);
        auto data = body.find("data");
        if (!device || !platform || !id || data == body.end() || !data->is_object())
            return {kBadPayload, "Payload lacks device_uuid, id_platform, id_str or data", std::nullopt};
        // Only the "data" object is stored as text, with the ids and device beside it. Other
        // members of the payload are dropped.
        auto saved = storage.Save({*platform, *id, *device, data->dump()}, Now());
        if (!saved.Ok()) {
            engine::Log::Error("Failed to store the save of '{}': {}", *id, saved.ErrorMessage());
            return {kStorageFailed, "Storage failed", std::nullopt};
        }
        return {0, "", std::nullopt};
    }

    Reply Delete(const httplib::Request& req) {
        auto admitted = Admit(req, {"device_uuid", "id_platform", "id_str"});
        if (auto* refusal = std::get_if<Reply>(&admitted))
            return *refusal;
        auto& params = std::get<0>(admitted);
        if (!storage.Remove(params["id_platform"], params["id_str"]).Ok())
            return {kStorageFailed, "Storage failed", std::nullopt};
        return {0, "", std::nullopt};
    }
};

DataServer::DataServer(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

DataServer::~DataServer() {
    Stop();
}

// Returns a server that is already bound but not yet serving, or an error naming the step that
// failed. Each early return releases what was opened so far through its owner.
engine::Result<std::unique_ptr<DataServer>> DataServer::Create(ServerConfig config) {
    if (auto key = game::cloud::CheckServerKey(config.serverKey); !key.Ok())
        return engine::Error{"Bad server key: " + key.ErrorMessage()};
    auto storage = SaveStorage::Open(config.dbPath);
    if (!storage.Ok())
        return engine::Error{"Failed to open the database '" + config.dbPath +
                             "': " + storage.ErrorMessage()};
    // The initialisers follow the order of the fields, so reordering the struct means changing
    // this line. The parameter is moved from here, which is why later code reads the configuration
    // through the new object.
    auto impl = std::make_unique<Impl>(Impl{std::move(config), std::move(storage).Value(), nullptr, {}, 0});
    const ServerConfig& c = impl->config;
    // True when exactly one of the two paths is set. Both empty means plain HTTP.
    if (c.certFile.empty() != c.certKeyFile.empty())
        return engine::Error{"HTTPS needs both a certificate and its key"};
    if (!c.certFile.empty()) {
        auto ssl = std::make_unique<httplib::SSLServer>(c.certFile.c_str(), c.certKeyFile.c_str());
        if (!ssl->is_valid())
            return engine::Error{"Failed to load the certificate '" + c.certFile + "' or its key"};
        impl->http = std::move(ssl);
    } else {
        impl->http = std::make_unique<httplib::Server>();
    }
    impl->Route();
    // Port 0 asks the system for a free port and keeps the number it chose. A fixed port is kept
    // as given, and either way a failed bind ends up as a value the check below rejects.
    impl->port = c.port == 0 ? impl->http->bind_to_any_port(c.host)
                             : (impl->http->bind_to_port(c.host, c.port) ? c.port : -1);
    if (impl->port <= 0)
        return engine::Error{fmt::format("Failed to listen on {}:{}: port {} is in use by another process, "
                                         "or the address is not this machine's",
                                         c.host, c.port, c.port)};
    return std::unique_ptr<DataServer>(new DataServer(std::move(impl)));
}

// Known as soon as Create returns, which lets a caller that asked for port 0 learn the real one
// before Start.
int DataServer::Port() const {
    return m_impl->port;
}

void DataServer::Start() {
    // A second call while the thread exists does nothing; assigning over a joinable thread would
    // end the program.
    if (m_impl->thread.joinable())
        return;
    m_impl->thread = std::thread([this] { m_impl->http->listen_after_bind(); });
    // Bounded wait until the listening loop runs, so a request sent right after Start is served.
    for (int i = 0; i < 2000 && !m_impl->http->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Blocks the calling thread until the server stops, so Stop has to come from another thread.
void DataServer::Run() {
    m_impl->http->listen_after_bind();
}

void DataServer::Stop() {
    // Stopping comes before joining, because the thread ends only when the listening loop returns.
    // After a join the thread is no longer joinable, so the destructor may call this again after
    // an explicit Stop.
    m_impl->http->stop();
    if (m_impl->thread.joinable())
        m_impl->thread.join();
}

} // namespace dataserver
