#include "game/billiards/BillardView.h"

#include "engine/core/GameObject.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPoolSO.h"
#include "game/billiards/BillardSkin.h"
#include "game/billiards/GamePhysics.h"
#include "tests/game/billiards/ViewScene.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace game {
namespace {

using viewtest::Describe;

class BillardViewTest : public viewtest::ViewScene {
protected:
    static constexpr float kPixelsPerUnit = 2000.0f; // a ball radius of about 57 pixels

    /// One ball of the template showing the number's look at the world origin, turned.
    engine::GameObject* Ball(int number, glm::quat turn) {
        engine::GameObject* object = engine::Templates::Instantiate(BillardFactorySO::kTemplatePath);
        EXPECT_NE(object, nullptr);
        Billard* ball = object->GetComponent<Billard>();
        ball->skin->SetMat("Billard/ball_" + std::to_string(number));
        object->GetTransform().SetRotation(turn);
        return object;
    }
    /// The pixel at an offset in ball radii from the ball's centre (x right, y down).
    [[nodiscard]] glm::vec2 OnBall(glm::vec2 radii) const {
        return glm::vec2(100.0f) + radii * GamePhysics::R() * kPixelsPerUnit;
    }
};

// The decal's off-white, however the shade darkens it towards the rim.
bool Pale(engine::render::Color c) {
    const float lo = std::min({c.r, c.g, c.b});
    const float hi = std::max({c.r, c.g, c.b});
    return lo > 0.55f && hi - lo < 0.15f;
}
bool Red(engine::render::Color c) {
    return c.r > 0.45f && c.r > 2.0f * c.g && c.r > 2.0f * c.b;
}

TEST_F(BillardViewTest, TheDecalTurnsWithTheBallAndHidesOnTheFarSide) {
    Frame(200, 200, {0, 0, 0}, kPixelsPerUnit);
    engine::GameObject* ball = Ball(3, glm::quat(1, 0, 0, 0));
    struct Case {
        const char* name;
        glm::quat turn;
        bool decalSeen;
    };
    const Case cases[] = {
        {"ball_3_facing", glm::quat(1, 0, 0, 0), true},
        {"ball_3_rolled_up", glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0)), true},
        {"ball_3_rolled_right", glm::angleAxis(glm::radians(-55.0f), glm::vec3(0, 0, 1)), true},
        {"ball_3_far_side", glm::angleAxis(glm::radians(180.0f), glm::vec3(1, 0, 0)), false},
    };
    // Below the number on the unturned ball's decal.
    const glm::vec2 facingSpot = OnBall({0.0f, 0.38f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->GetTransform().SetRotation(c.turn);
        Draw();
        Save(c.name);
        const glm::vec3 decal = BillardView::DecalSeen(c.turn);
        EXPECT_EQ(decal.z > 0.0f, c.decalSeen);
        if (c.decalSeen) {
            // Below the number on the decal, where it is now; the decal squeezes towards the rim.
            const glm::vec2 spot = OnBall(glm::vec2(decal.x, decal.y) + glm::vec2(0.0f, 0.38f) * decal.z);
            EXPECT_TRUE(Pale(At(spot))) << Describe(At(spot));
        }
        const bool facing = c.decalSeen && decal.z > 0.99f;
        if (!facing) {
            EXPECT_TRUE(Red(At(facingSpot)))
                << "the decal left its unturned place: " << Describe(At(facingSpot));
        }
        if (!c.decalSeen) {
            for (glm::vec2 p : {OnBall({0, 0}), OnBall({0.3f, 0.3f}), OnBall({-0.3f, 0.0f})})
                EXPECT_TRUE(Red(At(p))) << Describe(At(p)) << " at " << p.x << ", " << p.y;
        }
    }
}

TEST_F(BillardViewTest, TheShadowFallsAwayFromTheLight) {
    Frame(200, 200, {0, 0, 0}, kPixelsPerUnit);
    Ball(0, glm::quat(1, 0, 0, 0));
    const engine::render::Color cloth{0.5f, 0.5f, 0.5f, 1.0f};
    Draw(cloth);
    Save("ball_0_shadow");
    // Just off the ball below right, and just off it above left (towards the light).
    const engine::render::Color below = At(OnBall({0.85f, 0.95f}));
    const engine::render::Color above = At(OnBall({-0.85f, -0.95f}));
    EXPECT_LT(below.r, cloth.r - 0.05f) << Describe(below);
    EXPECT_NEAR(above.r, cloth.r, 0.02f) << Describe(above);
}

TEST_F(BillardViewTest, ABallSunkInAPocketIsDarkerAndCastsNoShadow) {
    Frame(200, 200, {0, 0, 0}, kPixelsPerUnit);
    engine::GameObject* ball = Ball(0, glm::quat(1, 0, 0, 0));
    const engine::render::Color cloth{0.5f, 0.5f, 0.5f, 1.0f};
    Draw(cloth);
    const engine::render::Color onTable = At(OnBall({0.3f, 0.3f}));
    // Two radii down, where a dropped ball ends its fall.
    ball->GetTransform().SetPosition({0.0f, -2.0f * GamePhysics::R(), 0.0f});
    Draw(cloth);
    Save("ball_0_sunk");
    const engine::render::Color sunk = At(OnBall({0.3f, 0.3f}));
    EXPECT_LT(sunk.r, onTable.r * 0.6f) << Describe(sunk) << " against " << Describe(onTable);
    EXPECT_NEAR(At(OnBall({0.85f, 0.95f})).r, cloth.r, 0.01f) << "no shadow on the cloth";
}

TEST_F(BillardViewTest, AStripedBallShowsItsBandRoundTheDecalAndWhitePoles) {
    Frame(200, 200, {0, 0, 0}, kPixelsPerUnit);
    engine::GameObject* ball = Ball(11, glm::quat(1, 0, 0, 0));
    Draw();
    Save("ball_11_facing");
    // Unturned, the band runs across the screen through the decal; its poles are at the top and bottom.
    EXPECT_TRUE(Red(At(OnBall({0.7f, 0.0f})))) << Describe(At(OnBall({0.7f, 0.0f})));
    EXPECT_TRUE(Red(At(OnBall({-0.7f, 0.1f})))) << Describe(At(OnBall({-0.7f, 0.1f})));
    EXPECT_TRUE(Pale(At(OnBall({0.0f, 0.8f})))) << Describe(At(OnBall({0.0f, 0.8f})));
    EXPECT_TRUE(Pale(At(OnBall({0.2f, -0.75f})))) << Describe(At(OnBall({0.2f, -0.75f})));

    // Turned a quarter about the table's x axis, a pole faces the camera: white in the middle, the band
    // a ring round the outline (but at the bottom, where the decal now sits on the rim).
    ball->GetTransform().SetRotation(glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0)));
    Draw();
    Save("ball_11_pole");
    EXPECT_TRUE(Pale(At(OnBall({0.0f, 0.0f})))) << Describe(At(OnBall({0.0f, 0.0f})));
    EXPECT_TRUE(Pale(At(OnBall({0.5f, 0.2f})))) << Describe(At(OnBall({0.5f, 0.2f})));
    EXPECT_TRUE(Red(At(OnBall({0.0f, -0.93f})))) << Describe(At(OnBall({0.0f, -0.93f})));
    EXPECT_TRUE(Red(At(OnBall({-0.93f, 0.0f})))) << Describe(At(OnBall({-0.93f, 0.0f})));
}

TEST_F(BillardViewTest, EveryShippedLookDrawsItsOwnColour) {
    // A row of all sixteen balls, each turned so that its decal looks down the screen.
    Frame(16 * 120, 120, {7.5f * 0.06f, 0, 0}, kPixelsPerUnit);
    const glm::quat turn = glm::angleAxis(glm::radians(-60.0f), glm::vec3(1, 0, 0));
    for (int number = 0; number < 16; ++number) {
        engine::GameObject* ball = Ball(number, turn);
        ball->GetTransform().SetPosition({static_cast<float>(number) * 0.06f, 0, 0});
    }
    Draw();
    Save("ball_looks");
    for (int number = 0; number < 16; ++number) {
        SCOPED_TRACE(number);
        auto look = BillardLook::Load("Billard/ball_" + std::to_string(number));
        ASSERT_TRUE(look.Ok()) << look.ErrorMessage();
        EXPECT_EQ(look.Value().number, number);
        EXPECT_EQ(look.Value().striped, number >= 9);
        // Above the middle: the colour on a solid ball, the white pole on a striped one.
        const glm::vec2 centre{60.0f + 120.0f * static_cast<float>(number), 60.0f};
        const engine::render::Color seen =
            At(centre + glm::vec2(0.25f, -0.72f) * GamePhysics::R() * kPixelsPerUnit);
        const engine::render::Color expected =
            look.Value().striped ? engine::render::Color{0.96f, 0.945f, 0.9f, 1} : look.Value().color;
        EXPECT_NEAR(seen.r, expected.r, 0.2f) << Describe(seen);
        EXPECT_NEAR(seen.g, expected.g, 0.2f) << Describe(seen);
        EXPECT_NEAR(seen.b, expected.b, 0.2f) << Describe(seen);
    }
}

TEST(BillardLookTest, ALookNamesWhatIsWrongWithIt) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {R"({"number": 3, "color": "#d62d20", "pattern": "solid"})", ""},
        {R"({"color": "#d62d20"})", "\"number\""},
        {R"({"number": -1, "color": "#d62d20"})", "\"number\""},
        {R"({"number": 3, "color": "red"})", "\"color\""},
        {R"({"number": 3, "color": "#d62d20", "pattern": "dots"})", "'dots'"},
        {"[1, 2]", "not a JSON object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Result<BillardLook> look = BillardLook::FromJson(c.text, "Billard/ball_3");
        EXPECT_EQ(look.Ok(), std::string(c.says).empty());
        if (!look.Ok()) {
            EXPECT_NE(look.ErrorMessage().find("Billard/ball_3"), std::string::npos) << look.ErrorMessage();
            EXPECT_NE(look.ErrorMessage().find(c.says), std::string::npos) << look.ErrorMessage();
        }
    }
}

} // namespace
} // namespace game
