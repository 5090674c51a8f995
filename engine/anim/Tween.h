#pragma once

#include "engine/anim/AnimRandom.h"
#include "engine/anim/Curve.h"
#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// How a tween with several loops repeats: from the start each time, or back and forth.
enum class LoopType { Restart, Yoyo };

/// What a tween moves: it reads the start value when the tween starts and writes values along the way.
class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    /// Reads the start value; with relative, the given end is an offset from it.
    virtual void Begin(bool relative) = 0;
    /// Writes the value at progress p (0 the start, 1 the end; eases may go beyond).
    virtual void Apply(float p) = 0;
    /// Distance from start to end once begun, for tweens timed by speed.
    [[nodiscard]] virtual float Distance() const { return 0.0f; }
    /// False for drivers that shape their own motion (shakes, sequences): they get linear progress.
    [[nodiscard]] virtual bool Eased() const { return true; }
};

class TweenRunner;
class Sequence;

/// A weak handle to a tween: every call on a tween that has ended, been killed or belongs to an engine
/// that is gone does nothing (queries answer false or 0). The setters return the handle for chaining.
class Tween {
public:
    Tween() = default;

    /// True until the tween completes or is killed.
    [[nodiscard]] bool IsActive() const;
    /// Active, not paused and past its delay.
    [[nodiscard]] bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }

    Tween& SetEase(Ease ease);
    /// A custom ease: the curve's value over its key span stands for the progress 0..1.
    Tween& SetEase(Curve curve);
    /// Seconds to wait before starting; the start value is read when the wait ends.
    Tween& SetDelay(float seconds);
    /// Plays loops passes (-1: endlessly); a yoyo pass runs backwards every second time.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// Runs on unscaled realtime instead of scaled game time.
    Tween& SetUnscaled(bool unscaled = true);
    /// Reads the duration given at creation as a speed in units (or degrees) per second.
    Tween& SetSpeedBased(bool speedBased = true);
    /// Takes the end value as an offset from the start value.
    Tween& SetRelative(bool relative = true);
    /// Ties the tween to an object: it stops quietly once that object is gone, and kills by target find it.
    Tween& SetTarget(Ref<Object> target);
    Tween& OnStart(std::function<void()> callback);
    /// Runs after every step that wrote a value.
    Tween& OnUpdate(std::function<void()> callback);
    /// Runs once when the tween reaches its end (or is completed early); not when it is killed.
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    /// Stops the tween where it is; with complete, jumps to the end and calls back first.
    void Kill(bool complete = false);
    /// Jumps to the end value and runs the completion callback.
    void Complete() { Kill(true); }

    /// Seconds played since the delay ended, over all loops.
    [[nodiscard]] float Elapsed() const;
    /// Seconds of one pass (known for speed-based tweens once they start).
    [[nodiscard]] float Duration() const;

    friend bool operator==(const Tween&, const Tween&) = default;

private:
    friend class TweenRunner;
    friend class Sequence;
    friend class SequenceDriver;
    friend class Tweens;
    Tween(std::uint32_t runner, std::uint32_t index, std::uint32_t generation)
        : m_runner(runner), m_index(index), m_generation(generation) {}
    struct Record;
    [[nodiscard]] Record* Find() const;

    std::uint32_t m_runner = 0;
    std::uint32_t m_index = 0;
    std::uint32_t m_generation = 0;
};

/// A timeline of tweens and callbacks that plays as one tween. A tween added to it leaves the runner
/// (its own handle ends) and plays at its place on the timeline, its delay counted; its start value is
/// read when the timeline reaches it. Add everything before the sequence's first frame.
class Sequence {
public:
    Sequence() = default;

    /// Places the tween after everything added so far.
    Sequence& Append(Tween tween);
    /// Places the tween at the start of the one added last.
    Sequence& Join(Tween tween);
    /// Places the tween at a time (seconds from the sequence's start).
    Sequence& Insert(float time, Tween tween);
    /// Adds an empty stretch at the end.
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    /// The sequence itself: delay, loops, callbacks, kill and complete (it has no ease of its own).
    [[nodiscard]] Tween& AsTween() { return m_tween; }
    /// Seconds of one pass.
    [[nodiscard]] float Duration() const { return m_tween.Duration(); }

private:
    friend class Tweens;
    explicit Sequence(Tween tween) : m_tween(tween) {}
    Sequence& Place(float time, Tween tween, bool join);

    Tween m_tween;
};

/// Runs the tweens of one engine, in the order they were made; the animation system steps it once per
/// frame after Update and routines.
class TweenRunner {
public:
    TweenRunner();
    ~TweenRunner();
    TweenRunner(const TweenRunner&) = delete;
    TweenRunner& operator=(const TweenRunner&) = delete;

    /// The runner of the running engine, made on first use; null without an engine.
    [[nodiscard]] static TweenRunner* TryCurrent();

    /// Starts a tween over the driver, tied to the target when it is set; an ended runner gives a null
    /// handle.
    Tween Add(std::unique_ptr<TweenDriver> driver, float duration, Ref<Object> target = {});
    /// Advances every tween by the frame's scaled or unscaled seconds.
    void Update(float deltaTime, float unscaledDeltaTime);
    /// Kills (or completes) every tween tied to the target; answers how many.
    int Kill(ObjectId target, bool complete = false);
    /// Kills every tween; a finished runner makes no new ones (engine shutdown).
    void Clear(bool finish = false);
    /// Tweens tied to the target that are still active.
    [[nodiscard]] int CountOf(ObjectId target) const;
    /// Active tweens.
    [[nodiscard]] int ActiveCount() const;

    /// Seeds the shakes' random source, for repeatable shakes.
    void SetShakeSeed(std::uint32_t seed) { m_shakeRandom.SetSeed(seed); }
    /// A seed for the next shake.
    [[nodiscard]] std::uint32_t NextShakeSeed() { return m_shakeRandom.Next(); }

    [[nodiscard]] std::uint32_t Serial() const { return m_serial; }

private:
    friend class Tween;
    friend class Sequence;
    using Record = Tween::Record;

    /// Takes a tween out of the running, for a sequence; null when it is not active or has started.
    [[nodiscard]] std::unique_ptr<Record> Take(const Tween& tween);

    [[nodiscard]] Record* Resolve(std::uint32_t index, std::uint32_t generation) const;
    void Step(Record& record, float dt);
    void Start(Record& record);
    void Finish(Record& record);
    void End(Record& record);
    void Sweep();

    std::vector<std::unique_ptr<Record>> m_records;
    std::vector<std::uint32_t> m_order;
    std::vector<std::uint32_t> m_free;
    AnimRandom m_shakeRandom;
    std::uint32_t m_serial;
    int m_busy = 0; // inside Update or a callback: records are freed only when this is 0
    bool m_finished = false;
};

} // namespace engine
