/*
 * Turns queued pointer inputs into enter, exit, down, up, drag and click calls on components.
 * Attach hooks Process into the engine's input phase, where it drains the queue and handles the
 * inputs in order. Hits come from a ray cast through the canvases, and the receiver is usually the
 * nearest object up the parents with a fitting handler. m_hover, m_press and m_drag carry the
 * objects concerned from one input to the next, and m_data accompanies a press until its release.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Redraw.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace engine::ui {
namespace {

// The nearest object from start upward with an enabled component implementing the handler, or null.
template <typename Handler> GameObject* HandlerObject(GameObject* start) {
    for (Transform* t = start != nullptr ? &start->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        for (const auto& component : t->GetGameObject().Components())
            if (component->IsActiveAndEnabled() && dynamic_cast<Handler*>(component.get()) != nullptr)
                return &t->GetGameObject();
    }
    return nullptr;
}

// Calls the handler on every enabled component of the object that implements it.
template <typename Handler, typename Fn> void Send(GameObject* object, Fn&& fn) {
    if (object == nullptr)
        return;
    // The handlers are collected before the first call, because a handler may add or remove
    // components and so change the list being walked.
    std::vector<Handler*> handlers;
    for (const auto& component : object->Components())
        if (component->IsActiveAndEnabled())
            if (auto* handler = dynamic_cast<Handler*>(component.get()))
                handlers.push_back(handler);
    for (Handler* handler : handlers)
        fn(*handler);
}

// Sends the handler's event to the nearest object from start upward that has it; answers that object.
template <typename Handler, typename Fn> GameObject* SendUp(GameObject* start, Fn&& fn) {
    GameObject* target = HandlerObject<Handler>(start);
    Send<Handler>(target, fn);
    return target;
}

// Calls visit with every ray-cast target's object under the pixel, topmost first, until it answers false.
template <typename Visit> void VisitHits(glm::vec2 pixel, Visit&& visit) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return;
    std::vector<Canvas*> canvases = engine->GetWorld().FindObjectsOfType<Canvas>();
    // Highest order first, the reverse of the drawing order, so the canvas in front is asked
    // before those behind it.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (const Canvas* canvas : canvases) {
        if (!canvas->IsActiveAndEnabled())
            continue;
        const glm::vec2 point = canvas->ScreenToCanvas(pixel);
        // Drawn in depth-first order, so the last one drawn is on top.
        const auto graphics = canvas->GetGameObject().GetComponentsInChildren<Graphic>();
        for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
            const Graphic* graphic = *it;
            if (!graphic->raycastTarget || !graphic->IsActiveAndEnabled())
                continue;
            // A graphic skipped here does not stop the ray; the search goes on to what lies behind
            // it.
            if (!GroupsBlockRaycasts(graphic->GetGameObject()) || !graphic->HitTest(point))
                continue;
            // A point outside a mask above the graphic misses it: the part is scrolled out of view.
            if (auto clip = ClipOf(graphic->GetGameObject()); clip && !clip->Contains(point))
                continue;
            if (!visit(graphic->GetGameObject()))
                return;
        }
    }
}

std::int64_t FrameNow() {
    const Engine* engine = Engine::TryCurrent();
    return engine != nullptr ? engine->Time().frameCount : 0;
}

} // namespace

EventSystem::~EventSystem() {
    Detach();
}

void EventSystem::Attach(Engine& engine) {
    // Detaching first keeps a repeated Attach from leaving two hooks behind.
    Detach();
    m_engine = &engine;
    m_hook = engine.AddHook(Phase::Input, [this] { Process(); });
}

void EventSystem::Detach() {
    // The hook is removed only while the attached engine is still the current one; otherwise the
    // stored pointer may outlive its engine and is dropped without being used.
    if (m_engine != nullptr && Engine::TryCurrent() == m_engine)
        m_engine->RemoveHook(m_hook);
    m_engine = nullptr;
}

GameObject* EventSystem::Raycast(glm::vec2 pixel) const {
    GameObject* top = nullptr;
    VisitHits(pixel, [&](GameObject& hit) {
        top = &hit;
        return false;
    });
    return top;
}

std::vector<GameObject*> EventSystem::RaycastAll(glm::vec2 pixel) const {
    std::vector<GameObject*> hits;
    VisitHits(pixel, [&](GameObject& hit) {
        hits.push_back(&hit);
        return true;
    });
    return hits;
}

PointerState EventSystem::Pointer() const {
    const std::int64_t frame = FrameNow();
    // The down and up flags hold only for the frame that handled them. A tap whose two inputs
    // arrive in one frame reports both as true and held as false.
    return {.down = m_downFrame == frame,
            .held = m_pressed,
            .up = m_upFrame == frame,
            .position = m_lastPixel,
            .downPosition = m_downPixel};
}

void EventSystem::Process() {
    const auto inputs = m_queue.Drain();
    // Whatever the pointer touches may change its look (a pressed tint, a drag).
    if (!inputs.empty())
        RequestRedraw();
    for (const PointerInput& input : inputs) {
        switch (input.action) {
        case PointerAction::Down:
            Down(input.pixel);
            break;
        case PointerAction::Move:
            Move(input.pixel);
            break;
        case PointerAction::Up:
            Up(input.pixel);
            break;
        }
    }
}

void EventSystem::UpdateHover(GameObject* hit) {
    GameObject* previous = m_hover.Get();
    if (previous == hit)
        return;
    // Exit what the pointer left and enter what it reached, each along its own chain of parents.
    for (Transform* t = previous != nullptr ? &previous->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        // The walk stops at the first parent shared with the new hit, which stays hovered. Going
        // from a label in one button to another button on the same panel exits the label and the
        // first button, not the panel.
        if (hit != nullptr && hit->GetTransform().IsChildOf(*t))
            break;
        Send<IPointerExitHandler>(&t->GetGameObject(),
                                  [&](IPointerExitHandler& h) { h.OnPointerExit(m_data); });
    }
    for (Transform* t = hit != nullptr ? &hit->GetTransform() : nullptr; t != nullptr; t = t->Parent()) {
        if (previous != nullptr && previous->GetTransform().IsChildOf(*t))
            break;
        Send<IPointerEnterHandler>(&t->GetGameObject(),
                                   [&](IPointerEnterHandler& h) { h.OnPointerEnter(m_data); });
    }
    m_hover = hit;
}

void EventSystem::Down(glm::vec2 pixel) {
    // A second down without an up first finishes the old press at its last position, so the held
    // control still gets its up event. This must precede the reset of m_data, which that Up reads.
    if (m_pressed)
        Up(m_data.position);
    m_data = {};
    m_data.position = m_data.pressPosition = pixel;
    GameObject* hit = Raycast(pixel);
    m_data.pointerCurrentRaycast = hit;
    UpdateHover(hit);
    // Set before the handlers run, so a down handler can clear it to prevent the click.
    m_data.eligibleForClick = true;
    GameObject* press =
        SendUp<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(m_data); });
    // An object that handles clicks but not downs must still be remembered, or Up would have no
    // press to match with its click target.
    if (press == nullptr)
        press = HandlerObject<IPointerClickHandler>(hit);
    m_press = press;
    m_drag = HandlerObject<IDragHandler>(hit);
    m_data.pointerPress = press;
    m_data.pointerDrag = m_drag.Get();
    m_pressed = true;
    m_downFrame = FrameNow();
    m_downPixel = m_lastPixel = pixel;
}

void EventSystem::Move(glm::vec2 pixel) {
    m_lastPixel = pixel;
    m_data.delta = pixel - m_data.position;
    m_data.position = pixel;
    GameObject* hit = Raycast(pixel);
    m_data.pointerCurrentRaycast = hit;
    UpdateHover(hit);
    GameObject* drag = m_drag.Get();
    if (!m_pressed || drag == nullptr)
        return;
    // The distance counts from the press point, not from the previous move, so ten moves of one
    // pixel in a line add up to ten.
    if (!m_data.dragging && glm::length(pixel - m_data.pressPosition) >= kDragThreshold) {
        m_data.dragging = true;
        Send<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(m_data); });
        // The press turns into a drag: the control it started on is let go and will not click.
        if (GameObject* press = m_press.Get(); press != nullptr && press != drag) {
            // An object that is both press and drag target does not come here: it keeps its press,
            // gets its up event on release and may still click.
            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
            m_data.eligibleForClick = false;
            m_press = nullptr;
            m_data.pointerPress = nullptr;
        }
    }
    if (m_data.dragging)
        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(m_data); });
}

void EventSystem::Up(glm::vec2 pixel) {
    m_lastPixel = pixel;
    if (!m_pressed)
        return;
    m_upFrame = FrameNow();
    // A release at a new position is handled as a move first, so hover and drag catch up; that
    // move can itself start the drag and cancel the click.
    if (pixel != m_data.position)
        Move(pixel);
    GameObject* press = m_press.Get();
    Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(m_data); });
    // The click needs the release to resolve to the object that was pressed. Pressing a button's
    // label and releasing on its icon still clicks, as both lead up to the same button.
    GameObject* clickTarget = HandlerObject<IPointerClickHandler>(Raycast(pixel));
    if (press != nullptr && press == clickTarget && m_data.eligibleForClick)
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(m_data); });
    // The drag ends after the up and click events, and the state is cleared last, so handlers of
    // all three still see dragging and the drag object in m_data.
    if (m_data.dragging)
        Send<IEndDragHandler>(m_drag.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(m_data); });
    m_pressed = false;
    m_press = nullptr;
    m_drag = nullptr;
    m_data.dragging = false;
    m_data.pointerPress = nullptr;
    m_data.pointerDrag = nullptr;
}

} // namespace engine::ui
