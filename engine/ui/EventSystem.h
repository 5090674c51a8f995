#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::ui {

/// Routes the one pointer to the interface: each frame at the input phase it takes the queued input and
/// sends down, up, click, enter, exit and drag events to the topmost control under the pointer (canvases
/// by sorting order, then draw order). A press that moves past the drag threshold starts a drag on the
/// nearest drag handler and clicks nothing; a press released off its control clicks nothing.
class EventSystem {
public:
    /// Pixels a press must move before it becomes a drag.
    static constexpr float kDragThreshold = 10.0f;

    EventSystem() = default;
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    /// Processes the queue at every frame's input phase of the engine, until destroyed or detached.
    void Attach(Engine& engine);
    void Detach();

    [[nodiscard]] PointerQueue& Queue() { return m_queue; }
    /// Handles everything queued now (the input phase calls this).
    void Process();

    /// The object of the topmost ray-cast target under a screen pixel, or null.
    [[nodiscard]] GameObject* Raycast(glm::vec2 pixel) const;
    /// Whether a screen pixel lies on an interface control (a touch there is not a touch on the table).
    [[nodiscard]] bool IsPointerOverControl(glm::vec2 pixel) const { return Raycast(pixel) != nullptr; }
    /// Every ray-cast target's object under a screen pixel, topmost first.
    [[nodiscard]] std::vector<GameObject*> RaycastAll(glm::vec2 pixel) const;
    /// Whether the pointer is held down.
    [[nodiscard]] bool IsPressed() const { return m_pressed; }
    /// The pointer as seen in the running frame: down and up name what Process saw happen in it.
    [[nodiscard]] PointerState Pointer() const;

private:
    void Down(glm::vec2 pixel);
    void Move(glm::vec2 pixel);
    void Up(glm::vec2 pixel);
    void UpdateHover(GameObject* hit);

    PointerQueue m_queue;
    // The frames of the latest press and release, and the raw positions, for Pointer.
    std::int64_t m_downFrame = -1;
    std::int64_t m_upFrame = -1;
    glm::vec2 m_lastPixel{0.0f};
    glm::vec2 m_downPixel{0.0f};
    PointerEventData m_data;
    Ref<GameObject> m_press;
    Ref<GameObject> m_drag;
    Ref<GameObject> m_hover;
    bool m_pressed = false;
    Engine* m_engine = nullptr;
    HookId m_hook = 0;
};

} // namespace engine::ui
