/*
 * Drives reward grants and the takeover of old preference entries through the static
 * ApplicationModel, then compares its getters, the device's preferences and two journals with
 * literal values. In the grant tests the model is started first, and a record of id and number
 * pairs is fanned out to coins, props, timed periods and cue marks, leaving lines in m_events and
 * m_links. The migration tests work the other way round: they plant old keys first and start the
 * model afterwards, because start-up is what reads them.
 */
#include "tests/game/foundation/model/ModelTestContext.h"

#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

namespace game::testing {
namespace {

using M = ApplicationModel;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every record carries the same RewardId, so tests differ in origin and items alone. An item is an
// id followed by a number: {0, 50} is 50 coins.
EventRewardData Record(std::string origin, std::vector<GameRewardData> items) {
    EventRewardData record;
    record.Origin = std::move(origin);
    record.RewardId = 200;
    record.Rewards = std::move(items);
    return record;
}

class RewardGrantTest : public ModelTest {
protected:
    // The journals are cleared after the model has started, so that exact comparisons of their
    // lines hold what the test itself caused.
    void SetUp() override {
        ModelTest::SetUp();
        StartUpModel();
        m_events.lines.clear();
        m_links.lines.clear();
    }
};

TEST_F(RewardGrantTest, EachItemReachesTheOwnerOfItsKind) {
    // With forwarding off, the links journal the calls without carrying them out, which is why no
    // prop line appears among the events below. Item 3 leaves no trace in either journal.
    m_links.forward = false;
    M::EventRewardAdd(
        Record("daily_reward", {{0, 50}, {101, 2}, {3, 9}, {1, 3600}, {2, 1800}, {150, 2}, {1004, 1004}}));

    EXPECT_EQ(M::GetCurrentCoin(), 50);
    EXPECT_THAT(m_events.lines, ElementsAre("LogUserCoin(50)", "LogObtainCoin(50,daily_reward,)"));
    EXPECT_THAT(m_links.lines,
                ElementsAre("AddPropNumber(101,2,daily_reward)", "AddRewardLifeTime(3600)",
                            "AddDoubleStarRewardTime(1800)", "AddPropNumber(150,2,daily_reward)"));
    EXPECT_THAT(*M::NewMarkSkinIdLst, ElementsAre(1004));
}

TEST_F(RewardGrantTest, PeriodsExtendFromTheLaterOfNowAndTheirEnd) {
    // The first period still has 600 s to run, so 3600 more end at 600 + 3600 = 4200 from now. The
    // second has no end ahead of the clock and counts from now.
    M::SetLifeRewardEnd(m_now + 600);
    M::EventRewardAdd(Record("shop", {{1, 3600}, {2, 3600}}));
    EXPECT_EQ(M::LifeRewardEnd, m_now + 4200);
    EXPECT_EQ(M::RewardDoubleStarEnd, m_now + 3600);

    // 100 s later the period has 3500 s left, so the new end is 3500 + 3600 = 7100 s from the
    // moved clock. It is stored as decimal text.
    m_now += 100;
    M::EventRewardAdd(Record("shop", {{2, 3600}}));
    EXPECT_EQ(M::RewardDoubleStarEnd, m_now + 3500 + 3600);
    EXPECT_EQ(m_device->prefs->GetString("RewardDoubleStarEnd"), std::to_string(m_now + 7100));
}

TEST_F(RewardGrantTest, PropItemsAddToTheirCountAndOthersOnlyAnnounce) {
    // Props 100 and 102 start at 1, giving 1 + 2 = 3 and 1 + 1 = 2. Item 150 is announced and
    // logged like them, yet its count stays 0.
    M::EventRewardAdd(Record("chest", {{100, 2}, {102, 1}, {150, 2}}));
    EXPECT_EQ(M::GetCurrentPropNumber(100), 3);
    EXPECT_EQ(M::GetCurrentPropNumber(102), 2);
    EXPECT_EQ(M::GetCurrentPropNumber(150), 0);
    EXPECT_THAT(m_events.lines, ElementsAre("OnPropNumberChange(100)", "LogPropObtain(100,chest,2)",
                                            "OnPropNumberChange(102)", "LogPropObtain(102,chest,1)",
                                            "OnPropNumberChange(150)", "LogPropObtain(150,chest,2)"));
}

TEST_F(RewardGrantTest, CoinsAndPropsAreReportedWithTheRecordsOrigin) {
    M::EventRewardAdd(Record("shop_bundle", {{0, 100}, {101, 1}}));
    EXPECT_EQ(M::GetCurrentCoin(), 100);
    EXPECT_EQ(M::GetCurrentPropNumber(101), 2);
    EXPECT_THAT(m_events.lines, ElementsAre("LogUserCoin(100)", "LogObtainCoin(100,shop_bundle,)",
                                            "OnPropNumberChange(101)", "LogPropObtain(101,shop_bundle,1)"));
}

TEST_F(RewardGrantTest, CueItemsMarkTheirSkinOnce) {
    M::EventRewardAdd(Record("chest", {{1010, 1010}}));
    // The repeated 1010 adds no second mark. {1000, 1003} marks 1003, so the skin comes from the
    // item's number and not from its id. Marking adds no cue pieces either.
    M::EventRewardAdd(Record("chest", {{1010, 1010}, {1000, 1003}}));
    EXPECT_THAT(*M::NewMarkSkinIdLst, ElementsAre(1010, 1003));
    EXPECT_EQ(M::GetCuePiece(1010), 0);
}

TEST_F(RewardGrantTest, UnknownItemsAndEmptyRecordsGrantNothing) {
    const auto before = Snapshot();
    M::EventRewardAdd(Record("x", {}));
    // 99 and 999 sit one below ids that are granted elsewhere in these tests, 100 and 1000.
    // Comparing whole snapshots also catches a change in state that no getter here asks for.
    M::EventRewardAdd(Record("x", {{3, 5}, {4, 1}, {99, 1}, {200, 1}, {250, 1}, {999, 1}, {-1, 7}}));
    EXPECT_THAT(Changed(before, Snapshot()), IsEmpty());
    EXPECT_THAT(m_events.lines, IsEmpty());
    EXPECT_THAT(m_links.lines, IsEmpty());
}

TEST_F(RewardGrantTest, AGrantIsSavedBeforeTheNextRun) {
    Frames(2);
    M::EventRewardAdd(Record("chest", {{0, 30}, {101, 1}, {2, 600}, {1005, 1005}}));
    // Nothing between the grant and the restart asks for a save, so the values read afterwards
    // must have been stored by the grant and the frames before it. The period's end stays kStart +
    // 600 and is not counted anew.
    RestartRun();
    StartUpModel();
    EXPECT_EQ(M::GetCurrentCoin(), 30);
    EXPECT_EQ(M::GetCurrentPropNumber(101), 2);
    EXPECT_EQ(M::RewardDoubleStarEnd, kStart + 600);
    EXPECT_TRUE(M::IsMarkedCue(1005));
}

TEST_F(RewardGrantTest, StarLevelUpStoresThePointsThenGrants) {
    M::AddStar(40);
    // The 40 points are replaced by the 5 passed in, not added to or reduced by them; the level
    // likewise becomes the given 2.
    M::StarLevelUp(5, 2, Record("event_star", {{0, 20}}));
    EXPECT_EQ(M::GetCurrentStar(), 5);
    EXPECT_EQ(M::GetStarEventLevel(), 2);
    EXPECT_EQ(m_device->prefs->GetInt("StarEventLevel"), 2);
    EXPECT_EQ(M::GetCurrentCoin(), 20);
    EXPECT_FALSE(M::IsStarEventUnlock());
}

// [SECTION] Legacy migration

class LegacyMigrationTest : public ModelTest {
protected:
    // Old keys have to be planted through this before StartUpModel, since the fixture does not
    // start the model by itself.
    engine::Preferences& Prefs() { return *m_device->prefs; }
};

TEST_F(LegacyMigrationTest, TheSixteenEntriesComeInTheirOrder) {
    Prefs().SetInt("CurrentCoin", 120);
    Prefs().SetInt("NormalLevelProgress", 3);
    Prefs().SetInt("PropAimCount", 4);
    // The stars land by position, not by x: the first entry (x 7, y 3) is read back as level 1 and
    // the second as level 2. StarGot is their sum, 3 + 1 = 4.
    Prefs().SetString("NormalLevelStarLst", R"([{"x":7,"y":3},{"x":2,"y":1}])");
    // A record reads as kind x, level y, count z. The count 2000 is cut to 1024, and the record
    // with x 6 fits none of the five LevelFail kinds; the zero at (0, 1) shows that it did not
    // slip into kind 0.
    Prefs().SetString("LevelFailCountLst",
                      R"([{"x":0,"y":2,"z":5},{"x":6,"y":1,"z":1},{"x":3,"y":4,"z":2000}])");
    Prefs().SetString("CueSkinPieceLst", R"([{"x":1003,"y":4}])");

    const auto entries = M::GetLegacyRemoteDataDictionary();
    std::vector<std::string> keys;
    for (const auto& entry : entries)
        keys.push_back(entry.first);
    EXPECT_THAT(keys,
                ElementsAre("CurrentCoin", "LevelCompleteCount", "NormalLevelProgress",
                            "TargetBallLevelProgress", "TargetPocketLevelProgress", "SquenceLevelProgress",
                            "MixedLevelProgress", "NormalLevelStarBits", "LevelFail_Normal",
                            "LevelFail_TargetBall", "LevelFail_TargetPocket", "LevelFail_Squence",
                            "LevelFail_Mixed", "CueSkinPieceBytes", "PropHoldCount", "PropAimCount"));
    EXPECT_EQ(entries[0].second, 120);
    EXPECT_EQ(entries[9].second, ""); // TargetBall had no records

    StartUpModel();
    EXPECT_EQ(M::GetCurrentCoin(), 120);
    EXPECT_EQ(M::GetProgressLevel(0), 3);
    EXPECT_EQ(M::GetCurrentPropNumber(101), 4);
    EXPECT_EQ(M::GetNormaLevelStarStatus(1), 3);
    EXPECT_EQ(M::GetNormaLevelStarStatus(2), 1);
    EXPECT_EQ(M::StarGot, 4);
    EXPECT_EQ(M::GetLevelFailCount(0, 2), 5);
    EXPECT_EQ(M::GetLevelFailCount(3, 4), 1024);
    EXPECT_EQ(M::GetLevelFailCount(0, 1), 0);
    EXPECT_EQ(M::GetCuePiece(1003), 4);
}

TEST_F(LegacyMigrationTest, LegacyStarValuesAreClampedToACrown) {
    // 9 is cut to 4 and -2 is raised to 0. Levels 1 and 4 then both hold 4, the value counted as a
    // crown, hence CrownGot 2.
    Prefs().SetString("NormalLevelStarLst", R"([{"x":1,"y":9},{"x":2,"y":-2},{"x":3,"y":2},{"x":4,"y":4}])");
    StartUpModel();
    EXPECT_EQ(M::GetNormaLevelStarStatus(1), 4);
    EXPECT_EQ(M::GetNormaLevelStarStatus(2), 0);
    EXPECT_EQ(M::GetNormaLevelStarStatus(3), 2);
    EXPECT_EQ(M::GetNormaLevelStarStatus(4), 4);
    EXPECT_EQ(M::CrownGot, 2);
}

TEST_F(LegacyMigrationTest, AFreshDeviceMigratesTheDefaults) {
    const auto entries = M::GetLegacyRemoteDataDictionary();
    // This has to be an assertion that stops the test, because the lines below index up to entry
    // 15.
    ASSERT_EQ(entries.size(), 16u);
    // Entries 8 to 12 are the five LevelFail lists, which are empty text without records; 14 and
    // 15 are the two prop counts, which begin at 1.
    for (int i = 8; i <= 12; ++i)
        EXPECT_EQ(entries[static_cast<std::size_t>(i)].second, "")
            << entries[static_cast<std::size_t>(i)].first;
    EXPECT_EQ(entries[14].second, 1);
    EXPECT_EQ(entries[15].second, 1);
}

TEST_F(LegacyMigrationTest, AMalformedLegacyListIsLoggedAndSkipped) {
    Prefs().SetString("NormalLevelStarLst", "[{\"x\":1,");
    // This text is valid JSON, but 8589934592 is 2^33 and does not fit 32 bits. One such number
    // discards the whole list, so 1003 loses its 2 pieces as well, while the coins still come
    // over.
    Prefs().SetString("CueSkinPieceLst", R"([{"x":1003,"y":2},{"x":1004,"y":8589934592}])");
    Prefs().SetInt("CurrentCoin", 9);
    testsupport::LogCapture log;
    StartUpModel();
    EXPECT_TRUE(log.Contains("NormalLevelStarLst"));
    EXPECT_TRUE(log.Contains("CueSkinPieceLst"));
    EXPECT_EQ(M::GetCurrentCoin(), 9);
    EXPECT_EQ(M::StarGot, 0);
    EXPECT_EQ(M::GetCuePiece(1003), 0);
    EXPECT_EQ(M::GetCuePiece(1004), 0);
}

} // namespace
} // namespace game::testing
