/*
 * Checks that WriteFileIfChanged reports through its value whether it wrote, and that equal bytes
 * mean no write at all. One test sees the skipped write in the file's modification time, the other
 * by taking write permission away from the folder.
 */
#include "engine/platform/AtomicFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(WriteIfChangedTest, AnUnchangedFileIsNotTouchedAndAChangedOneIsRewritten) {
    engine::testutil::TempFolder folder;
    const fs::path file = folder.Path() / "art" / "coin.png";

    auto first = engine::WriteFileIfChanged(file, "coin");
    ASSERT_TRUE(first) << first.ErrorMessage();
    EXPECT_TRUE(first.Value()) << "a missing file and its folder are created";

    // An hour back, so a rewrite shows however coarse the file system's clock is.
    const auto past = fs::last_write_time(file) - std::chrono::hours(1);
    fs::last_write_time(file, past);
    auto same = engine::WriteFileIfChanged(file, "coin");
    ASSERT_TRUE(same) << same.ErrorMessage();
    EXPECT_FALSE(same.Value());
    EXPECT_EQ(fs::last_write_time(file), past) << "equal bytes leave the file's time alone";

    auto changed = engine::WriteFileIfChanged(file, "coins");
    ASSERT_TRUE(changed) << changed.ErrorMessage();
    EXPECT_TRUE(changed.Value());
    EXPECT_EQ(engine::ReadWholeFile(file).Value(), "coins");
}

TEST(WriteIfChangedTest, AnUnchangedFileInAReadOnlyFolderIsNoError) {
    engine::testutil::TempFolder folder;
    const fs::path file = folder.Path() / "star.png";
    ASSERT_TRUE(engine::WriteFileIfChanged(file, "star"));
    // Read and execute only: the file can still be opened and compared, but no entry can be added
    // to the folder.
    fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec);
    auto same = engine::WriteFileIfChanged(file, "star");
    EXPECT_TRUE(same) << same.ErrorMessage();
    if (::geteuid() != 0) { // root writes anyway, so the refusal is only seen as a normal user
        EXPECT_FALSE(engine::WriteFileIfChanged(file, "moon"));
    }
    // Removing an entry needs write permission on its folder, so it is given back before the test
    // ends.
    fs::permissions(folder.Path(), fs::perms::owner_all);
}

} // namespace
