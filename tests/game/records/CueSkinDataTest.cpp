/*
 * Checks cue skin records, from grade letters and sort number to JSON reading, and the mapping
 * between cue products and store ids.
 */
#include "game/records/CueSkinData.h"

#include "game/records/IAPEnum.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

TEST(CueSkinDataTest, GradeLettersAndEveryOtherValueShowsB) {
    // Only 1 to 4 have letters of their own; 0, 5 and -1 stand for the values outside that range
    // and fall back to B.
    const std::pair<int, const char*> cases[] = {{0, "B"}, {5, "B"},  {-1, "B"}, {1, "A"},
                                                 {2, "S"}, {3, "SS"}, {4, "SSS"}};
    for (const auto& [grade, letter] : cases) {
        CueSkinData data;
        data.grade = grade;
        EXPECT_EQ(data.Grade(), letter) << grade;
    }
}

TEST(CueSkinDataTest, DescListsTheStatsAndComparedNumberPutsTheGradeFirst) {
    CueSkinData data;
    data.id = 7;
    data.grade = 2;
    data.power = 12;
    data.aim = 30;
    data.spin = 5;
    EXPECT_EQ(data.Desc(), "Power:12 Aim:30 Spin:5");
    // Grade times 10000 plus id: 2 * 10000 + 7 = 20007. A higher grade outranks any id as long as
    // ids stay below 10000.
    EXPECT_EQ(data.ComparedNumber(), 20007);
}

TEST(CueSkinDataTest, ReadsTheAuthoredFieldsAndNamesAWrongOne) {
    const auto json = nlohmann::ordered_json::parse(R"({"id": 2001, "name": "Eagle Cue", "grade": 3,
        "power": 40, "aim": 20, "spin": 10, "spriteFileName": "cue_icon_eagle", "viewFileName": "cue_view_eagle",
        "price": 4.99, "iapId": "IAP_Eagle_Cue", "pieceNeed": 0, "lockDesc": ""})");
    auto data = CueSkinData::FromJson(json);
    ASSERT_TRUE(data) << data.ErrorMessage();
    EXPECT_EQ(data.Value().name, "Eagle Cue");
    EXPECT_FLOAT_EQ(data.Value().price, 4.99f);
    // Writing the record and reading it back must give an equal one, so no field may be lost on
    // the way.
    EXPECT_EQ(CueSkinData::FromJson(data.Value().ToJson()).Value(), data.Value());

    auto bad = CueSkinData::FromJson(nlohmann::ordered_json::parse(R"({"id": 5, "power": "lots"})"));
    ASSERT_FALSE(bad);
    // The message has to name the key with the wrong type, so a bad entry can be found in the
    // data.
    EXPECT_NE(bad.ErrorMessage().find("power"), std::string::npos) << bad.ErrorMessage();
}

TEST(IAPEnumTest, CueProductsKeepTheirStoreIds) {
    EXPECT_EQ(IAPProductId(IAPEnum::IAP_Cobra_Cue), "IAP_Cobra_Cue");
    EXPECT_EQ(IAPProductId(IAPEnum::IAP_Pharaoh_Cue), "IAP_Pharaoh_Cue");
    EXPECT_EQ(IAPFromProductId("IAP_Ancient_Cue"), IAPEnum::IAP_Ancient_Cue);
    // The number is pinned as well as the name, so inserting a value earlier in the enum fails
    // here.
    EXPECT_EQ(static_cast<int>(*IAPFromProductId("IAP_Eagle_Cue")), 13);
    // Product ids match by exact case.
    EXPECT_FALSE(IAPFromProductId("iap_eagle_cue"));
    // 16 names no product, so the id comes back empty.
    EXPECT_TRUE(IAPProductId(static_cast<IAPEnum>(16)).empty());
}

} // namespace
} // namespace game
