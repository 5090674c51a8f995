/*
 * Runs HttpClient against real sockets on the loopback interface: a cpp-httplib server that
 * answers, a listening socket that stays silent, and a TLS server with a self-signed certificate.
 * A request is started with a callback, usually made by Into, that fills an optional in the test
 * body. PumpUntilAnswered then drives the client until that optional is set or the deadline
 * passes, because replies are delivered from Pump. Escaping is also checked directly, without a
 * request.
 */
#include "engine/platform/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <arpa/inet.h>
#include <chrono>
#include <mutex>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

using namespace std::chrono_literals;

/// Longest a test waits for a reply; requests in these tests end far sooner.
constexpr auto kTestDeadline = 10s;

/// A cpp-httplib server on 127.0.0.1 at a free port, answering on its own thread.
class LocalServer {
public:
    LocalServer() {
        // The reply holds the decoded parameters while m_lastTarget keeps the raw request target,
        // so a test can check both what the server understood and how it was escaped on the wire.
        // The handler runs on a server thread, hence the lock it shares with LastTarget.
        m_server.Get("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(m_mutex);
            m_lastTarget = req.target;
            res.set_content(Describe(req.params), "text/plain");
        });
        m_server.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "\n" + Describe(req.params), "text/plain");
        });
        m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("{\"msg\":\"no such copy\"}", "application/json");
        });
        m_server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(64 * 1024, 'x'), "text/plain");
        });
        // Binding is split from listening so that the port is known before the constructor returns
        // and Url can be used at once. The blocking accept loop then runs on its own thread,
        // started after the routes are in place.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
    }
    // stop makes the blocking listen_after_bind return, without which join would wait forever. The
    // join must happen before the members go, since the thread uses m_server and destroying a
    // joinable std::thread calls std::terminate.
    ~LocalServer() {
        m_server.stop();
        m_thread.join();
    }

    [[nodiscard]] std::string Url(const char* path) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    [[nodiscard]] std::string LastTarget() const {
        std::lock_guard lock(m_mutex);
        return m_lastTarget;
    }

private:
    // Writes each pair on a line of its own; the brackets make a lost or added space at either end
    // visible, as in "[note]=[two words]".
    static std::string Describe(const httplib::Params& params) {
        std::string out;
        for (const auto& [name, value] : params)
            out += "[" + name + "]=[" + value + "]\n";
        return out;
    }

    httplib::Server m_server;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_lastTarget;
    std::thread m_thread;
};

/// A socket on 127.0.0.1 that accepts connections into its backlog and never answers.
class SilentServer {
public:
    // Listening without ever calling accept is enough: the system completes the TCP handshake for
    // connections in the backlog, so a client connects, sends its request and waits in vain. The
    // zeroed address leaves the port at 0, which asks for a free one, and getsockname then reads
    // back which port was given.
    SilentServer() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_socket, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentServer() { ::close(m_socket); }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/api"; }

private:
    int m_socket = -1;
    int m_port = 0;
};

/// Pumps the client as the frame loop would until the request has called back.
std::optional<HttpResponse> PumpUntilAnswered(HttpClient& client, std::optional<HttpResponse>& answer) {
    // A steady clock is immune to changes of the wall clock. The deadline turns a lost reply into
    // an empty optional instead of an endless loop, so callers must check for an answer before
    // they read it.
    const auto deadline = std::chrono::steady_clock::now() + kTestDeadline;
    while (!answer && std::chrono::steady_clock::now() < deadline) {
        client.Pump();
        client.WaitForActivity(5);
    }
    return answer;
}

// The optional is captured by reference and must stay alive as long as the request can still call
// back. The response is copied into it, so the test can read it after the callback has returned.
HttpClient::Callback Into(std::optional<HttpResponse>& answer) {
    return [&answer](const HttpResponse& response) { answer = response; };
}

// These values hold characters that mean something in a query or a form: a bare & would split the
// parameter, + would be read as a space and % would start an escape. The name adds multi-byte
// UTF-8.
const HttpParams kAwkwardValues = {
    {"sign", "a&b=c"},     {"payload", "x+y/z=="},
    {"note", "two words"}, {"name", "\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9"},
    {"percent", "100%"},
};

TEST(HttpClientTest, GetEscapesEveryQueryValueAndDeliversTheReply) {
    LocalServer server;
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Get(server.Url("/echo"), kAwkwardValues, Into(answer));
    ASSERT_TRUE(PumpUntilAnswered(client, answer));

    EXPECT_TRUE(answer->Succeeded()) << answer->error;
    EXPECT_EQ(answer->status, 200);
    // httplib keeps params in a multimap sorted by name.
    EXPECT_EQ(answer->body, "[name]=[\xE4\xB8\xAD\xE6\x96\x87 caf\xC3\xA9]\n[note]=[two words]\n"
                            "[payload]=[x+y/z==]\n[percent]=[100%]\n[sign]=[a&b=c]\n");
    // A raw space would end the target early in the HTTP request line, so "two words" has to
    // travel escaped.
    EXPECT_EQ(server.LastTarget().find(' '), std::string::npos);
    // The body above only proves that decoding gives the values back; this and the next check look
    // at the bytes as sent, with & as %26, = as %3D, + as %2B and / as %2F.
    EXPECT_NE(server.LastTarget().find("sign=a%26b%3Dc"), std::string::npos) << server.LastTarget();
    EXPECT_NE(server.LastTarget().find("payload=x%2By%2Fz%3D%3D"), std::string::npos) << server.LastTarget();
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(HttpClientTest, PostSendsAnEscapedForm) {
    LocalServer server;
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.PostForm(server.Url("/form"), kAwkwardValues, Into(answer));
    ASSERT_TRUE(PumpUntilAnswered(client, answer));

    EXPECT_TRUE(answer->Succeeded()) << answer->error;
    const std::string expectedHeader = "application/x-www-form-urlencoded\n";
    // The handler puts the Content-Type on the first line. This is an ASSERT because substr below
    // throws std::out_of_range when the body is shorter than that prefix.
    ASSERT_EQ(answer->body.substr(0, expectedHeader.size()), expectedHeader);
    const std::string params = answer->body.substr(expectedHeader.size());
    // Each pair is searched for on its own, so the order of the parameters does not matter here.
    for (const auto& [name, value] : kAwkwardValues)
        EXPECT_NE(params.find("[" + name + "]=[" + value + "]\n"), std::string::npos) << name;
}

TEST(HttpClientTest, ANonSuccessStatusIsAFailureDeliveredWithItsCodeAndBody) {
    LocalServer server;
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Get(server.Url("/missing"), {}, Into(answer));
    ASSERT_TRUE(PumpUntilAnswered(client, answer));

    EXPECT_FALSE(answer->Succeeded());
    // A 404 is still a complete exchange, so the status and the body arrive along with the failure
    // and the server's own message is not lost.
    EXPECT_EQ(answer->outcome, HttpOutcome::HttpError);
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(answer->body, "{\"msg\":\"no such copy\"}");
    EXPECT_EQ(answer->error, "HTTP 404");
}

TEST(HttpClientTest, AServerThatNeverAnswersTimesOutAsAFailure) {
    SilentServer silent;
    // The connection succeeds through the backlog, so it is the wait for a reply that uses up the
    // limit. At 0.3 s it lies far below the 10 s of kTestDeadline, so the client has to end the
    // request itself before the pump loop gives up.
    HttpClient client({.connectTimeoutSeconds = 0.3, .totalTimeoutSeconds = 0.3});
    std::optional<HttpResponse> answer;
    client.PostForm(silent.Url(), {{"payload", "x"}}, Into(answer));
    ASSERT_TRUE(PumpUntilAnswered(client, answer)) << "the time-out must end the request";

    EXPECT_FALSE(answer->Succeeded());
    EXPECT_EQ(answer->outcome, HttpOutcome::TimedOut);
    // No status line ever arrived, so the status stays 0.
    EXPECT_EQ(answer->status, 0);
    EXPECT_FALSE(answer->error.empty());
}

TEST(HttpClientTest, NoListenerIsAConnectionFailure) {
    int port = 0;
    {
        SilentServer closedSoon;
        // SilentServer only lends its port number here: its destructor closes the socket at the
        // end of the block, so nothing listens there when the request goes out. stoi stops at the
        // first non-digit, so "40001/api" gives 40001.
        port = std::stoi(closedSoon.Url().substr(std::string("http://127.0.0.1:").size()));
    }
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Get("http://127.0.0.1:" + std::to_string(port) + "/api", {}, Into(answer));
    ASSERT_TRUE(PumpUntilAnswered(client, answer));
    EXPECT_EQ(answer->outcome, HttpOutcome::ConnectionFailed);
    EXPECT_FALSE(answer->Succeeded());
}

TEST(HttpClientTest, AReplyOverTheCapIsAFailure) {
    LocalServer server;
    // The reply of 64 * 1024 = 65536 bytes is 64 times this cap. The body is expected to be empty
    // rather than cut at 1024 bytes, so no caller can take a fragment for a whole reply.
    HttpClient client({.maxReplyBytes = 1024});
    std::optional<HttpResponse> answer;
    client.Get(server.Url("/big"), {}, Into(answer));
    ASSERT_TRUE(PumpUntilAnswered(client, answer));
    EXPECT_EQ(answer->outcome, HttpOutcome::TooLarge);
    EXPECT_FALSE(answer->Succeeded());
    EXPECT_TRUE(answer->body.empty());
}

TEST(HttpClientTest, ACancelledRequestNeverCallsBack) {
    SilentServer silent;
    LocalServer server;
    HttpClient client({.connectTimeoutSeconds = 0.2, .totalTimeoutSeconds = 0.2});
    int cancelledCalls = 0;
    // The silent server keeps this request unanswered, so it is still running when Cancel is
    // called, while the second request shows that the client goes on serving others.
    const HttpRequestId cancelled =
        client.Get(silent.Url(), {}, [&](const HttpResponse&) { ++cancelledCalls; });
    std::optional<HttpResponse> other;
    client.Get(server.Url("/echo"), {}, Into(other));
    client.Pump();

    EXPECT_TRUE(client.Cancel(cancelled));
    // The id is no longer active after the first Cancel, so a repeated call answers false.
    EXPECT_FALSE(client.Cancel(cancelled));
    ASSERT_TRUE(PumpUntilAnswered(client, other));
    // 300 ms outlasts the 200 ms limit of the cancelled request, so a time-out still due to be
    // reported would surface in the Pump that follows.
    std::this_thread::sleep_for(300ms);
    client.Pump();
    EXPECT_EQ(cancelledCalls, 0);
    EXPECT_EQ(client.ActiveCount(), 0u);
}

TEST(HttpClientTest, OnlyWebAddressesAreFetched) {
    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Get("file:///etc/hostname", {}, Into(answer));
    EXPECT_FALSE(answer) << "failures are reported from Pump, never from inside the call";
    ASSERT_TRUE(PumpUntilAnswered(client, answer));
    EXPECT_EQ(answer->outcome, HttpOutcome::Failed);
    EXPECT_TRUE(answer->body.empty());
}

/// A self-signed certificate for 127.0.0.1, trusted by nobody.
struct SelfSignedIdentity {
    // Subject and issuer are the same name and the certificate is signed with its own key, so no
    // authority vouches for it. It is valid from now for 3600 seconds, which rules out expiry as
    // the reason for a refusal. The signature covers the other fields, so X509_sign has to come
    // last.
    SelfSignedIdentity() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    // The certificate holds its own reference to the public key, so both objects are freed here.
    ~SelfSignedIdentity() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

TEST(HttpClientTest, AnHttpsServerWithAnUntrustedCertificateIsRefused) {
    SelfSignedIdentity identity;
    httplib::SSLServer server(identity.cert, identity.key);
    ASSERT_TRUE(server.is_valid());
    server.Get("/echo",
               [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { server.listen_after_bind(); });

    HttpClient client;
    std::optional<HttpResponse> answer;
    client.Get("https://127.0.0.1:" + std::to_string(port) + "/echo", {}, Into(answer));
    // The answer is not asserted until the server has stopped and its thread is joined: an ASSERT
    // that returned here would destroy a joinable std::thread and end the whole test program.
    PumpUntilAnswered(client, answer);
    server.stop();
    serving.join();

    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->outcome, HttpOutcome::Failed);
    EXPECT_TRUE(answer->body.empty());
    // Failed is also the outcome for a refused URL scheme, so only the text ties this failure to
    // the certificate.
    EXPECT_NE(answer->error.find("certificate"), std::string::npos) << answer->error;
}

TEST(HttpClientTest, EscapeKeepsOnlyUnreservedCharacters) {
    EXPECT_EQ(HttpClient::Escape("aZ09-._~"), "aZ09-._~");
    // A space becomes %20 and not +, the form used in HTML forms, and a literal + becomes %2B, so
    // the two cannot be confused.
    EXPECT_EQ(HttpClient::Escape("a b&c=d+e"), "a%20b%26c%3Dd%2Be");
    // Escaping works byte by byte, so the two UTF-8 bytes of one character give two escapes.
    EXPECT_EQ(HttpClient::Escape("\xC3\xA9"), "%C3%A9");
    // Names are escaped like values, and an empty value keeps its "=".
    EXPECT_EQ(HttpClient::EncodeParams({{"k y", "v&"}, {"n", ""}}), "k%20y=v%26&n=");
}

} // namespace
} // namespace engine
