#include "game/billiards/BillardStatus.h"
#include "game/billiards/GamePhysics.h"
#include "tests/support/SimScene.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <fmt/format.h>

#include <cmath>

namespace game {
namespace {

// The classic table's cushion lines and the cue of the shot controls.
constexpr float kHalfWidth = 0.44f;
constexpr float kHalfLength = 0.88f;
constexpr float kTableLength = 2.0f * kHalfLength;
constexpr float kCueMass = 0.567f;
constexpr float kStep = 0.02f;
constexpr float kCrawlSpeed = 0.02f;

// What a shot should feel like on the shipped settings.
constexpr float kFullPowerMinLengths = 2.5f; ///< a full-power shot travels at least this many table lengths
constexpr float kMaxRestSeconds = 8.0f;      ///< every shot is at rest within this time
constexpr float kHalfPowerLengths = 1.0f;    ///< a half-power shot travels about one table length...
constexpr float kHalfPowerTolerance = 0.2f;  ///< ...give or take this many lengths
constexpr float kMaxCrawlSeconds = 0.2f;     ///< time a ball may crawl below kCrawlSpeed before it rests
constexpr float kGiveUpSeconds = 30.0f;      ///< a shot still moving after this long has failed

float CueSpeed(float power) {
    return 0.2f + std::pow(power, 1.5f) * (2.2f - 0.2f);
}

struct Travel {
    float distance = 0.0f;
    float seconds = 0.0f;
    float crawlSeconds = 0.0f; ///< time spent moving slower than kCrawlSpeed before rest
    int cushions = 0;
};

// One ball struck from the head spot up the table's length on an open table: the model steps, positions
// integrate as the physics layer does, and the four cushions apply the game's cushion impulse.
Travel Shoot(float power, float a, float b) {
    const float r = GamePhysics::R();
    glm::vec3 pos{0.0f, 0.0f, -kHalfLength / 2.0f};
    const BillardPhysicsData strike =
        GamePhysics::CueStrikeCal(pos, {}, kCueMass, {0, 0, CueSpeed(power)}, 0.0f, a, b, 0.8f);
    BillardStatus status("cue", BillardState::sliding, strike);
    glm::vec3 velocity = strike.velocity();
    Travel travel;
    for (bool first = true; status.state() != BillardState::stationary && travel.seconds < kGiveUpSeconds;
         first = false) {
        if (!first) { // the strike's own step hands nothing over
            GamePhysics::UpdateBallStatusDiscretization(kStep, status);
            velocity = status.state() == BillardState::stationary ? glm::vec3(0.0f) : status.velocity();
        }
        travel.distance += glm::length(velocity) * kStep;
        pos += velocity * kStep;
        travel.seconds += kStep;
        if (status.state() != BillardState::stationary && glm::length(velocity) < kCrawlSpeed)
            travel.crawlSeconds += kStep;
        glm::vec3 normal{0.0f};
        if (pos.x > kHalfWidth - r && velocity.x > 0)
            normal = {-1, 0, 0};
        else if (pos.x < -kHalfWidth + r && velocity.x < 0)
            normal = {1, 0, 0};
        else if (pos.z > kHalfLength - r && velocity.z > 0)
            normal = {0, 0, -1};
        else if (pos.z < -kHalfLength + r && velocity.z < 0)
            normal = {0, 0, 1};
        if (normal != glm::vec3(0.0f)) {
            status.ChangeStatus(pos, status.angular(), velocity, status.angularVelocity(), status.t());
            GamePhysics::CollisionTable(status, normal, pos, status.angular());
            velocity = status.velocity();
            ++travel.cushions;
        }
    }
    return travel;
}

TEST(FeelTest, ShippedSettingsTravelAndRestLikeBilliards) {
    engine::Result<GamePhysics> shipped = GamePhysics::LoadSettingsAsset();
    ASSERT_TRUE(shipped.Ok()) << shipped.ErrorMessage();
    GamePhysics::Install(shipped.Value(), kStep);

    const Travel full = Shoot(1.0f, 0.0f, 0.0f);
    const Travel half = Shoot(0.5f, 0.0f, 0.0f);
    SCOPED_TRACE(fmt::format("full power: {:.2f} table lengths, {} cushions, rest after {:.2f} s, {:.2f} s "
                             "crawling; half power: {:.2f} table lengths, rest after {:.2f} s",
                             full.distance / kTableLength, full.cushions, full.seconds, full.crawlSeconds,
                             half.distance / kTableLength, half.seconds));
    EXPECT_GE(full.distance, kFullPowerMinLengths * kTableLength);
    EXPECT_LE(full.seconds, kMaxRestSeconds);
    EXPECT_NEAR(half.distance / kTableLength, kHalfPowerLengths, kHalfPowerTolerance);
    EXPECT_LT(full.crawlSeconds, kMaxCrawlSeconds);
    EXPECT_LT(half.crawlSeconds, kMaxCrawlSeconds);

    struct Spin {
        const char* name;
        float a;
        float b;
    };
    for (const Spin& spin : {Spin{"side", 1.0f, 0.0f}, Spin{"top", 0.0f, 1.0f}, Spin{"draw", 0.0f, -1.0f}}) {
        const Travel t = Shoot(1.0f, spin.a, spin.b);
        EXPECT_LE(t.seconds, kMaxRestSeconds)
            << "full power " << spin.name << " spin: " << t.distance / kTableLength << " table lengths";
    }
}

// The same shots on the classic table through the physics layer: cushions are the table's chain,
// contacts apply the game's impulses.
using FeelOnTableTest = simtest::SimScene;

TEST_F(FeelOnTableTest, ShotsOnTheClassicTableTravelAndRestLikeBilliards) {
    ASSERT_NE(BuildTable(1), nullptr);
    for (float power : {1.0f, 0.5f}) {
        simtest::SteppedBillard* ball = AddBall(0, {0.0f, 0.0f, -kHalfLength / 2.0f});
        const BillardPhysicsData strike = GamePhysics::CueStrikeCal(
            ball->position(), {}, kCueMass, {0, 0, CueSpeed(power)}, 0.0f, 0, 0, 0.8f);
        ball->CueStrike(strike.velocity(), strike.angularVelocity());
        float distance = 0.0f;
        float seconds = 0.0f;
        while (AnyMoving() && seconds < kGiveUpSeconds) {
            const glm::vec3 before = ball->position();
            Step();
            distance += glm::length(ball->position() - before);
            seconds += kStep;
        }
        SCOPED_TRACE(fmt::format("classic table, power {:.1f}: {:.2f} table lengths, rest after {:.2f} s",
                                 power, distance / kTableLength, seconds));
        if (power == 1.0f) {
            EXPECT_GE(distance, kFullPowerMinLengths * kTableLength);
            EXPECT_LE(seconds, kMaxRestSeconds);
        } else {
            EXPECT_NEAR(distance / kTableLength, kHalfPowerLengths, kHalfPowerTolerance);
        }
        ball->GetGameObject().SetActive(false);
        balls.clear();
    }
}

} // namespace
} // namespace game
