// How the data server finds the game's port and keeps its key file.

#include "apps/dataserver/ServerSetup.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(ServerSetupTest, PortOfUrlReadsTheAuthorityOnly) {
    const struct {
        const char* url;
        int port;
    } cases[] = {
        {"http://127.0.0.1:8090", 8090},
        {"http://127.0.0.1:8090/api?x=1:2", 8090},
        {"http://localhost", 80},
        {"https://saves.example", 443},
        {"https://saves.example:8443/", 8443},
        {"http://[::1]:9000/", 9000},
        {"http://[::1]/", 80},
        {"http://host/path:99", 80},
    };
    for (const auto& c : cases) {
        auto port = dataserver::PortOfUrl(c.url);
        ASSERT_TRUE(port.Ok()) << c.url << ": " << port.ErrorMessage();
        EXPECT_EQ(port.Value(), c.port) << c.url;
    }
    // Ports 0 and 65536 sit just outside the accepted range, "80x" shows that trailing text after
    // the digits is refused, and the last entry leaves its bracket open.
    for (const char* bad : {"", "127.0.0.1:8090", "ftp://host:21", "http://", "http://host:", "http://host:0",
                            "http://host:65536", "http://host:80x", "http://[::1:80"})
        EXPECT_FALSE(dataserver::PortOfUrl(bad).Ok()) << bad;
}

TEST(ServerSetupTest, PrivateFileIsReplacedWholeWithOwnerOnlyAccess) {
    engine::testutil::TempFolder folder;
    const std::filesystem::path file = folder / "server.key";
    // The old text is longer than the new one, so writing over it without truncating would leave a
    // tail that the comparison below catches.
    std::ofstream(file) << "an older and longer text";
    // Starting from full access proves that the old file's permissions are not carried over.
    std::filesystem::permissions(file, std::filesystem::perms::all);
    ASSERT_TRUE(dataserver::WritePrivateFile(file, "key\n").Ok());
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "key\n");
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_FALSE(std::filesystem::exists(folder / "server.key.tmp"));
    // A missing parent folder is reported as a failure.
    EXPECT_FALSE(dataserver::WritePrivateFile(folder / "missing" / "server.key", "key").Ok());
}

} // namespace
