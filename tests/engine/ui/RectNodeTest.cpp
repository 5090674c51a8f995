/*
 * Checks the arithmetic that places a rectangle inside its parent from anchors, pivot, anchored
 * position and size delta. It is first tried on plain layout values, then on nodes in a canvas
 * whose screen size can change. Canvas units have their origin in the middle with y pointing up,
 * whereas pixels start at the top left with y pointing down. Hit tests at the end add scale and
 * rotation to the same rectangles.
 */
#include "engine/ui/Canvas.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/RectNode.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

using engine::ui::Rect;
using engine::ui::RectLayout;

constexpr float kUnitTolerance = 1e-3f;

void ExpectNear(glm::vec2 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, kUnitTolerance);
    EXPECT_NEAR(actual.y, expected.y, kUnitTolerance);
}

TEST(RectLayoutTest, AnchorsPivotAndSizeDeltaPlaceTheNode) {
    // A rect is given by its lower left corner and its size, so this parent reaches from -540 to
    // 540 and from -1170 to 1170.
    const Rect parent{{-540, -1170}, {1080, 2340}};
    struct Case {
        const char* name;
        RectLayout layout;
        glm::vec2 size;
        glm::vec2 pivotAt;
    };
    // Each layout lists the lower anchor, upper anchor, pivot, anchored position and size delta.
    // The size is the anchor span plus the delta: stretched across, 1080 - 80 = 1000. The pivot is
    // the anchor point plus the position: the top right corner (540, 1170) plus (-30, -40) is
    // (510, 1130), and the bottom bar sits at -1170 + 30 = -1140.
    const Case cases[] = {
        {"centred point anchor",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {200, 100}},
         {200, 100},
         {10, 20}},
        {"top right corner, pivot there",
         {{1, 1}, {1, 1}, {1, 1}, {-30, -40}, {120, 80}},
         {120, 80},
         {510, 1130}},
        {"stretched across, 40 inset",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-80, -80}},
         {1000, 2260},
         {0, 0}},
        {"bottom bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 200}}, {1080, 200}, {0, -1140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.layout.Size(parent.size), c.size);
        ExpectNear(c.layout.PivotIn(parent), c.pivotAt);
    }
}

TEST(CanvasTest, PixelsConvertToUnitsAThousandAndEightyWide) {
    engine::ui::Canvas canvas;
    canvas.SetScreenSize(540, 1170);
    ExpectNear(canvas.Size(), {1080, 2340});
    ExpectNear(canvas.ScreenToCanvas({0, 0}), {-540, 1170});
    ExpectNear(canvas.ScreenToCanvas({540, 1170}), {540, -1170});
    // Pixel (123, 456) is canvas point (-294, 258): 2 * 123 - 540 and 1170 - 2 * 456. Converting
    // it back must return the same pixel.
    ExpectNear(canvas.CanvasToScreen(canvas.ScreenToCanvas({123, 456})), {123, 456});
    canvas.SetScreenSize(0, 1170); // a minimised window leaves the canvas as it was
    ExpectNear(canvas.Size(), {1080, 2340});
}

class RectNodeTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        m_canvas = root->AddComponent<engine::ui::Canvas>();
        m_canvas->SetScreenSize(540, 960); // 1080 x 1920 units
    }
    engine::ui::RectNode* AddNode(const char* name, engine::GameObject* parent) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        return go->AddComponent<engine::ui::RectNode>();
    }
    engine::ui::Canvas* m_canvas = nullptr;
};

TEST_F(RectNodeTest, ACornerAnchoredNodeFollowsItsCornerWhenTheScreenGetsTaller) {
    engine::ui::RectNode* button = AddNode("Pause", &m_canvas->GetGameObject());
    button->SetAnchors({0, 1}, {0, 1});
    button->SetPivot({0, 1});
    button->SetSizeDelta({140, 140});
    button->SetAnchoredPosition({30, -60});
    // The canvas corner is (-540, 960), and adding (30, -60) gives (-510, 900).
    ExpectNear(button->LocalToCanvas({0, 0}), {-510, 900});

    m_canvas->SetScreenSize(540, 1170); // 1080 x 2340 units
    ExpectNear(button->AnchoredPosition(), {30, -60});
    // The top edge has moved from 960 to 1170, so the node moves up by 210 although its own
    // anchored position is unchanged.
    ExpectNear(button->LocalToCanvas({0, 0}), {-510, 1110});
}

TEST_F(RectNodeTest, ChildrenLayOutInTheirParentsRect) {
    engine::ui::RectNode* panel = AddNode("Panel", &m_canvas->GetGameObject());
    panel->SetSizeDelta({800, 600});
    panel->SetAnchoredPosition({100, 0});
    engine::ui::RectNode* title = AddNode("Title", &panel->GetGameObject());
    // The anchors span the panel's width but meet at its top edge. The width delta is therefore
    // taken from the parent's 800, giving 760, while the height delta of 120 is the height itself.
    title->SetAnchors({0, 1}, {1, 1});
    title->SetPivot({0.5f, 1});
    title->SetSizeDelta({-40, 120});
    title->SetAnchoredPosition({0, -20});
    ExpectNear(title->Size(), {760, 120});
    // The panel's top edge is at y = 300, and 20 below it is 280; x is the panel's centre at 100.
    ExpectNear(title->LocalToCanvas({0, 0}), {100, 280});
    title->SetSize({500, 100});
    ExpectNear(title->Size(), {500, 100});
    // SetSize works back to the delta: 500 - 800 = -300 across, where the anchors stretch, and
    // plainly 100 in height.
    ExpectNear(title->SizeDelta(), {-300, 100});
}

TEST_F(RectNodeTest, HitTestsFollowScaleAndTurn) {
    engine::ui::RectNode* bar = AddNode("Bar", &m_canvas->GetGameObject());
    bar->SetSizeDelta({200, 40});
    // The bar reaches 100 units to each side and 20 up and down, so (90, 0) is inside and (0, 30)
    // is not.
    EXPECT_TRUE(bar->ContainsCanvasPoint({90, 0}));
    EXPECT_FALSE(bar->ContainsCanvasPoint({0, 30}));
    bar->GetTransform().SetLocalScale({2, 2, 1});
    // Doubled, the bar reaches 200 by 40, which takes in (190, 30).
    EXPECT_TRUE(bar->ContainsCanvasPoint({190, 30}));
    // The scale still applies, so the turned bar reaches 40 to each side and 200 up and down.
    bar->GetTransform().SetLocalEulerAngles({0, 0, 90});
    EXPECT_TRUE(bar->ContainsCanvasPoint({0, 190})) << "turned a quarter turn, the bar stands upright";
    EXPECT_FALSE(bar->ContainsCanvasPoint({190, 0}));
}

TEST_F(RectNodeTest, APivotChangeKeepsTheAnchoredPosition) {
    engine::ui::RectNode* node = AddNode("Node", &m_canvas->GetGameObject());
    node->SetAnchoredPosition({50, 60});
    node->SetPivot({0, 0});
    // The anchored position is where the pivot sits, so a new pivot shifts the rectangle around
    // that point and leaves the stored position alone.
    ExpectNear(node->AnchoredPosition(), {50, 60});
}

} // namespace
