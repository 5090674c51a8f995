/*
 * Runs coroutines frame by frame on behalf of host components. Start takes the coroutine out of
 * its Routine and advances it at once; Tick later resumes entries whose wait is over and whose
 * host still runs. Advance resumes the innermost coroutine, and Schedule turns the wait left in
 * its promise into absolute limits that IsReady compares. Finish destroys the coroutine frames and
 * recycles the entry; a stop asked for while the entry is running is put off until control returns
 * here.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

// One started routine together with the nested ones it awaits. Entries are held by unique_ptr, so
// a reference to one stays valid when a routine starts another and the vector grows.
struct RoutineRunner::Entry {
    std::uint32_t index = 0;
    std::uint32_t generation = 1;
    bool alive = false;
    // Set while the entry's coroutine or wait condition executes. Stop and StopAll then only raise
    // stopRequested, because destroying a coroutine that is not suspended is undefined behaviour.
    bool running = false;
    bool stopRequested = false;
    ObjectId host;
    // Innermost awaited routine last.
    std::vector<Routine::Handle> stack;
    // What the innermost routine waits for, in absolute terms.
    enum class Kind { NextFrame, Frame, GameTime, Realtime, Until } kind = Kind::NextFrame;
    // For Kind::Frame the frame to resume on, for the other kinds the frame the routine suspended
    // in.
    std::int64_t frame = 0;
    // Compared with frameTime for GameTime and with realtime for Realtime.
    double until = 0.0;
    std::function<bool()> condition;
};

namespace {

// A host is gone for routines once it, its object or any ancestor is marked for destruction, or once
// its object is no longer active.
bool HostRuns(const Component* host) {
    return host && !host->IsBeingDestroyed() && host->GetGameObject().ActiveInHierarchy();
}

} // namespace

RoutineRunner::RoutineRunner(const TimeState& time) : m_time(time) {}

RoutineRunner::~RoutineRunner() {
    // Coroutine handles own nothing, so suspended frames must be destroyed here for their locals
    // to be destructed.
    for (auto& entry : m_entries)
        if (entry->alive)
            Finish(*entry);
}

RoutineHandle RoutineRunner::Start(Component* host, Routine routine) {
    if (routine.IsNull())
        return {};
    // On refusal the coroutine is still held by the routine parameter, whose destructor frees it.
    if (!HostRuns(host)) {
        Log::Error("Routine not started: host '{}' is not active", host ? host->GetGameObject().Name() : "");
        return {};
    }
    std::uint32_t index;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_entries.size());
        m_entries.push_back(std::make_unique<Entry>());
        m_entries.back()->index = index;
    }
    Entry& entry = *m_entries[index];
    entry.alive = true;
    entry.stopRequested = false;
    entry.host = host->Id();
    entry.stack.clear();
    entry.stack.push_back(routine.Release());
    // Taken before Advance, which may finish the routine and raise the generation; the caller then
    // gets a handle that is already stale. Handle indices are one-based, and Find subtracts the 1
    // again.
    const RoutineHandle handle{index + 1, entry.generation};
    Advance(entry);
    return handle;
}

RoutineRunner::Entry* RoutineRunner::Find(RoutineHandle handle) const {
    if (handle.IsNull() || handle.index == 0 || handle.index > m_entries.size())
        return nullptr;
    Entry* entry = m_entries[handle.index - 1].get();
    return entry->alive && entry->generation == handle.generation ? entry : nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    Entry* entry = Find(handle);
    if (!entry)
        return;
    if (entry->running)
        entry->stopRequested = true;
    else
        Finish(*entry);
}

void RoutineRunner::StopAll(const Component* host) {
    if (!host)
        return;
    for (auto& entry : m_entries) {
        if (!entry->alive || entry->host != host->Id())
            continue;
        if (entry->running)
            entry->stopRequested = true;
        else
            Finish(*entry);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const Entry* entry = Find(handle);
    // A routine asked to stop no longer counts as running here, though RunningCount includes it
    // until Finish.
    return entry && !entry->stopRequested;
}

std::size_t RoutineRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->alive; }));
}

void RoutineRunner::Finish(Entry& entry) {
    // Innermost first, since a nested coroutine may hold references into the frames that await it.
    for (auto it = entry.stack.rbegin(); it != entry.stack.rend(); ++it)
        it->destroy();
    entry.stack.clear();
    entry.condition = nullptr;
    entry.alive = false;
    entry.running = false;
    // Makes old handles stale before the entry is reused, skipping 0 because that marks a null
    // handle.
    if (++entry.generation == 0)
        entry.generation = 1;
    m_free.push_back(entry.index);
}

void RoutineRunner::Schedule(Entry& entry, Routine::Wait& wait) {
    using Kind = Entry::Kind;
    entry.frame = m_time.frameCount;
    entry.condition = nullptr;
    if (auto* frames = std::get_if<WaitFrames>(&wait)) {
        entry.kind = Kind::Frame;
        // In frame 10 a count of 2 gives frame 12, and a count of 0 or less gives frame 11.
        entry.frame = m_time.frameCount + std::max(1, frames->count);
    } else if (auto* seconds = std::get_if<WaitSeconds>(&wait)) {
        entry.kind = Kind::GameTime;
        // At frameTime 5.0 a wait of 0.5 ends on the first later frame whose frameTime is at least
        // 5.5.
        entry.until = m_time.frameTime + seconds->seconds;
    } else if (auto* real = std::get_if<WaitRealtime>(&wait)) {
        entry.kind = Kind::Realtime;
        entry.until = m_time.realtime + real->seconds;
    } else if (auto* until = std::get_if<WaitUntil>(&wait)) {
        entry.kind = Kind::Until;
        entry.condition = std::move(until->condition);
    } else {
        entry.kind = Kind::NextFrame;
    }
    wait = std::monostate{};
}

bool RoutineRunner::IsReady(Entry& entry) const {
    using Kind = Entry::Kind;
    // Nothing resumes in the frame it suspended in.
    if (entry.kind != Kind::Frame && m_time.frameCount <= entry.frame)
        return false;
    switch (entry.kind) {
    case Kind::NextFrame:
        return true;
    case Kind::Frame:
        return m_time.frameCount >= entry.frame;
    case Kind::GameTime:
        return m_time.frameTime >= entry.until;
    case Kind::Realtime:
        return m_time.realtime >= entry.until;
    case Kind::Until:
        // An empty condition counts as met; calling an empty std::function would throw.
        return !entry.condition || entry.condition();
    }
    return true;
}

void RoutineRunner::Advance(Entry& entry) {
    entry.running = true;
    while (!entry.stack.empty() && !entry.stopRequested) {
        Routine::Handle top = entry.stack.back();
        top.resume();
        if (top.done()) {
            // The coroutine stays suspended at its end, so its frame has to be destroyed
            // explicitly.
            top.destroy();
            entry.stack.pop_back();
            continue; // the awaiting routine goes on at once
        }
        // The exchange clears child, so the same nested routine is not pushed again when this one
        // resumes.
        if (Routine::Handle child = std::exchange(top.promise().child, {})) {
            entry.stack.push_back(child);
            continue; // a nested routine starts at once
        }
        Schedule(entry, top.promise().wait);
        break;
    }
    entry.running = false;
    if (entry.stack.empty() || entry.stopRequested)
        Finish(entry);
}

void RoutineRunner::Tick() {
    using Kind = Entry::Kind;
    // Entries appended during this pass wait for the next Tick. A routine started into a recycled
    // entry may still be visited, but IsReady holds it back because it suspended in this frame.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *m_entries[i];
        if (!entry.alive)
            continue;
        // Timed waits are plain comparisons: test them before resolving the host.
        if (entry.kind != Kind::Until && !IsReady(entry))
            continue;
        // The host is looked up by id, so a destroyed component resolves to null and its routine
        // is finished.
        if (!HostRuns(dynamic_cast<Component*>(Object::Resolve(entry.host)))) {
            Finish(entry);
            continue;
        }
        // A wait condition may run game code that stops this very routine: finish it only afterwards.
        entry.running = true;
        const bool ready = entry.kind != Kind::Until || IsReady(entry);
        entry.running = false;
        if (entry.stopRequested)
            Finish(entry);
        else if (ready)
            Advance(entry);
    }
}

} // namespace engine
