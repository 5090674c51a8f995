/*
 * Exercises the cue catalogue from JSON loading through lookup, ownership and picture caching.
 * Most tests build a small catalogue with Cue, load it into a CountingCatalogue and read the
 * results through Ids or Owned. Ownership draws on two outside states, the piece counts in
 * ApplicationModel and the installed purchase query, and it is worked out once and kept until
 * FreshCueGotStatus is called. The last test reads the shipped catalogue instead and checks its
 * data and pictures.
 */
#include "game/billiards/CueSkinDataSet.h"

#include "engine/core/Engine.h"
#include "engine/core/Templates.h"
#include "engine/services/billing/PurchaseQuery.h"
#include "game/foundation/UserDataManager.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/records/IAPEnum.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace game {
namespace {

using ::testing::ElementsAre;

/// A catalogue whose pictures and templates "load" by path, counting each load.
class CountingCatalogue final : public CueSkinDataSet {
public:
    std::vector<std::string> spriteLoads;
    std::set<std::string> missing;

protected:
    std::optional<CueSkinSprite> LoadSprite(const std::string& path) override {
        // Recorded before the missing check, so a failed load counts as well; the test for cached
        // misses relies on that.
        spriteLoads.push_back(path);
        if (missing.contains(path))
            return std::nullopt;
        return CueSkinSprite{path, 48, 1024};
    }
    bool LoadView(const std::string& path) override { return !missing.contains(path); }
};

/// A store that has sold the listed products.
struct FakePurchases final : engine::IPurchaseQuery {
    // The transparent comparator lets contains take a string_view without building a string.
    std::set<std::string, std::less<>> owned;
    bool IsProductOwned(std::string_view productId) const override { return owned.contains(productId); }
};

// A need of 0 makes a cue in a mode list owned without any pieces, while a coin or store cue stays
// unowned whatever its need.
nlohmann::ordered_json Cue(int id, int grade, int need = 0, std::string iap = "") {
    return {{"id", id},
            {"name", "Cue " + std::to_string(id)},
            {"grade", grade},
            {"spriteFileName", "icon_" + std::to_string(id)},
            {"viewFileName", "view_" + std::to_string(id)},
            {"iapId", iap},
            {"pieceNeed", need}};
}

std::vector<int> Ids(const std::vector<CueSkinData>& list) {
    std::vector<int> ids;
    for (const CueSkinData& data : list)
        ids.push_back(data.id);
    return ids;
}

class CueSkinDataSetTest : public testsupport::EngineFixture {
protected:
    // Pieces reaches through CueSkinPieceDic, so the dictionary has to exist before a test body
    // runs.
    void SetUp() override { ApplicationModel::CueSkinPieceDic.emplace(); }
    void TearDown() override {
        // The model state is static and would carry over into the next test if it were not reset.
        ApplicationModel::Reset();
        EngineFixture::TearDown();
    }
    static void Pieces(int id, int count) {
        ApplicationModel::CueSkinPieceDic->AddOrUpdate(CuePiece(id, count));
    }
    // Returns void because ASSERT_TRUE can only be used in a function that does.
    void Load(const nlohmann::ordered_json& json) { ASSERT_TRUE(catalogue.LoadJson(json)); }
    // Walks the count and the index lookup just as a caller would, so it shows the kept ownership
    // order and not a fresh calculation.
    std::vector<int> Owned() {
        std::vector<int> ids;
        for (int i = 0; i < catalogue.GetCueGotCount(); ++i)
            ids.push_back(catalogue.GetGotCueIdByIndex(i));
        return ids;
    }

    CountingCatalogue catalogue;
};

// The JSON names mixedDatas before normalDatas, yet the list follows the catalogue's fixed order.
// Id 1101 appears twice, as a coin cue of grade 1 and a later mode cue of grade 4; both stay in
// the list, but lookup by id gives grade 4.
TEST_F(CueSkinDataSetTest, CatalogueRunsStoreCoinDefaultThenEachModeAndALaterDuplicateWins) {
    nlohmann::ordered_json json = {
        {"defaultData", Cue(1000, 0)},   {"iapDatas", {Cue(2000, 3, 0, "IAP_Cobra_Cue")}},
        {"coinDatas", {Cue(1101, 1)}},   {"mixedDatas", {Cue(1009, 2)}},
        {"normalDatas", {Cue(1001, 1)}}, {"squenceDatas", {Cue(1101, 4)}}};
    Load(json);
    EXPECT_THAT(Ids(catalogue.GetAllDataList()), ElementsAre(2000, 1101, 1000, 1001, 1101, 1009));
    CueSkinData data;
    ASSERT_TRUE(catalogue.TryGetData(1101, data));
    EXPECT_EQ(data.grade, 4);
}

TEST_F(CueSkinDataSetTest, OwnedCuesRunByGradeThenIdLargestFirst) {
    Load({{"defaultData", Cue(1000, 0)}, {"normalDatas", {Cue(50, 1), Cue(3, 2), Cue(9, 2)}}});
    // Grade decides first, so 9 and 3 with grade 2 come before 50 with grade 1, and the larger id
    // breaks the tie.
    EXPECT_THAT(Owned(), ElementsAre(9, 3, 50, 1000));
    // Four cues are owned, so -1 and 4 are the nearest indices outside the range; ids answer -1
    // there and the data lookup answers empty.
    EXPECT_EQ(catalogue.GetGotCueIdByIndex(-1), -1);
    EXPECT_EQ(catalogue.GetGotCueIdByIndex(catalogue.GetCueGotCount()), -1);
    EXPECT_FALSE(catalogue.GetGotCueDataByIndex(4));
    EXPECT_EQ(catalogue.GetGotCueDataByIndex(0)->id, 9);
}

TEST_F(CueSkinDataSetTest, AModeUnlocksInListOrderAndStopsAtTheFirstIncompleteCue) {
    Load({{"defaultData", Cue(1000, 0)},
          {"targetBallDatas", {Cue(1001, 1, 5), Cue(1002, 1, 5), Cue(1003, 1, 5)}}});
    Pieces(1001, 5);
    Pieces(1002, 4);
    Pieces(1003, 5);
    // Cue 1003 has all its pieces but waits behind 1002, which has 4 of 5. The lock index
    // therefore stays at 1, the position of 1002 in the list.
    EXPECT_THAT(Owned(), ElementsAre(1001, 1000));
    EXPECT_EQ(catalogue.lock_index_dic.at(GameMode::TargetBall), 1);
    CueSkinData collecting;
    ASSERT_TRUE(catalogue.TryGetCurrentLockCueSkinData(GameMode::TargetBall, collecting));
    EXPECT_EQ(collecting.id, 1002);

    // Nothing recomputes by itself; a fresh count sees the new piece.
    Pieces(1002, 5);
    EXPECT_EQ(catalogue.GetCueGotCount(), 2);
    catalogue.FreshCueGotStatus();
    // Completing 1002 releases 1003 too, since its pieces were already there, and the lock index
    // moves past the end to 3.
    EXPECT_THAT(Owned(), ElementsAre(1003, 1002, 1001, 1000));

    testsupport::LogCapture log;
    EXPECT_FALSE(catalogue.TryGetCurrentLockCueSkinData(GameMode::TargetBall, collecting));
    EXPECT_TRUE(log.Contains("AddPiece with gamemode TargetBall at index 3 out of data count 3"));
    // A mode without a list has nothing to collect either.
    EXPECT_FALSE(catalogue.TryGetCurrentLockCueSkinData(GameMode::Mixed, collecting));
}

TEST_F(CueSkinDataSetTest, AnUnknownIdAnswersTheDefaultCueAndLoadsItsPictureOnce) {
    Load({{"defaultData", Cue(1000, 0)}, {"normalDatas", {Cue(1001, 1)}}});
    testsupport::LogCapture log;
    CueSkinData data;
    EXPECT_FALSE(catalogue.TryGetData(42, data));
    EXPECT_EQ(data.id, 1000);
    EXPECT_TRUE(log.Contains("get cue skin id 42 no data , return default data!!!"));

    CueSkinSprite first;
    CueSkinSprite second;
    ASSERT_TRUE(catalogue.TryGetSprite(42, first));
    ASSERT_TRUE(catalogue.TryGetSprite(43, second));
    // Ids 42 and 43 both resolve to cue 1000, so these three requests share one cached picture and
    // one load.
    ASSERT_TRUE(catalogue.TryGetSprite(1000, second));
    EXPECT_EQ(first.path, "Art/Cue/icon_1000");
    EXPECT_THAT(catalogue.spriteLoads, ElementsAre("Art/Cue/icon_1000"));

    std::string view;
    ASSERT_TRUE(catalogue.TryGetView(77, view));
    EXPECT_EQ(view, "Cue/view_1000");
}

TEST_F(CueSkinDataSetTest, AMissingPictureIsCachedAsNone) {
    Load({{"defaultData", Cue(1000, 0)}, {"normalDatas", {Cue(1001, 1)}}});
    // Set after loading the catalogue, which works because pictures and views are only loaded when
    // first asked for.
    catalogue.missing = {"Art/Cue/icon_1001", "Cue/view_1001"};
    CueSkinSprite sprite;
    std::string view;
    EXPECT_FALSE(catalogue.TryGetSprite(1001, sprite));
    EXPECT_FALSE(catalogue.TryGetSprite(1001, sprite));
    EXPECT_FALSE(catalogue.TryGetView(1001, view));
    EXPECT_EQ(catalogue.spriteLoads.size(), 1u);
}

TEST_F(CueSkinDataSetTest, AStoreCueIsOwnedOnlyOnceItsProductIsBoughtAndCoinCuesNever) {
    Load({{"defaultData", Cue(1000, 0)},
          {"iapDatas", {Cue(2000, 3, 0, "IAP_Cobra_Cue"), Cue(2001, 3, 0, "IAP_Eagle_Cue")}},
          {"coinDatas", {Cue(1101, 1)}}});
    // Even 50 pieces against a need of 0 do not make a coin cue owned.
    Pieces(1101, 50);
    EXPECT_THAT(Owned(), ElementsAre(1000));
    EXPECT_FALSE(catalogue.IsStoreCueBought(2001));

    FakePurchases store;
    engine::ScopedInstall<engine::IPurchaseQuery> installed(&store);
    store.owned.insert("IAP_Eagle_Cue");
    // The Owned call above has already fixed the result, so the purchase shows up there only after
    // a refresh.
    catalogue.FreshCueGotStatus();
    EXPECT_THAT(Owned(), ElementsAre(2001, 1000));
    EXPECT_TRUE(catalogue.IsStoreCueBought(2001));
    EXPECT_FALSE(catalogue.IsStoreCueBought(1101));
}

TEST_F(CueSkinDataSetTest, AWrongEntryNamesItsListAndKeepsTheCatalogue) {
    Load({{"defaultData", Cue(1000, 0)}, {"normalDatas", {Cue(1001, 1)}}});
    // The first coin entry is valid and the second has a text id, so the error gives the
    // zero-based index 1. The valid 1101 must not slip in either: a failed load leaves the earlier
    // list whole.
    const auto bad = catalogue.LoadJson({{"coinDatas", {Cue(1101, 1), {{"id", "x"}}}}});
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.ErrorMessage().find("\"coinDatas\" entry 1"), std::string::npos) << bad.ErrorMessage();
    EXPECT_THAT(Ids(catalogue.GetAllDataList()), ElementsAre(1000, 1001));
}

TEST_F(CueSkinDataSetTest, TheShippedCatalogueSellsFourStoreCuesAndEveryCueHasItsPictures) {
    engine::Templates::Clear();
    CueSkinDataSet& shipped = CueSkinDataSet::Get();
    EXPECT_EQ(shipped.defaultData.id, ApplicationModel::kDefaultCueSkinId);
    // An assertion that stops the test, because the loop below indexes four entries.
    ASSERT_EQ(shipped.iapDatas.size(), 4u);
    const char* names[] = {"Cobra Cue", "Eagle Cue", "Ancient Cue", "Pharaoh Cue"};
    // Ids and product enum values rise together: i = 3 expects id 2003, Pharaoh Cue and enum value
    // 15.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shipped.iapDatas[i].id, 2000 + i);
        EXPECT_EQ(shipped.iapDatas[i].name, names[i]);
        EXPECT_EQ(shipped.iapDatas[i].iapId, IAPProductId(static_cast<IAPEnum>(12 + i)));
    }
    EXPECT_FALSE(shipped.coinDatas.empty());
    for (GameMode mode :
         {GameMode::Normal, GameMode::TargetBall, GameMode::TargetPocket, GameMode::Squence, GameMode::Mixed})
        EXPECT_FALSE(shipped.DatasOf(mode).empty());
    std::set<int> ids;
    for (const CueSkinData& data : shipped.GetAllDataList()) {
        // insert reports false for an id already seen, so the shipped lists may not share ids,
        // unlike the small catalogue with 1101 twice.
        EXPECT_TRUE(ids.insert(data.id).second) << data.id;
        // Holds in both directions: ids from 2000 up must have a product id, and lower ids must
        // have none.
        EXPECT_EQ(data.id >= 2000, !data.iapId.empty()) << data.id;
        CueSkinSprite sprite;
        std::string view;
        EXPECT_TRUE(shipped.TryGetSprite(data.id, sprite)) << data.id;
        EXPECT_EQ(sprite.width, 256) << data.id;
        EXPECT_TRUE(shipped.TryGetView(data.id, view)) << data.id;
    }
    engine::Templates::Clear();
}

} // namespace
} // namespace game
