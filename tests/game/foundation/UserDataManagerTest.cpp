/*
 * Runs UserDataManager against a real save store, a simulated sign-in and, where needed, a local
 * HTTP data server. Frames drive everything: the sign-in is ticked by an engine hook, and saves
 * and cloud traffic advance as frames pass, so tests wait with FramesUntil or Frames before they
 * look at results. Start opens the store and hands the manager pointers to the fixture's fakes;
 * Init then connects it to the sign-in. The dialog fake holds its two actions until a test picks
 * one.
 */
#include "tests/game/foundation/SaveStoreContext.h"
#include "tests/support/LocalDataServer.h"
#include "tests/support/LogCapture.h"

#include "engine/services/LocalSignInService.h"

namespace game::testing {
namespace {

constexpr std::int64_t kNow = 1'767'225'600;

// Stands in for the old save data. The call counter lets a test prove that migration reads it a
// single time.
struct FakeLegacy final : ILegacyDataSource {
    std::vector<std::pair<std::string, nlohmann::json>> GetLegacyRemoteDataDictionary() override {
        ++calls;
        return {{"CurrentCoin", 350}, {"NormalLevelProgress", 12}, {"NormalLevelStars", "AwAAAKMA"}};
    }
    int calls = 0;
};

/// Remembers the actions of the choice and how often it was shown.
struct HeldDialog final : ICloudChoiceDialog {
    // Answers nothing by itself: the choice stays open until a test runs keepLocal or keepCloud.
    void ShowChooseData(const std::string&, const SaveDictionary&, const SaveDictionary&,
                        std::function<void()> onLocal, std::function<void()> onCloud) override {
        ++shown;
        keepLocal = std::move(onLocal);
        keepCloud = std::move(onCloud);
    }
    int shown = 0;
    std::function<void()> keepLocal;
    std::function<void()> keepCloud;
};

class UserDataManagerTest : public SaveStoreTest {
protected:
    UserDataManagerTest() {
        UseDevice(kDeviceA);
        // Without this tick a sign-in attempt would never finish, however many frames a test runs.
        GetEngine().AddHook(engine::Phase::Input, [this] { m_signIn.Tick(GetEngine().Time().realtime); });
    }
    // The default address is a loopback port on which the fixture starts no server, for tests that
    // need only the local side.
    KLOVDataManager& Start(const std::string& baseUrl = "http://127.0.0.1:1",
                           const std::string& key = "server-key-for-tests") {
        KLOVDataManager& store = StartStore(Settings(baseUrl, key));
        // The manager gets plain pointers, so calling Start again after a restart is what points
        // it at the new store.
        UserDataManager::Configure({&store, &m_signIn, &m_dialog, &m_legacy, [] { return kNow; }, "2.3.4"});
        return store;
    }
    // Lists the keys in stored order, which lets tests check the order of the writes.
    std::vector<std::string> Keys(const KLOVDataManager& store) {
        std::vector<std::string> keys;
        for (const auto& item : store.UserData().items())
            keys.push_back(item.key());
        return keys;
    }

    engine::LocalSignInService m_signIn{{"player-7", 0.2, true}};
    HeldDialog m_dialog;
    FakeLegacy m_legacy;
    std::unique_ptr<testsupport::LocalDataServer> m_server;
};

TEST_F(UserDataManagerTest, TypedWriteStampsSavedTimeFirstAndCountsTwice) {
    KLOVDataManager& store = Start();
    UserDataManager::SetData("CurrentCoin", 20, true);
    // The time stamp is written before the value, and its write creates data_version, hence this
    // order. Each of the two writes raises the version by one, which gives 2.
    EXPECT_EQ(Keys(store), (std::vector<std::string>{"savedTime", "data_version", "CurrentCoin"}));
    EXPECT_EQ(store.GetDataSafe<std::int64_t>("savedTime", 0).Value(), kNow);
    EXPECT_EQ(store.GetDataSafe<int>("data_version", 0).Value(), 2);
    EXPECT_EQ(UserDataManager::GetData("CurrentCoin", 0).Value(), 20);
    EXPECT_EQ(UserDataManager::GetData<std::string>("absent", "dflt").Value(), "dflt");
    // The local file is written as frames run, not inside SetData.
    Frames(1);
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 20);
}

TEST_F(UserDataManagerTest, FirstStartMigratesTheLegacyDataOnce) {
    KLOVDataManager& store = Start();
    testsupport::LogCapture log;
    UserDataManager::CheckIfFirstDataLoad();
    EXPECT_EQ(Keys(store),
              (std::vector<std::string>{"init_version", "data_version", "CurrentCoin", "NormalLevelProgress",
                                        "NormalLevelStars", "savedTime"}));
    EXPECT_EQ(store.GetDataSafe<std::string>("init_version", "").Value(), "2.3.4");
    // Five writes: init_version, the three legacy values and savedTime.
    EXPECT_EQ(store.GetDataSafe<int>("data_version", 0).Value(), 5);
    EXPECT_TRUE(log.Contains("First time loading data"));
    Frames(1);

    // The second start reads the file left by the first. The legacy counter belongs to the
    // fixture, so it covers both starts and must still be 1.
    KLOVDataManager& next = Start();
    UserDataManager::CheckIfFirstDataLoad();
    EXPECT_EQ(m_legacy.calls, 1);
    EXPECT_EQ(next.GetDataSafe<int>("CurrentCoin", 0).Value(), 350);
}

TEST_F(UserDataManagerTest, BindsAtInitWhenAlreadySignedIn) {
    // The sign-in finishes before the store exists, so no later event can do the binding; Init has
    // to see the state itself.
    m_signIn.SignIn();
    FramesUntil([&] { return m_signIn.IsAuthenticated(); });
    KLOVDataManager& store = Start();
    UserDataManager::Init();
    EXPECT_EQ(store.GetPlatformId(),
              std::make_pair(KLOVDataManager::IDPlatform::GooglePlay, std::string("player-7")));
    EXPECT_EQ(store.GetDataSafe<std::string>("id_platform", "").Value(), "GooglePlay");
}

TEST_F(UserDataManagerTest, BindsAtTheFirstSignInThatGivesAnId) {
    const struct {
        bool succeeds;
        bool bound;
    } cases[] = {{false, false}, {true, true}};
    for (const auto& c : cases) {
        // Drops the manager's state of the previous turn before the sign-in service is replaced
        // under it.
        UserDataManager::Reset();
        m_signIn = engine::LocalSignInService({"player-7", 0.2, c.succeeds});
        KLOVDataManager& store = Start();
        UserDataManager::Init();
        EXPECT_FALSE(store.IsDataExists("id_str"));
        m_signIn.SignIn();
        // Waits for the attempt to end rather than for a login, which the failing case would never
        // reach.
        FramesUntil([&] { return !m_signIn.AttemptRunning(); });
        EXPECT_EQ(store.IsDataExists("id_str"), c.bound);
        // The store is stopped before its file is removed, so the next case starts from an empty
        // save.
        StopStore();
        ASSERT_TRUE(m_device->folder->Remove(KLOVDataManager::LOCAL_DATA_FILENAME).Ok());
    }
}

TEST_F(UserDataManagerTest, CloudCopyTakenWithoutAskingRunsTheReloadHook) {
    // A store that holds nothing but its binding takes the cloud copy as it is.
    m_server = std::make_unique<testsupport::LocalDataServer>();
    // Another device uploads under the same player id, which makes this the copy found after
    // signing in.
    ASSERT_TRUE(m_server->UploadAs(kDeviceB, "player-7", {{"data_version", 40}, {"CurrentCoin", 900}}));
    KLOVDataManager& store = Start(m_server->BaseUrl(), m_server->Key());
    int adopted = 0;
    // Subscribed before Init so that an adoption cannot be missed.
    UserDataManager::CloudCopyAdopted().Add([&] { ++adopted; });
    UserDataManager::Init();
    m_signIn.SignIn();
    // Both conditions are needed: the hook has run and no cloud request is still open.
    ASSERT_TRUE(FramesUntil([&] { return adopted == 1 && store.CloudIdle(); }));
    EXPECT_EQ(m_dialog.shown, 0);
    EXPECT_EQ(UserDataManager::GetData("CurrentCoin", 0).Value(), 900);
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 900);
}

// Brings the store to the point where the player must choose between two saves; each test then
// makes the choice or leaves it open.
class UserDataChoiceTest : public UserDataManagerTest {
protected:
    /// A store of this device whose save conflicts with a newer copy of another device.
    KLOVDataManager& StartInConflict() {
        m_server = std::make_unique<testsupport::LocalDataServer>();
        EXPECT_TRUE(m_server->UploadAs(
            kDeviceB, "player-7", {{"data_version", 40}, {"CurrentCoin", 900}, {"savedTime", kNow - 60}}));
        // The local save has version 30 and 10 coins against version 40 and 900 coins in the
        // cloud. Real local data is what forces the question.
        WriteLocalFile({{"data_version", 30}, {"CurrentCoin", 10}});
        KLOVDataManager& store = Start(m_server->BaseUrl(), m_server->Key());
        UserDataManager::CloudCopyAdopted().Add([this] { ++m_adopted; });
        UserDataManager::Init();
        UserDataManager::Init(); // a second call subscribes nothing more: the choice shows once
        m_signIn.SignIn();
        // Waits until the cloud is idle as well, so that a dialog shown twice would be counted
        // before the exact check.
        EXPECT_TRUE(FramesUntil([&] { return m_dialog.shown >= 1 && store.CloudIdle(); }));
        EXPECT_EQ(m_dialog.shown, 1);
        return store;
    }
    int m_adopted = 0;
};

TEST_F(UserDataChoiceTest, KeepingLocalKeepsChangesMadeWhileChoosingAndUploadsThem) {
    KLOVDataManager& store = StartInConflict();
    // Changes stay allowed while the choice is open, but they must remain local.
    UserDataManager::SetData("CurrentCoin", 11, true);
    Frames(2);
    EXPECT_EQ((*m_server->CloudCopy("player-7"))["CurrentCoin"], 900)
        << "nothing goes up while the choice is open";
    m_dialog.keepLocal();
    // Keeping the local save replaces nothing in memory, so the reload hook stays silent.
    EXPECT_EQ(m_adopted, 0);
    ASSERT_TRUE(FramesUntil([&] { return store.CloudIdle() && !store.IsServerDirty(); }));
    auto cloud = m_server->CloudCopy("player-7");
    EXPECT_EQ((*cloud)["CurrentCoin"], 11);
    // max(30, 40) = 40, and one SetData adds two: the time stamp and the value.
    EXPECT_EQ((*cloud)["data_version"], 42) << "the larger version, then the two writes of the change";
    EXPECT_EQ((*cloud)["device_uuid"], kDeviceA);
}

TEST_F(UserDataChoiceTest, KeepingCloudAdoptsItAndRunsTheReloadHook) {
    KLOVDataManager& store = StartInConflict();
    m_dialog.keepCloud();
    // Adoption happens inside the action itself; no frame has run since.
    EXPECT_EQ(m_adopted, 1);
    EXPECT_EQ(store.GetDataSafe<int>("CurrentCoin", 0).Value(), 900);
    // The cloud's version is taken over unchanged, since adopting is not counted as a write.
    EXPECT_EQ(store.GetDataSafe<int>("data_version", 0).Value(), 40);
    EXPECT_FALSE(store.WaitingForMerge());
    Frames(1);
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 900);
}

TEST_F(UserDataChoiceTest, SecondSignInWhileChoosingKeepsTheWait) {
    KLOVDataManager& store = StartInConflict();
    // A second sign-in fetches again while the first answer is pending. It must neither end the
    // wait nor show another dialog.
    m_signIn.SignIn();
    FramesUntil([&] { return !m_signIn.AttemptRunning() && store.CloudIdle(); });
    EXPECT_TRUE(store.WaitingForMerge());
    EXPECT_EQ(m_dialog.shown, 1);
    UserDataManager::SetData("CurrentCoin", 12, true);
    // Runs past a full save interval, so a periodic upload that ignored the wait would show up in
    // the cloud copy.
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    EXPECT_EQ((*m_server->CloudCopy("player-7"))["CurrentCoin"], 900);
}

} // namespace
} // namespace game::testing
