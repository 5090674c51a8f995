/*
 * Builds timelines and plays each as the driver of one ordinary tween. The building calls take
 * tweens out of the runner, store them with callbacks in the driver and copy its length to the
 * record's duration, so the runner's 0..1 progress maps straight to timeline seconds. Each step of
 * the sequence then reaches Apply, which plays the items up to that time and after them the
 * callbacks passed since the last step. Building works until the sequence starts; later calls
 * change nothing.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenRecord.h"
#include "engine/anim/Tweens.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace engine {

/// Plays the sequence's items from the timeline's time; the sequence record gives it linear progress.
class SequenceDriver final : public TweenDriver {
public:
    struct Item {
        float start = 0.0f;
        std::unique_ptr<Tween::Record> tween;
        bool begun = false;
        bool done = false;
    };
    struct Cue {
        float time = 0.0f;
        std::function<void()> callback;
    };

    std::vector<Item> items;
    std::vector<Cue> cues;
    float length = 0.0f;
    float lastStart = 0.0f;
    const Tween::Record* self = nullptr;

    void Begin(bool) override { m_last = -std::numeric_limits<float>::infinity(); }
    void Apply(float p) override {
        const float time = p * length;
        // Time falling back under Restart means a new pass. With length 2, a step from 1.9 to 0.1
        // plays to 2, rewinds, then plays to 0.1, so ends and callbacks in the last 0.1 seconds
        // are not lost.
        if (time < m_last && self && self->loopType == LoopType::Restart) {
            // A new pass: the old one plays out to its end first.
            PlayTo(length);
            Restart();
        }
        PlayTo(time);
    }
    [[nodiscard]] bool Eased() const override { return false; }

    // Take has turned endless loops into one pass, so this is finite: delay 0.5, duration 1 and 2
    // loops take 2.5 seconds.
    static float Span(const Tween::Record& r) { return r.delay + r.duration * static_cast<float>(r.loops); }

private:
    void PlayTo(float time) {
        for (Item& item : items)
            Play(item, time);
        // The window excludes m_last and includes time, so a callback runs at most once per
        // forward pass; in a backward yoyo pass time is below m_last and none run.
        for (const Cue& cue : cues)
            if (cue.time > m_last && cue.time <= time && cue.callback)
                cue.callback();
        m_last = time;
    }
    // begun stays set, so a new pass neither reads the start values nor runs onStart again.
    void Restart() {
        m_last = -std::numeric_limits<float>::infinity();
        for (Item& item : items)
            item.done = false;
    }
    static void Play(Item& item, float time) {
        Tween::Record& r = *item.tween;
        if (r.TargetGone())
            return;
        const float local = time - item.start - r.delay;
        // Before its start, an item that already ran is put back at its start value; one that
        // never began must not write, as its driver has not read a start value yet.
        if (local < 0.0f) {
            if (item.begun)
                r.driver->Apply(r.Shape(0.0f));
            item.done = false;
            return;
        }
        if (!item.begun) {
            item.begun = true;
            r.driver->Begin(r.relative);
            if (r.onStart)
                r.onStart();
        }
        const float total = r.duration * static_cast<float>(r.loops);
        // A zero-length item lands here at once. done keeps the end value and onComplete to a
        // single run until time drops below the end again.
        if (local >= total) {
            if (item.done)
                return;
            item.done = true;
            r.driver->Apply(r.Shape(r.EndFraction()));
            if (r.onUpdate)
                r.onUpdate();
            if (r.onComplete)
                r.onComplete();
            return;
        }
        item.done = false;
        r.driver->Apply(r.Shape(r.FractionAt(local)));
        if (r.onUpdate)
            r.onUpdate();
    }

    float m_last = -std::numeric_limits<float>::infinity();
};

Sequence Tweens::MakeSequence(Ref<Object> target) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return {};
    auto driver = std::make_unique<SequenceDriver>();
    SequenceDriver* raw = driver.get();
    Sequence sequence(AnimationSystem::Of(*engine).Tweens().Add(std::move(driver), 0.0f, target));
    if (Tween::Record* r = sequence.AsTween().Find()) {
        r->ease = Ease::Linear;
        raw->self = r;
    }
    return sequence;
}

Sequence& Sequence::Place(float time, Tween tween, bool join) {
    Tween::Record* self = m_tween.Find();
    TweenRunner* runner = TweenRunner::TryCurrent();
    // Checked before Take, so a tween offered to a started sequence stays in the runner and plays
    // on its own.
    if (self == nullptr || self->started || runner == nullptr)
        return *this;
    auto* driver = dynamic_cast<SequenceDriver*>(self->driver.get());
    std::unique_ptr<Tween::Record> taken = runner->Take(tween);
    if (driver == nullptr || !taken)
        return *this;
    // Appending tweens of 1 and 2 seconds gives starts 0 and 1 and length 3; joining one of 0.5
    // seconds then starts it at 1 and leaves the length at 3.
    const float start = join ? driver->lastStart : time;
    driver->lastStart = start;
    driver->length = std::max(driver->length, start + SequenceDriver::Span(*taken));
    driver->items.push_back({start, std::move(taken)});
    self->duration = driver->length;
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    const Tween::Record* self = m_tween.Find();
    const auto* driver = self ? dynamic_cast<const SequenceDriver*>(self->driver.get()) : nullptr;
    return Place(driver ? driver->length : 0.0f, tween, false);
}

Sequence& Sequence::Join(Tween tween) {
    return Place(0.0f, tween, true);
}

Sequence& Sequence::Insert(float time, Tween tween) {
    return Place(std::max(0.0f, time), tween, false);
}

Sequence& Sequence::AppendInterval(float seconds) {
    Tween::Record* self = m_tween.Find();
    if (auto* driver = self && !self->started ? dynamic_cast<SequenceDriver*>(self->driver.get()) : nullptr) {
        driver->length += std::max(0.0f, seconds);
        self->duration = driver->length;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    const Tween::Record* self = m_tween.Find();
    const auto* driver = self ? dynamic_cast<const SequenceDriver*>(self->driver.get()) : nullptr;
    return InsertCallback(driver ? driver->length : 0.0f, std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    Tween::Record* self = m_tween.Find();
    if (auto* driver = self && !self->started ? dynamic_cast<SequenceDriver*>(self->driver.get()) : nullptr) {
        time = std::max(0.0f, time);
        driver->cues.push_back({time, std::move(callback)});
        // Stable, so callbacks at the same time run in the order they were added.
        std::stable_sort(
            driver->cues.begin(), driver->cues.end(),
            [](const SequenceDriver::Cue& a, const SequenceDriver::Cue& b) { return a.time < b.time; });
        driver->length = std::max(driver->length, time);
        self->duration = driver->length;
    }
    return *this;
}

} // namespace engine
