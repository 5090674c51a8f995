#pragma once

#include "engine/core/Object.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// What the one pointer did, in screen pixels (origin top left) at a realtime second.
enum class PointerAction { Down, Move, Up };
struct PointerInput {
    PointerAction action = PointerAction::Move;
    glm::vec2 pixel{0.0f};
};

/// The one queue of pointer input for a frame: the mouse and the scripted drivers push into it, and the
/// event system takes it all at the start of the next frame, so both reach the game the same way.
class PointerQueue {
public:
    void Push(PointerInput input) { m_pending.push_back(input); }
    /// Hands over everything pushed so far, oldest first.
    [[nodiscard]] std::vector<PointerInput> Drain() {
        std::vector<PointerInput> out;
        out.swap(m_pending);
        return out;
    }
    [[nodiscard]] bool Empty() const { return m_pending.empty(); }

private:
    std::vector<PointerInput> m_pending;
};

/// The raw pointer as seen in one frame, for code that reads the pointer itself rather than through
/// handlers (the cue on the table): whether it went down, is held or went up in this frame, and where.
struct PointerState {
    bool down = false;            ///< pressed during this frame
    bool held = false;            ///< pressed at the end of this frame
    bool up = false;              ///< released during this frame
    glm::vec2 position{0.0f};     ///< the last position seen, screen pixels
    glm::vec2 downPosition{0.0f}; ///< where the latest press began
};

/// One press of the pointer as the handlers see it; positions in screen pixels.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 pressPosition{0.0f};
    glm::vec2 delta{0.0f};
    /// The object the press went to (a down or click handler), and the one being dragged.
    GameObject* pointerPress = nullptr;
    GameObject* pointerDrag = nullptr;
    /// The object the press started on (what the ray cast hit).
    GameObject* pointerCurrentRaycast = nullptr;
    bool dragging = false;
    bool eligibleForClick = false;
    /// Set by a handler that uses the event, so parents do not see it.
    bool used = false;
};

/// Handlers a component implements to take pointer events; the event system finds them on the object
/// the pointer is on, or its nearest ancestor that has one.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

} // namespace engine::ui
