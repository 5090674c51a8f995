/*
 * Checks the local side of the save store: when changes reach the file, how values read back, and
 * how the store recovers from damaged, missing or half-written saves. SetData changes the data in
 * memory, raises data_version and marks the store dirty; a forced write is saved at the end of the
 * frame and an unforced one by a timer. A write finishes in the background and reports back
 * through the dispatcher, so tests run frames until the store is clean before relying on that.
 * Starting a store again stands for the next run of the game and reads what the file holds.
 */
#include "tests/game/foundation/SaveStoreContext.h"
#include "tests/support/LogCapture.h"

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <fstream>
#include <limits>

namespace game::testing {
namespace {

constexpr const char* kNoServer = "http://127.0.0.1:1";
// The length is even, as the settings check demands of a server key.
constexpr const char* kServerKey = "server-key-for-tests";
// The tolerance is relative: tests multiply it by the expected value.
constexpr float kFloatTolerance = 1e-6f;

class KLOVDataManagerTest : public SaveStoreTest {
protected:
    // The device supplies the folder, preferences and analytics that the helpers below reach
    // through m_device, so it is chosen before any test body runs.
    KLOVDataManagerTest() { UseDevice(kDeviceA); }
    KLOVDataManager& Start() { return StartStore(Settings(kNoServer, kServerKey)); }
    std::filesystem::path SavePath() {
        return m_device->folder->PathOf(KLOVDataManager::LOCAL_DATA_FILENAME).Value();
    }
    // Returns the exact bytes on disk without decoding them, or an empty string when the file
    // cannot be opened.
    std::string RawFile(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(KLOVDataManagerTest, ForcedWritesOfOneFrameMakeOneFileWrite) {
    KLOVDataManager& store = Start();
    // The third argument makes the write forced, which asks for a save at the end of this frame.
    store.SetData("coins", 5, true, false);
    store.SetData("stars", 2, true, false);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "the file is written at the end of the frame";
    Frames(1);
    auto file = ReadLocalFile();
    ASSERT_TRUE(file.Ok()) << file.ErrorMessage();
    // data_version counts the SetData calls, not the file writes: two calls and one write give 2.
    EXPECT_EQ(file.Value().dump(), R"({"coins":5,"data_version":2,"stars":2})");
    // The store stays dirty until the finished write has reported back, which can take further
    // frames.
    FramesUntil([&] { return !store.IsLocalDirty(); });
    EXPECT_FALSE(store.IsLocalDirty());
}

TEST_F(KLOVDataManagerTest, UnforcedWriteWaitsForTheInterval) {
    KLOVDataManager& store = Start();
    store.SetData("coins", 1, true, false);
    Frames(1);
    FramesUntil([&] { return !store.IsLocalDirty(); });
    // This change is unforced, so it lives only in memory and the file keeps 1 until the interval
    // has passed.
    store.SetData("coins", 2, false, false);
    Frames(2);
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 1);
    RunSeconds(KLOVDataManager::localSaveInterval + 0.1);
    FramesUntil([&] { return !store.IsLocalDirty(); });
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 2);
}

TEST_F(KLOVDataManagerTest, FirstStartWithoutAFileSavesAnUnforcedWriteByTheInterval) {
    ASSERT_FALSE(std::filesystem::exists(SavePath()));
    KLOVDataManager& store = Start();
    store.SetData("coins", 3, false, false);
    Frames(2);
    EXPECT_FALSE(std::filesystem::exists(SavePath())) << "an unforced write waits for the interval";
    // No later write comes: the timed save, running from the first start, writes it.
    RunSeconds(KLOVDataManager::localSaveInterval + 0.1);
    ASSERT_TRUE(FramesUntil([&] { return !store.IsLocalDirty(); }, 10));
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 3);
}

TEST_F(KLOVDataManagerTest, ChangeCounterStopsAtItsLargestValue) {
    constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
    // The file starts at the largest 64-bit value, where adding one would be signed overflow,
    // which C++ leaves undefined. The counter has to stay put instead.
    WriteLocalFile({{"data_version", kLargest}});
    KLOVDataManager& store = Start();
    store.SetData("coins", 1, true, false);
    EXPECT_EQ(store.GetDataSafe<std::int64_t>("data_version", 0).Value(), kLargest);
}

TEST_F(KLOVDataManagerTest, ReservedKeysAreRefusedAndCountNoWrite) {
    KLOVDataManager& store = Start();
    store.SetData("id_platform", std::string("Facebook"), true, false);
    store.SetData("id_str", std::string("x"), true, false);
    // Refused writes give no error here, so their lack of effect is checked: no key appears, the
    // counter was never created and nothing waits to be saved.
    EXPECT_FALSE(store.IsDataExists("id_platform"));
    EXPECT_FALSE(store.IsDataExists("data_version"));
    EXPECT_FALSE(store.IsLocalDirty());
}

TEST_F(KLOVDataManagerTest, ValuesReadBackAfterAReloadWithTheirTypes) {
    KLOVDataManager& store = Start();
    store.SetData("int", 7, true, false);
    store.SetData("float", 3.14f, true, false);
    store.SetData("long", std::int64_t{1} << 40, true, false);
    store.SetData("text", std::string("Hello World"), true, false);
    store.SetData("list", std::vector<int>{1, 2, 3}, true, false);
    Frames(1);
    // Reading from a newly started store proves that the values and their types passed through the
    // file and were not just still in memory.
    KLOVDataManager& reloaded = Start();
    EXPECT_EQ(reloaded.GetData<int>("int").Value(), 7);
    EXPECT_NEAR(reloaded.GetData<float>("float").Value(), 3.14f, 3.14f * kFloatTolerance);
    EXPECT_EQ(reloaded.GetData<std::int64_t>("long").Value(), std::int64_t{1} << 40);
    EXPECT_EQ(reloaded.GetData<std::string>("text").Value(), "Hello World");
    EXPECT_EQ(reloaded.GetData<std::vector<int>>("list").Value(), (std::vector<int>{1, 2, 3}));
    // Five SetData calls came before, so the counter is 5.
    EXPECT_EQ(reloaded.GetData<int>("data_version").Value(), 5);

    auto absent = reloaded.GetData<int>("missing");
    ASSERT_FALSE(absent.Ok());
    EXPECT_EQ(absent.ErrorMessage(), "Data with key missing does not exist");
    // GetDataSafe puts the default in place of an absent key, where GetData gives an error.
    EXPECT_EQ(reloaded.GetDataSafe<int>("missing", 5).Value(), 5);
    EXPECT_FALSE(reloaded.GetData<int>("text").Ok());
}

TEST_F(KLOVDataManagerTest, TypedReadsNeverWrapOrCut) {
    KLOVDataManager& store = Start();
    // Five billion is too large for a signed or an unsigned 32-bit integer but fits in 64 bits, so
    // the wrong width must be refused and not wrapped.
    store.SetData("big", std::int64_t{5'000'000'000}, true, false);
    store.SetData("real", 3.7, true, false);
    store.SetData("whole", 12.0, true, false);
    store.SetData("truth", true, true, false);
    store.SetData("negative", -1, true, false);
    store.SetData("huge", 1e300, true, false);
    store.SetData("list", std::vector<std::int64_t>{1, 5'000'000'000}, true, false);
    Frames(1);
    KLOVDataManager& reloaded = Start();
    struct Case {
        const char* key;
        std::function<engine::Result<std::string>(const KLOVDataManager&)> read;
        const char* expected; ///< the value read, or null for an error
    };
    // Turns a result of whatever type into JSON text and passes an error on, so that one table can
    // hold reads of different types.
    auto as = [](auto result) -> engine::Result<std::string> {
        if (!result.Ok())
            return engine::Error{result.ErrorMessage()};
        return SaveDictionary(result.Value()).dump();
    };
    // A read succeeds only when the value fits the type exactly. 3.7 as int is an error and is not
    // cut to 3, while 12.0 loses nothing and reads as 12. Booleans and numbers do not convert into
    // each other, and 1e300 is beyond both float and 64-bit integers. One element that does not
    // fit refuses the whole list. The default given to GetDataSafe does not hide such errors.
    const Case cases[] = {
        {"big", [&](const KLOVDataManager& s) { return as(s.GetData<int>("big")); }, nullptr},
        {"big", [&](const KLOVDataManager& s) { return as(s.GetDataSafe<int>("big", 0)); }, nullptr},
        {"big", [&](const KLOVDataManager& s) { return as(s.GetData<std::int64_t>("big")); }, "5000000000"},
        {"big", [&](const KLOVDataManager& s) { return as(s.GetData<std::uint32_t>("big")); }, nullptr},
        {"real", [&](const KLOVDataManager& s) { return as(s.GetData<int>("real")); }, nullptr},
        {"real", [&](const KLOVDataManager& s) { return as(s.GetDataSafe<int>("real", 0)); }, nullptr},
        {"real", [&](const KLOVDataManager& s) { return as(s.GetData<double>("real")); }, "3.7"},
        {"whole", [&](const KLOVDataManager& s) { return as(s.GetData<int>("whole")); }, "12"},
        {"truth", [&](const KLOVDataManager& s) { return as(s.GetData<int>("truth")); }, nullptr},
        {"truth", [&](const KLOVDataManager& s) { return as(s.GetData<bool>("truth")); }, "true"},
        {"negative", [&](const KLOVDataManager& s) { return as(s.GetData<bool>("negative")); }, nullptr},
        {"negative", [&](const KLOVDataManager& s) { return as(s.GetData<std::uint32_t>("negative")); },
         nullptr},
        {"huge", [&](const KLOVDataManager& s) { return as(s.GetData<float>("huge")); }, nullptr},
        {"huge", [&](const KLOVDataManager& s) { return as(s.GetData<std::int64_t>("huge")); }, nullptr},
        {"list", [&](const KLOVDataManager& s) { return as(s.GetData<std::vector<int>>("list")); }, nullptr},
        {"list", [&](const KLOVDataManager& s) { return as(s.GetData<std::vector<std::int64_t>>("list")); },
         "[1,5000000000]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const auto read = c.read(reloaded);
        if (c.expected) {
            ASSERT_TRUE(read.Ok()) << read.ErrorMessage();
            EXPECT_EQ(read.Value(), c.expected);
        } else {
            ASSERT_FALSE(read.Ok()) << "read as " << read.Value();
            // The message has to name the key, so that a log shows which value was refused.
            EXPECT_NE(read.ErrorMessage().find(c.key), std::string::npos) << read.ErrorMessage();
        }
    }
    // The bridge's read answers the same error, and the default only for an absent key.
    UserDataManager::Configure({&reloaded, nullptr, nullptr, nullptr, {}, ""});
    // The default 0 makes this a read as int, which five billion does not fit.
    EXPECT_FALSE(UserDataManager::GetData("big", 0).Ok());
    EXPECT_EQ(UserDataManager::GetData("absent", 7).Value(), 7);
}

TEST_F(KLOVDataManagerTest, FileIsMaskedWithTheEvenKeyBytes) {
    KLOVDataManager& store = Start();
    store.SetData("a", 1, true, false);
    Frames(1);
    // The file is read directly from disk next, so the background write must have finished.
    m_device->folder->WaitIdle();
    std::string expected = R"({"a":1,"data_version":1})";
    const std::string key = kLocalKey;
    // Only key positions 0, 2, 4 and so on are used, and the pattern repeats after half the key's
    // length. With an 8-byte key, bytes 0 to 4 would take key positions 0, 2, 4, 6 and 0. The
    // masked bytes are then written as Base64, so a change to either step makes existing saves
    // unreadable.
    for (std::size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<char>(expected[i] ^ key[2 * (i % (key.size() / 2))]);
    EXPECT_EQ(RawFile(SavePath()), engine::crypto::Base64Encode(expected));
}

TEST_F(KLOVDataManagerTest, ChangeDuringAWriteIsWrittenByTheNextOne) {
    KLOVDataManager& store = Start();
    // Without the dispatcher, the finished write cannot report back, which holds the store in its
    // writing state for as long as the test needs.
    m_pumpDispatcher = false;
    store.SetData("coins", 1, true, false);
    Frames(1);
    ASSERT_TRUE(store.LocalWriteInFlight());
    // This change arrives while the first write is in flight, so it may only be written once that
    // one has reported.
    store.SetData("coins", 2, true, false);
    Frames(1);
    EXPECT_TRUE(store.LocalWriteInFlight()) << "one write at a time";
    m_pumpDispatcher = true;
    // Both conditions are needed: the store must have no unsaved change left and no write still
    // running.
    ASSERT_TRUE(FramesUntil([&] { return !store.IsLocalDirty() && !store.LocalWriteInFlight(); }, 10));
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 2);
}

TEST_F(KLOVDataManagerTest, ChangeWaitingBehindAWriteIsWrittenWhenTheStoreEnds) {
    KLOVDataManager& store = Start();
    m_pumpDispatcher = false;
    store.SetData("coins", 1, true, false);
    Frames(1);
    ASSERT_TRUE(store.LocalWriteInFlight());
    // Even a forced change has to wait here, because the first write never reports back while the
    // dispatcher is held.
    store.SetData("coins", 2, true, false);
    Frames(1);
    // The run ends before the first write has reported back: the second change must not be lost.
    StopStore();
    m_pumpDispatcher = true;
    // The file is checked on its own first, and then through a new store, which must load the
    // second value as well.
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 2);
    EXPECT_EQ(Start().GetDataSafe<int>("coins", 0).Value(), 2);
}

TEST_F(KLOVDataManagerTest, FailedWriteStaysDirtyReportsAndRetries) {
    KLOVDataManager& store = Start();
    // A folder where the temporary file must go makes every write fail.
    std::filesystem::create_directories(SavePath().string() + ".tmp");
    testsupport::LogCapture log;
    store.SetData("coins", 9, true, false);
    ASSERT_TRUE(FramesUntil([&] { return m_device->analytics.Count("save_to_local_fail") == 1; }, 10));
    // A failed write must leave the change marked as unsaved, as that is what makes the timed save
    // try again.
    EXPECT_TRUE(store.IsLocalDirty());
    EXPECT_FALSE(m_device->analytics.events[0].parameters.at("error_msg").get<std::string>().empty());

    // The obstacle is removed and no further SetData follows, so only the timer's retry can bring
    // 9 into the file.
    std::filesystem::remove_all(SavePath().string() + ".tmp");
    RunSeconds(KLOVDataManager::localSaveInterval + 0.1);
    ASSERT_TRUE(FramesUntil([&] { return !store.IsLocalDirty(); }, 10));
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 9);
}

TEST_F(KLOVDataManagerTest, CrashBeforeTheRenameLeavesTheLastGoodSave) {
    KLOVDataManager& store = Start();
    store.SetData("coins", 100, true, false);
    Frames(1);
    StopStore();
    auto newer = LocalSaveCodec::Encode({{"coins", 200}, {"data_version", 2}}, kLocalKey);
    // The new save reaches the temporary file, but the step that renames it over the real one is
    // left out, and the call reports an error.
    EXPECT_FALSE(engine::WriteFileAtomic(SavePath(), newer.Value(), {.stopBeforeRename = true}).Ok());
    ASSERT_TRUE(std::filesystem::exists(SavePath().string() + ".tmp")) << "the crash left the temporary file";

    KLOVDataManager& reloaded = Start();
    // Loading ignores the temporary file: the answer is 100 from the last completed save and not
    // the 200 left beside it.
    EXPECT_EQ(reloaded.GetDataSafe<int>("coins", 0).Value(), 100);
    reloaded.SetData("coins", 101, true, false);
    Frames(1);
    EXPECT_EQ(ReadLocalFile().Value()["coins"], 101) << "the next save replaces the leftover";
}

TEST_F(KLOVDataManagerTest, UnreadableSaveIsKeptAsideAndTheBackupLoads) {
    KLOVDataManager& first = Start();
    first.SetData("coins", 42, true, false);
    Frames(1);
    StopStore();
    Start(); // a run that read the save well keeps it as the backup
    StopStore();

    // The first text already fails as Base64. The other two decode as Base64 and are refused at a
    // later step.
    const std::string corrupt[] = {"%%% not base64 %%%",
                                   engine::crypto::Base64Encode(std::string("{\"coins\":")),
                                   engine::crypto::Base64Encode(std::string("[1,2]"))};
    // The main save is spoiled anew in each round, and the value 42 must come back from the backup
    // all three times.
    for (const std::string& bytes : corrupt) {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
        testsupport::LogCapture log;
        KLOVDataManager& store = Start();
        EXPECT_EQ(store.GetDataSafe<int>("coins", 0).Value(), 42) << bytes;
        StopStore();
        // The rest of the kept file's name varies, so the file is found by its prefix and by
        // holding exactly the spoiled bytes.
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(SavePath().parent_path()))
            if (entry.path().filename().string().starts_with("user_data.bytes.unreadable-") &&
                RawFile(entry.path()) == bytes) {
                keptAside = true;
                // The match is deleted so that a later round cannot mistake it for its own.
                std::filesystem::remove(entry.path());
            }
        EXPECT_TRUE(keptAside) << bytes;
        Frames(1);
    }
}

TEST_F(KLOVDataManagerTest, UnreadableSaveWithoutBackupStartsFromDefaultsAndKeepsTheBytes) {
    // Two unreadable saves in a row (within the same second): each one is kept.
    const std::vector<std::string> unreadable{"garbage!", "more garbage"};
    for (const std::string& bytes : unreadable) {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << bytes;
        // The backup is removed in each round, since a store loading from one would not start
        // empty.
        ASSERT_TRUE(m_device->folder->Remove(KLOVDataManager::kBackupFileName).Ok());
        testsupport::LogCapture log;
        KLOVDataManager& store = Start();
        EXPECT_TRUE(store.UserData().empty());
        // The new save takes the place of the unreadable one, so the old bytes survive only in the
        // copy set aside.
        store.SetData("coins", 1, true, false);
        Frames(1);
        StopStore();
    }
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(SavePath().parent_path()))
        if (entry.path().filename().string().starts_with("user_data.bytes.unreadable-"))
            kept.push_back(RawFile(entry.path()));
    // A directory is listed in no fixed order, so the contents are sorted. The expected list is
    // already in sorted order.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, unreadable);
}

TEST_F(KLOVDataManagerTest, EmptyOrNullFileIsAnEmptyStore) {
    // Covers a file of zero bytes and a properly encoded SaveDictionary that was never given a
    // value; both must load as a store without entries.
    for (const std::string& content :
         {std::string(), LocalSaveCodec::Encode(SaveDictionary(), kLocalKey).Value()}) {
        std::ofstream(SavePath(), std::ios::binary | std::ios::trunc) << content;
        KLOVDataManager& store = Start();
        EXPECT_TRUE(store.UserData().empty());
        StopStore();
    }
}

TEST_F(KLOVDataManagerTest, UnparsablePreferenceNeverDiscardsTheSave) {
    WriteLocalFile({{"coins", 12}, {"data_version", 1}});
    // The preference should hold a number as text. When it cannot be parsed, the last sync time
    // falls back to 0 and the coins still load from the file.
    m_device->prefs->SetString(KLOVDataManager::LOCAL_TIMESTAMP_KEY, "not-a-number");
    testsupport::LogCapture log;
    KLOVDataManager& store = Start();
    EXPECT_EQ(store.GetDataSafe<int>("coins", 0).Value(), 12);
    EXPECT_EQ(store.LastSyncTimestamp(), 0);
}

TEST_F(KLOVDataManagerTest, ShortLocalKeyIsRefusedAndNeverOverwritesTheFile) {
    WriteLocalFile({{"coins", 12}, {"data_version", 1}});
    const std::string before = RawFile(SavePath());
    SaveStoreSettings settings = Settings(kNoServer, kServerKey);
    // The mask repeats after half the key's length, and for a single character that half is 0, so
    // there would be nothing to mask with.
    settings.localXorKey = "k";
    EXPECT_FALSE(settings.Validate().Ok());
    testsupport::LogCapture log;
    // The store is started despite the failed check, to show that it protects the existing file by
    // itself.
    KLOVDataManager& store = StartStore(settings);
    store.SetData("coins", 1, true, false);
    Frames(2);
    EXPECT_EQ(RawFile(SavePath()), before);
    // The forced write is reported as failed once, not again in the second frame.
    EXPECT_EQ(m_device->analytics.Count("save_to_local_fail"), 1);
}

TEST_F(KLOVDataManagerTest, ServerKeysOfOddOrTooShortLengthAreRefused) {
    // The lengths are 0, 1 and 3; the key accepted below has 20 characters.
    for (const char* key : {"", "k", "odd"}) {
        SaveStoreSettings settings = Settings(kNoServer, key);
        EXPECT_FALSE(settings.Validate().Ok()) << key;
    }
    EXPECT_TRUE(Settings(kNoServer, kServerKey).Validate().Ok());
}

TEST_F(KLOVDataManagerTest, ClearingEmptiesTheStoreAndRestartsTheCounter) {
    KLOVDataManager& store = Start();
    store.SetData("coins", 3, true, false);
    Frames(1);
    // Clearing removes the file as well as the values in memory, and the counter goes with them:
    // the next write counts as 1, not 2.
    store._ClearLocalData();
    EXPECT_FALSE(std::filesystem::exists(SavePath()));
    EXPECT_TRUE(store.UserData().empty());
    store.SetData("coins", 4, false, false);
    EXPECT_EQ(store.GetDataSafe<int>("data_version", 0).Value(), 1);
}

TEST_F(KLOVDataManagerTest, SecondStoreOfTheRunRemovesItself) {
    KLOVDataManager& first = Start();
    auto* other = engine::GameObject::Create("copy");
    other->AddComponent<KLOVDataManager>(
        Settings(kNoServer, kServerKey),
        SaveStoreServices{m_device->folder.get(), nullptr, nullptr, nullptr, {}, {}});
    // The extra component gets a frame to withdraw, after which Instance must still be the first
    // store.
    Frames(1);
    EXPECT_EQ(KLOVDataManager::Instance(), &first);
}

} // namespace
} // namespace game::testing

namespace game::testing {
namespace {

TEST(SaveStoreSettingsTest, PackagedSettingsGiveUsableDistinctKeys) {
    const char* content = std::getenv("BILLIARDS_CONTENT");
    // Without the environment variable, the path is relative, so the test then depends on the
    // folder it is run from.
    const std::filesystem::path root = content ? content : "content";
    auto settings = engine::Settings::Load(root / "settings.json", root / "no-override.json");
    ASSERT_TRUE(settings.Ok()) << settings.ErrorMessage();
    const SaveStoreSettings store = SaveStoreSettings::From(settings.Value());
    EXPECT_TRUE(store.Validate().Ok()) << store.Validate().ErrorMessage();
    // The file on the device and the exchange with the server must not share one key.
    EXPECT_NE(store.localXorKey, store.serverXorKey);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test that leaves the port open.
    EXPECT_EQ(store.serverUrl.rfind("http://127.0.0.1:", 0), 0u)
        << "local play talks to the local data server";
}

} // namespace
} // namespace game::testing
