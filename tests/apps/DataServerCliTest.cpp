// The data server's command line: the program the build makes, started as a player would for local play.

#include "tests/support/DataServerProcess.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using testsupport::DataServerProgram;
using testsupport::RunToEnd;

class DataServerCliTest : public ::testing::Test {
protected:
    DataServerCliTest() {
        m_dir = fs::temp_directory_path() / ("dataserver-cli-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    ~DataServerCliTest() override { fs::remove_all(m_dir); }

    fs::path WriteFile(const std::string& name, const std::string& text) {
        std::ofstream(m_dir / name, std::ios::binary | std::ios::trunc) << text;
        return m_dir / name;
    }

    /// A self-signed certificate for 127.0.0.1 and its key, as PEM files.
    std::pair<fs::path, fs::path> SelfSignedCertificate() {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_RSA_gen(2048), EVP_PKEY_free);
        std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), 0);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
        X509_set_pubkey(cert.get(), key.get());
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert.get(), name);
        X509_sign(cert.get(), key.get(), EVP_sha256());
        const fs::path certPath = m_dir / "cert.pem";
        const fs::path keyPath = m_dir / "cert-key.pem";
        std::unique_ptr<FILE, decltype(&std::fclose)> certFile(std::fopen(certPath.c_str(), "wb"),
                                                               std::fclose);
        std::unique_ptr<FILE, decltype(&std::fclose)> keyFile(std::fopen(keyPath.c_str(), "wb"), std::fclose);
        PEM_write_X509(certFile.get(), cert.get());
        PEM_write_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr);
        return {certPath, keyPath};
    }

    fs::path m_dir;
};

TEST_F(DataServerCliTest, HelpNamesEveryOption) {
    const auto [code, output] = RunToEnd({DataServerProgram(), "--help"}, m_dir / "help.txt");
    EXPECT_EQ(code, 0) << output;
    for (const char* option : {"--port", "--db", "--key-file", "--cert", "--cert-key", "--timestamp-window",
                               "--max-request-bytes"})
        EXPECT_NE(output.find(option), std::string::npos) << option << " missing from:\n" << output;
}

TEST_F(DataServerCliTest, RefusesToStartWithoutAUsableKeyOrCertificatePair) {
    const std::string oddKey = "odd-key-of-length-21!";
    const fs::path odd = WriteFile("odd.key", oddKey);
    const fs::path shortKey = WriteFile("short.key", "k");
    const fs::path good = WriteFile("good.key", testsupport::DataServerCalls::kKey);
    const fs::path db = m_dir / "saves.db";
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
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{DataServerProgram()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const auto [code, output] = RunToEnd(args, m_dir / (std::string(c.name) + ".txt"));
        EXPECT_NE(code, 0) << c.name << ":\n" << output;
        EXPECT_EQ(output.find("listening"), std::string::npos) << c.name;
        EXPECT_EQ(output.find(oddKey), std::string::npos) << c.name << ": the key reached the output";
        EXPECT_EQ(output.find(testsupport::DataServerCalls::kKey), std::string::npos) << c.name;
    }
}

TEST_F(DataServerCliTest, KeepsCopiesInTheDatabaseFileAcrossRestarts) {
    testsupport::DataServerProcess server(m_dir / "server");
    ASSERT_GT(server.Port(), 0);
    ASSERT_TRUE(server.UploadAs("device-a", "p1", {{"data_version", 4}, {"CurrentCoin", 12}}));
    server.Stop();
    EXPECT_FALSE(server.CloudCopy("p1")) << "the server is down";
    server.Start();
    auto copy = server.CloudCopy("p1");
    ASSERT_TRUE(copy);
    EXPECT_EQ((*copy)["CurrentCoin"], 12);
    EXPECT_EQ((*copy)["device_uuid"], "device-a");
    EXPECT_EQ(server.Output().find(server.Key()), std::string::npos) << "the key reached the log";
}

TEST_F(DataServerCliTest, ServesHttpsWhenGivenACertificateAndItsKey) {
    const auto [cert, key] = SelfSignedCertificate();
    testsupport::DataServerProcess server(m_dir / "server", {"--cert", cert, "--cert-key", key});
    EXPECT_NE(server.Output().find("listening on https://127.0.0.1:"), std::string::npos) << server.Output();

    game::cloud::Params params{{"device_uuid", "d"},          {"package_name", "p"}, {"version", "1"},
                               {"platform", "android"},       {"rand", "r1"},        {"timestamp", ""},
                               {"id_platform", "GooglePlay"}, {"id_str", "nobody"}};
    params[5].second = std::to_string(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count());
    params.emplace_back("sign", game::cloud::GenerateSign(params, server.Key()));
    const std::string target = std::string(game::cloud::kFetchPath) + "?" + game::cloud::BuildQuery(params);

    httplib::SSLClient tls("127.0.0.1", server.Port());
    tls.enable_server_certificate_verification(false);
    auto res = tls.Get(target);
    ASSERT_TRUE(res) << httplib::to_string(res.error());
    const auto reply = nlohmann::json::parse(res->body, nullptr, false);
    EXPECT_EQ(reply["status"], 0) << res->body;
    EXPECT_EQ(reply["data"], "");

    httplib::Client plain("127.0.0.1", server.Port());
    plain.set_connection_timeout(2);
    plain.set_read_timeout(2);
    auto refused = plain.Get(target);
    EXPECT_TRUE(!refused || refused->status != 200) << "plain HTTP is not served on the HTTPS port";
}

} // namespace
