#pragma once

// The state of one tween, shared by the runner and sequences; not part of the layer's interface.

#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace engine {

struct Tween::Record {
    std::uint32_t generation = 1;
    bool live = false;
    bool killed = false;
    bool started = false;
    bool paused = false;
    bool unscaled = false;
    bool speedBased = false;
    bool relative = false;
    bool hasTarget = false;
    std::unique_ptr<TweenDriver> driver;
    Ref<Object> target;
    float duration = 0.0f;
    float delay = 0.0f;
    float waited = 0.0f;
    float position = 0.0f;
    Ease ease = kDefaultEase;
    std::shared_ptr<const Curve> curve;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    [[nodiscard]] bool TargetGone() const {
        if (!hasTarget)
            return false;
        const Object* object = target.Get();
        return object == nullptr || object->IsBeingDestroyed();
    }
    /// The shaped progress at a fraction of one pass.
    [[nodiscard]] float Shape(float fraction) const {
        if (!driver->Eased())
            return fraction;
        if (curve)
            return curve->EvaluateNormalized(fraction);
        if (fraction <= 0.0f || fraction >= 1.0f)
            return fraction <= 0.0f ? 0.0f : 1.0f;
        return EaseValue(ease, fraction);
    }
    /// The fraction of a pass at a played time, yoyo passes running backwards.
    [[nodiscard]] float FractionAt(float time) const {
        if (duration <= 0.0f)
            return 1.0f;
        const float pass = std::floor(time / duration);
        const float fraction = std::min(1.0f, (time - pass * duration) / duration);
        const bool backwards = loopType == LoopType::Yoyo && static_cast<long long>(pass) % 2 == 1;
        return backwards ? 1.0f - fraction : fraction;
    }
    /// Where a finished run ends: a yoyo with an even number of passes is back at the start.
    [[nodiscard]] float EndFraction() const {
        return loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0 ? 0.0f : 1.0f;
    }
};

} // namespace engine
