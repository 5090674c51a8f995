/*
 * Checks the typed layer over a real preference store kept in a temporary file. Values are planted
 * directly through the store and read through TypedPreferences, or written through it and read
 * back by a second store on the same file. The answers are compared together with the errors
 * logged on the way, since a read of the wrong kind shows itself by both a default and a log line.
 */
#include "game/foundation/model/TypedPreferences.h"

#include "tests/support/LogCapture.h"

#include "engine/platform/Crypto.h"
#include "engine/platform/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace game {
namespace {

// The three defaults are values that no case plants, so an answer equal to one of them can only
// mean that the read fell back.
constexpr std::int32_t kIntDefault = -7;
constexpr float kFloatDefault = -7.5f;
constexpr std::int64_t kTimeDefault = -9;

class TypedPreferencesTest : public ::testing::Test {
protected:
    // The new GUID in the name gives each test a file of its own, so leftovers or a parallel run
    // cannot mix in.
    TypedPreferencesTest()
        : m_file(std::filesystem::temp_directory_path() /
                 ("typed-prefs-" + engine::crypto::NewGuid() + ".db")) {
        m_store = std::move(engine::Preferences::Open(m_file)).Value();
    }
    ~TypedPreferencesTest() override {
        // The store is closed before its file is removed, since some platforms refuse to delete an
        // open file. The error_code overload keeps the removal from throwing out of a destructor.
        m_store.reset();
        std::error_code ignored;
        std::filesystem::remove(m_file, ignored);
    }

    std::filesystem::path m_file;
    std::unique_ptr<engine::Preferences> m_store;
};

// Each kind read back as every kind: only its own kind (and a time from an integer, a decimal text or the
// older float) answers the value; any other answers the default with one logged error.
TEST_F(TypedPreferencesTest, AReadOfAnotherKindAnswersTheDefaultWithALoggedError) {
    const struct {
        const char* stored;
        std::function<void(engine::Preferences&)> plant;
        std::int32_t asInt;
        float asFloat;
        std::string asText;
        std::int64_t asTime;
    } cases[] = {
        {"int", [](engine::Preferences& p) { p.SetInt("k", 42); }, 42, kFloatDefault, "dflt", 42},
        {"float", [](engine::Preferences& p) { p.SetFloat("k", 256.75f); }, kIntDefault, 256.75f, "dflt",
         256},
        {"time text", [](engine::Preferences& p) { p.SetString("k", "5000000000"); }, kIntDefault,
         kFloatDefault, "5000000000", 5000000000},
        {"other text", [](engine::Preferences& p) { p.SetString("k", "soon"); }, kIntDefault, kFloatDefault,
         "soon", kTimeDefault},
    };
    TypedPreferences prefs(m_store.get());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The key is removed first, so a value of the previous case's kind cannot linger under it.
        m_store->DeleteKey("k");
        c.plant(*m_store);
        testsupport::LogCapture log;
        EXPECT_EQ(prefs.GetInt("k", kIntDefault), c.asInt);
        EXPECT_EQ(prefs.GetFloat("k", kFloatDefault), c.asFloat);
        EXPECT_EQ(prefs.GetText("k", "dflt"), c.asText);
        EXPECT_EQ(prefs.GetTime("k", kTimeDefault), c.asTime);
        // The expected errors are counted from the table: "time text" falls back for int and
        // float, giving 2, and "other text" also for time, giving 3. The float 256.75 read as a
        // time is cut to 256 without an error.
        const int misreads = (c.asInt == kIntDefault) + (c.asFloat == kFloatDefault) + (c.asText == "dflt") +
                             (c.asTime == kTimeDefault);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), misreads);
    }
}

TEST_F(TypedPreferencesTest, WritesAreDurableAtOnceAndATimeKeepsEverySecond) {
    {
        TypedPreferences prefs(m_store.get());
        prefs.SetInt("i", 3);
        prefs.SetText("t", "x");
        // Beyond 2^32 a float steps by 512, so this odd second would be lost in one; it also
        // exceeds a 32-bit integer.
        prefs.SetTime("when", 5000000001);
    }
    // A second store over the same file sees every write without a close of the first.
    auto reopened = std::move(engine::Preferences::Open(m_file)).Value();
    TypedPreferences again(reopened.get());
    EXPECT_EQ(again.GetInt("i", 0), 3);
    EXPECT_EQ(again.GetText("t", ""), "x");
    EXPECT_EQ(again.GetTime("when", 0), 5000000001);
}

TEST_F(TypedPreferencesTest, WithoutAStoreReadsAnswerTheDefaultAndWritesAreLogged) {
    TypedPreferences none(nullptr);
    testsupport::LogCapture log;
    EXPECT_EQ(none.GetInt("k", 4), 4);
    EXPECT_EQ(none.GetTime("k", 5), 5);
    // A write without a store must neither crash nor pass silently: the log names the key and the
    // cause.
    none.SetInt("k", 1);
    EXPECT_TRUE(log.Contains("Failed to save preference 'k': no preference store"));
}

} // namespace
} // namespace game
