/*
 * Runs the game's start-up frame by frame against a server and checks what is fetched, uploaded,
 * reported and kept on disk. RunGame wires the store, the bridge and the sign-in together; signing
 * in binds the account, the binding starts a fetch, and only a judged fetch lets uploads through.
 * The shared-progress tests use a real data server process, while the failure, ordering and
 * request-format tests use a scripted server that plays back chosen answers. A further fixture
 * drives the store without the bridge to pin the order of the merge event and the binding
 * callbacks. Most waits are loops over frames with a condition, so a test must state the condition
 * it really needs.
 */
#include "tests/game/foundation/SaveStoreContext.h"
#include "tests/support/DataServerProcess.h"
#include "tests/support/LocalDataServer.h"
#include "tests/support/LogCapture.h"

#include "engine/services/LocalSignInService.h"
#include "game/foundation/CloudProtocol.h"

#include <ctime>
#include <map>

namespace game::testing {
namespace {

// An id with characters that need escaping on the wire, which the signature covers unescaped.
constexpr const char* kAccount = "player 42/+&=\xC3\xA9";
// The bridge's clock always returns this value, and the seeded saves carry it too, so a difference
// in save time never plays a part.
constexpr std::int64_t kSavedTime = 1'767'225'600;

/// Holds the two actions of the choice until the test picks one.
struct RecordingDialog final : ICloudChoiceDialog {
    void ShowChooseData(const std::string& userId, const SaveDictionary& local, const SaveDictionary& cloud,
                        std::function<void()> onLocal, std::function<void()> onCloud) override {
        // Nothing is decided here: the store goes on waiting until the test calls one of the two
        // stored actions, which allows checks between the question and the answer.
        ++shown;
        shownUserId = userId;
        localCopy = local;
        cloudCopy = cloud;
        keepLocal = std::move(onLocal);
        keepCloud = std::move(onCloud);
    }
    int shown = 0;
    std::string shownUserId;
    SaveDictionary localCopy;
    SaveDictionary cloudCopy;
    std::function<void()> keepLocal;
    std::function<void()> keepCloud;
};

/// A device running the game's start-up against a server: store, bridge, sign-in.
class CloudSyncTest : public SaveStoreTest {
protected:
    CloudSyncTest() {
        // The sign-in service only advances when ticked, so the hook does it once per Input phase.
        // It is added before RunGame has created a service, hence the null check.
        GetEngine().AddHook(engine::Phase::Input, [this] {
            if (m_signIn)
                m_signIn->Tick(GetEngine().Time().realtime);
        });
    }

    /// One run of the game on a device: the store, then Init and the first-start check, as the start-up does.
    KLOVDataManager& RunGame(const std::string& device, const std::string& baseUrl, const std::string& key,
                             bool signIn = true) {
        // The bridge is static and still refers to the store and sign-in of the previous run, both
        // of which are replaced below, so it is reset first.
        UserDataManager::Reset();
        // A test that has already prepared this device, for example by writing its save file,
        // keeps it; another uuid switches devices.
        if (!m_device || m_device->uuid != device)
            UseDevice(device);
        KLOVDataManager& store = StartStore(Settings(baseUrl, key));
        // Subscribed before the sign-in can start a fetch, so the result of the run's first cloud
        // request is recorded too.
        store.OnDataSaved.Add([this](bool ok, const std::string& msg) { m_saved.emplace_back(ok, msg); });
        m_signIn =
            std::make_unique<engine::LocalSignInService>(engine::LocalSignInConfig{kAccount, 0.1, true});
        // The bridge needs its store, sign-in, dialog, clock and version before Init. The version
        // is the same "1.0.0" that SaveWith writes as init_version.
        UserDataManager::Configure(
            {&store, m_signIn.get(), &m_dialog, nullptr, [] { return kSavedTime; }, "1.0.0"});
        UserDataManager::Init();
        UserDataManager::CheckIfFirstDataLoad();
        // Counting starts afresh with each run, after the first-start check and before the
        // sign-in.
        m_adopted = 0;
        UserDataManager::CloudCopyAdopted().Add([this] { ++m_adopted; });
        // Without this call the run stays signed out until the test signs in itself, which lets it
        // look at the time before the fetch.
        if (signIn)
            m_signIn->SignIn();
        return store;
    }
    bool UntilBoundAndIdle() {
        // An idle cloud alone is not enough, because the store is also idle before the sign-in has
        // bound the account. The attempt must be over, the account bound and the requests
        // finished, all in the same frame.
        return FramesUntil([this] {
            return !m_signIn->AttemptRunning() && m_store->GetPlatformId().second == kAccount &&
                   m_store->CloudIdle();
        });
    }

    // Servers go after the devices (TearDown), so no idle connection keeps them waiting.
    testsupport::DataServerProcess& StartDataServer() {
        return *(m_dataServer = std::make_unique<testsupport::DataServerProcess>(m_root / "server"));
    }
    testsupport::ScriptedServer& StartScriptedServer() {
        return *(m_scripted = std::make_unique<testsupport::ScriptedServer>());
    }

    std::unique_ptr<testsupport::DataServerProcess> m_dataServer;
    std::unique_ptr<testsupport::ScriptedServer> m_scripted;
    RecordingDialog m_dialog;
    std::unique_ptr<engine::LocalSignInService> m_signIn;
    // The results of OnDataSaved in order: whether it worked, and the message, which is empty on
    // success in the tests that check it.
    std::vector<std::pair<bool, std::string>> m_saved;
    int m_adopted = 0;
};

/// Two devices sharing one account through the real data server, told in chapters. Each chapter starts
/// from the copies the one before leaves (seeded directly), so a failure stays in its own chapter. No key
/// reaches a log in any of them.
class SharedProgressTest : public CloudSyncTest {
protected:
    // The base class owns the server process; this reference only shortens access to it. The base
    // is constructed first, so StartDataServer can already be called here.
    SharedProgressTest() : m_server(StartDataServer()) {}
    void TearDown() override {
        // Both logs are searched before the base class tears down, so lines written during that
        // teardown are not covered.
        for (const auto& line : m_log.Lines()) {
            EXPECT_EQ(line.text.find(m_server.Key()), std::string::npos)
                << "a key reached the log: " << line.text;
            EXPECT_EQ(line.text.find(kLocalKey), std::string::npos) << "a key reached the log: " << line.text;
        }
        EXPECT_EQ(m_server.Output().find(m_server.Key()), std::string::npos)
            << "the key reached the server's log";
        CloudSyncTest::TearDown();
    }

    /// The save of a device that started once, bound the account and changed its coins.
    static SaveDictionary SaveWith(std::int64_t version, int coins) {
        // The dictionary has no device_uuid. Tests that need the save to come from a certain
        // device add it or name the device when uploading.
        return {{"init_version", "1.0.0"},     {"data_version", version}, {"savedTime", kSavedTime},
                {"id_platform", "GooglePlay"}, {"id_str", kAccount},      {"CurrentCoin", coins}};
    }
    /// Device A's save after its first run: the first start's two writes, then a change of two writes.
    static constexpr std::int64_t kVersionA = 4;
    /// Device B's save after adopting A's copy and making one change of two writes.
    static constexpr std::int64_t kVersionB = kVersionA + 2;

    testsupport::DataServerProcess& m_server;
    testsupport::LogCapture m_log;
};

TEST_F(SharedProgressTest, FirstStartUploadsTheMigratedSaveAndTheNextChange) {
    // First start, sign-in, the fetch finds no copy, the migrated save goes up at once and the next change
    // once the upload interval has passed.
    RunGame(kDeviceA, m_server.BaseUrl(), m_server.Key());
    ASSERT_TRUE(UntilBoundAndIdle());
    ASSERT_FALSE(m_saved.empty());
    EXPECT_EQ(m_saved.back(), std::make_pair(true, std::string()));
    EXPECT_FALSE(m_store->WaitingForMerge());
    // Being idle can also mean that the upload has not started yet; only together with a cleared
    // dirty flag does it show that the migrated save has arrived.
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    ASSERT_TRUE(m_server.CloudCopy(kAccount));
    UserDataManager::SetData("CurrentCoin", 100, true);
    // Uploads of later changes are spaced by this interval, so the test moves just past it instead
    // of waiting for the change to go up at once.
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    auto cloud = m_server.CloudCopy(kAccount);
    ASSERT_TRUE(cloud);
    EXPECT_EQ((*cloud)["CurrentCoin"], 100);
    EXPECT_EQ((*cloud)["device_uuid"], kDeviceA);
    // The version counts writes: two at the first start and two for the coin change make 4.
    EXPECT_EQ((*cloud)["data_version"], kVersionA) << "the next chapter starts from this copy";
}

TEST_F(SharedProgressTest, SecondDeviceKeepsTheCloudCopyAndItsChangesGoUp) {
    // The server holds version 4 with 100 coins from device A before B has ever run, so B's own
    // first-start save meets a foreign copy.
    ASSERT_TRUE(m_server.UploadAs(kDeviceA, kAccount, SaveWith(kVersionA, 100)));
    // Device B: its own first start conflicts with A's copy; the player keeps the cloud copy.
    RunGame(kDeviceB, m_server.BaseUrl(), m_server.Key());
    ASSERT_TRUE(FramesUntil([&] { return m_dialog.shown == 1; }));
    EXPECT_EQ(m_dialog.shownUserId, kAccount);
    EXPECT_EQ(m_dialog.cloudCopy["CurrentCoin"], 100);
    EXPECT_TRUE(m_store->WaitingForMerge());
    m_dialog.keepCloud();
    // The adopted count of 1 and the 100 coins checked next show that the second action neither
    // repeats nor undoes the first.
    m_dialog.keepLocal(); // a second press does nothing
    EXPECT_EQ(m_adopted, 1) << "the model, tutorial, cues and screens reload from the adopted copy";
    EXPECT_EQ(UserDataManager::GetData("CurrentCoin", 0).Value(), 100);
    // B takes over A's content but stamps it with its own id, and the upload that follows carries
    // that id to the server.
    EXPECT_EQ(m_store->GetDataSafe<std::string>("device_uuid", "").Value(), kDeviceB);
    EXPECT_GE(m_store->GetDataSafe<std::int64_t>("data_version", 0).Value(), kVersionA);
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    EXPECT_EQ((*m_server.CloudCopy(kAccount))["device_uuid"], kDeviceB);

    // A change on B goes up once the upload interval has passed.
    UserDataManager::SetData("CurrentCoin", 150, true);
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    EXPECT_EQ((*m_server.CloudCopy(kAccount))["CurrentCoin"], 150);
    // One change of two writes on top of the adopted version 4 gives 6. An extra write between the
    // adoption and here would break this number.
    EXPECT_EQ((*m_server.CloudCopy(kAccount))["data_version"], kVersionB)
        << "the next chapter starts from this";
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 150);
}

TEST_F(SharedProgressTest, OlderDeviceKeepsTheCloudCopyAndGetsTheNewerProgress) {
    UseDevice(kDeviceA);
    // Device A has version 4 with 100 coins on disk, while the server has version 6 with 150 coins
    // from device B.
    WriteLocalFile(SaveWith(kVersionA, 100));
    SaveDictionary fromB = SaveWith(kVersionB, 150);
    fromB["device_uuid"] = kDeviceB;
    ASSERT_TRUE(m_server.UploadAs(kDeviceB, kAccount, fromB));
    // Device A's next run: its older copy conflicts; keeping the cloud copy brings B's progress.
    const int shownBefore = m_dialog.shown;
    RunGame(kDeviceA, m_server.BaseUrl(), m_server.Key());
    // No frame has run since the start, so the game still plays with its local 100 coins; the
    // fetch does not hold up the start.
    EXPECT_EQ(UserDataManager::GetData("CurrentCoin", 0).Value(), 100);
    ASSERT_TRUE(FramesUntil([&] { return m_dialog.shown == shownBefore + 1; }));
    m_dialog.keepCloud();
    // The new value is readable as soon as the choice is made. The file is checked only after a
    // further frame.
    EXPECT_EQ(UserDataManager::GetData("CurrentCoin", 0).Value(), 150);
    Frames(1);
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 150);
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    EXPECT_EQ((*m_server.CloudCopy(kAccount))["device_uuid"], kDeviceA);
}

TEST_F(SharedProgressTest, AgreeingCopiesAfterAServerRestartAskNothing) {
    UseDevice(kDeviceA);
    SaveDictionary adopted = SaveWith(kVersionB, 150);
    // Version, content and device are the same on both sides, which is the "equal, this device"
    // row of the merge table: the local copy goes up and nobody is asked.
    adopted["device_uuid"] = kDeviceA;
    WriteLocalFile(adopted);
    ASSERT_TRUE(m_server.UploadAs(kDeviceA, kAccount, adopted));
    // The next run on A, with the server restarted in between, reloads the adopted copy: both copies agree,
    // nothing to choose.
    m_server.Stop();
    m_server.Start();
    const int shownAfterChoice = m_dialog.shown;
    RunGame(kDeviceA, m_server.BaseUrl(), m_server.Key());
    EXPECT_EQ(UserDataManager::GetData("CurrentCoin", 0).Value(), 150);
    ASSERT_TRUE(UntilBoundAndIdle());
    EXPECT_EQ(m_dialog.shown, shownAfterChoice);
    EXPECT_FALSE(m_store->WaitingForMerge());
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    EXPECT_EQ(m_saved.back(), std::make_pair(true, std::string()));
    EXPECT_EQ((*m_server.CloudCopy(kAccount))["CurrentCoin"], 150);
}

TEST_F(CloudSyncTest, ServerDownHoldsUploadsAndLosesNothing) {
    testsupport::LogCapture log;
    // No server is expected on this port, so the fetch fails and no copy is ever judged.
    RunGame(kDeviceA, "http://127.0.0.1:1", "server-key-for-tests");
    ASSERT_TRUE(UntilBoundAndIdle());
    ASSERT_FALSE(m_saved.empty());
    EXPECT_FALSE(m_saved.back().first);
    EXPECT_TRUE(m_saved.back().second.starts_with("Error: "));
    // Each change is followed by more than a full interval, so the spacing of uploads cannot be
    // the reason that nothing goes out. Only the failed fetch holds them back, while the file
    // still receives the last value, 3.
    for (int coins = 1; coins <= 3; ++coins) {
        UserDataManager::SetData("CurrentCoin", coins, true);
        RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    }
    EXPECT_TRUE(m_store->WaitingForMerge());
    EXPECT_TRUE(m_store->CloudIdle()) << "no upload starts after a failed fetch";
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 3);
}

TEST_F(CloudSyncTest, ServerGoingDownAfterTheFetchKeepsTheChangeUntilItIsBack) {
    testsupport::DataServerProcess& server = StartDataServer();
    KLOVDataManager& store = RunGame(kDeviceA, server.BaseUrl(), server.Key());
    ASSERT_TRUE(UntilBoundAndIdle());
    // The server may stop only when nothing is pending. Otherwise the failure below could belong
    // to the first-start save instead of the change to 10 coins.
    ASSERT_TRUE(FramesUntil([&] { return store.CloudIdle() && !store.IsServerDirty(); }));

    server.Stop();
    testsupport::LogCapture log;
    UserDataManager::SetData("CurrentCoin", 10, true);
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    // Waits for a failed result, since an idle store could also mean that the upload has not been
    // tried yet.
    ASSERT_TRUE(FramesUntil([&] { return store.CloudIdle() && !m_saved.empty() && !m_saved.back().first; }));
    EXPECT_TRUE(m_saved.back().second.starts_with("Error: ")) << m_saved.back().second;
    EXPECT_TRUE(store.IsServerDirty()) << "the change waits for the next upload";
    EXPECT_FALSE(store.SaveToServerInProgress());
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 10);

    server.Start();
    // The change is not set again: another interval passes and the flag left dirty by the failure
    // is enough to send it. The store was given its base URL once, so the restarted server has to
    // answer at the same address.
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    ASSERT_TRUE(FramesUntil([&] { return store.CloudIdle() && !store.IsServerDirty(); }));
    EXPECT_EQ(m_saved.back(), std::make_pair(true, std::string()));
    EXPECT_EQ((*server.CloudCopy(kAccount))["CurrentCoin"], 10);
}

TEST_F(CloudSyncTest, UnusableServerKeySendsNothingAndSavesLocally) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    // Both keys have an odd number of characters, which the key check refuses. Each gets a device
    // of its own, so the second round does not begin with the first one's save.
    for (const std::string key : {"odd", "k"}) {
        SCOPED_TRACE(key);
        testsupport::LogCapture log;
        KLOVDataManager& store = RunGame("device-" + key, server.BaseUrl(), key);
        EXPECT_TRUE(log.Contains("Failed to configure the cloud copy"));
        UserDataManager::SetData("CurrentCoin", 3, true);
        ASSERT_TRUE(UntilBoundAndIdle());
        RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
        // The count covers the fetch as well: with a refused key, signing in sends nothing either,
        // and uploads stay held back because no copy was judged.
        EXPECT_EQ(server.Requests(), 0);
        EXPECT_TRUE(store.WaitingForMerge());
        EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 3);
    }
}

TEST_F(CloudSyncTest, SlowServerTimesOutAndReleasesTheRequest) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    // The answer itself is a valid "no copy yet"; with a delay of 300 ms other tests accept it.
    // Here only the three seconds make the fetch fail.
    server.Script({200, R"({"status":0,"msg":"","data":""})", std::chrono::milliseconds(3000)});
    testsupport::LogCapture log;
    RunGame(kDeviceA, server.BaseUrl(), "server-key-for-tests");
    ASSERT_TRUE(UntilBoundAndIdle());
    // The wait above ends only once the store is idle again, so a request that was never released
    // would fail there.
    EXPECT_FALSE(m_saved.back().first);
    EXPECT_TRUE(m_store->WaitingForMerge());
    UserDataManager::SetData("CurrentCoin", 5, true);
    Frames(1);
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 5);
}

// The replies are masked with the same key that the store is given. With another key the masked
// copies would all fail at unmasking and their contents would not be tested.
constexpr const char* kGarbageKey = "server-key-for-tests";

/// Fetch replies that cannot be judged: refusals, broken bodies and copies that are not usable.
std::vector<testsupport::ScriptedServer::Answer> GarbageFetchReplies() {
    auto masked = [](const std::string& text) { return cloud::XorEncrypt(text, kGarbageKey).Value(); };
    // Wraps a text as the data of a successful reply, so that what is wrong lies in the data and
    // not in the envelope.
    auto reply = [](const std::string& data) {
        return nlohmann::json{{"status", 0}, {"msg", ""}, {"data", data}}.dump();
    };
    // The replies fail at later and later stages: the HTTP status and body, the envelope's status
    // and data, the Base64 text, the unmasked text, and then the fields of the copy.
    // 18446744073709551615 is the largest unsigned 64-bit number and does not fit the signed
    // version. New replies can be added freely, since the tests are counted from this list.
    return {
        {200, "<html>not json</html>"},
        {500, R"({"status":0,"data":""})"},
        {404, ""},
        {200, R"({"msg":"no status"})"},
        {200, R"({"status":3,"msg":"server busy"})"},
        {200, R"({"status":0,"msg":""})"},
        {200, reply("%%%")},
        {200, reply(masked("not json"))},
        {200, reply(masked(R"({"data_version":99})"))},
        {200, reply(masked(R"({"data_version":"99","device_uuid":"x"})"))},
        {200, reply(masked(R"({"data_version":99,"device_uuid":7})"))},
        {200, reply(masked(R"({"data_version":18446744073709551615,"device_uuid":"x"})"))},
        {200, reply(masked(R"({"data_version":-5,"device_uuid":"x"})"))},
        {200, reply(std::string(300 * 1024, 'A'))},
    };
}

/// One garbage reply per test, so that one that slips through does not hide the others.
class GarbageFetchReplyTest : public CloudSyncTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(GarbageFetchReplyTest, NeverLetsTheLocalCopyOverwriteTheCloud) {
    const testsupport::ScriptedServer::Answer answer = GarbageFetchReplies().at(GetParam());
    SCOPED_TRACE(answer.body.substr(0, 60));
    testsupport::ScriptedServer& server = StartScriptedServer();
    testsupport::LogCapture log;
    // The answer must be in place before RunGame, whose sign-in starts the fetch.
    server.Script(answer);
    KLOVDataManager& store = RunGame("device-" + std::to_string(GetParam()), server.BaseUrl(), kGarbageKey);
    UserDataManager::SetData("CurrentCoin", 77, true);
    ASSERT_TRUE(UntilBoundAndIdle());
    // Counted after the fetch has ended, so an upload in the steps below would raise it. They give
    // it every chance: the interval passes, a new change is made and three frames run.
    const int requests = server.Requests();
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    UserDataManager::SetData("CurrentCoin", 78, true);
    Frames(3);
    EXPECT_TRUE(store.WaitingForMerge());
    EXPECT_EQ(server.Requests(), requests) << "nothing was uploaded";
    ASSERT_FALSE(m_saved.empty());
    EXPECT_FALSE(m_saved.back().first);
    EXPECT_FALSE(m_saved.back().second.empty()) << "a failure says why";
    // A refusal's own reason reaches the event.
    const auto refusal = nlohmann::json::parse(answer.body, nullptr, false);
    // Parsing without exceptions gives a discarded value for text such as the HTML page, and
    // is_object filters it out. A missing status reads as -1 and so counts as a refusal: both "no
    // status" and "server busy" must reach the event word for word. The replies with HTTP errors
    // are left out.
    if (answer.httpStatus == 200 && refusal.is_object() && refusal.value("status", -1) != 0 &&
        !refusal.value("msg", "").empty()) {
        EXPECT_EQ(m_saved.back().second, refusal["msg"]);
    }
    EXPECT_EQ(store.GetDataSafe<int>("CurrentCoin", 0).Value(), 78);
    EXPECT_EQ(SettledLocalFile().Value()["CurrentCoin"], 78);
}

// One test per index. The list is built here for its size and again in each test, so it has to
// come out the same every time.
INSTANTIATE_TEST_SUITE_P(Replies, GarbageFetchReplyTest,
                         ::testing::Range<std::size_t>(0, GarbageFetchReplies().size()));

TEST_F(CloudSyncTest, FailedUploadIsReportedKeptDirtyAndRetried) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    testsupport::LogCapture log;
    KLOVDataManager& store = RunGame(kDeviceA, server.BaseUrl(), "server-key-for-tests");
    ASSERT_TRUE(UntilBoundAndIdle());
    // Without a script the server's answer to the fetch lets uploads through. If they were held
    // back, the failures below would never be reached.
    ASSERT_FALSE(store.WaitingForMerge());

    // In order: a refusal with a reason, a body that is not JSON, an HTTP error around a good
    // body, an answer that comes too late, and a good answer behind 300 KB of spaces.
    const testsupport::ScriptedServer::Answer failures[] = {
        {200, R"({"status":7,"msg":"quota"})"},
        {200, "garbage"},
        {503, R"({"status":0})"},
        {200, R"({"status":0,"msg":""})", std::chrono::milliseconds(3000)},
        {200, std::string(300 * 1024, ' ') + R"({"status":0})"},
    };
    for (const auto& failure : failures) {
        server.Script(failure);
        const int before = server.Requests();
        RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
        // The request count serves as the coin value. It grows with each round, so the value
        // really changes each time and there is something new to upload.
        UserDataManager::SetData("CurrentCoin", before, true);
        // The larger frame limit leaves room for the answer that is delayed by three seconds.
        ASSERT_TRUE(FramesUntil([&] { return server.Requests() > before && store.CloudIdle(); }, 2000));
        EXPECT_FALSE(store.SaveToServerInProgress()) << failure.body;
        EXPECT_TRUE(store.IsServerDirty()) << failure.body;
        EXPECT_FALSE(m_saved.back().first);
    }
    // Only the refusal with a status is reported; the first failure may be retried before the script changes.
    ASSERT_GE(m_device->analytics.Count("save_to_server_fail"), 1);
    for (const auto& event : m_device->analytics.events) {
        EXPECT_EQ(event.parameters.at("status_code"), 7);
        EXPECT_EQ(event.parameters.at("error_msg"), "quota");
    }

    server.Script({});
    // No new change is made after the failures. The dirty flag alone must bring the upload about
    // once the interval has passed and the server accepts again.
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    ASSERT_TRUE(FramesUntil([&] { return !store.IsServerDirty() && store.CloudIdle(); }));
    EXPECT_TRUE(m_saved.back().first);
}

/// The value of an escaped query or form text ("+" is a space in forms).
std::string Unescape(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs two more characters after the percent sign; one too close to the end is
        // copied as it is. "%2B" becomes '+', and the index skips the two digits. The result is
        // not scanned again, so an escaped plus does not turn into a space.
        if (text[i] == '%' && i + 2 < text.size()) {
            out.push_back(static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(text[i] == '+' ? ' ' : text[i]);
        }
    }
    return out;
}

/// The pairs of an escaped query or form, in their order.
cloud::Params Pairs(std::string_view text) {
    cloud::Params pairs;
    while (!text.empty()) {
        // The text is split before it is unescaped, so an escaped & or = inside a value cannot be
        // taken for a separator: "id_str=a%26b&rand=1" gives a&b and 1.
        const auto amp = text.find('&');
        const auto pair = text.substr(0, amp);
        const auto eq = pair.find('=');
        pairs.emplace_back(Unescape(pair.substr(0, eq)), Unescape(pair.substr(eq + 1)));
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    }
    return pairs;
}

std::vector<std::string> Names(const cloud::Params& pairs) {
    // A list keeps the sending order, and repeated names, which a map would lose.
    std::vector<std::string> names;
    for (const auto& pair : pairs)
        names.push_back(pair.first);
    return names;
}

TEST_F(CloudSyncTest, RequestsCarryTheirParametersInOrderEscapedAndSignedRaw) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    const std::string key = "server-key-for-tests";
    KLOVDataManager& store = RunGame(kDeviceA, server.BaseUrl(), key);
    // The fetch finds no copy, and the save of the first start goes up at once.
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 2 && store.CloudIdle(); }));
    const auto seen = server.SeenRequests();
    ASSERT_EQ(seen.size(), 2u);
    const std::int64_t now = static_cast<std::int64_t>(std::time(nullptr));

    const auto& fetch = seen[0];
    EXPECT_EQ(fetch.method, "GET");
    ASSERT_EQ(fetch.target.substr(0, fetch.target.find('?')), cloud::kFetchPath);
    // A raw space would show that the account id, which contains one, was put into the query
    // unescaped.
    const std::string query = fetch.target.substr(fetch.target.find('?') + 1);
    EXPECT_EQ(query.find(' '), std::string::npos);
    const cloud::Params params = Pairs(query);
    EXPECT_EQ(Names(params),
              (std::vector<std::string>{"device_uuid", "package_name", "version", "platform", "rand",
                                        "timestamp", "id_platform", "id_str", "sign"}));
    // The map is only for looking up values; the order was already checked on the list above.
    std::map<std::string, std::string> values(params.begin(), params.end());
    EXPECT_EQ(values["device_uuid"], kDeviceA);
    EXPECT_EQ(values["platform"], "android");
    EXPECT_EQ(values["id_platform"], "GooglePlay");
    EXPECT_EQ(values["id_str"], kAccount);
    EXPECT_EQ(values["rand"].size(), 8u);
    EXPECT_EQ(values["rand"].find_first_not_of("0123456789abcdef"), std::string::npos) << values["rand"];
    // The server's time is the real clock, not the bridge's fixed one. A minute of slack covers a
    // slow run.
    EXPECT_NEAR(std::stoll(values["timestamp"]), now, 60);
    // The list still includes the "sign" pair itself. That does no harm, because GenerateSign
    // leaves that name out.
    EXPECT_EQ(values["sign"], cloud::GenerateSign(params, key)) << "the signature covers the raw values";

    const auto& upload = seen[1];
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.target, cloud::kUploadPath);
    EXPECT_EQ(upload.contentType, "application/x-www-form-urlencoded");
    const cloud::Params form = Pairs(upload.body);
    EXPECT_EQ(Names(form), (std::vector<std::string>{"package_name", "version", "platform", "rand",
                                                     "timestamp", "payload", "sign"}));
    EXPECT_EQ(form.back().second, cloud::GenerateSign(form, key));
    // Index 5 is the payload, the sixth name in the list checked above, so the two have to change
    // together. Pairs has already unescaped the text, which must happen before it is unmasked.
    auto body = SaveDictionary::parse(cloud::XorDecrypt(form[5].second, key).Value(), nullptr, false);
    ASSERT_TRUE(body.is_object());
    std::vector<std::string> members;
    // The expected order is not alphabetical, since "data" comes last, so the dictionary must keep
    // members in the order they were added, both when writing and when parsing.
    for (const auto& item : body.items())
        members.push_back(item.key());
    EXPECT_EQ(members, (std::vector<std::string>{"device_uuid", "id_platform", "id_str", "data"}));
    EXPECT_EQ(body["id_str"], kAccount);
    EXPECT_EQ(body["data"], store.UserData());

    // The delete is built from the emptied dictionary, so it names no account.
    store.ClearData();
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 3 && store.CloudIdle(); }));
    const auto del = server.SeenRequests()[2];
    EXPECT_EQ(del.method, "GET");
    ASSERT_EQ(del.target.substr(0, del.target.find('?')), cloud::kDeletePath);
    const cloud::Params delParams = Pairs(del.target.substr(del.target.find('?') + 1));
    EXPECT_EQ(Names(delParams), (std::vector<std::string>{"device_uuid", "package_name", "version",
                                                          "platform", "rand", "timestamp", "sign"}));
    EXPECT_EQ(delParams.back().second, cloud::GenerateSign(delParams, key));
}

TEST_F(CloudSyncTest, NothingGoesUpBeforeTheRunsFetchHasBeenJudged) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    UseDevice(kDeviceA);
    // The save already carries the account's ids, as an earlier signed-in run would leave it, so a
    // missing binding is not what holds the uploads back.
    WriteLocalFile(
        {{"data_version", 5}, {"id_platform", "GooglePlay"}, {"id_str", kAccount}, {"CurrentCoin", 3}});
    KLOVDataManager& store = RunGame(kDeviceA, server.BaseUrl(), "server-key-for-tests", false);
    // Two changes, each followed by a full interval, give an upload two chances to slip out before
    // the sign-in.
    for (int coins = 4; coins < 6; ++coins) {
        UserDataManager::SetData("CurrentCoin", coins, true);
        RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    }
    Frames(3);
    EXPECT_EQ(server.Requests(), 0) << "a bound save from an earlier run waits for this run's fetch";

    m_signIn->SignIn();
    ASSERT_TRUE(UntilBoundAndIdle());
    ASSERT_TRUE(FramesUntil([&] { return store.CloudIdle() && !store.IsServerDirty(); }));
    const auto seen = server.SeenRequests();
    // The fetch comes first, and the two changes made while waiting go up together in a single
    // upload.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].target.starts_with(cloud::kFetchPath));
    EXPECT_EQ(seen[1].target, cloud::kUploadPath);
}

TEST_F(CloudSyncTest, OneCloudRequestRunsAtATime) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    // The delay keeps each request in flight over several frames, so that other work can arrive
    // while it runs.
    server.Script({200, R"({"status":0,"msg":"","data":""})", std::chrono::milliseconds(300)});
    KLOVDataManager& store = RunGame(kDeviceA, server.BaseUrl(), "server-key-for-tests");
    ASSERT_TRUE(UntilBoundAndIdle());
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    UserDataManager::SetData("CurrentCoin", 1, true);
    ASSERT_TRUE(FramesUntil([&] { return store.CloudRequestRunning(); }));

    // While the upload runs: a second sign-in's fetch waits for it, and a change waits for the interval.
    m_signIn->SignIn();
    ASSERT_TRUE(FramesUntil([&] { return !m_signIn->AttemptRunning(); }));
    // Guards the scenario: if the upload had already ended, the second fetch would have nothing to
    // wait for and the test would prove nothing.
    ASSERT_TRUE(store.SaveToServerInProgress()) << "the upload is still running";
    UserDataManager::SetData("CurrentCoin", 2, true);
    ASSERT_TRUE(UntilCloudIdle());
    EXPECT_FALSE(store.WaitingForMerge());
    RunSeconds(KLOVDataManager::serverSaveInterval + 1.0);
    ASSERT_TRUE(FramesUntil([&] { return store.CloudIdle() && !store.IsServerDirty(); }));

    EXPECT_EQ(server.MaxInFlight(), 1);
    std::vector<std::string> order;
    for (const auto& request : server.SeenRequests())
        order.push_back(request.method);
    // In order: the first fetch, the first-start save, the change to 1 coin, the fetch of the
    // second sign-in, and the change to 2 coins. The second fetch goes ahead of the last upload
    // because that one also waits for its interval.
    EXPECT_EQ(order, (std::vector<std::string>{"GET", "POST", "POST", "GET", "POST"}));
}

/// A fetch answer holding a newer copy of another device, after the delay.
testsupport::ScriptedServer::Answer NewerCopyOfDeviceB(const std::string& key,
                                                       std::chrono::milliseconds delay = {}) {
    // Version 99 from another device is ahead of the saves these tests start with, so judging it
    // always ends in a conflict.
    const SaveDictionary newer{{"data_version", 99}, {"CurrentCoin", 5}, {"device_uuid", kDeviceB}};
    return {200, nlohmann::json{{"status", 0}, {"data", cloud::XorEncrypt(newer.dump(), key).Value()}}.dump(),
            delay};
}

/// A store on its own (no bridge) that records the merge event and the binding's callbacks in order.
class BindingCallbackTest : public CloudSyncTest {
protected:
    static constexpr const char* kKey = "server-key-for-tests";
    KLOVDataManager& StartRecording(testsupport::ScriptedServer& server) {
        UseDevice(kDeviceA);
        // A save of its own, older than the server's copy: the fetch finds a conflict.
        WriteLocalFile({{"data_version", 5}, {"CurrentCoin", 3}});
        KLOVDataManager& store = StartStore(Settings(server.BaseUrl(), kKey));
        // The event and the callbacks write to the same list, so their order relative to each
        // other can be checked.
        store.OnMergeNeeded.Add(
            [this](const SaveDictionary&, const SaveDictionary&) { m_calls.push_back("event"); });
        return store;
    }
    KLOVDataManager::MergeCallback Recorder() {
        // Keeps copies of both dictionaries, so the test can look at them after the call has
        // returned.
        return [this](const SaveDictionary& local, const SaveDictionary& cloudCopy) {
            m_calls.push_back("callback");
            m_given.emplace_back(local, cloudCopy);
        };
    }
    std::vector<std::string> m_calls;
    std::vector<std::pair<SaveDictionary, SaveDictionary>> m_given;
};

TEST_F(BindingCallbackTest, CallbackGivenDuringAFetchIsCalledOnceByItsOwnFetch) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    server.Script({200, R"({"status":0,"msg":"","data":""})", std::chrono::milliseconds(300)});
    KLOVDataManager& store = StartRecording(server);
    store.SetPlatformId(KLOVDataManager::IDPlatform::GooglePlay, kAccount);
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 1; }));
    // Scripted only after the first request has arrived: that one still gets the empty answer, and
    // the second fetch gets the conflicting copy.
    server.Script(NewerCopyOfDeviceB(kKey));
    store.SetPlatformId(KLOVDataManager::IDPlatform::GooglePlay, kAccount, Recorder());
    EXPECT_EQ(store.GetCloudState(), CloudState::Fetching) << "the second fetch waits for the first";

    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 2 && store.CloudIdle(); }));
    // Extra frames give a second, unwanted call time to show up in the list.
    Frames(5);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"event", "callback"}));
    ASSERT_EQ(m_given.size(), 1u);
    // The local save was at version 5; both copies are handed over with the larger version, 99.
    EXPECT_EQ(m_given[0].first["data_version"], 99);
    EXPECT_EQ(m_given[0].second["data_version"], 99);
    EXPECT_EQ(m_given[0].second["CurrentCoin"], 5);
    EXPECT_EQ(store.GetCloudState(), CloudState::AwaitingChoice);
}

TEST_F(BindingCallbackTest, EarlierFetchNeverTakesALaterCallback) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    // The reverse of the test above: here the first fetch already finds the conflict, while the
    // callback belongs to a binding made later. The store then waits for the choice, so the later
    // binding gets no fetch and its callback is not called.
    server.Script(NewerCopyOfDeviceB(kKey, std::chrono::milliseconds(300)));
    KLOVDataManager& store = StartRecording(server);
    store.SetPlatformId(KLOVDataManager::IDPlatform::GooglePlay, kAccount);
    ASSERT_TRUE(FramesUntil([&] { return server.Requests() == 1; }));
    store.SetPlatformId(KLOVDataManager::IDPlatform::GooglePlay, kAccount, Recorder());

    ASSERT_TRUE(FramesUntil([&] { return !m_calls.empty() && store.CloudIdle(); }));
    Frames(5);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"event"}))
        << "the earlier fetch's reply calls only what was given to it";
    EXPECT_EQ(server.Requests(), 1) << "the copy waiting for the choice is not fetched again";
}

TEST_F(BindingCallbackTest, CallbackOfAFetchThatStartsAtOnceIsCalledAfterTheEvent) {
    testsupport::ScriptedServer& server = StartScriptedServer();
    server.Script(NewerCopyOfDeviceB(kKey));
    KLOVDataManager& store = StartRecording(server);
    // With no other request running, the binding and its fetch belong together from the start, so
    // the callback must be called, and after the event.
    store.SetPlatformId(KLOVDataManager::IDPlatform::GooglePlay, kAccount, Recorder());
    ASSERT_TRUE(FramesUntil([&] { return !m_calls.empty() && store.CloudIdle(); }));
    Frames(5);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"event", "callback"}));
}

TEST_F(CloudSyncTest, SecondSignInDuringTheFetchAsksOnce) {
    const std::string key = "server-key-for-tests";
    const SaveDictionary newer{{"data_version", 99}, {"CurrentCoin", 5}, {"device_uuid", kDeviceB}};
    testsupport::ScriptedServer& server = StartScriptedServer();
    server.Script(
        {200, nlohmann::json{{"status", 0}, {"data", cloud::XorEncrypt(newer.dump(), key).Value()}}.dump(),
         std::chrono::milliseconds(300)});
    KLOVDataManager& store = RunGame(kDeviceA, server.BaseUrl(), key);
    ASSERT_TRUE(FramesUntil([&] { return store.CloudRequestRunning(); }));
    m_signIn->SignIn();
    ASSERT_TRUE(FramesUntil([&] { return !m_signIn->AttemptRunning(); }));
    // Makes sure that the second sign-in really overlapped the fetch; otherwise a single question
    // would say nothing about this case.
    ASSERT_TRUE(store.CloudRequestRunning()) << "the second binding came while the fetch ran";

    ASSERT_TRUE(FramesUntil([&] { return m_dialog.shown == 1 && store.CloudIdle(); }));
    // Leaves time for a second question or another fetch to appear before both are counted.
    Frames(30);
    EXPECT_EQ(m_dialog.shown, 1);
    EXPECT_EQ(server.Requests(), 1) << "the copy waiting for the choice is not fetched again";
    EXPECT_TRUE(store.WaitingForMerge());
    m_dialog.keepCloud();
    EXPECT_EQ(store.GetDataSafe<int>("CurrentCoin", 0).Value(), 5);
}

} // namespace
} // namespace game::testing
