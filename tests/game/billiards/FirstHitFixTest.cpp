/*
 * Runs FirstHitFix::Advance on a lone cue ball until it stops answering Running, then compares the
 * way the run ended with where the ball is. After Reached the ball must be at or past the contact,
 * after Rested it must be short of it.
 */
#include "game/billiards/FirstHitFix.h"

#include "tests/game/billiards/SimTestSupport.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace game {
namespace {

using simtest::DefaultPhysicsTest;

TEST_F(DefaultPhysicsTest, FirstHitFixReachesTheContactOrEndsWhereTheBallRests) {
    struct Case {
        const char* story;
        float speed;   // along +z from the origin
        float contact; // distance to the predicted contact
        FirstHitFix::Step last;
    };
    const Case cases[] = {
        {"a firm shot reaches its contact", 1.0f, 0.2f, FirstHitFix::Step::Reached},
        {"a contact at the start is reached at once", 1.0f, 0.0f, FirstHitFix::Step::Reached},
        {"a soft shot dies short of its contact", 0.05f, 1.0f, FirstHitFix::Step::Rested},
        {"a ball at rest never gets there", 0.0f, 0.3f, FirstHitFix::Step::Rested},
    };
    for (const Case& k : cases) {
        const BillardState start = k.speed > 0.0f ? BillardState::sliding : BillardState::stationary;
        BillardStatus status("cue", start, BillardPhysicsData({}, {}, {0, 0, k.speed}, {}));
        const glm::vec3 contact{0, 0, k.contact};
        FirstHitFix::Step step = FirstHitFix::Step::Running;
        int steps = 0;
        // The cap of 10000 steps, 200 s of model time at 0.02 s, keeps a run that never ends from
        // hanging the test; step is then still Running and the comparison with last fails.
        for (; step == FirstHitFix::Step::Running && steps < 10000; ++steps)
            step = FirstHitFix::Advance(status, contact, 0.02f);
        EXPECT_EQ(step, k.last) << k.story;
        if (k.last == FirstHitFix::Step::Reached)
            EXPECT_GE(status.position().z, k.contact) << k.story;
        else
            EXPECT_LT(status.position().z, k.contact) << k.story;
    }
}

} // namespace
} // namespace game
