#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Result.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Assets;

/// Engine settings fixed for a run.
struct EngineSettings {
    /// Fixed physics step in seconds; a whole multiple of 0.01 s.
    float fixedDeltaTime = 0.02f;
    /// Most fixed steps run in one frame; the rest of a long frame is dropped.
    int maxFixedStepsPerFrame = 8;
    /// Longest game-time frame; longer realtime frames are clamped to it.
    float maximumDeltaTime = 1.0f / 3.0f;

    /// Checks the values; the error names the bad field.
    [[nodiscard]] Status Validate() const;
};

/// The clocks as the game reads them during a frame.
struct TimeState {
    double time = 0.0;           ///< scaled game time at this frame (fixed time inside a fixed step)
    double frameTime = 0.0;      ///< scaled game time at the start of this frame's Update
    double fixedTime = 0.0;      ///< scaled game time of the last fixed step
    float deltaTime = 0.0f;      ///< scaled seconds since the previous frame (the fixed step inside one)
    float frameDeltaTime = 0.0f; ///< scaled seconds of this frame, whatever phase runs
    float unscaledDeltaTime = 0.0f;
    double realtime = 0.0; ///< unscaled seconds since start
    double unixTime = 0.0; ///< wall clock, unix seconds
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    std::int64_t frameCount = 0; ///< frames begun so far; the first frame is 1
    bool inFixedStep = false;
};

/// Points of the frame at which systems run their own work.
enum class Phase {
    Input,       ///< start of the frame: platform events, dispatcher, network pump
    FixedStep,   ///< after every FixedUpdate of a fixed step: the physics step and its callbacks
    AfterUpdate, ///< after Update and routines: tweens
    Render,      ///< after LateUpdate
    EndOfFrame,  ///< after deferred destruction: save writes
};

/// Id of a hook, for removing it.
using HookId = std::uint32_t;

/// The engine: clocks, the world of objects, routines, data assets and the frame loop.
/// Frame order: input -> fixed steps (FixedUpdate, physics) -> Update -> routines -> AfterUpdate ->
/// LateUpdate -> render -> end of frame (scene load step, deferred destroys, end-of-frame hooks).
class Engine {
public:
    explicit Engine(EngineSettings settings = {}, std::unique_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine (the newest alive; its constructor installs it, its destructor puts back the
    /// previous one). Only one runs at a time.
    [[nodiscard]] static Engine& Current();
    [[nodiscard]] static Engine* TryCurrent();

    /// Runs one whole frame.
    void Frame();
    /// Runs frames until the count is reached or a quit is requested.
    void RunFrames(std::int64_t count);

    [[nodiscard]] World& GetWorld() { return *m_world; }
    [[nodiscard]] RoutineRunner& Routines() { return *m_routines; }
    [[nodiscard]] Assets& GetAssets() { return *m_assets; }
    [[nodiscard]] const TimeState& Time() const { return m_time; }
    [[nodiscard]] const EngineSettings& Settings() const { return m_settings; }
    [[nodiscard]] Clock& GetClock() { return *m_clock; }
    void SetTimeScale(float scale);

    /// Adds work at a point of the frame; hooks of a phase run in the order added.
    HookId AddHook(Phase phase, std::function<void()> hook);
    void RemoveHook(HookId id);

    /// Render on demand (the window loop turns it on): the Render phase runs only in frames where
    /// something shown changed since the last one that ran it (see RequestRedraw), and always in the
    /// first; `beforeDraw` runs just before the Render hooks of such a frame (the loop clears its canvas
    /// there). Off (the default, and for tests and benchmarks that step frames themselves), every frame
    /// runs the Render phase.
    void SetRenderOnDemand(bool onDemand, std::function<void()> beforeDraw = {});
    [[nodiscard]] bool RenderOnDemand() const { return m_renderOnDemand; }
    /// Something shown has changed: the next Render phase must run. Requests made while the Render phase
    /// runs are ignored (drawing changes nothing shown).
    void RequestRedraw() {
        if (!m_drawing)
            m_redraw = true;
    }
    /// Whether a redraw is pending for the coming Render phase.
    [[nodiscard]] bool RedrawRequested() const { return m_redraw; }
    /// Whether the last frame ran its Render phase (drew a picture to present).
    [[nodiscard]] bool FrameDrawn() const { return m_frameDrawn; }

    void RequestQuit() { m_quit = true; }
    [[nodiscard]] bool QuitRequested() const { return m_quit; }

private:
    void BeginFrame();
    void RunFixedSteps();
    void RunHooks(Phase phase);
    void RunRender();

    struct Hook {
        HookId id;
        Phase phase;
        std::function<void()> fn;
    };

    EngineSettings m_settings;
    std::unique_ptr<Clock> m_clock;
    TimeState m_time;
    double m_accumulator = 0.0;
    double m_lastRealtime = 0.0;
    std::unique_ptr<RoutineRunner> m_routines;
    std::unique_ptr<World> m_world;
    std::unique_ptr<Assets> m_assets;
    std::vector<Hook> m_hooks;
    HookId m_nextHook = 1;
    bool m_quit = false;
    bool m_renderOnDemand = false;
    std::function<void()> m_beforeDraw;
    bool m_redraw = true; // the first frame always draws
    bool m_drawing = false;
    bool m_frameDrawn = false;
    Engine* m_previous = nullptr;
};

/// The running engine's clocks, for game code.
class Time {
public:
    /// Scaled game seconds (the fixed time inside a fixed step).
    [[nodiscard]] static float GameTime() { return static_cast<float>(Engine::Current().Time().time); }
    [[nodiscard]] static double GameTimeDouble() { return Engine::Current().Time().time; }
    [[nodiscard]] static float DeltaTime() { return Engine::Current().Time().deltaTime; }
    [[nodiscard]] static float FixedDeltaTime() { return Engine::Current().Time().fixedDeltaTime; }
    [[nodiscard]] static float UnscaledDeltaTime() { return Engine::Current().Time().unscaledDeltaTime; }
    [[nodiscard]] static float Realtime() { return static_cast<float>(Engine::Current().Time().realtime); }
    [[nodiscard]] static std::int64_t FrameCount() { return Engine::Current().Time().frameCount; }
    [[nodiscard]] static float TimeScale() { return Engine::Current().Time().timeScale; }
    /// Wall clock in whole unix seconds (UTC).
    [[nodiscard]] static std::int64_t UnixNow();
};

} // namespace engine
