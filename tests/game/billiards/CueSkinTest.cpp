/*
 * Tests how a cue's view places its shadow and fades in and out. The fixture builds a root object
 * with shadow, skin and effect children and wires them into CueSkin by hand. Fades advance only as
 * RunSeconds moves time on, so the checks between those calls pin down when each callback fires.
 */
#include "game/billiards/CueSkin.h"

#include "engine/core/Transform.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class CueSkinTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("CueView");
        skin = root->AddComponent<CueSkin>();
        shadow = engine::GameObject::Create("Shadow", root)->AddComponent<CueSprite>();
        cue = engine::GameObject::Create("Skin", root)->AddComponent<CueSprite>();
        effect = engine::GameObject::Create("Effect", root);
        skin->skinTrans = cue;
        skin->shadowTrans = shadow;
        skin->effGo = effect;
        // A position away from the origin shows that the shadow is placed relative to the cue: x
        // 0.1 becomes 0.055 in the ui case and stays 0.1 otherwise.
        cue->GetTransform().SetLocalPosition({0.1f, 0.0f, 0.2f});
    }

    CueSkin* skin = nullptr;
    CueSprite* cue = nullptr;
    CueSprite* shadow = nullptr;
    engine::GameObject* effect = nullptr;
};

TEST_F(CueSkinTest, TheShadowSitsBesideTheCueAndNarrowsForWiderPictures) {
    struct Case {
        bool ui;
        int width;
        glm::vec3 position;
        float scaleX;
    };
    const Case cases[] = {
        {true, 100, {0.055f, 0.0f, 0.225f}, 0.13f},  {true, 10, {0.055f, 0.0f, 0.225f}, 0.165f},
        {true, 400, {0.055f, 0.0f, 0.225f}, 0.115f}, {false, 100, {0.1f, 0.0f, 0.185f}, 0.16f},
        {false, 0, {0.1f, 0.0f, 0.185f}, 0.195f},    {false, 400, {0.1f, 0.0f, 0.185f}, 0.145f},
    };
    // All cases reuse one shadow, so SetShadow must set position and scale outright; adding to the
    // previous values would make later cases drift. Width 0 must still give a finite scale, 0.195.
    for (const Case& c : cases) {
        shadow->width = c.width;
        skin->SetShadow(c.ui);
        const engine::Transform& t = shadow->GetTransform();
        EXPECT_NEAR(t.LocalPosition().x, c.position.x, 1e-6f) << c.ui << " " << c.width;
        EXPECT_NEAR(t.LocalPosition().z, c.position.z, 1e-6f) << c.ui << " " << c.width;
        EXPECT_NEAR(t.LocalScale().x, c.scaleX, 1e-6f) << c.ui << " " << c.width;
        EXPECT_FLOAT_EQ(t.LocalScale().y, 0.1f);
        EXPECT_FLOAT_EQ(t.LocalScale().z, 0.1f);
    }
}

TEST_F(CueSkinTest, ShowFadesInAndFadeFadesOutEachCallingBackOnce) {
    int shown = 0;
    skin->ShowSkin([&] { ++shown; });
    EXPECT_FLOAT_EQ(cue->color.a, 0.0f);
    EXPECT_FLOAT_EQ(shadow->color.a, 0.0f);
    EXPECT_FALSE(effect->ActiveSelf());
    RunSeconds(0.1);
    EXPECT_EQ(shown, 0);
    RunSeconds(0.1);
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(cue->color.a, 1.0f);
    EXPECT_FLOAT_EQ(shadow->color.a, 1.0f);

    int faded = 0;
    skin->FadeSkin([&] { ++faded; });
    RunSeconds(0.04);
    // The fade-out holds full opacity at first, so nothing has changed after 0.04 seconds.
    EXPECT_FLOAT_EQ(cue->color.a, 1.0f);
    RunSeconds(0.25);
    EXPECT_EQ(faded, 1);
    EXPECT_FLOAT_EQ(cue->color.a, 0.0f);
    EXPECT_FLOAT_EQ(shadow->color.a, 0.0f);

    // Init stops a fade under way and puts the colours back.
    skin->FadeSkin([&] { ++faded; });
    RunSeconds(0.1);
    skin->Init();
    RunSeconds(0.3);
    // Still 1, because Init also drops the callback of the fade it stops.
    EXPECT_EQ(faded, 1);
    EXPECT_EQ(cue->color, engine::render::Color::White());
    EXPECT_EQ(shadow->color, skin->shadowColor);
    EXPECT_TRUE(effect->ActiveSelf());
}

} // namespace
} // namespace game
