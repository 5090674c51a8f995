#pragma once

#include "engine/anim/Tween.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// How a rotation tween turns: the short way to the end rotation, or through the Euler angles as given,
/// so an end of 720 degrees turns twice.
enum class RotateMode { Fast, Beyond360 };

/// Settings of a shake: strength per axis, vibrato (shakes per second), randomness (degrees a shake's
/// direction may stray from straight back, 0..180), snapping to whole units and fading out to nothing.
struct ShakeSettings {
    glm::vec3 strength{1.0f, 1.0f, 0.0f};
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
};

namespace tweening {

template <typename T> [[nodiscard]] T Lerp(const T& a, const T& b, float p) {
    return a + (b - a) * p;
}
template <> [[nodiscard]] inline int Lerp(const int& a, const int& b, float p) {
    return static_cast<int>(std::lround(static_cast<float>(a) + static_cast<float>(b - a) * p));
}
[[nodiscard]] inline float Distance(float a, float b) {
    return std::abs(b - a);
}
[[nodiscard]] inline float Distance(int a, int b) {
    return std::abs(static_cast<float>(b - a));
}
template <typename V> [[nodiscard]] float Distance(const V& a, const V& b) {
    float sum = 0.0f;
    for (int i = 0; i < V::length(); ++i)
        sum += (b[i] - a[i]) * (b[i] - a[i]);
    return std::sqrt(sum);
}

/// Moves any value through a getter and a setter, from the value read at the start to the end.
template <typename T> class ValueDriver final : public TweenDriver {
public:
    ValueDriver(std::function<T()> get, std::function<void(T)> set, T end)
        : m_get(std::move(get)), m_set(std::move(set)), m_end(end) {}
    void Begin(bool relative) override {
        m_from = m_get();
        m_to = relative ? m_from + m_end : m_end;
    }
    void Apply(float p) override { m_set(Lerp(m_from, m_to, p)); }
    [[nodiscard]] float Distance() const override { return tweening::Distance(m_from, m_to); }

private:
    std::function<T()> m_get;
    std::function<void(T)> m_set;
    T m_end;
    T m_from{};
    T m_to{};
};

} // namespace tweening

/// Makes tweens on the running engine's tween runner. Transform tweens are tied to the transform's game
/// object and stop quietly when it goes; value tweens are tied to the target given (none: never tied).
/// Durations are seconds, or a speed with SetSpeedBased; the ease is OutQuad unless set.
class Tweens {
public:
    /// Any value through a getter and a setter: float, int (rounded), 2, 3 and 4 component vectors
    /// (positions, sizes, RGBA colours in 0..1).
    template <typename T>
    static Tween To(Ref<Object> target, std::function<T()> get, std::function<void(T)> set, T end,
                    float duration) {
        return Add(std::make_unique<tweening::ValueDriver<T>>(std::move(get), std::move(set), end), duration,
                   target);
    }
    /// A float from one value to another through a setter only (the start is given).
    static Tween Value(Ref<Object> target, float from, float to, float duration,
                       std::function<void(float)> set);

    static Tween Move(Transform& t, glm::vec3 end, float duration);
    static Tween MoveLocal(Transform& t, glm::vec3 end, float duration);
    /// One axis of the world (axis 0 x, 1 y, 2 z) or local position; the others are left free.
    static Tween MoveAxis(Transform& t, int axis, float end, float duration, bool local = false);
    static Tween MoveX(Transform& t, float end, float duration) { return MoveAxis(t, 0, end, duration); }
    static Tween MoveY(Transform& t, float end, float duration) { return MoveAxis(t, 1, end, duration); }
    static Tween MoveZ(Transform& t, float end, float duration) { return MoveAxis(t, 2, end, duration); }
    static Tween MoveLocalX(Transform& t, float end, float duration) {
        return MoveAxis(t, 0, end, duration, true);
    }
    static Tween MoveLocalY(Transform& t, float end, float duration) {
        return MoveAxis(t, 1, end, duration, true);
    }
    static Tween MoveLocalZ(Transform& t, float end, float duration) {
        return MoveAxis(t, 2, end, duration, true);
    }
    /// Along straight segments from the current position through the waypoints, at even speed. The
    /// resolution is the sampling of curved paths; straight ones need none and keep it for the caller.
    static Tween Path(Transform& t, std::vector<glm::vec3> waypoints, float duration, int resolution = 10,
                      bool local = false);

    static Tween Scale(Transform& t, glm::vec3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration) { return Scale(t, glm::vec3(end), duration); }
    static Tween ScaleAxis(Transform& t, int axis, float end, float duration);

    /// World or local rotation to Euler angles in degrees.
    static Tween Rotate(Transform& t, glm::vec3 endDegrees, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween RotateLocal(Transform& t, glm::vec3 endDegrees, float duration,
                             RotateMode mode = RotateMode::Fast);

    /// Shakes the local position about where it is when the shake starts, and puts it back there at the end.
    static Tween ShakePosition(Transform& t, float duration, ShakeSettings settings = {});
    /// Shakes any 3-vector through a getter and a setter.
    static Tween Shake(Ref<Object> target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                       float duration, ShakeSettings settings = {});

    /// An empty sequence, tied to the target when it is set.
    static Sequence MakeSequence(Ref<Object> target = {});

    /// Kills the tweens tied to an object (with complete: jumps them to their ends first); answers how many.
    static int Kill(const Object& target, bool complete = false) { return Kill(target.Id(), complete); }
    static int Kill(ObjectId target, bool complete = false);
    static int Kill(const Transform& t, bool complete = false) { return Kill(t.GetGameObject(), complete); }
    static int Complete(const Object& target) { return Kill(target, true); }
    static int Complete(const Transform& t) { return Kill(t.GetGameObject(), true); }
    /// Active tweens tied to an object.
    [[nodiscard]] static int CountOf(const Object& target);
    [[nodiscard]] static int CountOf(const Transform& t) { return CountOf(t.GetGameObject()); }

    /// Adds a tween over a driver of one's own.
    static Tween Add(std::unique_ptr<TweenDriver> driver, float duration, Ref<Object> target);
};

} // namespace engine
