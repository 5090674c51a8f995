#pragma once

#include "engine/core/Object.h"

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// Resume on a later frame: after `count` frames (at least one).
struct WaitFrames {
    int count = 1;
};
/// Resume on the first frame at which `seconds` of scaled game time have passed.
struct WaitSeconds {
    float seconds = 0.0f;
};
/// Resume on the first frame at which `seconds` of unscaled realtime have passed.
struct WaitRealtime {
    float seconds = 0.0f;
};
/// Resume on the first later frame at which the condition answers true; polled once per frame.
struct WaitUntil {
    std::function<bool()> condition;
};

/// A resumable routine written as a C++20 coroutine (`co_await WaitFrames{2};`). A routine is run by the
/// engine's routine runner on a host component; it may also `co_await` another routine, which then runs
/// to its end first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;
    using Wait = std::variant<std::monostate, WaitFrames, WaitSeconds, WaitRealtime, WaitUntil>;

    struct promise_type {
        Wait wait;
        Handle child;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitFrames w) { return Set(w); }
        std::suspend_always await_transform(WaitSeconds w) { return Set(w); }
        std::suspend_always await_transform(WaitRealtime w) { return Set(w); }
        std::suspend_always await_transform(WaitUntil w) { return Set(std::move(w)); }
        std::suspend_always await_transform(Routine&& nested) {
            wait = std::monostate{};
            child = nested.Release();
            return {};
        }

    private:
        template <typename W> std::suspend_always Set(W w) {
            wait = std::move(w);
            return {};
        }
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ~Routine() { Destroy(); }

    /// True when no coroutine is held (a refused or moved-from routine).
    [[nodiscard]] bool IsNull() const { return !m_handle; }
    /// Hands the coroutine to the runner.
    [[nodiscard]] Handle Release() { return std::exchange(m_handle, {}); }

private:
    explicit Routine(Handle handle) : m_handle(handle) {}
    void Destroy() {
        if (m_handle)
            m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

/// Handle of a running routine: the only way to cancel it. A default handle is null.
struct RoutineHandle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsNull() const { return generation == 0; }
    explicit operator bool() const { return !IsNull(); }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

class Component;
struct TimeState;

/// Runs routines once per frame after Update. Each routine belongs to a host component and stops when
/// the host is destroyed or its object is deactivated.
class RoutineRunner {
public:
    explicit RoutineRunner(const TimeState& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    /// Starts the routine on the host; it runs at once up to its first wait. Null when refused
    /// (empty routine, or a host that is missing or not active).
    RoutineHandle Start(Component* host, Routine routine);
    /// Stops the routine (its code never resumes); a null or finished handle is ignored.
    void Stop(RoutineHandle handle);
    /// Stops every routine of the host.
    void StopAll(const Component* host);
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    [[nodiscard]] std::size_t RunningCount() const;

    /// Resumes every routine whose wait is over.
    void Tick();

private:
    struct Entry;
    Entry* Find(RoutineHandle handle) const;
    void Advance(Entry& entry);
    void Schedule(Entry& entry, Routine::Wait& wait);
    bool IsReady(Entry& entry) const;
    void Finish(Entry& entry);

    const TimeState& m_time;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::vector<std::uint32_t> m_free;
};

} // namespace engine
