// The built game's sign-in: headless runs stay signed out unless their data folder's settings ask for a
// sign-in; one that does binds its account and sends its save to the data server.

#include "tests/support/DataServerProcess.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BilliardsSignInTest : public ::testing::Test {
protected:
    BilliardsSignInTest() : m_server(m_folder / "server") {}

    /// One headless run on a data folder whose settings point the save at the test's server, with the
    /// sign-in section given (none: the game's own); answers the exit code and the output.
    std::pair<int, std::string> Run(const nlohmann::json& signIn, std::vector<std::string> extra = {}) {
        nlohmann::json settings{{"cloud", {{"baseUrl", m_server.BaseUrl()}, {"serverKey", m_server.Key()}}}};
        if (!signIn.is_null())
            settings["signIn"] = signIn;
        std::filesystem::create_directories(m_folder / "data");
        std::ofstream(m_folder / "data" / "settings.json") << settings.dump();
        // Headless frames take no real time while the sync's requests do: enough frames for the local
        // server to answer even on a busy machine.
        std::vector<std::string> args{BILLIARDS_EXE, "--headless", "--frames",
                                      "2400",        "--data-dir", (m_folder / "data").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        return testsupport::RunToEnd(args, m_folder.Path() / ("run" + std::to_string(m_runs++) + ".log"));
    }

    engine::testutil::TempFolder m_folder;
    testsupport::DataServerProcess m_server;
    int m_runs = 0;
};

TEST_F(BilliardsSignInTest, HeadlessAndLevelRunsStaySignedOutByDefault) {
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{}, std::vector<std::string>{"--level", "0:1"}}) {
        const auto [code, output] = Run(nullptr, extra);
        EXPECT_EQ(code, 0) << output;
        // Signed out by the run's settings, not by a failure: no error line.
        EXPECT_THAT(output, Not(HasSubstr("Authentication failed"))) << extra.size();
        EXPECT_THAT(output, Not(HasSubstr("Authentication successful"))) << extra.size();
    }
    EXPECT_THAT(m_server.Output(), Not(HasSubstr("/api/data/"))) << "no fetch, no upload";
    EXPECT_FALSE(m_server.CloudCopy("local-player"));
}

TEST_F(BilliardsSignInTest, ARunWhoseSettingsAskForTheSignInBindsTheAccountAndSendsItsSave) {
    const auto [code, output] =
        Run({{"mode", "delayed"}, {"delaySeconds", 0.2}, {"playerId", "desk-player"}});
    EXPECT_EQ(code, 0) << output;
    // The start-up switches the info log off, so the bound account shows in what reached the server.
    EXPECT_THAT(output, Not(HasSubstr("Authentication failed")));
    const auto cloud = m_server.CloudCopy("desk-player");
    ASSERT_TRUE(cloud) << m_server.Output();
    EXPECT_EQ((*cloud)["init_version"], "1.0.0");
    EXPECT_EQ((*cloud)["id_str"], "desk-player");
}

} // namespace
