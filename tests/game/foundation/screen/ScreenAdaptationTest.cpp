/*
 * Checks how the layout and the camera adapt to the shape of a phone screen. A PhoneScreen is
 * installed as the running screen, a notch result is handed to NotchScreenCallback, and a frame
 * later the offsets that SafeArea gave to a stretched panel are compared. The notch result is
 * shared static state, so the fixture resets it around each test. The camera and height tests need
 * no notch and read their result without running a frame.
 */
#include "game/foundation/screen/ScreenAdaptation.h"

#include "engine/core/GameObject.h"
#include "engine/core/InstallSlot.h"
#include "engine/render/OrthoCamera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

/// A phone screen of a chosen size and platform safe area.
struct PhoneScreen : engine::ui::Screen {
    glm::ivec2 size{1080, 2340};
    // The rectangle is x, y, width, height in pixels, with y measured from the top, as the cutout
    // cases below show.
    glm::vec4 safe{0, 0, 1080, 2340};
    glm::ivec2 Size() const override { return size; }
    glm::vec4 SafeArea() const override { return safe; }
};

class ScreenAdaptationTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // A result left by an earlier test would otherwise decide the safe area of this one.
        game::NotchScreenCallback::ResetForTests();
        engine::ui::Screen::Install(&m_screen);
    }
    void TearDown() override {
        game::NotchScreenCallback::ResetForTests();
        EngineFixture::TearDown();
    }
    // A panel stretched over the whole canvas of the phone screen.
    engine::ui::RectNode* Panel() {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        root->AddComponent<engine::ui::Canvas>()->SetScreenSize(m_screen.size.x, m_screen.size.y);
        engine::GameObject* go = engine::GameObject::Create("Panel", root);
        auto* node = go->AddComponent<engine::ui::RectNode>();
        // Anchors at opposite corners and no size delta make all offsets start at zero, so what is
        // read later is entirely SafeArea's doing.
        node->SetAnchors({0, 0}, {1, 1});
        node->SetSizeDelta({0, 0});
        return node;
    }

    PhoneScreen m_screen;
};

// OffsetMin belongs to the left and bottom edges, OffsetMax to the right and top, so a negative
// maximum moves an edge inwards. The tolerance absorbs float rounding in the unit conversion.
void ExpectOffsets(const engine::ui::RectNode& panel, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(panel.OffsetMin().x, min.x, 1e-3f);
    EXPECT_NEAR(panel.OffsetMin().y, min.y, 1e-3f);
    EXPECT_NEAR(panel.OffsetMax().x, max.x, 1e-3f);
    EXPECT_NEAR(panel.OffsetMax().y, max.y, 1e-3f);
}

TEST_F(ScreenAdaptationTest, CutoutsBecomeSafeRectanglesThatMoveThePanelEdges) {
    struct Case {
        const char* name;
        engine::NotchCutout cutout;
        glm::vec4 rect;
        glm::vec2 offsetMin;
        glm::vec2 offsetMax;
    };
    // Cutouts are left, top, right, bottom. The first ends at y 80, leaving a rectangle from 80
    // with height 2340 - 80 = 2260. The second ends at x 90, leaving width 1080 - 90 = 990. A
    // 1080-pixel screen has one canvas unit per pixel, so 80 and 90 return unchanged as offsets.
    const Case cases[] = {
        {"a cutout at the top edge moves only the top edge",
         {440, 0, 640, 80},
         {0, 80, 1080, 2260},
         {0, 0},
         {0, -80}},
        {"a cutout at the left edge moves the right edge in",
         {0, 500, 90, 700},
         {90, 0, 990, 2340},
         {0, 0},
         {-90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::NotchScreenCallback::onResult(true, c.cutout, m_screen.size);
        EXPECT_EQ(game::AnroidNotchScreen::SafeArea(), c.rect);
        engine::ui::RectNode* panel = Panel();
        panel->GetGameObject().AddComponent<game::SafeArea>();
        Frames(1);
        ExpectOffsets(*panel, c.offsetMin, c.offsetMax);
    }
}

TEST_F(ScreenAdaptationTest, WithoutACutoutThePlatformsSafeAreaIsUsed) {
    // The margins are 60 on one side and 2340 - 60 - 2200 = 80 on the other. The top edge takes
    // the full 60; the bottom's 40 is half of the 80.
    m_screen.safe = {0, 60, 1080, 2200};
    game::NotchScreenCallback::onResult(false, {}, m_screen.size);
    engine::ui::RectNode* panel = Panel();
    panel->GetGameObject().AddComponent<game::SafeArea>();
    Frames(1);
    ExpectOffsets(*panel, {0, 40}, {0, -60}); // the top down by 60, the bottom up by half of the top margin
}

TEST_F(ScreenAdaptationTest, MarginsAreConvertedFromPixelsToCanvasUnits) {
    // The size must change before Panel() is called, because that copies it into the canvas.
    m_screen.size = {540, 1170};
    m_screen.safe = {0, 0, 540, 1170};
    game::NotchScreenCallback::onResult(true, {200, 0, 340, 40}, m_screen.size);
    engine::ui::RectNode* panel = Panel();
    panel->GetGameObject().AddComponent<game::SafeArea>();
    Frames(1);
    ExpectOffsets(*panel, {0, 0}, {0, -80}); // 40 pixels of a 540-pixel screen are 80 of 1080 units
}

TEST_F(ScreenAdaptationTest, APanelWithoutALayoutRectangleIsRemovedWithAnError) {
    testsupport::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Loose");
    go->AddComponent<game::SafeArea>();
    Frames(1);
    EXPECT_TRUE(log.Contains("'Loose'"));
    // The whole object goes, not just the component.
    EXPECT_EQ(engine::GameObject::Find("Loose"), nullptr);
}

TEST_F(ScreenAdaptationTest, TheCameraFitsTheScreensShape) {
    struct Case {
        glm::ivec2 viewport;
        float size;
    };
    // The size is 0.6975 divided by width over height: 0.6975 / 0.5 = 1.395. For 900 x 1200 that
    // would be 0.93, but 1.24 is expected, the value reached at 9:16, so wider screens do not
    // shrink the view further.
    const Case cases[] = {
        {{540, 1080}, 1.395f}, {{900, 1200}, 1.24f}, {{540, 1170}, 0.6975f / (540.0f / 1170.0f)}};
    for (const Case& c : cases) {
        engine::GameObject* go = engine::GameObject::Create("Camera");
        // The object sleeps until its viewport is set, because the fit happens on waking: the size
        // is read right after activation.
        go->SetActive(false);
        auto* view = go->AddComponent<engine::render::OrthoCamera>();
        view->camera.SetViewport(c.viewport.x, c.viewport.y);
        go->AddComponent<game::CameraAutoFix>();
        go->SetActive(true);
        EXPECT_NEAR(view->OrthographicSize(), c.size, 1e-5f);
    }
    testsupport::LogCapture log;
    engine::GameObject* go = engine::GameObject::Create("Camera");
    auto* view = go->AddComponent<engine::render::OrthoCamera>();
    view->camera.SetViewport(900, 1200);
    view->SetOrthographicSize(1.24f);
    go->AddComponent<game::CameraAutoFix>();
    EXPECT_EQ(log.Lines().size(), 0u) << "no log line when the size already fits";
}

TEST_F(ScreenAdaptationTest, HeightAdaptScalesByTheCanvasHeight) {
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    root->AddComponent<engine::ui::Canvas>()->SetScreenSize(540, 1920); // 1080 x 3840 units
    engine::GameObject* go = engine::GameObject::Create("Badge", root);
    go->AddComponent<game::UIHeightAdapt>();
    // 3840 units are twice 1920, so the scale is 2 on all three axes.
    EXPECT_EQ(go->GetTransform().LocalScale(), glm::vec3(2.0f));
}

} // namespace
