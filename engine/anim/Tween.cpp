/*
 * Keeps the running tweens of an engine in reusable slots and moves them along at each update. A
 * handle holds a runner serial, a slot index and a generation, and its calls look the record up
 * afresh, so a stale handle finds nothing. Update takes the records in creation order through
 * waiting, start, writing and finish. Ending only marks a record and raises its generation; Sweep
 * frees the slot later, when no update or callback is running, because references to the record
 * may still be in use.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenRecord.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// Counts from 1 because 0 marks a handle that was never given a tween.
std::uint32_t NextRunnerSerial() {
    static std::atomic<std::uint32_t> next{1};
    return next++;
}

void Call(const std::function<void()>& callback) {
    if (callback)
        callback();
}

} // namespace

// [SECTION] Handle

Tween::Record* Tween::Find() const {
    if (m_runner == 0)
        return nullptr;
    TweenRunner* runner = TweenRunner::TryCurrent();
    // Slot numbers start over in each runner, so without the serial an old handle could match a
    // tween of a newer runner.
    if (runner == nullptr || runner->Serial() != m_runner)
        return nullptr;
    return runner->Resolve(m_index, m_generation);
}

bool Tween::IsActive() const {
    return Find() != nullptr;
}

bool Tween::IsPlaying() const {
    const Record* r = Find();
    return r && !r->paused && r->started;
}

Tween& Tween::SetEase(Ease ease) {
    if (Record* r = Find()) {
        r->ease = ease;
        // Shape prefers a curve over the ease, so a leftover curve would hide the new ease.
        r->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(Curve curve) {
    if (Record* r = Find())
        r->curve = curve.Empty() ? nullptr : std::make_shared<const Curve>(std::move(curve));
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Record* r = Find(); r && !r->started)
        r->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (Record* r = Find()) {
        // Any negative count becomes -1, endless, and 0 becomes 1. Step works out the total anew
        // each time, so this also takes effect on a running tween.
        r->loops = loops < 0 ? -1 : std::max(1, loops);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (Record* r = Find())
        r->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetSpeedBased(bool speedBased) {
    if (Record* r = Find(); r && !r->started)
        r->speedBased = speedBased;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Record* r = Find(); r && !r->started)
        r->relative = relative;
    return *this;
}

Tween& Tween::SetTarget(Ref<Object> target) {
    if (Record* r = Find()) {
        r->target = target;
        // Kept apart from the reference, so that TargetGone can tell a vanished target from none
        // at all.
        r->hasTarget = !target.IsNull();
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (Record* r = Find())
        r->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (Record* r = Find())
        r->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (Record* r = Find())
        r->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (Record* r = Find())
        r->paused = true;
}

void Tween::Play() {
    if (Record* r = Find())
        r->paused = false;
}

void Tween::Kill(bool complete) {
    Record* r = Find();
    if (r == nullptr)
        return;
    TweenRunner* runner = TweenRunner::TryCurrent();
    if (complete)
        runner->Finish(*r);
    else
        runner->End(*r);
}

float Tween::Elapsed() const {
    const Record* r = Find();
    return r ? r->position : 0.0f;
}

float Tween::Duration() const {
    const Record* r = Find();
    return r ? r->duration : 0.0f;
}

// [SECTION] Runner

TweenRunner::TweenRunner() : m_serial(NextRunnerSerial()) {}

TweenRunner::~TweenRunner() = default;

TweenRunner* TweenRunner::TryCurrent() {
    AnimationSystem* system = AnimationSystem::Find();
    return system ? &system->Tweens() : nullptr;
}

Tween TweenRunner::Add(std::unique_ptr<TweenDriver> driver, float duration, Ref<Object> target) {
    if (m_finished || !driver)
        return {};
    std::uint32_t index = 0;
    if (!m_free.empty()) {
        index = m_free.back();
        m_free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_records.size());
        // Held by pointer, so records stay put when a callback adds tweens and this vector grows
        // in the middle of an update.
        m_records.push_back(std::make_unique<Record>());
    }
    Record& r = *m_records[index];
    // The generation outlives the reset. If slot 3 has ended its first tween, the next one there
    // gets generation 2, and the old handle, with 1, no longer resolves.
    const std::uint32_t generation = r.generation;
    r = Record{};
    r.generation = generation;
    r.live = true;
    r.driver = std::move(driver);
    r.duration = std::max(0.0f, duration);
    r.target = target;
    r.hasTarget = !target.IsNull();
    m_order.push_back(index);
    return Tween(m_serial, index, generation);
}

TweenRunner::Record* TweenRunner::Resolve(std::uint32_t index, std::uint32_t generation) const {
    if (index >= m_records.size())
        return nullptr;
    Record* r = m_records[index].get();
    return r->live && !r->killed && r->generation == generation ? r : nullptr;
}

void TweenRunner::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens made by callbacks during this pass start moving next frame.
    ++m_busy;
    // Goes by index up to a fixed count, not by iterator, because callbacks may append to m_order
    // and move its storage.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *m_records[m_order[i]];
        Step(r, r.unscaled ? unscaledDeltaTime : deltaTime);
    }
    --m_busy;
    Sweep();
}

void TweenRunner::Step(Record& r, float dt) {
    if (r.killed)
        return;
    // Comes before the pause check, so a paused tween also ends with its target; no callbacks run.
    if (r.TargetGone()) {
        End(r);
        return;
    }
    if (r.paused)
        return;
    if (!r.started) {
        r.waited += dt;
        if (r.waited < r.delay)
            return;
        // Time beyond the delay goes into the motion: delay 0.5, waited 0.4 and dt 0.3 give a
        // first position of 0.2.
        dt = r.waited - r.delay;
        Start(r);
        if (r.killed)
            return;
    }
    r.position += dt;
    const float total = r.loops < 0 ? std::numeric_limits<float>::infinity() : r.duration * r.loops;
    if (r.position >= total) {
        Finish(r);
        return;
    }
    r.driver->Apply(r.Shape(r.FractionAt(r.position)));
    Call(r.onUpdate);
}

void TweenRunner::Start(Record& r) {
    // Set before onStart runs, so completing the tween from that callback does not start it a
    // second time.
    r.started = true;
    r.driver->Begin(r.relative);
    if (r.speedBased) {
        // Until now duration held the speed, and Distance needs Begin to have run. Distance 10 at
        // speed 4 gives 2.5 seconds; speed 0 gives 0.
        const float speed = r.duration;
        r.duration = speed > 0.0f ? r.driver->Distance() / speed : 0.0f;
    }
    ++m_busy;
    Call(r.onStart);
    --m_busy;
}

void TweenRunner::Finish(Record& r) {
    if (r.killed)
        return;
    if (r.TargetGone()) {
        End(r);
        return;
    }
    if (!r.started)
        Start(r);
    // onStart may have killed or completed the tween.
    if (r.killed)
        return;
    r.driver->Apply(r.Shape(r.EndFraction()));
    if (r.loops > 0)
        r.position = r.duration * r.loops;
    // Ended before the callbacks, so Kill or Complete called from them finds no tween and cannot
    // finish it twice.
    End(r);
    // The record stays readable until the next sweep, so the callback may outlive its own kill.
    ++m_busy;
    Call(r.onUpdate);
    Call(r.onComplete);
    --m_busy;
}

void TweenRunner::End(Record& r) {
    if (r.killed)
        return;
    r.killed = true;
    ++r.generation;
}

void TweenRunner::Sweep() {
    if (m_busy > 0)
        return;
    std::size_t kept = 0;
    for (std::uint32_t index : m_order) {
        Record& r = *m_records[index];
        if (r.killed) {
            r.live = false;
            r.driver.reset();
            r.onStart = r.onUpdate = r.onComplete = nullptr;
            m_free.push_back(index);
            continue;
        }
        // Moves the survivors forward in place and keeps their order: 4, 7, 2 with 7 killed
        // becomes 4, 2.
        m_order[kept++] = index;
    }
    m_order.resize(kept);
}

std::unique_ptr<TweenRunner::Record> TweenRunner::Take(const Tween& tween) {
    if (tween.m_runner != m_serial)
        return nullptr;
    Record* r = Resolve(tween.m_index, tween.m_generation);
    if (r == nullptr || r->started)
        return nullptr;
    auto taken = std::make_unique<Record>();
    taken->driver = std::move(r->driver);
    taken->target = r->target;
    taken->hasTarget = r->hasTarget;
    taken->duration = r->duration;
    taken->delay = r->delay;
    taken->ease = r->ease;
    taken->curve = r->curve;
    // A sequence needs a finite length, so an endless tween plays one pass there.
    taken->loops = r->loops < 0 ? 1 : r->loops;
    taken->loopType = r->loopType;
    taken->relative = r->relative;
    taken->onStart = std::move(r->onStart);
    taken->onUpdate = std::move(r->onUpdate);
    taken->onComplete = std::move(r->onComplete);
    taken->live = true;
    // Ends the slot's record without callbacks. Its driver has moved out, and Step leaves killed
    // records before touching the driver.
    End(*r);
    return taken;
}

int TweenRunner::Kill(ObjectId target, bool complete) {
    int killed = 0;
    // Tweens added by completion callbacks fall outside this count and are left running. Those
    // taken into a sequence are not found either, as their slots have ended.
    const std::size_t count = m_order.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *m_records[m_order[i]];
        if (r.killed || !r.hasTarget || r.target.Id() != target)
            continue;
        ++killed;
        if (complete)
            Finish(r);
        else
            End(r);
    }
    return killed;
}

void TweenRunner::Clear(bool finish) {
    // No callbacks run. When Clear is called from a callback, Sweep returns at once and a later
    // sweep frees the slots.
    for (std::uint32_t index : m_order)
        End(*m_records[index]);
    Sweep();
    m_finished = m_finished || finish;
}

int TweenRunner::CountOf(ObjectId target) const {
    int n = 0;
    for (std::uint32_t index : m_order) {
        const Record& r = *m_records[index];
        // Ended records stay in m_order until a sweep, so they are filtered out here.
        n += !r.killed && r.hasTarget && r.target.Id() == target ? 1 : 0;
    }
    return n;
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (std::uint32_t index : m_order)
        n += m_records[index]->killed ? 0 : 1;
    return n;
}

} // namespace engine
