/*
 * Checks that a device id is made once and then kept in the data folder, that language codes map
 * to English names, and that a URL opener accepts links by their scheme. The id tests work on a
 * TempFolder declared before the DataFolder, so the directory outlives the object that reads and
 * writes in it. The other two tests touch no files.
 */
#include "engine/platform/DeviceInfo.h"

#include "tests/support/TempFolder.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(DeviceInfoTest, TheDeviceIdIsMadeOnceAndKeptAcrossRuns) {
    testutil::TempFolder temp;
    MainThreadDispatcher dispatcher;
    PlatformSettings settings;
    settings.applicationId = "org.example.test";
    std::string firstId;
    {
        DataFolder folder(temp.Path(), dispatcher);
        const DeviceInfo info = DeviceInfo::Gather(folder, settings);
        firstId = info.deviceId;
        EXPECT_EQ(firstId.size(), 36u);
        EXPECT_EQ(info.applicationId, "org.example.test");
        EXPECT_FALSE(info.model.empty());
        EXPECT_FALSE(info.operatingSystem.empty());
        EXPECT_FALSE(info.language.empty());
        EXPECT_GT(info.ramMegabytes, 0);
    }
    // The first DataFolder is already destroyed, so this one over the same path plays the next
    // run, with the disk as the link between the two.
    DataFolder folder(temp.Path(), dispatcher);
    EXPECT_EQ(DeviceInfo::Gather(folder, settings).deviceId, firstId);
}

TEST(DeviceInfoTest, AnUnusableStoredIdIsReplacedAndStored) {
    testutil::TempFolder temp;
    MainThreadDispatcher dispatcher;
    DataFolder folder(temp.Path(), dispatcher);
    // Blank text makes the file present but useless as an id, which is a different case from a
    // missing file.
    ASSERT_TRUE(folder.WriteText(DeviceInfo::kDeviceIdFile, "   \n"));
    const std::string id = DeviceInfo::LoadOrCreateDeviceId(folder).Value();
    EXPECT_EQ(id.size(), 36u);
    // Reading the file back shows that the new id was saved and not merely returned; otherwise the
    // next start would make yet another one.
    EXPECT_EQ(folder.ReadText(DeviceInfo::kDeviceIdFile).Value(), id);
}

TEST(DeviceInfoTest, LanguageCodesGetEnglishNames) {
    EXPECT_EQ(DeviceInfo::LanguageName("en"), "English");
    EXPECT_EQ(DeviceInfo::LanguageName("zh"), "Chinese");
    EXPECT_EQ(DeviceInfo::LanguageName(""), "Unknown");
    EXPECT_EQ(DeviceInfo::LanguageName("xx"), "Unknown");
}

TEST(UrlOpenerTest, OnlyWebMailAndStoreLinksAreOpened) {
    RecordingUrlOpener opener;
    EXPECT_TRUE(opener.Open("mailto:help@example.org?subject=Feedback%2FSuggestion&body=Model%3A%20x"));
    EXPECT_TRUE(opener.Open("market://details?id=org.example.billiards"));
    EXPECT_TRUE(opener.Open("https://example.org/privacy"));
    EXPECT_FALSE(opener.Open("file:///etc/passwd"));
    EXPECT_FALSE(opener.Open("javascript:alert(1)"));
    EXPECT_FALSE(opener.Open("no scheme at all"));
    // Three links were accepted and three refused, so a count of 3 shows that a refused link
    // leaves no record.
    EXPECT_EQ(opener.Opened().size(), 3u);
}

} // namespace
} // namespace engine
