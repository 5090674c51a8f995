#pragma once

#include "engine/core/Engine.h"
#include "engine/ui/PointerEvents.h"

#include <glm/vec2.hpp>

#include <vector>

namespace engine::ui {

/// A pointer played from a script, for tests and headless play: presses, moves and releases at screen
/// pixels, each at a realtime second counted from the script's start. Each step goes into a pointer queue
/// at the input phase of the first frame whose realtime has reached it, the same queue the mouse feeds,
/// so the event system cannot tell the two apart. An event system whose hook was added before this
/// driver's takes the steps on the next frame, as it takes the mouse's.
class ScriptedPointer {
public:
    struct Step {
        double at = 0.0;
        PointerAction action = PointerAction::Move;
        glm::vec2 pixel{0.0f};
    };
    /// Moves of a drag come one a frame at 60 frames a second unless asked otherwise.
    static constexpr double kMoveInterval = 1.0 / 60.0;

    explicit ScriptedPointer(PointerQueue& queue) : m_queue(&queue) {}
    ~ScriptedPointer();
    ScriptedPointer(const ScriptedPointer&) = delete;
    ScriptedPointer& operator=(const ScriptedPointer&) = delete;

    /// One step at a second of the script; steps at the same second keep the order they were added in. A
    /// step added to a running script for a second it has passed plays on the next frame.
    ScriptedPointer& Down(double at, glm::vec2 pixel) { return Add({at, PointerAction::Down, pixel}); }
    ScriptedPointer& Move(double at, glm::vec2 pixel) { return Add({at, PointerAction::Move, pixel}); }
    ScriptedPointer& Up(double at, glm::vec2 pixel) { return Add({at, PointerAction::Up, pixel}); }
    /// A press at a pixel, released there after the hold (0: in the same frame).
    ScriptedPointer& Tap(double at, glm::vec2 pixel, double hold = 0.0);
    /// A press at from, moves along the straight line to `to` at every interval (the last one arriving at
    /// `to` when the seconds are over), and the release there; without release the pointer stays down.
    ScriptedPointer& Drag(double at, glm::vec2 from, glm::vec2 to, double seconds, bool release = true,
                          double interval = kMoveInterval);
    /// The second of the last step (0 for an empty script).
    [[nodiscard]] double End() const { return m_steps.empty() ? 0.0 : m_steps.back().at; }
    /// The steps by their seconds.
    [[nodiscard]] const std::vector<Step>& Steps() const { return m_steps; }

    /// Plays the script at every frame's input phase, its second 0 being the next frame, until detached
    /// or destroyed. Attaching again restarts it from its first step.
    void Attach(Engine& engine);
    void Detach();
    /// Pushes every step due by the second of the script not yet pushed; answers how many. Attach calls
    /// this each frame; a caller that drives frames itself may call it instead.
    int Pump(double scriptSeconds);
    /// Stops playing and forgets every step, for a new script.
    void Clear();
    /// Every step has been pushed.
    [[nodiscard]] bool Done() const { return m_waiting == 0; }

private:
    ScriptedPointer& Add(Step step);

    PointerQueue* m_queue;
    std::vector<Step> m_steps;
    /// Whether each step has gone into the queue.
    std::vector<bool> m_pushed;
    std::size_t m_waiting = 0;
    double m_start = 0.0;
    bool m_started = false;
    Engine* m_engine = nullptr;
    HookId m_hook = 0;
};

} // namespace engine::ui
