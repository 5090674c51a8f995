#include "game/levels/PropDataSet.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace game {
namespace {

// The catalogue the game ships: the three props in id order, each one fully described, with both of its
// pictures packaged and told apart, a price and a pack.
TEST(PropDataSetTest, ThePackagedCatalogueDescribesEveryProp) {
    PropDataSet set;
    ASSERT_TRUE(set.LoadFromResource(PropDataSet::kResourcePath).Ok());
    std::vector<std::int32_t> ids;
    for (const PropData& prop : set.GetPropDataLst()) {
        SCOPED_TRACE(prop.Name);
        ids.push_back(prop.Id);
        EXPECT_FALSE(prop.Name.empty());
        EXPECT_FALSE(prop.Desc.empty());
        EXPECT_TRUE(engine::Resources::Exists(prop.Icon + ".png")) << prop.Icon;
        EXPECT_TRUE(engine::Resources::Exists(prop.IconDisable + ".png")) << prop.IconDisable;
        EXPECT_NE(prop.Icon, prop.IconDisable) << "a prop switched on shows its second icon";
        EXPECT_GE(prop.UnlockLevel, 1);
        EXPECT_GT(prop.Cost, 0);
        EXPECT_GT(prop.BoughtCnt, 0);
    }
    EXPECT_EQ(ids, (std::vector<std::int32_t>{static_cast<std::int32_t>(PropId::Hold),
                                              static_cast<std::int32_t>(PropId::Aim),
                                              static_cast<std::int32_t>(PropId::Back)}));
}

} // namespace
} // namespace game
