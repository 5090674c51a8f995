/*
 * Plays out the choice between two saves of one account, from device A's start-up to the copy that
 * ends up on the server. Device B's newer save is uploaded first, then A starts with its own file,
 * signs in and is shown the dialog. A tap on either button settles the merge, and the tests then
 * read the model, the screens, the log and finally the server. Keeping the local copy must reload
 * nothing, whereas keeping the cloud copy must reload model and cues before the game flow
 * restarts.
 */
#include "tests/game/services/ServicesContext.h"
#include "tests/support/DataServerProcess.h"
#include "tests/support/LogCapture.h"

#include "game/foundation/CuePiece.h"
#include "game/services/CloudCopyReload.h"
#include "game/services/KLOVGPGSAuthManager.h"

#include "engine/services/LocalSignInService.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace game::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kAccount = "player-7";

// Only the id and the piece count matter to these tests; the names are derived from the id to fill
// the remaining fields.
nlohmann::ordered_json Cue(int id, int need) {
    return {{"id", id},           {"name", "Cue " + std::to_string(id)},
            {"grade", 1},         {"spriteFileName", "icon_" + std::to_string(id)},
            {"viewFileName", ""}, {"pieceNeed", need}};
}

// Gives the pieces in the text form in which a save holds them, with a single entry for one cue.
std::string PiecesOf(int cueId, int count) {
    CuePieceDic pieces;
    pieces.AddOrUpdate(CuePiece(cueId, count));
    return pieces.ToBase64String();
}

/// Where each logged step of the reload came, -1 when it never did.
std::vector<int> Positions(const testsupport::LogCapture& log, const std::vector<std::string>& steps) {
    std::vector<int> at;
    const auto lines = log.Lines();
    for (const std::string& step : steps) {
        // Takes the first line that contains the step as a substring, so the resulting indices can
        // be compared to check order.
        const auto found = std::find_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find(step) != std::string::npos;
        });
        at.push_back(found == lines.end() ? -1 : static_cast<int>(found - lines.begin()));
    }
    return at;
}

/// Device A starts the game as the application does: the save store, the sign-in (opted in), the bridge with
/// the overlay's dialog and the one reload handler, then the model's start-up, against the real data server
/// that holds device B's newer copy of the same account. The cue catalogue knows one piece cue.
class CloudChoiceTest : public ServicesTest {
protected:
    void SetUp() override {
        m_server = std::make_unique<testsupport::DataServerProcess>(m_root / "server");
        // The hook is added before the service exists, since StartDeviceA creates it later; until
        // then the null check skips the tick.
        GetEngine().AddHook(engine::Phase::Input, [this] {
            if (m_signIn)
                m_signIn->Tick(GetEngine().Time().realtime);
        });
        // Cue 1000 is the default and needs no pieces, so it is owned from the start. Cue 1001
        // needs 3 and is the one a cloud copy can unlock.
        auto catalogue = std::make_unique<CueSkinDataSet>();
        ASSERT_TRUE(catalogue->LoadJson({{"defaultData", Cue(1000, 0)}, {"normalDatas", {Cue(1001, 3)}}}));
        GetEngine().GetAssets().Add(CueSkinDataSet::kAssetName, std::move(catalogue));
    }
    // The reload handler goes before the base tears down the model and store, and the server goes
    // last so that it outlasts the store that talks to it.
    void TearDown() override {
        m_reload.reset();
        ServicesTest::TearDown();
        m_server.reset();
    }

    // Both devices share the account and differ in device, version, coins and progress, so a check
    // can tell whose copy won.
    static SaveDictionary Save(const char* device, std::int64_t version, int coins, int progress) {
        return {{"init_version", "1.0.0"},        {"data_version", version}, {"savedTime", kNow},
                {"id_platform", "GooglePlay"},    {"id_str", kAccount},      {"device_uuid", device},
                {"CurrentCoin", coins},           {"PropHoldCount", 2},      {"PropAimCount", 1},
                {"NormalLevelProgress", progress}};
    }

    /// Device A with its own save, B's newer copy on the server; A's game starts and the dialog opens.
    void StartDeviceA(SaveDictionary cloud) {
        // B's copy has to be on the server, and A's file on disk, before the store starts, or
        // there would be no conflict to ask about. The tests upload version 10 against A's version
        // 4.
        ASSERT_TRUE(m_server->UploadAs(kDeviceB, kAccount, cloud));
        UseDevice(kDeviceA);
        WriteLocalFile(Save(kDeviceA, 4, 120, 9));
        KLOVDataManager& store = StartStore(Settings(m_server->BaseUrl(), m_server->Key()));
        m_signIn =
            std::make_unique<engine::LocalSignInService>(engine::LocalSignInConfig{kAccount, 0.1, true});
        KLOVGPGSAuthManager::Create(m_signIn.get());
        UserDataManager::Configure(
            {&store, m_signIn.get(), &UIExtension::Dialog(), nullptr, [] { return kNow; }, "1.0.0"});
        // Created before the start-up calls below, so the handler is in place before a choice can
        // be made.
        m_reload = std::make_unique<CloudCopyReload>();
        ConfigureModel();
        UserDataManager::Init();
        UserDataManager::CheckIfFirstDataLoad();
        ApplicationModel::loadOrInit();
        // Until the player chooses, the game runs on the local save, so the coins are A's 120 and
        // not the cloud's 900.
        ASSERT_EQ(ApplicationModel::GetCurrentCoin(), 120);
        // The dialog depends on the delayed sign-in and on the server's reply, so frames are run
        // until it shows instead of a fixed time.
        ASSERT_TRUE(FramesUntil([] { return UIExtension::Instance()->chooseData->Showing(); }));
        EXPECT_TRUE(m_store->WaitingForMerge());
        RunSeconds(0.3); // the opening tween
    }

    std::unique_ptr<testsupport::DataServerProcess> m_server;
    std::unique_ptr<engine::LocalSignInService> m_signIn;
    std::unique_ptr<CloudCopyReload> m_reload;
};

TEST_F(CloudChoiceTest, KeepingThisDeviceSendsItsCopyAndChangesNothingInTheGame) {
    StartDeviceA(Save(kDeviceB, 10, 900, 25));
    EXPECT_EQ(Dialog().userIdText->Text(), "ID: player-7");
    // The saved time is left open because this test sets no fixed time zone.
    EXPECT_THAT(TextsOf(Dialog().localTexts), ElementsAre("120", "2", "1", "Level 9", ::testing::_));
    EXPECT_THAT(TextsOf(Dialog().cloudTexts), ElementsAre("900", "2", "1", "Level 25", ::testing::_));
    // Capturing starts only now, so log lines from the start-up cannot be mistaken for a reload.
    testsupport::LogCapture log;

    TapOverlay(kLocalButton);
    EXPECT_FALSE(Dialog().Showing());
    EXPECT_FALSE(m_store->WaitingForMerge());
    EXPECT_FALSE(log.Contains("FreshCueGotStatus")) << "nothing reloads for the local copy";
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 120);
    // The server is read only after the store is idle and has nothing left to send; earlier it
    // could still hold B's copy.
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    const auto cloud = m_server->CloudCopy(kAccount);
    ASSERT_TRUE(cloud);
    EXPECT_EQ((*cloud)["CurrentCoin"], 120);
    EXPECT_EQ((*cloud)["device_uuid"], kDeviceA);
}

TEST_F(CloudChoiceTest, KeepingTheCloudReloadsTheModelTheCuesAndRestartsTheGameFlowInOrder) {
    SaveDictionary fromB = Save(kDeviceB, 10, 900, 25);
    // Three pieces are exactly what cue 1001 needs, so owning it afterwards proves that the new
    // pieces were used.
    fromB[ApplicationModel::KEY_CUE_SKIN_PIECE_BYTES] = PiecesOf(1001, 3);
    fromB["PropHoldCount"] = 7;
    // Differs from the 5 lives expected below, so taking over this value would be noticed.
    fromB["CurrentLife"] = 1;
    BuildScreensAndFlow();
    // A challenge level is running under a popup, with a tutorial step showing.
    LevelData running;
    running.SetGameMode(GameMode::TargetBall);
    running.SetId(1);
    m_flow->SetLevelData(running);
    m_screens->ShowUI(UIType::SpecialGame);
    m_screens->PushUI(UIType::Revive);
    m_screens->TutorialShow(2, 1);
    // Only the default cue is owned before the choice; the later count of 2 is measured against
    // this.
    EXPECT_EQ(CueSkinDataSet::Get().GetCueGotCount(), 1);
    StartDeviceA(fromB);
    testsupport::LogCapture log;

    TapOverlay(kCloudButton);
    EXPECT_FALSE(m_store->WaitingForMerge());
    // The model holds the cloud's values, the cue its pieces complete is owned, and the game is back at its
    // menu with no level loaded (not the challenge map the running level came from).
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 900);
    EXPECT_EQ(ApplicationModel::NormalLevelProgress, 25);
    // In this save only PropHoldCount is 7, so prop 100 is read from that key.
    EXPECT_EQ(ApplicationModel::GetCurrentPropNumber(100), 7);
    EXPECT_EQ(ApplicationModel::CurrentLife, 5) << "the lives are not taken from the cloud copy";
    EXPECT_EQ(CueSkinDataSet::Get().GetCueGotCount(), 2) << "ownership was computed from the new pieces";
    EXPECT_FALSE(m_tutorial->shown);
    EXPECT_FALSE(m_flow->GetLevelData().has_value());
    EXPECT_EQ(m_screens->Stack().size(), 1u) << "every screen closed before the menu opened";
    EXPECT_EQ(m_screens->Top(), m_screens->Stack().front());
    EXPECT_EQ(m_screens->Top()->GetGameObject().Name(), "MainMenu");
    // The cue refresh has to be the very first line logged after the tap, with the tutorial hidden
    // at some later line.
    EXPECT_THAT(Positions(log, {"FreshCueGotStatus", "tutorial hidden"}), ElementsAre(0, ::testing::Gt(0)));

    // The chosen cloud values are sent back under A's device id, so the server copy changes owner
    // even though its coins stay at 900.
    ASSERT_TRUE(FramesUntil([&] { return m_store->CloudIdle() && !m_store->IsServerDirty(); }));
    EXPECT_EQ((*m_server->CloudCopy(kAccount))["CurrentCoin"], 900);
    EXPECT_EQ((*m_server->CloudCopy(kAccount))["device_uuid"], kDeviceA);
}

TEST_F(CloudChoiceTest, KeepingACloudCopyBeforeTheFirstTutorialStartsTheTutorialGame) {
    BuildScreensAndFlow();
    m_screens->ShowUI(UIType::MainMenu);
    // Progress 1 leaves the first tutorial unfinished, which sends the restart to the tutorial
    // game instead of the menu.
    StartDeviceA(Save(kDeviceB, 10, 900, 1));
    testsupport::LogCapture log;

    TapOverlay(kCloudButton);
    EXPECT_EQ(ApplicationModel::GetCurrentCoin(), 900);
    EXPECT_FALSE(ApplicationModel::IsTutorial1Finished());
    const std::vector<int> at = Positions(log, {"FreshCueGotStatus", "tutorial hidden", "TutorialGameStart"});
    // Checked before the order, because a missing step gives -1 and a leading -1 would still count
    // as sorted.
    ASSERT_THAT(at, ::testing::Each(::testing::Ge(0))) << "every step ran";
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << "in order";
    EXPECT_TRUE(m_screens->Stack().empty() || m_screens->Top()->GetGameObject().Name() != "MainMenu")
        << "the menu closed for the tutorial game";
}

} // namespace
} // namespace game::testing
