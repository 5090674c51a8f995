/*
 * Sends pointer steps through the event system and checks which control reacts, mostly by the
 * lines that buttons and a drag recorder write to a shared journal. Steps wait in a queue until
 * the next frame, when the topmost target under the pixel is found and press, click or drag calls
 * are sent to it or its parent. Canvas order, sibling order and canvas groups decide what counts
 * as topmost. Pointer positions are screen pixels here, whereas controls are placed in canvas
 * units.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::ui::PointerAction;
using engine::ui::PointerEventData;

/// Writes every drag event it gets into the shared journal, as a scroll view would take them.
class DragRecorder : public engine::Component,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
public:
    // Only a reference is kept, so the journal has to stay alive for as long as drag events can
    // arrive.
    explicit DragRecorder(testsupport::Journal& journal) : m_journal(journal) {}
    void OnBeginDrag(PointerEventData&) override { m_journal.Add(GetGameObject().Name() + " begin drag"); }
    void OnDrag(PointerEventData&) override { m_journal.Add(GetGameObject().Name() + " drag"); }
    void OnEndDrag(PointerEventData&) override { m_journal.Add(GetGameObject().Name() + " end drag"); }

private:
    testsupport::Journal& m_journal;
};

class EventSystemTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        m_canvas = MakeCanvas("Canvas", 0);
        // Queued steps are handled during frames only once the event system is attached to the
        // engine.
        m_events.Attach(GetEngine());
    }

    engine::ui::Canvas* MakeCanvas(const char* name, int order) {
        engine::GameObject* root = engine::GameObject::Create(name);
        auto* canvas = root->AddComponent<engine::ui::Canvas>();
        // 540 pixels across stand for 1080 canvas units, so one pixel is two units both ways. The
        // pixel offsets in the tests below have to be doubled to compare them with control sizes.
        canvas->SetScreenSize(540, 1170);
        canvas->sortingOrder = order;
        return canvas;
    }

    // A 200 x 100 unit button centred at a canvas point (pixels: half the units, from the centre).
    engine::ui::Button* MakeButton(const std::string& name, engine::GameObject& parent, glm::vec2 at) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent);
        auto* node = go->AddComponent<engine::ui::RectNode>();
        node->SetSizeDelta({200, 100});
        node->SetAnchoredPosition(at);
        go->AddComponent<engine::ui::Image>();
        auto* button = go->AddComponent<engine::ui::Button>();
        // The name is captured by value because the click comes long after this call has returned.
        button->onClick.Add([this, name] { m_journal.Add(name + " click"); });
        return button;
    }

    // All steps of one call are queued first and then handled in a single frame; separate calls
    // fall in separate frames. Tests use this to look at the state between a press and its
    // release.
    void Pointer(std::initializer_list<std::pair<PointerAction, glm::vec2>> steps) {
        for (auto [action, pixel] : steps)
            m_events.Queue().Push({action, pixel});
        Frames(1);
    }

    engine::ui::Canvas* m_canvas = nullptr;
    engine::ui::EventSystem m_events;
    testsupport::Journal m_journal;
};

// Half of the 540 x 1170 screen, which is canvas point (0, 0).
constexpr glm::vec2 kCentre{270, 585};

TEST_F(EventSystemTest, TapsReachOnlyTheTopmostControl) {
    struct Case {
        const char* name;
        std::vector<std::string> expected;
    };
    MakeButton("Lower", m_canvas->GetGameObject(), {0, 0});
    MakeButton("Upper", m_canvas->GetGameObject(), {40, 0}); // a later sibling, drawn over the first
    // Lower covers x from -100 to 100 and Upper from -60 to 140, so the centre lies on both and
    // the later sibling wins.
    Pointer({{PointerAction::Down, kCentre}, {PointerAction::Up, kCentre}});
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"Upper click"}));

    m_journal.Clear();
    // 45 pixels to the left is x = -90 in canvas units, inside Lower but past the left edge of
    // Upper at -60.
    Pointer(
        {{PointerAction::Down, kCentre - glm::vec2(45, 0)}, {PointerAction::Up, kCentre - glm::vec2(45, 0)}});
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"Lower click"})) << "only the lower one is there";

    m_journal.Clear();
    // Sibling order cannot settle this one, as the buttons are on different canvases; the sorting
    // order of 10 against 0 does.
    engine::ui::Canvas* popup = MakeCanvas("Popup", 10);
    MakeButton("Popup", popup->GetGameObject(), {0, 0});
    Pointer({{PointerAction::Down, kCentre}, {PointerAction::Up, kCentre}});
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"Popup click"}))
        << "a higher canvas covers the lower";
}

TEST_F(EventSystemTest, APressSlidingOffAButtonRestoresItWithoutAClick) {
    engine::ui::Button* button = MakeButton("Play", m_canvas->GetGameObject(), {0, 0});
    auto* image = button->GetGameObject().GetComponent<engine::ui::Image>();
    Pointer({{PointerAction::Down, kCentre}});
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(image->stateTint, button->colors.pressed);
    // 200 pixels is 400 units, far past the button's edge at 100. The finger is still down, so
    // only the look changes here.
    Pointer({{PointerAction::Move, kCentre + glm::vec2(200, 0)}});
    EXPECT_EQ(image->stateTint, button->colors.normal) << "off the button it looks released";
    // The release happens off the button, so the press ends without a click.
    Pointer({{PointerAction::Up, kCentre + glm::vec2(200, 0)}});
    EXPECT_TRUE(m_journal.lines.empty());
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(EventSystemTest, ADragThatStartsOnAButtonScrollsItsParentAndClicksNothing) {
    // The list has drag handlers but no button, and the item has a button but no drag handlers.
    // The press lands on the item, and the drag that grows out of it is passed up to the list.
    engine::GameObject* list = engine::GameObject::Create("List", &m_canvas->GetGameObject());
    list->AddComponent<engine::ui::RectNode>()->SetSizeDelta({1000, 1000});
    list->AddComponent<DragRecorder>(m_journal);
    MakeButton("Item", *list, {0, 0});

    // 4 pixels of movement is not yet a drag, so the list hears nothing so far; the 30 pixels
    // below are enough to start one.
    Pointer({{PointerAction::Down, kCentre}, {PointerAction::Move, kCentre + glm::vec2(0, 4)}});
    EXPECT_TRUE(m_journal.lines.empty()) << "under the threshold it is still a press";
    Pointer({{PointerAction::Move, kCentre + glm::vec2(0, 30)}, {PointerAction::Up, kCentre}});
    // The release is back at the centre, right over the item, and still no "Item click" appears:
    // once a drag has begun, the press can no longer turn into a click.
    EXPECT_EQ(m_journal.lines,
              (std::vector<std::string>{"List begin drag", "List drag", "List drag", "List end drag"}));
}

TEST_F(EventSystemTest, AShortWobbleStillClicks) {
    MakeButton("Play", m_canvas->GetGameObject(), {0, 0});
    // 6 pixels is 12 units, well within the button, whose edge is 100 units from its centre.
    Pointer({{PointerAction::Down, kCentre},
             {PointerAction::Move, kCentre + glm::vec2(6, 0)},
             {PointerAction::Up, kCentre}});
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"Play click"}));
}

TEST_F(EventSystemTest, CanvasGroupsGateTheButtonsBelowThem) {
    MakeButton("Back", m_canvas->GetGameObject(), {0, 0});
    engine::GameObject* panel = engine::GameObject::Create("Panel", &m_canvas->GetGameObject());
    // The panel is as large as the whole canvas and comes after Back, so Front is drawn over Back
    // at the centre.
    panel->AddComponent<engine::ui::RectNode>()->SetSizeDelta({1080, 2340});
    auto* group = panel->AddComponent<engine::ui::CanvasGroup>();
    engine::ui::Button* front = MakeButton("Front", *panel, {0, 0});

    group->interactable = false;
    // Front takes the tap and ignores it. Back stays silent too, because a disabled group still
    // covers what lies under it.
    Pointer({{PointerAction::Down, kCentre}, {PointerAction::Up, kCentre}});
    EXPECT_TRUE(m_journal.lines.empty()) << "a group that is not interactable still catches the tap";
    EXPECT_FALSE(front->IsInteractable());

    // interactable is still false here; it is the raycast flag alone that lets the tap through to
    // Back.
    group->blocksRaycasts = false;
    Pointer({{PointerAction::Down, kCentre}, {PointerAction::Up, kCentre}});
    EXPECT_EQ(m_journal.lines, (std::vector<std::string>{"Back click"})) << "a group that lets rays through";
    EXPECT_FALSE(m_events.IsPointerOverControl({5, 5})) << "nothing is drawn in the corner";
}

TEST_F(EventSystemTest, ThePointerStateNamesWhatHappenedInTheFrame) {
    // down and up are true only for the frame in which they happen, while held tells whether the
    // pointer is still down when the frame ends.
    struct Step {
        std::vector<PointerAction> actions;
        bool down, held, up;
    };
    // The steps run in order on one event system, so each row depends on those before it. In the
    // last row a press and a release share a frame: both are reported and held is false, so a
    // quick tap is not lost.
    const Step steps[] = {
        {{PointerAction::Down}, true, true, false},
        {{}, false, true, false},
        {{PointerAction::Move}, false, true, false},
        {{PointerAction::Up}, false, false, true},
        {{}, false, false, false},
        {{PointerAction::Up}, false, false, false}, // a stray release is no release
        {{PointerAction::Down, PointerAction::Up}, true, false, true},
    };
    glm::vec2 pixel{10, 20};
    for (const Step& step : steps) {
        for (PointerAction action : step.actions) {
            // Each action moves the pointer, so the position check shows that the newest step won.
            // A frame without actions must keep the old position, and even the stray release moves
            // it.
            pixel += glm::vec2(3, 1);
            m_events.Queue().Push({action, pixel});
        }
        Frames(1);
        const engine::ui::PointerState& p = m_events.Pointer();
        EXPECT_EQ(p.down, step.down);
        EXPECT_EQ(p.held, step.held);
        EXPECT_EQ(p.up, step.up);
        EXPECT_EQ(p.position, pixel);
    }
    // The last frame queued a press and then a release, so the press was one move earlier. Six
    // actions take the pointer from (10, 20) to (28, 26), which puts the press at (25, 25).
    EXPECT_EQ(m_events.Pointer().downPosition, pixel - glm::vec2(3, 1));
}

TEST_F(EventSystemTest, RaycastAllListsEveryTargetTopmostFirst) {
    MakeButton("Lower", m_canvas->GetGameObject(), {0, 0});
    MakeButton("Upper", m_canvas->GetGameObject(), {40, 0});
    engine::ui::Canvas* popup = MakeCanvas("Popup", 10);
    MakeButton("Popup", popup->GetGameObject(), {0, 0});
    std::vector<std::string> names;
    // Canvas order is compared first, which puts Popup in front, and then the later sibling comes
    // before the earlier one.
    for (engine::GameObject* hit : m_events.RaycastAll(kCentre))
        names.push_back(hit->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Popup", "Upper", "Lower"}));
    // The single raycast returns the first entry of the same list.
    EXPECT_EQ(m_events.Raycast(kCentre)->Name(), "Popup");
    EXPECT_TRUE(m_events.RaycastAll({5, 5}).empty());
}

} // namespace
