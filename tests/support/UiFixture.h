#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectNode.h"

#include "tests/support/EngineFixture.h"

#include <string>

namespace testsupport {

/// An engine with the canvas of a 540 x 1170 screen (1080 x 2340 units) and an event system taking the
/// pointer at the input phase: the interface tests build their nodes on it and drive it by pointer.
class UiFixture : public EngineFixture {
protected:
    void SetUp() override {
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        m_canvas = root->AddComponent<engine::ui::Canvas>();
        m_canvas->SetScreenSize(540, 1170);
        m_events.Attach(GetEngine());
    }
    /// A rect node of that size at an anchored position (centre anchors) under the parent.
    engine::ui::RectNode* Node(const std::string& name, engine::GameObject& parent, glm::vec2 size,
                               glm::vec2 at = {}) {
        engine::GameObject* go = engine::GameObject::Create(name, &parent);
        auto* node = go->AddComponent<engine::ui::RectNode>();
        node->SetSizeDelta(size);
        node->SetAnchoredPosition(at);
        return node;
    }
    /// One pointer step at a canvas point, then one frame.
    void Pointer(engine::ui::PointerAction action, glm::vec2 canvasPoint) {
        m_events.Queue().Push({action, m_canvas->CanvasToScreen(canvasPoint)});
        Frames(1);
    }
    /// A press and release at a canvas point in one frame.
    void Tap(glm::vec2 canvasPoint) {
        const glm::vec2 pixel = m_canvas->CanvasToScreen(canvasPoint);
        m_events.Queue().Push({engine::ui::PointerAction::Down, pixel});
        m_events.Queue().Push({engine::ui::PointerAction::Up, pixel});
        Frames(1);
    }

    engine::ui::Canvas* m_canvas = nullptr;
    engine::ui::EventSystem m_events;
};

} // namespace testsupport
