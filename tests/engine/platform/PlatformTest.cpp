/*
 * Starts a whole Platform over a temporary data folder and checks what it builds from the packaged
 * settings, the override and the stored data. Create returns the owner, and Current refers to that
 * same object for as long as it lives.
 */
#include "engine/platform/Platform.h"

#include "tests/support/TempFolder.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PlatformTest, StartsInTheGivenDataFolderWithItsOverridesAndKeepsPreferences) {
    testutil::TempFolder temp;
    ASSERT_TRUE(WriteFileAtomic(temp / "packaged.json", R"({"app": {"id": "org.example.a"}, "http": {}})"));
    const std::filesystem::path data = temp / "data";
    std::filesystem::create_directories(data);
    // The packaged "http" section is empty, so the 4 seconds read back below come from this
    // override.
    ASSERT_TRUE(WriteFileAtomic(data / "settings.json", R"({"http": {"totalTimeoutSeconds": 4}})"));
    const PlatformOptions options{.dataDir = data, .settingsFile = temp / "packaged.json", .headless = true};
    std::string deviceId;
    {
        auto platform = Platform::Create(options);
        ASSERT_TRUE(platform) << platform.ErrorMessage();
        Platform& current = Platform::Current();
        EXPECT_EQ(&current, platform.Value().get());
        EXPECT_EQ(current.Files().Root(), data);
        EXPECT_EQ(current.Http().Settings().totalTimeoutSeconds, 4.0);
        EXPECT_EQ(current.Device().applicationId, "org.example.a");
        current.Prefs().SetInt("MusicOn", 0);
        deviceId = current.Device().deviceId;
        int ran = 0;
        current.Dispatcher().Post([&] { ++ran; });
        current.Pump();
        EXPECT_EQ(ran, 1);
    }
    // Leaving the block destroyed the platform and cleared the current one, so the second start
    // must get its state from the data folder.
    EXPECT_EQ(Platform::TryCurrent(), nullptr);
    auto again = Platform::Create(options);
    ASSERT_TRUE(again);
    // The default here is 1, so only the stored value can answer 0.
    EXPECT_EQ(again.Value()->Prefs().GetInt("MusicOn", 1), 0);
    EXPECT_EQ(again.Value()->Device().deviceId, deviceId);
}

TEST(PlatformTest, MissingPackagedSettingsStopTheStart) {
    testutil::TempFolder temp;
    auto platform = Platform::Create({.dataDir = temp / "data", .settingsFile = temp / "absent.json"});
    ASSERT_FALSE(platform);
    EXPECT_NE(platform.ErrorMessage().find("absent.json"), std::string::npos);
    // A failed start must not leave a half-built platform behind as the current one.
    EXPECT_EQ(Platform::TryCurrent(), nullptr);
}

} // namespace
} // namespace engine
