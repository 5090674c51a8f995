/*
 * Exercises the player model against a simulated device: which remote and local keys a call
 * changes, which events it raises, and what a later load makes of the stored values. A table of
 * operations runs on a fresh device per row and compares two snapshots of the stores. Other tests
 * take the same calls through a restart, plant unreadable values before a load, or push counts and
 * levels past their bounds. The model's state is static, so it carries over from call to call
 * until StartRun resets it. The cloud copy check at the end works without a loaded model.
 */
#include "tests/game/foundation/model/ModelTestContext.h"

#include "game/foundation/DataBase.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>

namespace game::testing {
namespace {

using M = ApplicationModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAreArray;

// One row of the operation table: a call on a freshly started model and what it must leave behind.
// An empty list is a check too, namely that the call wrote or announced nothing.
struct OperationCase {
    const char* name;
    std::function<void()> operation;
    std::vector<std::string> keys;   ///< "remote:KEY" or "local:KEY"
    std::vector<std::string> events; ///< what the hub was told, in order
};

class ModelOperationTest : public ModelTest {};

// Rejected input has rows as well: a zero or negative amount, an unknown step or a value equal to
// the loaded one must leave both stores untouched. Two rows with bad arguments still have an
// effect: MarkLevelFail with mode 9 counts in the Normal record, and AddPropNumber with id 150
// announces a change although it stores nothing.
TEST_F(ModelOperationTest, EachOperationWritesItsKeysAndRaisesItsChannels) {
    const std::int64_t t = kStart;
    // The rows rest on the fresh-install defaults, such as level 1, 5 lives and a double-star end
    // of -1. Setting one of these again changes nothing and therefore expects no key.
    const std::vector<OperationCase> cases = {
        {"AddCoin", [] { M::AddCoin(50); }, {"remote:CurrentCoin"}, {"LogUserCoin(50)"}},
        {"AddCoin zero", [] { M::AddCoin(0); }, {}, {}},
        {"AddCoin negative", [] { M::AddCoin(-5); }, {}, {}},
        {"ReduceCoin",
         [] { M::ReduceCoin(20); },
         {"remote:CurrentCoin"},
         {"OnCoinChange", "LogUserCoin(-20)"}},
        {"FreshProgressLevel up", [] { M::FreshProgressLevel(0, 8); }, {"remote:NormalLevelProgress"}, {}},
        {"FreshProgressLevel same", [] { M::FreshProgressLevel(0, 1); }, {}, {}},
        {"FreshProgressLevel bad mode", [] { M::FreshProgressLevel(7, 9); }, {}, {}},
        {"FreshProgressLevel Mixed", [] { M::FreshProgressLevel(4, 3); }, {"remote:MixedLevelProgress"}, {}},
        {"MarkLevelComplete", [] { M::MarkLevelComplete(); }, {"remote:LevelCompleteCount"}, {}},
        {"FreshLevelStatus",
         [] { M::FreshLevelStatus(3, 2); },
         {"remote:NormalLevelStarBits"},
         {"LogUserStar(2)", "LogUserCrown(0)"}},
        {"Star beyond the last level",
         [] { M::SetNormalLevelStar(DataBase::NormalLevelMax + 1, 3, 0); },
         {},
         {}},
        {"MarkLevelFail", [] { M::MarkLevelFail(2, 4); }, {"remote:LevelFail_TargetPocket"}, {}},
        {"MarkLevelFail bad mode", [] { M::MarkLevelFail(9, 4); }, {"remote:LevelFail_Normal"}, {}},
        {"ResetLevelFailCount never failed", [] { M::ResetLevelFailCount(0, 4); }, {}, {}},
        {"ReduceProp hold", [] { M::ReduceProp(100); }, {"remote:PropHoldCount"}, {}},
        {"ReduceProp back", [] { M::ReduceProp(102); }, {"local:PropBackCount"}, {}},
        {"ReduceProp unknown", [] { M::ReduceProp(99); }, {}, {}},
        {"AddPropNumber aim",
         [] { M::AddPropNumber(101, 2); },
         {"remote:PropAimCount"},
         {"OnPropNumberChange(101)"}},
        {"AddPropNumber unknown", [] { M::AddPropNumber(150, 2); }, {}, {"OnPropNumberChange(150)"}},
        {"AddCuePiece", [] { M::AddCuePiece(1003, 2); }, {"remote:CueSkinPieceBytes"}, {}},
        {"ChangeCueSkinId", [] { M::ChangeCueSkinId(1003); }, {"local:CurrentCueSkinId"}, {}},
        {"MarkeCueSkin", [] { M::MarkeCueSkin(1005); }, {"local:NewMarkSkinIdLst"}, {}},
        {"RemoveMarkedCue unmarked", [] { M::RemoveMarkedCue(1005); }, {}, {}},
        {"AddStar", [] { M::AddStar(5); }, {"local:CurrentStar"}, {}},
        {"ReduceReviveCount", [] { M::ReduceReviveCount(); }, {"local:ReviveCount"}, {}},
        {"ReduceADLifeCount", [] { M::ReduceADLifeCount(); }, {"local:AdLifeCount"}, {}},
        {"SaveLifeStatus",
         [t] { M::SaveLifeStatus(4, t); },
         {"remote:CurrentLife", "remote:LifeSaveStart"},
         {}},
        {"SaveLifeStatus unchanged", [] { M::SaveLifeStatus(5, 0); }, {}, {}},
        {"SetLifeRewardEnd", [t] { M::SetLifeRewardEnd(t + 60); }, {"remote:LifeRewardEnd"}, {}},
        {"SetRewardDoubleStarEnd",
         [t] { M::SetRewardDoubleStarEnd(t + 60); },
         {"local:RewardDoubleStarEnd"},
         {}},
        {"SetRewardDoubleStarEnd unchanged", [] { M::SetRewardDoubleStarEnd(-1); }, {}, {}},
        {"Tutorial1Finish", [] { M::Tutorial1Finish(); }, {"local:Tutorial1"}, {}},
        {"FinishTutorial2", [] { M::FinishTutorial2(3); }, {"local:Tutorial2_3"}, {}},
        {"FinishTutorial2 unknown step", [] { M::FinishTutorial2(5); }, {}, {}},
        {"FinishPropTutorial", [] { M::FinishPropTutorial(101); }, {"local:Tutorial101"}, {}},
        {"SetSFXOn", [] { M::SetSFXOn(false); }, {"local:SFXOn"}, {}},
        {"SetMusicOn", [] { M::SetMusicOn(false); }, {"local:MusicOn"}, {}},
        {"FinishRateUS", [] { M::FinishRateUS(); }, {"local:RateUs"}, {}},
        {"UpdateDailyRewardIndex", [] { M::UpdateDailyRewardIndex(); }, {"local:DailyRewardSavedData"}, {}},
        {"CheckUpdateDailyRewardData",
         [] { (void)M::CheckUpdateDailyRewardData(); },
         {"local:DailyRewardSavedData"},
         {}},
        {"GetCurrentReviveCount on the first day", [] { (void)M::GetCurrentReviveCount(); }, {}, {}},
        {"ReduceStar", [] { M::ReduceStar(2); }, {"local:CurrentStar"}, {}},
        {"StarLevelUp",
         [] {
             // The reward entry {0, 30} pays out 30 coins, which is why a star operation also
             // writes CurrentCoin. Two lines follow from it in this order: the coin change itself,
             // then the obtained coins with "event_star" as product type and an empty origin.
             M::StarLevelUp(4, 1, EventRewardData{"event_star", 1, 10, 0, {{0, 30}}});
         },
         {"local:CurrentStar", "local:StarEventLevel", "remote:CurrentCoin"},
         {"LogUserCoin(30)", "LogObtainCoin(30,event_star,)"}},
        {"SaveLife",
         [] { M::SaveLife(); },
         {"remote:CurrentLife", "remote:LifeSaveStart", "remote:LifeRewardEnd"},
         {}},
    };
    for (const OperationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A device named after the row gives it stores of its own, so no value left by an earlier
        // row can hide a write. StartRun must come after it, because it builds the store and hands
        // the model the preferences of the current device.
        UseDevice(std::string("op-") + c.name);
        StartRun();
        StartUpModel();
        // Start-up may write and announce on its own account. Clearing the lines and taking the
        // first snapshot after the load keeps that out of the comparison.
        m_events.lines.clear();
        const auto before = Snapshot();
        c.operation();
        // Keys are compared without order because Changed returns a sorted set, which says nothing
        // about the order of the writes. Events are compared in sequence.
        EXPECT_THAT(Changed(before, Snapshot()), UnorderedElementsAreArray(c.keys));
        EXPECT_EQ(m_events.lines, c.events);
    }
}

TEST_F(ModelOperationTest, RemoteChangeReachesTheLocalFileAtTheEndOfTheFrame) {
    StartUpModel();
    Frames(1);
    M::AddCoin(75);
    // The forced save follows at the end of this frame, or right after a write still under way.
    EXPECT_TRUE(FramesUntil(
        [this] {
            // A read that fails counts as "not yet" and the wait goes on; Value() is reached only
            // after Ok(). Checking savedTime along with the coins ties the file to the current
            // clock.
            auto saved = ReadLocalFile();
            return saved.Ok() && saved.Value()["CurrentCoin"] == 75 && saved.Value()["savedTime"] == m_now;
        },
        3));
}

// [SECTION] Restart round trip

TEST_F(ModelOperationTest, EverythingChangedSurvivesARestart) {
    StartUpModel();
    M::AddCoin(1234);
    M::FreshProgressLevel(0, 42);
    M::FreshProgressLevel(1, 7);
    M::FreshProgressLevel(2, 5);
    M::FreshProgressLevel(3, 9);
    M::FreshProgressLevel(4, 3);
    M::MarkLevelComplete();
    M::FreshLevelStatus(1, 3);
    M::FreshLevelStatus(2, 4);
    M::FreshLevelStatus(12, 2);
    M::MarkLevelFail(0, 13);
    M::MarkLevelFail(0, 13);
    M::MarkLevelFail(3, 2);
    M::ReduceProp(100);
    M::AddPropNumber(101, 4);
    M::AddPropNumber(102, 2);
    // The pieces are needed for the skin check after the restart: a current skin without pieces
    // loads as 1000, not as 1003.
    M::AddCuePiece(1003, 5);
    M::ChangeCueSkinId(1003);
    M::MarkeCueSkin(1004);
    M::MarkeCueSkin(1007);
    M::ReduceReviveCount();
    M::ReduceADLifeCount();
    M::SaveLifeStatus(3, kStart - 100);
    // The end times are deliberately uneven. kStart is a multiple of 128, while 1801 = 14 * 128 +
    // 9 and 3599 = 28 * 128 + 15, so a time that went through a 32-bit float would come back
    // changed.
    M::SetLifeRewardEnd(kStart + 1801);
    M::SetRewardDoubleStarEnd(kStart + 3599);
    M::Tutorial1Finish();
    M::FinishTutorial2(2);
    M::FinishPropTutorial(102);
    M::SetSFXOn(false);
    M::FinishRateUS();
    // The check moves the reward to the coming midnight at index 0, and the claim then raises it
    // to 1, the index expected after the restart.
    M::CheckUpdateDailyRewardData();
    M::UpdateDailyRewardIndex();

    RestartRun();
    // The clock moves on by a minute but stays in the same day, since kStart is a midnight. A
    // later day would refill the revives and ad lives and turn the daily reward, and the spent
    // counts could not be checked.
    m_now += 60;
    StartUpModel();

    EXPECT_EQ(M::CurrentCoin, 1234);
    EXPECT_EQ(M::NormalLevelProgress, 42);
    EXPECT_EQ(M::TargetBallLevelProgress, 7);
    EXPECT_EQ(M::TargetPocketLevelProgress, 5);
    EXPECT_EQ(M::SquenceLevelProgress, 9);
    EXPECT_EQ(M::MixedLevelProgress, 3);
    EXPECT_EQ(M::LevelCompleteCount, 1);
    EXPECT_EQ(M::GetNormaLevelStarStatus(1), 3);
    EXPECT_EQ(M::GetNormaLevelStarStatus(2), 4);
    EXPECT_EQ(M::GetNormaLevelStarStatus(12), 2);
    // A crown, status 4, counts as three stars: 3 + 3 + 2 = 8 for levels 1, 2 and 12.
    EXPECT_EQ(M::StarGot, 8);
    EXPECT_EQ(M::CrownGot, 1);
    EXPECT_EQ(M::GetLevelFailCount(0, 13), 2);
    EXPECT_EQ(M::GetLevelFailCount(3, 2), 1);
    // The props start at 1 each: hold 1 - 1 = 0, aim 1 + 4 = 5, back 1 + 2 = 3. In the same way
    // the revives below are 3 - 1 = 2 and the ad lives 5 - 1 = 4.
    EXPECT_EQ(M::PropHoldCount, 0);
    EXPECT_EQ(M::PropAimCount, 5);
    EXPECT_EQ(M::PropBackCount, 3);
    EXPECT_EQ(M::GetCuePiece(1003), 5);
    EXPECT_EQ(M::CurrentCueSkinId, 1003);
    EXPECT_THAT(*M::NewMarkSkinIdLst, ElementsAre(1004, 1007));
    EXPECT_EQ(M::GetCurrentReviveCount(), 2);
    EXPECT_EQ(M::GetCurrentADLifeCount(), 4);
    EXPECT_EQ(M::CurrentLife, 3);
    EXPECT_EQ(M::LifeSaveStart, kStart - 100);
    EXPECT_EQ(M::LifeRewardEnd, kStart + 1801);
    EXPECT_EQ(M::RewardDoubleStarEnd, kStart + 3599);
    EXPECT_TRUE(M::IsTutorial1Finished());
    EXPECT_EQ(M::Tutorial2_2, 1);
    EXPECT_EQ(M::Tutorial102, 1);
    EXPECT_FALSE(M::IsSFXOn());
    EXPECT_TRUE(M::IsMusicOn());
    EXPECT_EQ(M::RateUs, 1);
    EXPECT_EQ(M::_DailyRewardSavedData->Index, 1);
    EXPECT_EQ(M::FirstTouchDayTime, kStart);
    // The life refill ran on the loaded lives at each start.
    EXPECT_EQ(std::count(m_links.lines.begin(), m_links.lines.end(), "InitLife"), 2);
}

// Other tests count from these figures, so a changed default also shifts the sums they expect.
TEST_F(ModelOperationTest, FreshInstallLoadsTheDefaults) {
    StartUpModel();
    EXPECT_EQ(M::CurrentCoin, 0);
    EXPECT_EQ(M::LevelCompleteCount, 0);
    for (int mode = 0; mode < kGameModeCount; ++mode)
        EXPECT_EQ(M::GetProgressLevel(mode), 1);
    EXPECT_EQ(M::StarGot, 0);
    EXPECT_EQ(M::CrownGot, 0);
    EXPECT_EQ(M::NormalFailDic->Count(), 0);
    EXPECT_EQ(M::CueSkinPieceDic->Count(), 0);
    EXPECT_EQ(M::PropHoldCount, 1);
    EXPECT_EQ(M::PropAimCount, 1);
    EXPECT_EQ(M::PropBackCount, 1);
    EXPECT_EQ(M::CurrentCueSkinId, 1000);
    EXPECT_FALSE(M::HasMarkedCue());
    EXPECT_TRUE(M::IsSFXOn());
    EXPECT_TRUE(M::IsMusicOn());
    EXPECT_EQ(M::RateUs, 0);
    EXPECT_EQ(M::PlayDay, 0);
    EXPECT_EQ(M::ReviveCount, 3);
    EXPECT_EQ(M::AdLifeCount, 5);
    EXPECT_EQ(M::CurrentLife, 5);
    EXPECT_EQ(M::LifeRewardEnd, -1);
    EXPECT_EQ(M::RewardDoubleStarEnd, -1);
    EXPECT_FALSE(M::IsTutorial1Finished());
    EXPECT_EQ(*M::_DailyRewardSavedData, DailyRewardSavedData{});
}

// [SECTION] Values that do not read

class ModelBadValueTest : public ModelTest {
public:
    // Puts a value under a remote key past the model's own setters, so its type can be one the
    // model would not write. The plants call the helpers through a fixture reference from a
    // derived test class, which is why they are public.
    void SetRemoteRaw(const std::string& key, SaveDictionary value) {
        m_store->SetJson(key, std::move(value), true, false);
    }
    engine::Preferences& Prefs() { return *m_device->prefs; }
};

// A single bad value must cost no more than itself: the load goes on, logs one error, and the rest
// of the model comes up as on a fresh install.
TEST_F(ModelBadValueTest, AValueThatDoesNotReadFallsBackToItsDefaultWithALoggedError) {
    using Self = ModelBadValueTest;
    // The oversized numbers are picked so that plain truncation to 32 bits would go unnoticed:
    // 4294968299 is 2^32 + 1003 and would turn into skin 1003, and 4294967297 is 2^32 + 1 and
    // would turn into index 1. The range has to be checked before the value is narrowed.
    const std::vector<std::pair<const char*, std::function<void(Self&)>>> plants = {
        {"text for coins", [](Self& s) { s.SetRemoteRaw("CurrentCoin", "lots"); }},
        {"progress beyond 32 bits",
         [](Self& s) { s.SetRemoteRaw("NormalLevelProgress", std::int64_t{1} << 40); }},
        {"number for the star list", [](Self& s) { s.SetRemoteRaw("NormalLevelStarBits", 17); }},
        {"star list not Base64", [](Self& s) { s.SetRemoteRaw("NormalLevelStarBits", "@@not base64@@"); }},
        {"fail store not Base64", [](Self& s) { s.SetRemoteRaw("LevelFail_Squence", "%%%"); }},
        {"lives end as text", [](Self& s) { s.SetRemoteRaw("LifeRewardEnd", "soon"); }},
        {"marks not JSON", [](Self& s) { s.Prefs().SetString("NewMarkSkinIdLst", "[1003,"); }},
        {"marks not integers", [](Self& s) { s.Prefs().SetString("NewMarkSkinIdLst", R"(["a"])"); }},
        {"mark beyond 32 bits",
         [](Self& s) { s.Prefs().SetString("NewMarkSkinIdLst", "[1003,4294968299]"); }},
        {"daily reward not JSON",
         [](Self& s) { s.Prefs().SetString("DailyRewardSavedData", "{\"Index\":"); }},
        {"daily reward index as text",
         [](Self& s) { s.Prefs().SetString("DailyRewardSavedData", R"({"Index":"x"})"); }},
        {"daily reward index beyond 32 bits",
         [](Self& s) { s.Prefs().SetString("DailyRewardSavedData", R"({"Index":4294967297,"AimTime":0})"); }},
        {"switch as text", [](Self& s) { s.Prefs().SetString("SFXOn", "yes"); }},
        {"first day as text", [](Self& s) { s.Prefs().SetString("FirstTouchDayTime", "yesterday"); }},
    };
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        UseDevice(std::string("bad-") + name);
        StartRun();
        // StartUpModel is spelled out here because the plant has to go between the first-start
        // step and the load: late enough that the stores are set up, early enough for loadOrInit
        // to read it.
        UserDataManager::Init();
        UserDataManager::CheckIfFirstDataLoad();
        plant(*this);
        // The capture starts after the plant, so the count covers the load alone. Exactly one
        // error means that the bad value was reported once and that the other keys, absent on this
        // device, were not reported at all.
        testsupport::LogCapture log;
        ApplicationModel::loadOrInit();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        // The same checks run for each plant, so they show both the fallback of the planted key
        // and that its neighbours kept their defaults.
        EXPECT_EQ(M::CurrentCoin, 0);
        EXPECT_EQ(M::NormalLevelProgress, 1);
        EXPECT_EQ(M::StarGot, 0);
        EXPECT_EQ(M::SquenceFailDic->Count(), 0);
        EXPECT_EQ(M::LifeRewardEnd, -1);
        EXPECT_FALSE(M::HasMarkedCue());
        EXPECT_EQ(*M::_DailyRewardSavedData, DailyRewardSavedData{});
        EXPECT_TRUE(M::IsSFXOn());
        EXPECT_EQ(M::FirstTouchDayTime, kStart);
    }
}

// Loads the stars a second time on a running model. The failed decode leaves an empty list, so
// level 1 reads 0 and not its former state.
TEST_F(ModelBadValueTest, UndecodableStarListLogsItsOwnMessageAndTheNextStarRewritesIt) {
    StartUpModel();
    SetRemoteRaw("NormalLevelStarBits", "@@");
    testsupport::LogCapture log;
    M::LoadNormalLevelStars();
    EXPECT_TRUE(log.Contains("LoadNormalLevelStars: 解析Base64失败，重置数据。"));
    EXPECT_EQ(M::GetNormaLevelStarStatus(1), 0);
    M::FreshLevelStatus(1, 2);
    // Reading back from the store shows that the new star replaced the bad text there; had it
    // changed just the list in memory, this load would fail to decode again and answer 0.
    M::LoadNormalLevelStars();
    EXPECT_EQ(M::GetNormaLevelStarStatus(1), 2);
}

// [SECTION] Stars, counts and bounds

TEST_F(ModelOperationTest, StarTotalsCountACrownAsThreeStars) {
    StartUpModel();
    M::SetNormalLevelStar(1, 4, 0);
    M::SetNormalLevelStar(2, 3, 0);
    M::SetNormalLevelStar(4, 2, 0);
    EXPECT_EQ(M::StarGot, 8); // 3 + 3 + 0 + 2
    EXPECT_EQ(M::CrownGot, 1);
    // A recount over the whole list must agree with the total the single calls have built up.
    M::RecountStarAndCrown();
    EXPECT_EQ(M::StarGot, 8);

    EXPECT_TRUE(M::FreshLevelStatus(4, 4)); // 2 stars out, a crown in
    // The old status leaves the total before the new one enters: 8 - 2 + 3 = 9.
    EXPECT_EQ(M::StarGot, 9);
    EXPECT_EQ(M::CrownGot, 2);
    // A worse result is refused and the crown stays.
    EXPECT_FALSE(M::FreshLevelStatus(4, 2));
    EXPECT_EQ(M::GetNormaLevelStarStatus(4), 4);

    // A status above 4 is stored as 4, a crown.
    M::SetNormalLevelStar(5, 7, 0);
    EXPECT_EQ(M::GetNormaLevelStarStatus(5), 4);
    M::FreshLevelStatus(12, 2);
    // The list grows to the highest level set, here 12 entries, with untouched levels in between
    // reading 0. A level past the end also answers 0.
    EXPECT_EQ(M::NormalLevelStarBits->Count(), 12);
    EXPECT_EQ(M::GetNormaLevelStarStatus(11), 0);
    EXPECT_EQ(M::GetNormaLevelStarStatus(12), 2);
    EXPECT_EQ(M::GetNormaLevelStarStatus(13), 0);
}

TEST_F(ModelOperationTest, AStarForALevelBeyondTheLastIsRefused) {
    StartUpModel();
    EXPECT_FALSE(M::FreshLevelStatus(DataBase::NormalLevelMax + 1, 3));
    EXPECT_FALSE(M::FreshLevelStatus(std::numeric_limits<std::int32_t>::max(), 3));
    // The refusal comes before the list grows; otherwise one huge level number would stretch it to
    // that length.
    EXPECT_EQ(M::NormalLevelStarBits->Count(), 0);
    EXPECT_TRUE(M::FreshLevelStatus(DataBase::NormalLevelMax, 3));
    EXPECT_EQ(M::GetNormaLevelStarStatus(DataBase::NormalLevelMax), 3);
}

TEST_F(ModelOperationTest, CountsSaturateInsteadOfOverflowing) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    StartUpModel();
    M::AddCoin(kMax);
    M::AddCoin(kMax);
    EXPECT_EQ(M::GetCurrentCoin(), kMax);
    // One prop is already there from the defaults, so adding the maximum would overflow by one.
    M::AddPropNumber(100, kMax);
    EXPECT_EQ(M::GetCurrentPropNumber(100), kMax);
    M::AddStar(kMax);
    M::AddStar(1);
    EXPECT_EQ(M::GetCurrentStar(), kMax);
    M::AddCuePiece(1003, 5);
    // Pieces have a lower ceiling of 1024, and the call returns the count after the cap. 5 plus
    // the 32-bit maximum must not wrap before it is applied.
    EXPECT_EQ(M::AddCuePiece(1003, kMax), 1024);
    EXPECT_EQ(M::AddCuePiece(1004, 2000), 1024);

    // Coins may go below zero. From kMax the three calls give 0, then -kMax, and the third stops
    // at the 32-bit minimum, -kMax - 1.
    for (int i = 0; i < 3; ++i)
        M::ReduceCoin(kMax);
    EXPECT_EQ(M::GetCurrentCoin(), std::numeric_limits<std::int32_t>::min());
}

TEST_F(ModelOperationTest, FailCountsStayWithinTheirRecord) {
    StartUpModel();
    M::MarkLevelFail(1, 3);
    M::MarkLevelFail(1, 3);
    EXPECT_EQ(M::GetLevelFailCount(1, 3), 2);
    // Each mode has its own record, so the same level number in mode 0 is unaffected.
    EXPECT_EQ(M::GetLevelFailCount(0, 3), 0);
    M::ResetLevelFailCount(1, 3);
    EXPECT_EQ(M::GetLevelFailCount(1, 3), 0);
    // 1030 failures pass the ceiling of 1024 by six, and the count stays there.
    for (int i = 0; i < 1030; ++i)
        M::MarkLevelFail(0, 8);
    EXPECT_EQ(M::GetLevelFailCount(0, 8), 1024);
}

TEST_F(ModelOperationTest, ProgressQueriesOutsideTheModesAnswerOne) {
    StartUpModel();
    M::FreshProgressLevel(1, 500);
    // GetProgressLevel answers the raw progress, even past the last level of the mode, while the
    // Safe form caps it. Modes run from 0 to 4, so -1 and 5 are outside and answer 1.
    EXPECT_EQ(M::GetProgressLevel(1), 500);
    EXPECT_EQ(M::GetProgressLevelSafe(1), DataBase::TargetBallLevelMax);
    EXPECT_EQ(M::GetProgressLevel(-1), 1);
    EXPECT_EQ(M::GetProgressLevelSafe(5), 1);
    EXPECT_EQ(M::GetBoxLevel(5), 1);
    // Box levels round up to a multiple of 5, and a multiple stays as it is: 1 gives 5, 5 gives 5,
    // 6 gives 10.
    EXPECT_EQ(M::CalculateBoxLevel(1), 5);
    EXPECT_EQ(M::CalculateBoxLevel(5), 5);
    EXPECT_EQ(M::CalculateBoxLevel(6), 10);
    // The next multiple of 5 above 2147483647 would be 2147483650, which does not fit, so the
    // result stops at the maximum.
    EXPECT_EQ(M::CalculateBoxLevel(std::numeric_limits<std::int32_t>::max()),
              std::numeric_limits<std::int32_t>::max());
    // The last level itself is still in range.
    EXPECT_TRUE(M::IsLevelOutOfRange(2, DataBase::TargetPocketLevelMax + 1));
    EXPECT_FALSE(M::IsLevelOutOfRange(2, DataBase::TargetPocketLevelMax));
}

TEST_F(ModelOperationTest, CueMarksKeepOneEntryPerSkinAndStoreAnEmptyList) {
    StartUpModel();
    M::MarkeCueSkin(1005);
    M::MarkeCueSkin(1005);
    EXPECT_THAT(*M::NewMarkSkinIdLst, ElementsAre(1005));
    M::RemoveMarkedCue(1005);
    EXPECT_FALSE(M::HasMarkedCue());
    // Removing the last mark stores an empty JSON list and not an empty text, so the key still
    // holds something the loader can parse.
    EXPECT_EQ(m_device->prefs->GetString("NewMarkSkinIdLst"), "[]");
    M::MarkeCueSkin(1003);
    M::MarkeCueSkin(1010);
    EXPECT_EQ(m_device->prefs->GetString("NewMarkSkinIdLst"), "[1003,1010]");
}

TEST_F(ModelOperationTest, ASkinWithoutPiecesLoadsAsTheDefaultWhileThePreferenceKeepsIt) {
    StartUpModel();
    // The change is stored without asking for pieces; the check happens in the load. It replaces
    // the value in memory and leaves the preference alone, so the choice returns once a piece of
    // skin 1012 is owned.
    M::ChangeCueSkinId(1012);
    M::LoadSkinStatus();
    EXPECT_EQ(M::CurrentCueSkinId, 1000);
    EXPECT_EQ(m_device->prefs->GetInt("CurrentCueSkinId"), 1012);
    M::AddCuePiece(1012, 1);
    M::LoadSkinStatus();
    EXPECT_EQ(M::CurrentCueSkinId, 1012);
}

TEST_F(ModelOperationTest, UnixTimesAreStoredToTheSecondAndTheOldFloatFormStillReads) {
    StartUpModel();
    M::SetRewardDoubleStarEnd(kStart + 77);
    M::LoadRewardTime();
    EXPECT_EQ(M::RewardDoubleStarEnd, kStart + 77);

    // Older installations kept the time as a float, a multiple of 128 s at present-day times.
    m_device->prefs->SetFloat("RewardDoubleStarEnd", static_cast<float>(kStart + 77));
    M::LoadRewardTime();
    // Floats of this size are 128 apart. kStart is a multiple of 128 and 77 is past the half step
    // of 64, so the stored time rounds up to kStart + 128.
    EXPECT_EQ(M::RewardDoubleStarEnd, static_cast<std::int64_t>(static_cast<float>(kStart + 77)));
    EXPECT_EQ(M::RewardDoubleStarEnd % 128, 0);
}

TEST(CloudCopyCheckTest, ACopyPassesOnlyWhenEveryValueTheModelReadsHasItsType) {
    // Passing copies may lack keys, hold unknown ones, hold null, or give a whole number as 12.0.
    // Refused are a number as text, 4294967296 as one past the unsigned 32-bit range, a fraction,
    // and a list or object where a number or text belongs.
    const struct {
        nlohmann::ordered_json copy;
        const char* refusedKey; // null: the copy passes
    } cases[] = {
        {{{"data_version", 3}, {"CurrentCoin", 50}, {"NormalLevelStarBits", "AAE="}, {"LifeRewardEnd", -1}},
         nullptr},
        {{{"CurrentCoin", 12.0}, {"LevelFail_Mixed", ""}, {"Unknown", true}, {"PropAimCount", nullptr}},
         nullptr},
        {{{"CurrentCoin", "50"}}, "CurrentCoin"},
        {{{"CurrentCoin", 4294967296LL}}, "CurrentCoin"},
        {{{"LifeSaveStart", 1.5}}, "LifeSaveStart"},
        {{{"MixedLevelProgress", nlohmann::ordered_json::array()}}, "MixedLevelProgress"},
        {{{"LevelFail_Normal", 7}}, "LevelFail_Normal"},
        {{{"CueSkinPieceBytes", nlohmann::ordered_json::object()}}, "CueSkinPieceBytes"},
    };
    for (const auto& c : cases) {
        const engine::Status status = M::CheckRemoteCopy(c.copy);
        // A fatal assertion, so the message below is read only from a status that really was
        // refused.
        ASSERT_EQ(status.Ok(), c.refusedKey == nullptr) << c.copy.dump();
        if (c.refusedKey != nullptr) {
            EXPECT_NE(status.ErrorMessage().find(std::string("\"") + c.refusedKey + "\""), std::string::npos)
                << status.ErrorMessage();
        }
    }
}

} // namespace
} // namespace game::testing
