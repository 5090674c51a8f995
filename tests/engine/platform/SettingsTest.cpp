/*
 * Covers how Settings lays an optional override over a packaged JSON file and answers dotted keys
 * with typed values or defaults, and how PlatformSettings::From picks the engine's values out of
 * the result. The fixture writes the files into a temporary folder, so loading goes through real
 * paths. The last test reads the settings file from the content folder instead.
 */
#include "engine/platform/Settings.h"

#include "tests/support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The two time-outs share a section so that overriding one shows whether the other survives, and
// the array shows whether lists are joined or replaced.
constexpr const char* kPackaged = R"({
    "app": {"id": "org.example.game", "version": "1.2.3"},
    "http": {"connectTimeoutSeconds": 10, "totalTimeoutSeconds": 30},
    "cloud": {"baseUrl": "https://save.example.org", "signingKey": "secret-key-123", "hosts": ["a", "b"]}
})";

class SettingsTest : public ::testing::Test {
protected:
    // With a null overrideText no override is written, so Load is given a path where no file
    // exists, and the tests expect it to succeed on the packaged values alone. gtest builds a new
    // fixture for each test, so an override cannot carry over into the next one.
    Result<Settings> Load(const char* overrideText) {
        EXPECT_TRUE(WriteFileAtomic(m_temp / "packaged.json", kPackaged));
        if (overrideText) {
            EXPECT_TRUE(WriteFileAtomic(m_temp / "settings.json", overrideText));
        }
        return Settings::Load(m_temp / "packaged.json", m_temp / "settings.json");
    }

    testutil::TempFolder m_temp;
};

TEST_F(SettingsTest, DottedKeysReadTypedValuesWithDefaults) {
    Result<Settings> loaded = Load(nullptr);
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    const Settings& settings = loaded.Value();
    EXPECT_EQ(settings.GetString("cloud.baseUrl", ""), "https://save.example.org");
    EXPECT_EQ(settings.GetInt("http.connectTimeoutSeconds", 0), 10);
    // The file holds the integer 30, which GetDouble accepts as 30.0.
    EXPECT_EQ(settings.GetDouble("http.totalTimeoutSeconds", 0.0), 30.0);
    EXPECT_EQ(settings.GetString("cloud.missing", "fallback"), "fallback");
    EXPECT_EQ(settings.GetInt("nothing.here.at.all", -1), -1);
    EXPECT_EQ(settings.GetInt("cloud.baseUrl.deeper", -1), -1) << "a text has no children";
    EXPECT_TRUE(settings.Has("cloud.hosts"));
    EXPECT_EQ(settings.GetJson("cloud.hosts")->size(), 2u);
}

TEST_F(SettingsTest, AValueOfAnotherTypeAnswersTheDefaultAndNeverLogsTheValue) {
    Result<Settings> loaded = Load(nullptr);
    ASSERT_TRUE(loaded);
    std::vector<std::string> lines;
    // The sink keeps lines of every level, so a value that slips into a mere warning is caught as
    // well.
    Log::SetSink([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
    EXPECT_EQ(loaded.Value().GetInt("cloud.signingKey", 7), 7);
    EXPECT_FALSE(loaded.Value().GetBool("app.id", false));
    Log::SetSink({});
    // Without this check the loop below would pass on an empty list and prove nothing about what
    // gets logged.
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("secret-key-123"), std::string::npos) << line;
        EXPECT_EQ(line.find("org.example.game"), std::string::npos) << line;
    }
}

TEST_F(SettingsTest, TheOverrideMergesDeeplyOverThePackagedFile) {
    // Objects merge key by key, while numbers and arrays are replaced: the total time-out goes
    // from 30 to 5, the connect time-out stays 10 and the hosts a and b give way to c. The section
    // "extra" has no packaged counterpart and is simply added.
    Result<Settings> loaded = Load(R"({"http": {"totalTimeoutSeconds": 5}, "cloud": {"hosts": ["c"]},
                                       "extra": {"flag": true}})");
    ASSERT_TRUE(loaded);
    const Settings& settings = loaded.Value();
    EXPECT_EQ(settings.GetDouble("http.totalTimeoutSeconds", 0), 5.0);
    EXPECT_EQ(settings.GetDouble("http.connectTimeoutSeconds", 0), 10.0) << "siblings survive the merge";
    EXPECT_EQ(settings.GetString("cloud.signingKey", ""), "secret-key-123");
    EXPECT_EQ(*settings.GetJson("cloud.hosts"), Json::array({"c"})) << "arrays are replaced whole";
    EXPECT_TRUE(settings.GetBool("extra.flag", false));
}

TEST_F(SettingsTest, ABrokenOverrideIsLoggedAndIgnored) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });
    // The closing braces are absent, so the text does not parse. Nothing of it may take effect,
    // not even the readable 5, and the total time-out stays at the packaged 30.
    Result<Settings> loaded = Load(R"({"http": {"totalTimeoutSeconds": 5)");
    Log::SetSink({});
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value().GetDouble("http.totalTimeoutSeconds", 0), 30.0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("settings.json"), std::string::npos);
    EXPECT_NE(errors[0].find("offset"), std::string::npos);
}

TEST_F(SettingsTest, ABrokenPackagedFileIsAnErrorNamingIt) {
    // This is valid JSON, but an array has no sections to look keys up in. A broken override can
    // be ignored because the packaged file remains; a broken packaged file leaves nothing to fall
    // back on, so loading fails.
    ASSERT_TRUE(WriteFileAtomic(m_temp / "packaged.json", "[1, 2]"));
    Result<Settings> loaded = Settings::Load(m_temp / "packaged.json", {});
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.ErrorMessage().find("packaged.json"), std::string::npos);
    EXPECT_FALSE(Settings::Load(m_temp / "absent.json", {}));
}

TEST_F(SettingsTest, EngineValuesComeFromTheirSectionsWithDefaults) {
    Result<Settings> loaded = Load(R"({"http": {"maxReplyBytes": 1024}})");
    ASSERT_TRUE(loaded);
    const PlatformSettings platform = PlatformSettings::From(loaded.Value());
    EXPECT_EQ(platform.applicationId, "org.example.game");
    EXPECT_EQ(platform.applicationVersion, "1.2.3");
    // The override touches the same section but not this key, so the packaged 10 must come through
    // beside the new cap of 1024.
    EXPECT_EQ(platform.httpConnectTimeoutSeconds, 10.0);
    EXPECT_EQ(platform.httpMaxReplyBytes, 1024);
    // An empty Settings never saw kPackaged, so this 30.0 is the built-in default, which merely
    // equals the packaged value.
    EXPECT_EQ(PlatformSettings::From(Settings{}).httpTotalTimeoutSeconds, 30.0);
}

TEST(PackagedSettingsTest, TheShippedSettingsFileLoads) {
    // Without this variable the relative path "content" is used, so the result then depends on the
    // directory the test is started from.
    const char* content = std::getenv("BILLIARDS_CONTENT");
    const std::filesystem::path root = content ? content : "content";
    Result<Settings> loaded = Settings::Load(root / "settings.json", {});
    ASSERT_TRUE(loaded) << loaded.ErrorMessage();
    EXPECT_FALSE(PlatformSettings::From(loaded.Value()).applicationId.empty());
}

} // namespace
} // namespace engine
