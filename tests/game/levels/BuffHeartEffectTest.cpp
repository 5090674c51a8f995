/*
 * Follows a heart buff from being shown at a pocket, through its collection, to the answer that
 * its flight gives. The heart reports to the installed table effects and hands the collected id to
 * a callback, which the fixture gathers in answers. With the recording effects a flight finishes
 * within the call; SlowFlight holds the landing back so that the state in between can be seen.
 */
#include "game/levels/BuffHeartEffect.h"

#include "tests/game/levels/LevelRunScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace game {
namespace {

// Table effects whose heart flight lands only when the test says so.
class SlowFlight : public leveltest::RecordingEffects {
public:
    // The callback is kept instead of called, so the heart stays in flight until the test runs
    // landing.
    void BuffFly(const glm::vec3&, std::function<void()> done) override { landing = std::move(done); }
    void HideBuff() override { ++hidden; }
    std::function<void()> landing;
    int hidden = 0;
};

class BuffHeartEffectTest : public leveltest::LevelRunScene {
protected:
    BuffHeartEffect heart;
    std::vector<std::int32_t> answers;
    // The callback writes into the fixture, so it must not outlive the test.
    std::function<void(std::int32_t)> Answer() {
        return [this](std::int32_t id) { answers.push_back(id); };
    }
};

TEST_F(BuffHeartEffectTest, ShownHeartKeepsItsIdAndIsCollectedOnlyInItsPocket) {
    heart.Init();
    heart.ShowBuff(7, pocket(2)); // not a heart: nothing shows
    EXPECT_EQ(heart.step, BuffHeartEffect::Stage::Hidden);
    EXPECT_TRUE(effects.shownBuffs.empty());

    heart.ShowBuff(ExtraShotBuff, pocket(2));
    EXPECT_EQ(heart.buffId, ExtraShotBuff);
    EXPECT_EQ(effects.shownBuffs, std::vector<std::int32_t>{ExtraShotBuff});
    // Asking about the wrong pocket does not use the heart up: it still stands and can be
    // collected in pocket 2.
    EXPECT_FALSE(heart.IsBuffGet(3));
    EXPECT_TRUE(heart.IsStanding());
    EXPECT_TRUE(heart.IsBuffGet(2));
    EXPECT_FALSE(heart.IsBuffGet(2)); // collected once
    EXPECT_EQ(effects.buffsGot, 1);

    heart.BuffFly(Answer());
    EXPECT_EQ(answers, std::vector<std::int32_t>{ExtraShotBuff});
    heart.Init();
    EXPECT_EQ(heart.buffId, kNoBuff);
    EXPECT_EQ(heart.pocket.Get(), nullptr);
}

TEST_F(BuffHeartEffectTest, HeartNotCollectedFliesNowhere) {
    heart.ShowBuff(ExtraShotBuff, pocket(2));
    // A caller gets its answer even when there is nothing to fly: kNoBuff comes at once, both for
    // a heart left standing and after Init has cleared it.
    heart.BuffFly(Answer());
    heart.Init();
    heart.BuffFly(Answer());
    EXPECT_EQ(answers, (std::vector<std::int32_t>{kNoBuff, kNoBuff}));
}

TEST_F(BuffHeartEffectTest, FlightAnswersWhenTheHeartLands) {
    SlowFlight slow;
    // The slow effects have to be in place before the heart is shown and flown, or the flight
    // would land at once.
    TableEffects::Install(&slow);
    heart.ShowBuff(ExtraShotBuff, pocket(4));
    ASSERT_TRUE(heart.IsBuffGet(4));
    heart.BuffFly(Answer());
    EXPECT_EQ(heart.step, BuffHeartEffect::Stage::Flying);
    EXPECT_TRUE(answers.empty());
    ASSERT_TRUE(slow.landing);
    slow.landing();
    EXPECT_EQ(answers, std::vector<std::int32_t>{ExtraShotBuff});
    heart.Init();
    EXPECT_EQ(slow.hidden, 1); // the view takes the heart away
}

} // namespace
} // namespace game
