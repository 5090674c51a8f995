/*
 * Checks that DataFolder stores and returns text both directly and through its worker thread, and
 * that WriteFileAtomic never leaves a half-written file in place of a good one. Asynchronous
 * results pass through the MainThreadDispatcher, so a test sees them only after it has run pending
 * work itself.
 */
#include "engine/platform/DataFolder.h"

#include "tests/support/TempFolder.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/MainThreadDispatcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace engine {
namespace {

class DataFolderTest : public ::testing::Test {
protected:
    /// Runs frames until the condition holds; the worker is real, so this waits a little between them.
    template <typename Done> void PumpUntil(Done done) {
        // Gives up after 2000 rounds, at least two seconds, without failing. Callers therefore
        // assert the condition again afterwards.
        for (int frame = 0; frame < 2000 && !done(); ++frame) {
            m_dispatcher.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The order matters: the folder is built from the other two and, being declared last, is
    // destroyed first, while the dispatcher and the directory still exist.
    testutil::TempFolder m_temp;
    MainThreadDispatcher m_dispatcher;
    DataFolder m_folder{m_temp.Path(), m_dispatcher};
};

TEST_F(DataFolderTest, SynchronousWriteThenReadGivesTheTextBack) {
    // A newline and non-ASCII bytes show that the text is stored byte for byte.
    const std::string text = "{\"coins\":10}\n\xE4\xB8\xAD";
    ASSERT_TRUE(m_folder.WriteText("user_data.bytes", text));
    EXPECT_TRUE(m_folder.Exists("user_data.bytes"));
    EXPECT_EQ(m_folder.ReadText("user_data.bytes").Value(), text);
    EXPECT_FALSE(std::filesystem::exists(m_temp / "user_data.bytes.tmp"));
}

TEST_F(DataFolderTest, AsyncWriteAndReadReportOnTheMainThreadAtAFrame) {
    std::optional<Status> written;
    std::thread::id writtenOn;
    m_folder.WriteTextAsync("save.txt", "first", [&](Status status) {
        written = status;
        writtenOn = std::this_thread::get_id();
    });
    // Waits for the worker only. The write is finished, but its callback stays queued until
    // RunPending is called.
    m_folder.WaitIdle();
    EXPECT_FALSE(written.has_value()) << "reports wait for the main thread's frame";
    PumpUntil([&] { return written.has_value(); });
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(*written);
    EXPECT_EQ(writtenOn, std::this_thread::get_id());

    std::optional<Result<std::string>> read;
    m_folder.ReadTextAsync("save.txt", [&](Result<std::string> result) { read.emplace(std::move(result)); });
    PumpUntil([&] { return read.has_value(); });
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->Value(), "first");
}

TEST_F(DataFolderTest, QueuedWritesLandInOrderBeforeASynchronousRead) {
    for (int i = 0; i < 20; ++i)
        m_folder.WriteTextAsync("save.txt", "version " + std::to_string(i));
    // The direct read has to wait for all twenty queued writes; overtaking them would return an
    // older version or no file.
    EXPECT_EQ(m_folder.ReadText("save.txt").Value(), "version 19");
}

TEST_F(DataFolderTest, ReadingAMissingFileIsAnErrorNamingIt) {
    Result<std::string> read = m_folder.ReadText("absent.bytes");
    ASSERT_FALSE(read);
    EXPECT_NE(read.ErrorMessage().find("absent.bytes"), std::string::npos);
    EXPECT_NE(read.ErrorMessage().find("no such file"), std::string::npos);
}

TEST_F(DataFolderTest, NamesThatLeaveTheFolderAreRefused) {
    // Climbing out, an absolute path, a path that starts inside and then climbs out, and an empty
    // name.
    for (const char* name : {"../outside.txt", "/etc/passwd", "a/../../b", ""}) {
        EXPECT_FALSE(m_folder.WriteText(name, "x")) << name;
        EXPECT_FALSE(m_folder.ReadText(name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(m_temp.Path().parent_path() / "outside.txt"));
}

TEST_F(DataFolderTest, RemoveDeletesAndToleratesAMissingFile) {
    ASSERT_TRUE(m_folder.WriteText("save.txt", "x"));
    EXPECT_TRUE(m_folder.Remove("save.txt"));
    EXPECT_FALSE(m_folder.Exists("save.txt"));
    EXPECT_TRUE(m_folder.Remove("save.txt"));
}

TEST_F(DataFolderTest, WritesQueuedAtShutdownAreStillWritten) {
    const std::filesystem::path root = m_temp / "inner";
    {
        DataFolder folder(root, m_dispatcher);
        for (int i = 0; i < 10; ++i)
            folder.WriteTextAsync("save.txt", "version " + std::to_string(i));
    }
    EXPECT_EQ(ReadWholeFile(root / "save.txt").Value(), "version 9");
}

TEST(AtomicFileTest, ACrashBeforeTheRenameLeavesThePreviousFileReadable) {
    testutil::TempFolder temp;
    const std::filesystem::path file = temp / "user_data.bytes";
    ASSERT_TRUE(WriteFileAtomic(file, "old save"));

    // Stopping before the rename stands in for a crash: the new text never takes the place of the
    // old file, and the call reports failure.
    const Status interrupted = WriteFileAtomic(file, "new save, never renamed", {.stopBeforeRename = true});
    EXPECT_FALSE(interrupted);
    EXPECT_EQ(ReadWholeFile(file).Value(), "old save");

    // The next write after the "crash" replaces the leftover temporary file and lands whole.
    ASSERT_TRUE(WriteFileAtomic(file, "newer save"));
    EXPECT_EQ(ReadWholeFile(file).Value(), "newer save");
}

// The parent folder is not created on the way; the error has to name the file.
TEST(AtomicFileTest, AWriteIntoAMissingFolderFailsAndSaysWhere) {
    testutil::TempFolder temp;
    const Status status = WriteFileAtomic(temp / "missing" / "file.txt", "x");
    ASSERT_FALSE(status);
    EXPECT_NE(status.ErrorMessage().find("file.txt"), std::string::npos);
}

} // namespace
} // namespace engine
