/*
 * Checks which chosen cue is still current once the player model has been shut down and started
 * again. Each test first arranges purchases or pieces, then sends an id through choose, restart
 * and read back. The fake store and the small catalogue together decide whether the choice
 * survives or gives way to cue 1000.
 */
#include "game/billiards/CueSkinDataSet.h"

#include "engine/services/billing/PurchaseQuery.h"
#include "tests/game/foundation/model/ModelTestContext.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

namespace game::testing {
namespace {

using M = ApplicationModel;

struct FakePurchases final : engine::IPurchaseQuery {
    std::set<std::string, std::less<>> owned;
    bool IsProductOwned(std::string_view productId) const override { return owned.contains(productId); }
};

/// The player model over a real save, with the catalogue enabled as the game runs it.
class CueOwnershipRestartTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        EnableCatalogue();
    }
    void EnableCatalogue() {
        auto catalogue = std::make_unique<CueSkinDataSet>();
        const nlohmann::ordered_json json = {{"defaultData", {{"id", 1000}}},
                                             {"iapDatas", {{{"id", 2003}, {"iapId", "IAP_Pharaoh_Cue"}}}},
                                             {"normalDatas", {{{"id", 1001}, {"pieceNeed", 10}}}}};
        ASSERT_TRUE(catalogue->LoadJson(json));
        GetEngine().GetAssets().Add(CueSkinDataSet::kAssetName, std::move(catalogue));
    }
    // The id is read after the second StartUpModel, so it reflects what start-up accepted and not
    // merely what ChangeCueSkinId set.
    int CurrentAfterRestart(int chosen) {
        StartUpModel();
        M::ChangeCueSkinId(chosen);
        RestartRun();
        StartUpModel();
        return M::CurrentCueSkinId;
    }

    FakePurchases store;
    // Declared after store, so it is destroyed first and the installed pointer never outlives the
    // object it points to.
    engine::ScopedInstall<engine::IPurchaseQuery> installed{&store};
};

TEST_F(CueOwnershipRestartTest, ABoughtStoreCueIsStillCurrentAfterARestart) {
    store.owned.insert("IAP_Pharaoh_Cue");
    EXPECT_EQ(CurrentAfterRestart(2003), 2003);
}

TEST_F(CueOwnershipRestartTest, AStoreCueNotBoughtAndAPieceCueWithoutPiecesFallBackToTheDefault) {
    EXPECT_EQ(CurrentAfterRestart(2003), 1000);
    EXPECT_EQ(CurrentAfterRestart(1001), 1000);
    // One piece of the ten that cue 1001 needs is enough for the choice to survive.
    M::AddCuePiece(1001, 1);
    EXPECT_EQ(CurrentAfterRestart(1001), 1001);
}

} // namespace
} // namespace game::testing
