/*
 * Checks how a control's place in the object tree affects what is drawn on top and where it sits,
 * and how canvas units relate to world units and sprite pixels. Taps on overlapping buttons reveal
 * the drawing order through a list of clicked names. Moving a node to a new parent keeps either
 * its canvas place or its local one. The other tests convert a point through a camera and size an
 * image from its texture.
 */
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWorld.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HierarchyTest : public testsupport::UiFixture {
protected:
    engine::ui::Button* ButtonAt(const std::string& name, glm::vec2 at) {
        engine::ui::RectNode* node = Node(name, m_canvas->GetGameObject(), {200, 200}, at);
        node->GetGameObject().AddComponent<engine::ui::Image>();
        auto* button = node->GetGameObject().AddComponent<engine::ui::Button>();
        button->onClick.Add([this, name] { m_clicked.push_back(name); });
        return button;
    }

    std::vector<std::string> m_clicked;
};

TEST_F(HierarchyTest, SiblingOrderDecidesWhichControlIsOnTop) {
    ButtonAt("A", {0, 0});
    engine::ui::Button* b = ButtonAt("B", {0, 0});
    // B was added last and lies on top, so it is clicked first. As the first sibling it is drawn
    // under A, as the last it is over A again, and index 0 is the same as being first.
    Tap({0, 0});
    b->GetTransform().SetAsFirstSibling();
    Tap({0, 0});
    b->GetTransform().SetAsLastSibling();
    Tap({0, 0});
    b->GetTransform().SetSiblingIndex(0);
    Tap({0, 0});
    EXPECT_EQ(m_clicked, (std::vector<std::string>{"B", "A", "B", "A"}));
}

TEST_F(HierarchyTest, ReparentingKeepsTheCanvasPlaceOrTheLocalOne) {
    engine::ui::RectNode* panel = Node("Panel", m_canvas->GetGameObject(), {600, 600}, {200, 300});
    engine::ui::RectNode* kept = Node("Kept", m_canvas->GetGameObject(), {50, 50}, {-100, -100});
    engine::ui::RectNode* moved = Node("Moved", m_canvas->GetGameObject(), {50, 50}, {-100, -100});
    // Keeping the canvas place means a new local one: inside a panel at (200, 300), the point
    // (-100, -100) becomes (-300, -400).
    kept->GetTransform().SetParent(&panel->GetTransform(), true);
    // Here the local (-100, -100) stays, and the panel's (200, 300) is added to give (100, 200) on
    // the canvas.
    moved->GetTransform().SetParent(&panel->GetTransform(), false);
    EXPECT_NEAR(kept->LocalToCanvas({0, 0}).x, -100.0f, 1e-3f);
    EXPECT_NEAR(kept->LocalToCanvas({0, 0}).y, -100.0f, 1e-3f);
    EXPECT_NEAR(moved->LocalToCanvas({0, 0}).x, 100.0f, 1e-3f) << "the same local place inside the panel";
    EXPECT_NEAR(moved->LocalToCanvas({0, 0}).y, 200.0f, 1e-3f);
}

TEST_F(HierarchyTest, CanvasAndTablePointsConvertBothWays) {
    engine::render::Camera camera;
    camera.SetViewport(540, 1170);
    camera.SetHalfHeight(1.5f);
    // The height y is 0, and only x and z are compared after the round trip.
    const glm::vec3 ball{0.3f, 0.0f, -0.7f};
    const glm::vec2 onCanvas = engine::ui::WorldToCanvas(*m_canvas, camera, ball);
    const glm::vec3 back = engine::ui::CanvasToWorld(*m_canvas, camera, onCanvas);
    EXPECT_NEAR(back.x, ball.x, 1e-5f);
    EXPECT_NEAR(back.z, ball.z, 1e-5f);
    // 1170 pixels show 3 units; the canvas is 2340 units high: 780 units per world unit.
    EXPECT_NEAR(onCanvas.x, 0.3f * 780.0f, 1e-2f);
    // World z becomes canvas y with its sign kept: -0.7 gives -546, and x = 0.3 gives 234.
    EXPECT_NEAR(onCanvas.y, -0.7f * 780.0f, 1e-2f);
}

TEST_F(HierarchyTest, NativeSizeIsTheSpritesPixelSize) {
    auto target = engine::render::OffscreenTarget::Create(8, 8);
    ASSERT_TRUE(target);
    // The cache is built on the native handle of the offscreen target, so the target has to be
    // created first and stay alive while the cache is used.
    engine::render::TextureCache textures(target.Value()->Native(), engine::Resources::Root());
    engine::ui::RectNode* node = Node("Coin", m_canvas->GetGameObject(), {10, 10}, {0, 0});
    auto* image = node->GetGameObject().AddComponent<engine::ui::Image>();
    image->sprite = "Art/icon/coin";
    // The sprite has to be named before this call, since its texture gives the size. Each pixel
    // becomes one unit, replacing the 10 x 10 set above.
    image->SetNativeSize(textures);
    EXPECT_EQ(node->Size(), glm::vec2(128, 128));
}

} // namespace
