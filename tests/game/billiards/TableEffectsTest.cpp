/*
 * Checks how ball numbers map to colour indexes, including numbers below 0 and above 15.
 */
#include "game/billiards/TableEffects.h"

#include <gtest/gtest.h>

namespace {

TEST(TableEffectsTest, BallColourIndexFoldsStripesAndClampsTheRest) {
    struct Case {
        int number;
        int index;
    };
    for (const Case c :
         {Case{-3, 0}, Case{0, 0}, Case{8, 8}, Case{9, 1}, Case{15, 7}, Case{16, 7}, Case{99, 7}}) {
        EXPECT_EQ(game::TableEffects::BillardColorIndex(c.number), c.index) << c.number;
    }
    // 11 folds to 11 - 8 = 3, so both numbers must give one colour.
    const auto& effects = game::TableEffects::Instance();
    EXPECT_EQ(effects.GetColorByBillardNumber(11), effects.GetColorByBillardNumber(3));
}

} // namespace
