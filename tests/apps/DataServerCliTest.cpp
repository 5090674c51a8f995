// The data server's command line: the program the build makes, started as a player would for local play.

#include "engine/core/Resources.h"
#include "tests/support/DataServerProcess.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

namespace fs = std::filesystem;
using testsupport::DataServerProgram;
using testsupport::RunToEnd;

// Everything a test writes goes under m_dir. Starts that must be refused go through RunToEnd,
// which hands back the exit code and output of a finished process, while servers that keep
// answering are held by a DataServerProcess or ChildProcess local to the test. Those locals are
// destroyed before the fixture, so the folder is removed after them.
class DataServerCliTest : public ::testing::Test {
protected:
    DataServerCliTest() {
        // The process id keeps parallel test runs apart and the test name keeps tests within one
        // process apart. The current test's info is available here because the fixture is built
        // while its test is running.
        m_dir = fs::temp_directory_path() / ("dataserver-cli-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process that died before its destructor ran may have left a folder under the same id
        // and name; old databases or keys in it would change the results.
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~DataServerCliTest() override { fs::remove_all(m_dir); }

    // The temporary stream closes at the end of its statement, so the text is in the file before
    // the path is returned. The name may include a subfolder, but that folder must exist already,
    // as the stream does not create it.
    fs::path WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary | std::ios::trunc) << text;
        return m_dir / name;
    }

    /// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
    std::pair<fs::path, fs::path> SelfSignedCertificate() {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        // X.509 versions are numbered from zero, so 2 means version 3.
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        // Both times are offsets in seconds from now, so the certificate is valid from this moment
        // for one hour.
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        // This pointer belongs to the certificate and must not be freed. The entry has to be added
        // before the name is set as issuer below, because equal subject and issuer names are part
        // of what makes the certificate self-signed.
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        // Signing comes last because the signature covers the fields set above; changing one of
        // them afterwards would invalidate it.
        X509_sign(cert.get(), key.get(), EVP_sha256());
        const fs::path certPath = m_dir / "cert.pem";
        const fs::path keyPath = m_dir / "cert-key.pem";
        // The closers run when the function returns, which flushes both files before the caller
        // hands their paths to a server.
        std::unique_ptr<FILE, decltype(&std::fclose)> certFile(std::fopen(certPath.c_str(), "wb"),
                                                               std::fclose);
        std::unique_ptr<FILE, decltype(&std::fclose)> keyFile(std::fopen(keyPath.c_str(), "wb"), std::fclose);
        PEM_write_X509(certFile.get(), cert.get());
        // With no cipher and no passphrase the key is written unencrypted, so the server can load
        // it without asking for anything.
        PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        return {certPath, keyPath};
    }

    fs::path m_dir;
};

TEST_F(DataServerCliTest, HelpNamesEveryOption) {
    const auto [code, output] = RunToEnd({DataServerProgram(), "--help"}, m_dir / "help.txt");
    EXPECT_EQ(code, 0) << output;
    // The last entry is not an option but a port number that the help text must show as well.
    for (const char* option : {"--port", "--db", "--key-file", "--game-settings", "--cert", "--cert-key",
                               "--timestamp-window", "--max-request-bytes", "8090"})
        EXPECT_NE(output.find(option), std::string::npos) << option << " missing from:\n" << output;
}

TEST_F(DataServerCliTest, RefusesToStartWithoutAUsableKeyOrCertificatePair) {
    // This key is long enough to be searched for in the output. The one-letter short key is not
    // searched for, since its letter would turn up in ordinary messages.
    const std::string oddKey = "odd-key-of-length-21!";
    const fs::path odd = WriteFile("odd.key", oddKey);
    const fs::path shortKey = WriteFile("short.key", "k");
    const fs::path good = WriteFile("good.key", testsupport::DataServerCalls::kKey);
    const fs::path db = m_dir / "saves.db";
    const fs::path oddGame = m_dir / "odd-game";
    fs::create_directories(oddGame);
    WriteFile("odd-game/settings.json", R"({"cloud": {"serverKey": ")" + oddKey + R"("}})");
    // Port 0 lets the system pick a free port, so a refusal cannot come from a port in use. The
    // file passed as certificate exists but holds no PEM data. In the last case --game-settings
    // stands without a folder, directly before --key-file.
    const struct {
        const char* name;
        std::vector<std::string> args;
    } cases[] = {
        {"no key file", {"--port", "0", "--db", db}},
        {"missing key file", {"--port", "0", "--db", db, "--key-file", m_dir / "absent.key"}},
        {"odd key", {"--port", "0", "--db", db, "--key-file", odd}},
        {"short key", {"--port", "0", "--db", db, "--key-file", shortKey}},
        {"certificate without key", {"--port", "0", "--db", db, "--key-file", good, "--cert", good}},
        {"unreadable certificate",
         {"--port", "0", "--db", db, "--key-file", good, "--cert", good, "--cert-key", good}},
        {"database in a missing folder",
         {"--port", "0", "--db", m_dir / "no" / "saves.db", "--key-file", good}},
        {"game settings with an odd key", {"--port", "0", "--db", db, "--game-settings", oddGame}},
        {"game settings and a key file", {"--port", "0", "--db", db, "--game-settings", "--key-file", good}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{DataServerProgram()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto [code, output] = RunToEnd(args, m_dir / (std::string(c.name) + ".txt"));
        EXPECT_NE(code, 0) << c.name << ":\n" << output;
        // A non-zero exit alone could also come from a server that opened its port and failed
        // later; the missing word shows that it never got that far.
        EXPECT_EQ(output.find("listening"), std::string::npos) << c.name;
        EXPECT_EQ(output.find(oddKey), std::string::npos) << c.name << ": the key reached the output";
        EXPECT_EQ(output.find(testsupport::DataServerCalls::kKey), std::string::npos) << c.name;
    }
    // A key file goes beside the database, and the database of these cases is mostly directly in
    // m_dir, so this is where one would have appeared.
    EXPECT_FALSE(fs::exists(m_dir / "server.key")) << "an unusable key was written";
}

TEST_F(DataServerCliTest, KeepsCopiesInTheDatabaseFileAcrossRestarts) {
    testsupport::DataServerProcess server(m_dir / "server");
    ASSERT_GT(server.Port(), 0);
    ASSERT_TRUE(server.UploadAs("device-a", "p1", {{"data_version", 4}, {"CurrentCoin", 12}}));
    // The failed read while the server is down shows that CloudCopy really asks the server, so the
    // copy read after the restart must have come from the database file.
    server.Stop();
    EXPECT_FALSE(server.CloudCopy("p1")) << "the server is down";
    server.Start();
    auto copy = server.CloudCopy("p1");
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["CurrentCoin"], 12);
    // The uploaded JSON has no such field: its value is the device name passed to UploadAs.
    EXPECT_EQ((*copy)["device_uuid"], "device-a");
    EXPECT_EQ(server.Output().find(server.Key()), std::string::npos) << "the key reached the log";
}

TEST_F(DataServerCliTest, ServesHttpsWhenGivenACertificateAndItsKey) {
    const auto [cert, key] = SelfSignedCertificate();
    testsupport::DataServerProcess server(m_dir / "server", {"--cert", cert, "--cert-key", key});
    EXPECT_NE(server.Output().find("listening on https://127.0.0.1:"), std::string::npos) << server.Output();

    // The timestamp is left empty here and filled in by position below, so an entry inserted
    // before it must also change that index.
    game::cloud::Params params{{"device_uuid", "d"},          {"package_name", "p"}, {"version", "1"},
                               {"platform", "android"},       {"rand", "r1"},        {"timestamp", ""},
                               {"id_platform", "GooglePlay"}, {"id_str", "nobody"}};
    params[5].second = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    // The signature is computed over the eight parameters above and then appended, so the
    // timestamp must be set first; a parameter changed after this point would no longer match it.
    params.emplace_back("sign", game::cloud::GenerateSign(params, server.Key()));
    const std::string target = std::string(game::cloud::kFetchPath) + "?" + game::cloud::BuildQuery(params);

    httplib::SSLClient tls("127.0.0.1", server.Port());
    // The certificate is its own issuer and in no trust store, so the handshake would fail with
    // verification on.
    tls.enable_server_certificate_verification(false);
    auto res = tls.Get(target);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    // These arguments make a malformed body give a discarded value instead of an exception.
    const auto reply = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_EQ(reply["status"], 0) << res->body;
    // Nothing was uploaded for this player: a missing save is answered as a success with empty
    // data, not as an error.
    EXPECT_EQ(reply["data"], "");

    httplib::Client plain("127.0.0.1", server.Port());
    // A plain request to a TLS port may get no usable answer, so short timeouts keep the test from
    // hanging. Both a failed connection and a reply other than 200 count as refused below.
    plain.set_connection_timeout(2);
    plain.set_read_timeout(2);
    auto refused = plain.Get(target);
    EXPECT_TRUE(!refused || refused->status != 200) << "plain HTTP is not served on the HTTPS port";
}

TEST_F(DataServerCliTest, RefusesAPortAnotherServerListensOnAndTheFirstKeepsServing) {
    testsupport::DataServerProcess first(m_dir / "first");
    const std::string port = std::to_string(first.Port());
    const fs::path key = WriteFile("second.key", testsupport::DataServerCalls::kKey);
    fs::create_directories(m_dir / "other-game");
    // This key differs from the first server's, so if the refused start overwrote the key file,
    // the comparison after the loop would show it.
    WriteFile("other-game/settings.json", R"({"cloud": {"serverKey": "another-game-key"}})");
    const struct {
        const char* name;
        std::vector<std::string> args;
    } seconds[] = {
        {"with a key file", {"--db", m_dir / "second.db", "--key-file", key}},
        // Its key file would go beside its database, where the first server's key file is.
        {"with the game's settings",
         {"--db", m_dir / "first" / "second.db", "--game-settings", m_dir / "other-game"}},
    };
    for (const auto& second : seconds) {
        std::vector<std::string> args{DataServerProgram(), "--port", port};
        args.insert(args.end(), second.args.begin(), second.args.end());
        const auto [code, output] = RunToEnd(args, m_dir / (std::string(second.name) + ".txt"));
        EXPECT_NE(code, 0) << second.name << ":\n" << output;
        EXPECT_EQ(output.find("listening"), std::string::npos) << second.name << ":\n" << output;
        EXPECT_NE(output.find("port " + port), std::string::npos) << "the refusal names the port:\n"
                                                                  << output;
    }
    // getline drops the line end, which leaves the bare key to compare.
    std::ifstream firstKey(m_dir / "first" / "server.key");
    std::string firstKeyText;
    std::getline(firstKey, firstKeyText);
    EXPECT_EQ(firstKeyText, testsupport::DataServerCalls::kKey) << "a refused server replaced the key file";

    // Every request still reaches the first server's database.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(first.UploadAs("device-a", "p" + std::to_string(i), {{"CurrentCoin", i}}));
    // Reading starts after all four uploads, and p0 to p3 are separate players, so a lost upload
    // shows up under its own index.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(first.CloudCopy("p" + std::to_string(i))) << i;
}

/// A port nothing listens on at the moment of the call.
int FreePort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroing the address leaves its port at 0, which asks the kernel to choose a free one at
    // bind; getsockname then writes the chosen port back into the same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    // The port is stored in network byte order. On a little-endian machine 8090 (0x1F9A) would
    // read as 39455 (0x9A1F) without this conversion.
    return ntohs(address.sin_port);
}

/// Signed requests to a server started outside the fixtures.
struct Calls final : testsupport::DataServerCalls {
    Calls(int port, std::string key) : m_port(port), m_key(std::move(key)) {}
    [[nodiscard]] int Port() const override { return m_port; }
    // The reference points into this object, so it must not be kept longer than the object itself.
    [[nodiscard]] const std::string& Key() const override { return m_key; }
    int m_port;
    std::string m_key;
};

TEST_F(DataServerCliTest, GameSettingsServeTheGamesKeyOnItsPortAndKeepTheKeyPrivate) {
    // The punctuation includes characters with a special meaning in URLs and shells, so the key
    // must pass unchanged through the settings, the signature and the key file.
    const std::string key = "game-folder-key-&;*^~!-01234567890";
    const fs::path repo = fs::weakly_canonical(engine::Resources::Root().parent_path());
    const struct {
        const char* name;
        /// The folder's settings name the port in cloud.baseUrl; else --port overrides the packaged URL.
        bool urlInFolder;
    } cases[] = {{"--port over the packaged URL", false}, {"the port of the folder's URL", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name doubles as a folder name, so the second case cannot find a key or database
        // left by the first.
        const fs::path game = m_dir / c.name / "game";
        const fs::path userData = m_dir / c.name / "user-data";
        fs::create_directories(game);
        const int port = FreePort();
        // The URL is added later to this same "cloud" object, which keeps the key next to it.
        nlohmann::json overrides{{"cloud", {{"serverKey", key}}}};
        std::vector<std::string> args{DataServerProgram(), "--game-settings", game.string()};
        if (c.urlInFolder)
            overrides["cloud"]["baseUrl"] = "http://127.0.0.1:" + std::to_string(port) + "/";
        else
            args.insert(args.end(), {"--port", std::to_string(port)});
        std::ofstream(game / "settings.json") << overrides.dump();
        // A key file left readable by anyone is replaced by a private one.
        const fs::path keyFile = userData / "billiards" / "dataserver" / "server.key";
        fs::create_directories(keyFile.parent_path());
        std::ofstream(keyFile) << "stale";
        // Mode 0777 set explicitly is not narrowed by the umask, so the 0600 expected later has to
        // be the server's doing.
        fs::permissions(keyFile, fs::perms::all);

        testsupport::ChildProcess server;
        ASSERT_TRUE(
            server.Spawn(args, m_dir / c.name / "server.log", {"XDG_DATA_HOME=" + userData.string()}));
        ASSERT_EQ(testsupport::ListeningPort(server), port) << server.Output();
        Calls calls(port, key);
        EXPECT_TRUE(calls.UploadAs("device-a", "p1", {{"CurrentCoin", 3}})) << server.Output();
        EXPECT_TRUE(calls.CloudCopy("p1"));
        // Signed with a different key, the same kind of upload must be turned down.
        EXPECT_FALSE(Calls(port, testsupport::DataServerCalls::kKey).UploadAs("device-b", "p1", {}));

        std::ifstream in(keyFile, std::ios::binary);
        std::stringstream written;
        written << in.rdbuf();
        // An exact match, including the single line end, shows that nothing of the stale text
        // remains.
        EXPECT_EQ(written.str(), key + "\n");
        // This is mode 0600; the folder around it, checked next, must be 0700.
        EXPECT_EQ(fs::status(keyFile).permissions(), fs::perms::owner_read | fs::perms::owner_write);
        EXPECT_EQ(fs::status(keyFile.parent_path()).permissions(), fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(keyFile.parent_path() / "dataserver.db"));
        EXPECT_NE(server.Output().find(keyFile.string()), std::string::npos)
            << "the log says where the key is";
        // The added slash limits the match to paths inside the repository: with a repository at
        // /work/game, a key under /work/game-data does not count as inside it.
        EXPECT_FALSE(fs::weakly_canonical(keyFile).string().starts_with(repo.string() + "/"));
        EXPECT_EQ(server.Output().find(key), std::string::npos) << "the key reached the log";
    }
}

TEST_F(DataServerCliTest, LogsOneLinePerRequestWithoutKeySignOrSave) {
    testsupport::DataServerProcess server(m_dir / "server");
    const std::string marker = "saved-text-that-stays-out-of-the-log";
    ASSERT_TRUE(server.UploadAs("device-a", "p1", {{"Name", marker}}));
    ASSERT_TRUE(server.CloudCopy("p1"));
    httplib::Client client("127.0.0.1", server.Port());
    // A result is true once a reply arrives, whatever its HTTP status, so the 404 passes here. The
    // query carries a signature and a payload that the log must leave out.
    ASSERT_TRUE(client.Get("/nowhere?sign=0123abcd&payload=secret"));
    ASSERT_TRUE(client.Get(std::string(game::cloud::kFetchPath) + "?sign=0123abcd"));

    // The second and fourth lines share a path and differ in status, 0 against 1: a bad signature
    // is reported in the reply's status while HTTP still says 200. The text stops before the
    // duration, which varies.
    const std::vector<std::string> expected{
        "POST /api/data/update_data -> HTTP 200, status 0, ",
        "GET /api/data/get_data -> HTTP 200, status 0, ",
        "GET /nowhere -> HTTP 404, status 404, ",
        "GET /api/data/get_data -> HTTP 200, status 1, ",
    };
    // A line is written once its reply has gone out: wait (bounded) until all four are there.
    std::vector<std::string> lines;
    // A thousand waits of 5 ms give the server at least five seconds before the test gives up.
    for (int i = 0; i < 1000 && lines.size() < expected.size(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // Each pass reads the whole log again. Without clearing, two lines seen in two passes
        // would count as four and end the wait too early.
        lines.clear();
        std::istringstream log(server.Output());
        for (std::string line; std::getline(log, line);)
            if (line.find(" -> HTTP ") != std::string::npos)
                lines.push_back(line);
    }
    // The loop also ends when there are more lines than expected, so this check catches a request
    // that was logged twice.
    ASSERT_EQ(lines.size(), expected.size()) << server.Output();
    // Requests on different connections are answered by different threads, so lines may come in any order.
    for (const std::string& line : expected)
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& seen) { return seen.starts_with("[info] " + line); }),
                  1)
            << line << " in:\n"
            << server.Output();
    for (const std::string& line : lines)
        EXPECT_TRUE(line.ends_with(" ms")) << line;
    // These are plain substring searches over the whole log, start-up lines included, so even a
    // harmless message containing a word such as "signed" would fail the test.
    const std::string log = server.Output();
    for (const std::string& secret : {server.Key(), marker, std::string("0123abcd"), std::string("secret"),
                                      std::string("sign"), std::string("payload"), std::string("device-a")})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " reached the log:\n" << log;
}

} // namespace
