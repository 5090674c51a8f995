/*
 * Drives the game frame by frame: it reads the clock into one shared TimeState, spends scaled time
 * on fixed steps, then updates the world, ticks routines and draws. The constructor installs the
 * engine in a process-wide slot, which Current, TryCurrent and the free helpers read. The time and
 * deltaTime fields are rewritten as a frame moves between fixed and variable stepping, so their
 * meaning depends on who reads them when. Hooks sit in one list and are filtered by phase.
 */
#include "engine/core/Engine.h"

#include "engine/core/Assets.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Redraw.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using CurrentEngine = InstallSlot<Engine>;

} // namespace

Status EngineSettings::Validate() const {
    // Tested in hundredths with a tolerance because a float cannot hold 0.02 exactly: 0.02 gives
    // about 2 and passes, 0.025 gives 2.5 and fails. The lower bound of 1 rejects tiny steps that
    // would round to 0 within the tolerance.
    const double hundredths = static_cast<double>(fixedDeltaTime) * 100.0;
    if (!(fixedDeltaTime > 0.0f) || std::round(hundredths) < 1.0 ||
        std::abs(hundredths - std::round(hundredths)) > 1e-4)
        return Error{fmt::format("fixedDeltaTime {} is not a whole multiple of 0.01 s", fixedDeltaTime)};
    if (maxFixedStepsPerFrame < 1)
        return Error{fmt::format("maxFixedStepsPerFrame {} must be at least 1", maxFixedStepsPerFrame)};
    // Negated so that NaN fails as well.
    if (!(maximumDeltaTime >= fixedDeltaTime))
        return Error{fmt::format("maximumDeltaTime {} is shorter than the fixed step", maximumDeltaTime)};
    return Status::Success();
}

Engine::Engine(EngineSettings settings, std::unique_ptr<Clock> clock)
    : m_settings(settings), m_clock(clock ? std::move(clock) : std::make_unique<SystemClock>()) {
    const Status valid = m_settings.Validate();
    ENGINE_ASSERT(valid.Ok(), "invalid engine settings");
    if (!valid.Ok()) {
        Log::Error("Invalid engine settings: {}; using the defaults", valid.ErrorMessage());
        m_settings = EngineSettings{};
    }
    // Installed before the world and assets are built, so Current already answers during their
    // construction; the earlier engine is kept for the destructor.
    m_previous = CurrentEngine::Installed();
    CurrentEngine::Install(this);
    m_time.fixedDeltaTime = m_settings.fixedDeltaTime;
    m_time.unixTime = m_clock->UnixTime();
    m_lastRealtime = m_clock->Realtime();
    m_time.realtime = m_lastRealtime;
    m_routines = std::make_unique<RoutineRunner>(m_time);
    m_world = std::make_unique<World>(*m_routines);
    m_assets = std::make_unique<Assets>();
}

Engine::~Engine() {
    // Assets switch off while the world still exists (a pool's disable step destroys its parked objects);
    // the world then tears down with every asset still readable; the assets go last.
    m_assets->DisableAll();
    m_world->FlushDestroys();
    // Torn down while the engine still holds it: a component going may destroy other objects through it.
    m_world->DestroyAll();
    // The world was built on the routine runner, so it goes first.
    m_world.reset();
    m_routines.reset();
    m_assets.reset();
    if (CurrentEngine::Installed() == this)
        CurrentEngine::Install(m_previous);
}

Engine& Engine::Current() {
    Engine* current = CurrentEngine::Installed();
    ENGINE_ASSERT(current != nullptr, "no engine is running");
    return *current;
}

Engine* Engine::TryCurrent() {
    return CurrentEngine::Installed();
}

void Engine::SetTimeScale(float scale) {
    m_time.timeScale = std::max(0.0f, scale);
}

HookId Engine::AddHook(Phase phase, std::function<void()> hook) {
    const HookId id = m_nextHook++;
    m_hooks.push_back(Hook{id, phase, std::move(hook)});
    return id;
}

// Only empties the callback: erasing here would shift the entries under a running RunHooks loop.
// Frame drops the emptied ones at its end.
void Engine::RemoveHook(HookId id) {
    for (auto& hook : m_hooks)
        if (hook.id == id)
            hook.fn = nullptr;
}

void Engine::RunHooks(Phase phase) {
    // Index loop: a hook may add hooks; those run from the next frame on.
    const std::size_t count = m_hooks.size();
    for (std::size_t i = 0; i < count; ++i)
        if (m_hooks[i].phase == phase && m_hooks[i].fn)
            m_hooks[i].fn();
}

void Engine::BeginFrame() {
    m_clock->OnFrame();
    const double realtime = m_clock->Realtime();
    // A clock that steps back counts as no time passed.
    const double unscaled = std::max(0.0, realtime - m_lastRealtime);
    m_lastRealtime = realtime;
    m_time.realtime = realtime;
    m_time.unixTime = m_clock->UnixTime();
    m_time.unscaledDeltaTime = static_cast<float>(unscaled);
    // With the default limit, a 2 s stall at scale 0.5 adds about 0.167 s of game time, while
    // unscaledDeltaTime still reports 2 s.
    const double clamped = std::min(unscaled, static_cast<double>(m_settings.maximumDeltaTime));
    const double delta = clamped * m_time.timeScale;
    m_time.frameDeltaTime = static_cast<float>(delta);
    m_time.frameTime += delta;
    ++m_time.frameCount;
    m_accumulator += delta;
}

void Engine::RunFixedSteps() {
    const double step = m_settings.fixedDeltaTime;
    int steps = 0;
    // With a step of 0.02, 0.05 s runs two steps and leaves 0.01 for the next frame. At the cap of
    // 8, 0.33 s runs 0.16 s and keeps only about 0.01 of the rest.
    while (m_accumulator >= step && steps < m_settings.maxFixedStepsPerFrame) {
        m_accumulator -= step;
        ++steps;
        m_time.fixedTime += step;
        m_time.time = m_time.fixedTime;
        m_time.deltaTime = m_settings.fixedDeltaTime;
        m_time.inFixedStep = true;
        m_world->RunPendingStarts();
        m_world->RunFixedUpdate();
        RunHooks(Phase::FixedStep);
    }
    // A frame longer than the step cap allows drops its remainder instead of spiralling.
    if (m_accumulator >= step)
        m_accumulator = std::fmod(m_accumulator, step);
    m_time.inFixedStep = false;
    m_time.time = m_time.frameTime;
    m_time.deltaTime = m_time.frameDeltaTime;
}

void Engine::Frame() {
    BeginFrame();
    m_time.time = m_time.frameTime;
    m_time.deltaTime = m_time.frameDeltaTime;
    RunHooks(Phase::Input);
    RunFixedSteps();
    m_world->RunPendingStarts();
    m_world->RunUpdate();
    m_routines->Tick();
    RunHooks(Phase::AfterUpdate);
    m_world->RunLateUpdate();
    RunRender();
    m_world->EndOfFrame();
    RunHooks(Phase::EndOfFrame);
    std::erase_if(m_hooks, [](const Hook& h) { return !h.fn; });
}

void Engine::SetRenderOnDemand(bool onDemand, std::function<void()> beforeDraw) {
    m_renderOnDemand = onDemand;
    m_beforeDraw = onDemand ? std::move(beforeDraw) : nullptr;
    m_redraw = true; // whoever switches draws a fresh picture first
}

void Engine::RunRender() {
    m_frameDrawn = !m_renderOnDemand || m_redraw;
    if (!m_frameDrawn)
        return;
    // Cleared before drawing, so a request made later in the frame, such as in an EndOfFrame hook,
    // survives until the next one.
    m_redraw = false;
    m_drawing = true;
    if (m_beforeDraw)
        m_beforeDraw();
    RunHooks(Phase::Render);
    m_drawing = false;
}

// A quit ends the loop between frames, so the frame that asked for it still completes.
void Engine::RunFrames(std::int64_t count) {
    for (std::int64_t i = 0; i < count && !m_quit; ++i)
        Frame();
}

void RequestRedraw() {
    if (Engine* engine = CurrentEngine::Installed())
        engine->RequestRedraw();
}

std::int64_t Time::UnixNow() {
    return static_cast<std::int64_t>(std::floor(Engine::Current().Time().unixTime));
}

} // namespace engine
