/*
 * Exercises the Preferences store on a file in a fresh temporary folder for each test. A write can
 * be read back from the same object at once, while Flush or destruction carries it to the file,
 * where a later Open finds it. The failure tests separate a corrupt file, which is set aside and
 * replaced, from a path where no store can be made.
 */
#include "engine/platform/Preferences.h"

#include "tests/support/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

// Hands the owner out of the result, or null after recording a failure. gtest's ASSERT macros need
// a void function, so this one uses EXPECT and callers check the pointer themselves.
std::unique_ptr<Preferences> OpenOrFail(const std::filesystem::path& file) {
    Result<std::unique_ptr<Preferences>> opened = Preferences::Open(file);
    EXPECT_TRUE(opened) << opened.ErrorMessage();
    return opened ? std::move(opened.Value()) : nullptr;
}

TEST(PreferencesTest, TypedReadsAnswerTheDefaultForMissingKeysAndOtherTypes) {
    testutil::TempFolder temp;
    auto prefs = OpenOrFail(temp / "prefs.db");
    ASSERT_TRUE(prefs);
    prefs->SetInt("SFXOn", 1);
    prefs->SetFloat("lives_stamp", 1.5e9f);
    prefs->SetString("LAST_SYNC_TIMESTAMP", "1735516800");

    EXPECT_EQ(prefs->GetInt("SFXOn", 7), 1);
    EXPECT_EQ(prefs->GetFloat("lives_stamp"), 1.5e9f);
    EXPECT_EQ(prefs->GetString("LAST_SYNC_TIMESTAMP", "0"), "1735516800");

    EXPECT_EQ(prefs->GetInt("missing", 5), 5);
    EXPECT_EQ(prefs->GetInt("lives_stamp", 5), 5) << "a float is not an int";
    EXPECT_EQ(prefs->GetFloat("SFXOn", 2.5f), 2.5f) << "an int is not a float";
    EXPECT_EQ(prefs->GetString("SFXOn", "none"), "none");
    EXPECT_TRUE(prefs->HasKey("SFXOn"));
    EXPECT_FALSE(prefs->HasKey("missing"));

    prefs->SetString("SFXOn", "now text");
    EXPECT_EQ(prefs->GetInt("SFXOn", 9), 9) << "a write of another type replaces the value";
}

TEST(PreferencesTest, FlushedValuesSurviveAReopenExactly) {
    testutil::TempFolder temp;
    // The s suffix takes the length from the literal, so the zero byte and the text after it stay
    // in the string; a plain const char* would end there.
    const std::string text = "line\nwith \xE4\xB8\xAD and a \0 byte"s;
    {
        auto prefs = OpenOrFail(temp / "prefs.db");
        ASSERT_TRUE(prefs);
        prefs->SetInt("min", INT32_MIN);
        prefs->SetInt("max", INT32_MAX);
        // One third has no exact binary form, so the equality after the reopen fails if the value
        // was rounded on the way, for example to 0.333333.
        prefs->SetFloat("third", 1.0f / 3.0f);
        prefs->SetString("text", text);
        prefs->SetString("gone", "soon");
        ASSERT_TRUE(prefs->Flush());
        // The value was flushed first, so this delete has to remove stored data and not just drop
        // a pending write.
        prefs->DeleteKey("gone");
        ASSERT_TRUE(prefs->Flush());
    }
    auto reopened = OpenOrFail(temp / "prefs.db");
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("min"), INT32_MIN);
    EXPECT_EQ(reopened->GetInt("max"), INT32_MAX);
    EXPECT_EQ(reopened->GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(reopened->GetString("text"), text);
    EXPECT_FALSE(reopened->HasKey("gone"));
}

TEST(PreferencesTest, ClosingFlushesWhatIsPending) {
    testutil::TempFolder temp;
    // The temporary owner is destroyed at the end of this statement, so the value has to be
    // written by closing alone before the next line opens the file again.
    OpenOrFail(temp / "prefs.db")->SetInt("coins", 42);
    EXPECT_EQ(OpenOrFail(temp / "prefs.db")->GetInt("coins"), 42);
}

TEST(PreferencesTest, ACorruptFileIsMovedAsideWithAnErrorAndAFreshStoreStarts) {
    testutil::TempFolder temp;
    const std::filesystem::path file = temp / "prefs.db";
    const std::string garbage(4096, '\x5A');
    ASSERT_TRUE(WriteFileAtomic(file, garbage));
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error)
            errors.emplace_back(line);
    });

    auto prefs = OpenOrFail(file);
    // The sink refers to the local vector, so it is replaced before an ASSERT can leave the test
    // and let that reference dangle.
    Log::SetSink({});

    ASSERT_TRUE(prefs);
    EXPECT_FALSE(prefs->HasKey("anything"));
    prefs->SetInt("coins", 3);
    EXPECT_TRUE(prefs->Flush());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("prefs.db"), std::string::npos);

    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        if (entry.path().filename().string().starts_with("prefs.db.corrupt"))
            aside.push_back(entry.path());
    // Only the start of the new name is fixed, but exactly one such file may exist, and it must
    // hold the 4096 original bytes.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadWholeFile(aside[0]).Value(), garbage) << "the broken file is kept for inspection";
}

TEST(PreferencesTest, AStoreThatCannotBeCreatedIsAnError) {
    testutil::TempFolder temp;
    // A directory already occupies the path, so no file can be opened or created there.
    std::filesystem::create_directories(temp / "prefs.db");
    EXPECT_FALSE(Preferences::Open(temp / "prefs.db"));
}

} // namespace
} // namespace engine
