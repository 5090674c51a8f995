/*
 * Checks that event reward records keep their fields and item order when read from and written to
 * JSON. A missing item list is accepted as empty, while wrong types and broken text are refused
 * with a message that points to the fault.
 */
#include "game/records/EventRewardData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game {
namespace {

TEST(EventRewardDataTest, NewRecordsAreEmpty) {
    const EventRewardData record;
    EXPECT_TRUE(record.Origin.empty());
    EXPECT_EQ(record.Level, 0);
    EXPECT_EQ(record.RewardId, 0);
    EXPECT_TRUE(record.Rewards.empty());
    EXPECT_EQ(GameRewardData{}.Number, 0);
}

TEST(EventRewardDataTest, ParsesAListOfRecordsWithItemsInOrder) {
    const auto records = EventRewardData::ParseList(
        R"([{"Origin":"x","Level":1,"StarNeed":10,"RewardId":0,"Rewards":[{"Id":0,"Number":100}]},
            {"Origin":"y","Level":2,"StarNeed":25,"RewardId":201,"Rewards":[{"Id":101,"Number":1},{"Id":1,"Number":3600}]}])");
    ASSERT_TRUE(records.Ok()) << records.ErrorMessage();
    ASSERT_EQ(records.Value().size(), 2u);
    const EventRewardData& chest = records.Value()[1];
    EXPECT_EQ(chest.Origin, "y");
    EXPECT_EQ(chest.Level, 2);
    EXPECT_EQ(chest.StarNeed, 25);
    EXPECT_EQ(chest.RewardId, 201);
    // The order of the items is part of the comparison: 101 comes before 1, as in the text, not
    // sorted by id.
    EXPECT_EQ(chest.Rewards, (std::vector<GameRewardData>{{101, 1}, {1, 3600}}));
}

TEST(EventRewardDataTest, WritesThePlainObjectOfItsFields) {
    // The braces fill the fields in declaration order: origin, level, stars needed, reward id,
    // then the items.
    const EventRewardData record{"x", 1, 10, 0, {{0, 100}}};
    EXPECT_EQ(record.ToJson().dump(),
              R"({"Origin":"x","Level":1,"StarNeed":10,"RewardId":0,"Rewards":[{"Id":0,"Number":100}]})");
}

TEST(EventRewardDataTest, MissingItemsReadAsNone) {
    // An absent key and an explicit null both mean no items.
    for (const char* text : {R"([{"Origin":"x"}])", R"([{"Origin":"x","Rewards":null}])"}) {
        const auto records = EventRewardData::ParseList(text);
        ASSERT_TRUE(records.Ok()) << text;
        EXPECT_TRUE(records.Value().at(0).Rewards.empty());
    }
}

TEST(EventRewardDataTest, RefusesMalformedInputNamingTheFault) {
    const struct {
        const char* text;
        const char* mentions;
    } cases[] = {
        {R"([{"Origin": 5}])", "Origin"},
        {R"([{"Rewards": [{"Id": "coins"}]}])", "Id"},
        {R"({"Origin": "x"})", "not an array"},
        {R"([{"Origin": "x")", "offset"},
    };
    for (const auto& c : cases) {
        const auto records = EventRewardData::ParseList(c.text);
        ASSERT_FALSE(records.Ok()) << c.text;
        EXPECT_NE(records.ErrorMessage().find(c.mentions), std::string::npos) << records.ErrorMessage();
    }
}

} // namespace
} // namespace game
