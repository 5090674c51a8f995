/*
 * Runs the ball simulation on a real table and checks the pockets, the cushions and the atlas that
 * caches loaded tables. The fixture builds table 1, logs pocket drops through the table's listener
 * and attaches the world to the engine, so that balls added by a test move as frames run. Tests
 * strike balls, step frames until rest or a limit, then read the drop log and the ball states.
 */
#include "game/billiards/Table.h"

#include "game/billiards/MovingBillardCounter.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/TableAtlasSO.h"
#include "tests/support/SimScene.h"
#include "tests/game/billiards/SimTestSupport.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <cstdio>

namespace game {
namespace {

using simtest::SimScene;

struct Drop {
    int pocket;
    int ball;
};

class TableTest : public SimScene {
protected:
    void SetUp() override {
        table = BuildTable(1);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the table
        // without a null check.
        ASSERT_NE(table, nullptr);
        table->SetPocketListener([this](int pocketId, Billard& ball) {
            drops.push_back({pocketId, ball.Number()});
        });
        world.Attach(GetEngine());
    }
    /// Frames until nothing moves any more (potted balls count while they animate), at most the limit.
    float RunUntilRest(float limitSeconds) {
        float seconds = 0.0f;
        // Rest is looked for before each frame, so a scene already still returns 0. A result at or
        // above the limit means the time ran out.
        while (seconds < limitSeconds) {
            bool moving = false;
            for (SteppedBillard* ball : balls) {
                const Billard* billard = ball->GetGameObject().GetComponent<Billard>();
                moving = moving || MovingBillardCounter::IsBillardMoving(*billard);
            }
            if (!moving)
                break;
            Frames(1);
            // Time is counted in frames of 1/60 s, not measured: a limit of 6 seconds is about 360
            // frames.
            seconds += 1.0f / 60.0f;
        }
        return seconds;
    }
    using SteppedBillard = simtest::SteppedBillard;

    Table* table = nullptr;
    std::vector<Drop> drops;
};

TEST_F(TableTest, PocketsAreFoundById) {
    ASSERT_EQ(table->Pockets().size(), 6u);
    ASSERT_NE(table->GetPocketById(4), nullptr);
    EXPECT_EQ(table->GetPocketById(4)->Id(), 4);
    EXPECT_EQ(table->GetPocketById(42), nullptr);
    table->SetLevel(17);
    EXPECT_EQ(table->levelText, "17");
}

TEST_F(TableTest, BallRolledIntoACornerDropsOnceAndLeavesTheTable) {
    PocketTrigger* corner = table->GetPocketById(1); // top right
    ASSERT_NE(corner, nullptr);
    const glm::vec3 target = corner->position();
    const glm::vec3 start{0.1f, 0, 0.5f};
    SteppedBillard* ball = AddBall(5, start);
    ball->CueStrike(1.2f * glm::normalize(target - start), {});
    const float seconds = RunUntilRest(6.0f);
    // Exactly one: the pocket must not report the ball again while it animates.
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0].pocket, 1);
    EXPECT_EQ(drops[0].ball, 5);
    EXPECT_EQ(ball->state(), BillardState::pocketed);
    EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
    EXPECT_LT(seconds, 6.0f);
}

TEST_F(TableTest, HidingAPocketMidDropStillTakesTheBallOff) {
    PocketTrigger* corner = table->GetPocketById(1);
    const glm::vec3 start{0.1f, 0, 0.5f};
    SteppedBillard* ball = AddBall(6, start);
    ball->CueStrike(1.2f * glm::normalize(corner->position() - start), {});
    // Stops at the first frame that logs a drop, while the ball is still in its animation; 300
    // frames are the 5 second limit.
    for (int frame = 0; frame < 300 && drops.empty(); ++frame)
        Frames(1);
    ASSERT_EQ(drops.size(), 1u);
    ASSERT_TRUE(ball->GetGameObject().ActiveSelf()); // still animating
    // No frame runs after this, so hiding the pocket must itself finish the drop. A ball left
    // counted as moving would keep RunUntilRest going to its limit.
    corner->GetGameObject().SetActive(false);
    EXPECT_FALSE(ball->GetGameObject().ActiveSelf());
    EXPECT_FALSE(MovingBillardCounter::IsBillardMoving(*ball->GetGameObject().GetComponent<Billard>()));
}

TEST_F(TableTest, FullPowerShotsStayOnTheTableAndRest) {
    const float r = GamePhysics::R();
    for (int i = 0; i < 8; ++i) {
        // Angles run from 0.4 to 5.65 radians, less than a full turn, so the eight balls start at
        // different places on an ellipse.
        const float a = 0.4f + 0.75f * static_cast<float>(i);
        SteppedBillard* ball = AddBall(i + 1, {0.2f * std::sin(a), 0, 0.4f * std::cos(a)});
        ball->CueStrike({4.7f * std::sin(a * 1.7f), 0, 4.7f * std::cos(a * 1.7f)}, {0, 20, 0});
    }
    const float seconds = RunUntilRest(20.0f);
    EXPECT_LT(seconds, 20.0f) << "8 full-power balls, " << drops.size() << " potted";
    for (SteppedBillard* ball : balls) {
        if (ball->state() == BillardState::pocketed)
            continue;
        const glm::vec3 p = ball->position();
        EXPECT_TRUE(table->bounds().Contains(p))
            << ball->GetGameObject().Name() << " at " << p.x << "," << p.z;
        EXPECT_GE(table->bounds().ClosestPoint(p).distance, 0.9f * r) << ball->GetGameObject().Name();
    }
}

TEST_F(TableTest, PushBackRestsABallRadiusInsideTheCushion) {
    const BoundHit hit = table->bounds().ClosestPoint({0.0f, 0, 0.95f});
    EXPECT_NEAR(hit.point.z, 0.88f, 1e-4f);
    // The asked point lies beyond the cushion line at z = 0.88; the corrected centre is one radius
    // short of that line, so the ball touches it.
    EXPECT_NEAR(hit.fixed_pos.z, 0.88f - GamePhysics::R(), 1e-3f);
}

TEST(TableAtlasTest, LoadsEachTableOnceAndMissingOnesAgain) {
    TableAtlasSO atlas;
    const auto first = atlas.TryGetValue(2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(atlas.TryGetValue(2), first);
    EXPECT_EQ(atlas.LoadedTableCount(), 1u);
    EXPECT_EQ(atlas.TryGetValue(404), nullptr);
    // The failed load of 404 leaves no entry behind, so the count stays at 1.
    EXPECT_EQ(atlas.LoadedTableCount(), 1u);
    const auto skin = atlas.TryGetTableSkin(2);
    ASSERT_NE(skin, nullptr);
    EXPECT_FALSE(skin->colors.empty());
}

} // namespace
} // namespace game
