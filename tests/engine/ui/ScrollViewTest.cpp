/*
 * Drags, flings and repositions a list inside a ScrollView and reads the result from the content
 * node's anchored position and the view's normalized position. The list is 800 units longer than
 * the view, so the anchored y runs from 0 at the top to 800 at the foot, while the normalized
 * position runs the other way, from 1 to 0. Pointer steps start with a press and need a first move
 * past the drag threshold before the content follows.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"

#include "tests/support/UiFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::ui::PointerAction;

/// A 400-unit high view over a 1200-unit list whose top shows first, with a button at the list's foot.
class ScrollViewTest : public testsupport::UiFixture {
protected:
    void SetUp() override {
        // The base fixture has to go first, as the view is parented to its canvas.
        UiFixture::SetUp();
        engine::GameObject* view = engine::GameObject::Create("View", &m_canvas->GetGameObject());
        auto* viewNode = view->AddComponent<engine::ui::RectNode>();
        viewNode->SetSizeDelta({600, 400});
        view->AddComponent<engine::ui::Image>();
        view->AddComponent<engine::ui::RectMask>();
        m_scroll = view->AddComponent<engine::ui::ScrollView>();

        engine::GameObject* list = engine::GameObject::Create("List", view);
        m_content = list->AddComponent<engine::ui::RectNode>();
        // Anchored along the view's top edge with the pivot at its own top, the list has an
        // anchored y equal to the distance scrolled. The zero width in the size delta means as
        // wide as the view.
        m_content->SetAnchors({0, 1}, {1, 1});
        m_content->SetPivot({0.5f, 1});
        m_content->SetSizeDelta({0, 1200});
        m_content->SetAnchoredPosition({0, 0});
        m_scroll->content = m_content;

        engine::GameObject* item = engine::GameObject::Create("Last", list);
        auto* itemNode = item->AddComponent<engine::ui::RectNode>();
        // Hung from the list's foot, 100 units up, so the button comes into view only near the end
        // of the scroll.
        itemNode->SetAnchors({0.5f, 0}, {0.5f, 0});
        itemNode->SetSizeDelta({300, 100});
        itemNode->SetAnchoredPosition({0, 100});
        item->AddComponent<engine::ui::Image>();
        item->AddComponent<engine::ui::Button>()->onClick.Add([this] { ++m_clicks; });
        m_scroll->onValueChanged.Add([this](glm::vec2 v) { m_heard.push_back(v.y); });
        Frames(1);
    }
    // Distance scrolled in canvas units: 0 shows the top, 800 (1200 - 400) the foot, and a
    // negative value means the content is pulled down past its top.
    float Top() const { return m_content->AnchoredPosition().y; }

    engine::ui::ScrollView* m_scroll = nullptr;
    engine::ui::RectNode* m_content = nullptr;
    std::vector<float> m_heard;
    int m_clicks = 0;
};

TEST_F(ScrollViewTest, ADragMovesTheContentWithThePointer) {
    EXPECT_FLOAT_EQ(m_scroll->NormalizedPosition(), 1.0f) << "the top shows first";
    Pointer(PointerAction::Down, {0, -100});
    Pointer(PointerAction::Move, {0, 0}); // past the threshold: the drag starts here
    // The content moves by 200, not by the 300 since the press, because the distance counts from
    // where the drag began. The normalized position becomes 1 - 200/800 = 0.75.
    Pointer(PointerAction::Move, {0, 200});
    EXPECT_NEAR(Top(), 200.0f, 1e-3f);
    EXPECT_NEAR(m_scroll->NormalizedPosition(), 1.0f - 200.0f / 800.0f, 1e-4f);
    ASSERT_FALSE(m_heard.empty());
    EXPECT_NEAR(m_heard.back(), m_scroll->NormalizedPosition(), 1e-5f);
}

TEST_F(ScrollViewTest, AFlungListCoastsSlowsDownAndStaysWithinItsEnds) {
    Pointer(PointerAction::Down, {0, -150});
    // Seven moves, from -110 to 130 in steps of 40, give the list an upward speed to keep when the
    // pointer lets go.
    for (float y = -110; y <= 150; y += 40)
        Pointer(PointerAction::Move, {0, y});
    Pointer(PointerAction::Up, {0, 150});
    const float released = Top();
    EXPECT_GT(m_scroll->Velocity(), 0.0f);
    Frames(5);
    EXPECT_GT(Top(), released) << "it keeps going after the release";
    // Long enough for the coasting and any spring back from the far end to finish, so the limits
    // are checked on a list at rest.
    Frames(600);
    EXPECT_FALSE(m_scroll->IsMoving());
    EXPECT_LE(Top(), 800.0f + 1e-3f) << "an elastic list comes back to its end";
    EXPECT_GE(m_scroll->NormalizedPosition(), -1e-4f);
}

TEST_F(ScrollViewTest, DraggingPastTheTopStretchesLessThanThePointerAndSpringsBack) {
    Pointer(PointerAction::Down, {0, 0});
    Pointer(PointerAction::Move, {0, -20});
    Pointer(PointerAction::Move, {0, -200});
    EXPECT_LT(Top(), 0.0f);
    EXPECT_GT(Top(), -200.0f) << "over the end the content follows by less";
    Pointer(PointerAction::Up, {0, -200});
    // The spring closes in on the end gradually, hence the tolerance of half a unit.
    Frames(120);
    EXPECT_NEAR(Top(), 0.0f, 0.5f);
    EXPECT_FALSE(m_scroll->IsMoving());
}

TEST_F(ScrollViewTest, TheNormalizedPositionSetsTheContentAndMaskedItemsMissThePointer) {
    const glm::vec2 itemWhenShown{0, -150};
    Pointer(PointerAction::Down, itemWhenShown);
    Pointer(PointerAction::Up, itemWhenShown);
    EXPECT_EQ(m_clicks, 0) << "the last item lies outside the view";

    // The content moves at once, before any frame runs. At 800 the list's foot meets the view's
    // lower edge at y = -200, which brings the button under the pointer; before that the foot lay
    // at -1000.
    m_scroll->SetNormalizedPosition(0.0f);
    EXPECT_NEAR(Top(), 800.0f, 1e-3f);
    Frames(1);
    Pointer(PointerAction::Down, itemWhenShown);
    Pointer(PointerAction::Up, itemWhenShown);
    EXPECT_EQ(m_clicks, 1);
}

TEST_F(ScrollViewTest, WithDraggingOffTheContentStays) {
    m_scroll->dragEnabled = false;
    Pointer(PointerAction::Down, {0, 0});
    Pointer(PointerAction::Move, {0, 150});
    Pointer(PointerAction::Up, {0, 150});
    EXPECT_FLOAT_EQ(Top(), 0.0f);
}

} // namespace
