/*
 * Turns requests to move, scale, rotate or shake something into tweens on the current engine's
 * runner. Plain values go through To with a getter and a setter; paths, short-way rotations and
 * shakes have drivers of their own. These drivers read their start in Begin, so it is the value at
 * the moment the tween starts, not when it was made. Transform tweens are tied to the transform's
 * game object, because their drivers and lambdas hold only a reference to the transform. Without
 * an engine, Add and Shake return a null handle and nothing plays.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/AnimationSystem.h"

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

using tweening::ValueDriver;

// The target is the game object, not the transform, so kills and counts must use the game object's
// id. The runner checks it at each step and ends the tween once that object is gone.
Ref<Object> TargetOf(Transform& t) {
    return Ref<Object>(&t.GetGameObject());
}

/// Straight segments through the waypoints at even speed; eased progress beyond 0..1 runs on along the
/// first or last segment.
class PathDriver final : public TweenDriver {
public:
    PathDriver(Transform& t, std::vector<glm::vec3> waypoints, bool local)
        : m_transform(t), m_waypoints(std::move(waypoints)), m_local(local) {}
    void Begin(bool relative) override {
        const glm::vec3 start = m_local ? m_transform.LocalPosition() : m_transform.Position();
        m_points.assign(1, start);
        // Relative waypoints all count from the start, not from the waypoint before.
        for (const glm::vec3& w : m_waypoints)
            m_points.push_back(relative ? start + w : w);
        // Running distance at each point: start (0, 0, 0) with waypoints (3, 0, 0) and (3, 4, 0)
        // gives 0, 3, 7. Progress 0.5 is then distance 3.5, an eighth into the second segment,
        // which is (3, 0.5, 0).
        m_lengths.assign(1, 0.0f);
        for (std::size_t i = 1; i < m_points.size(); ++i)
            m_lengths.push_back(m_lengths.back() + glm::length(m_points[i] - m_points[i - 1]));
    }
    void Apply(float p) override { Write(PointAt(p * m_lengths.back())); }
    [[nodiscard]] float Distance() const override { return m_lengths.empty() ? 0.0f : m_lengths.back(); }

private:
    [[nodiscard]] glm::vec3 PointAt(float distance) const {
        // Without waypoints there is only the start, and the object stays there.
        if (m_points.size() < 2)
            return m_points.front();
        std::size_t segment = 1;
        // Stops at the last segment, so a distance past the end gives f above 1 there; a negative
        // distance stays on the first segment with f below 0.
        while (segment + 1 < m_points.size() && distance > m_lengths[segment])
            ++segment;
        const float span = m_lengths[segment] - m_lengths[segment - 1];
        // Two equal neighbouring points make an empty segment; taking its end avoids a division by
        // zero.
        const float f = span > 0.0f ? (distance - m_lengths[segment - 1]) / span : 1.0f;
        return m_points[segment - 1] + (m_points[segment] - m_points[segment - 1]) * f;
    }
    void Write(glm::vec3 p) {
        if (m_local)
            m_transform.SetLocalPosition(p);
        else
            m_transform.SetPosition(p);
    }

    Transform& m_transform;
    std::vector<glm::vec3> m_waypoints;
    bool m_local;
    std::vector<glm::vec3> m_points;
    std::vector<float> m_lengths;
};

/// The short way between two rotations.
class SlerpDriver final : public TweenDriver {
public:
    SlerpDriver(Transform& t, glm::vec3 endDegrees, bool local)
        : m_transform(t), m_end(endDegrees), m_local(local) {}
    void Begin(bool relative) override {
        m_from = m_local ? m_transform.LocalRotation() : m_transform.Rotation();
        const glm::quat end = Transform::EulerToQuat(m_end);
        // Multiplying on the right makes the offset a turn about the object's own axes.
        m_to = relative ? m_from * end : end;
        // A quaternion and its negative are the same rotation; a negative dot product means this
        // sign lies the long way round. An end of 270 degrees from 0 therefore turns 90 degrees
        // the other way.
        if (glm::dot(m_from, m_to) < 0.0f)
            m_to = -m_to;
    }
    void Apply(float p) override {
        const glm::quat q = glm::normalize(glm::slerp(m_from, m_to, p));
        if (m_local)
            m_transform.SetLocalRotation(q);
        else
            m_transform.SetRotation(q);
    }
    [[nodiscard]] float Distance() const override {
        // The arc cosine of the dot product is half the angle, so 0.7071 gives 45 and a distance
        // of 90 degrees. Rounding can push the product just above 1, where acos has no result,
        // hence the min.
        return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(m_from, m_to)))));
    }

private:
    Transform& m_transform;
    glm::vec3 m_end;
    bool m_local;
    glm::quat m_from{1, 0, 0, 0};
    glm::quat m_to{1, 0, 0, 0};
};

/// Shakes about the start value through shake points that swing back and forth, each straying by up to
/// the randomness from straight back, fading to nothing when asked; ends exactly at the start.
class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, float duration,
                ShakeSettings settings, std::uint32_t seed)
        : m_get(std::move(get)), m_set(std::move(set)), m_settings(settings), m_random(seed) {
        // Vibrato 10 over 0.5 seconds makes 5 swings, and 7 points with the resting points at both
        // ends. They are built once here, so each loop repeats the same shake.
        const int count = std::max(2, static_cast<int>(std::lround(settings.vibrato * duration)));
        BuildPoints(count);
    }
    void Begin(bool) override { m_origin = m_get(); }
    void Apply(float p) override {
        const float x = std::clamp(p, 0.0f, 1.0f) * static_cast<float>(m_points.size() - 1);
        // Capped so that i + 1 exists at p = 1: with 7 points, x is 6 and i is 5, and the full
        // step leads to the last point, which is zero. p = 0.25 gives x = 1.5, halfway between
        // points 1 and 2.
        const std::size_t i = std::min(static_cast<std::size_t>(x), m_points.size() - 2);
        glm::vec3 offset = m_points[i] + (m_points[i + 1] - m_points[i]) * (x - static_cast<float>(i));
        // Rounds the offset, not the result, so a start value with a fraction keeps it.
        if (m_settings.snapping)
            offset = glm::round(offset);
        m_set(m_origin + offset);
    }
    [[nodiscard]] bool Eased() const override { return false; }

private:
    void BuildPoints(int count) {
        constexpr float kDegrees = std::numbers::pi_v<float> / 180.0f;
        const float randomness = std::clamp(m_settings.randomness, 0.0f, 180.0f);
        float angle = m_random.Range(0.0f, 360.0f);
        m_points.assign(1, glm::vec3(0.0f));
        for (int k = 0; k < count; ++k) {
            // With 5 swings the factors are 1, 0.8, 0.6, 0.4 and 0.2; the zero point added after
            // the loop completes the fade.
            const float fade =
                m_settings.fadeOut ? static_cast<float>(count - k) / static_cast<float>(count) : 1.0f;
            // Half a turn leads straight back; with randomness 0 all points lie on one line
            // through the start value.
            if (k > 0)
                angle += 180.0f + m_random.Range(-randomness, randomness);
            const float a = angle * kDegrees;
            const float depth = a + (90.0f + m_random.Range(-randomness, randomness)) * kDegrees;
            // Not a unit vector: each axis lies within -1..1 by itself, so the strength bounds the
            // axes, not the length of the offset.
            const glm::vec3 direction(std::cos(a), std::sin(a), std::cos(depth));
            m_points.push_back(direction * m_settings.strength * fade);
        }
        m_points.emplace_back(0.0f);
    }

    std::function<glm::vec3()> m_get;
    std::function<void(glm::vec3)> m_set;
    ShakeSettings m_settings;
    AnimRandom m_random;
    std::vector<glm::vec3> m_points;
    glm::vec3 m_origin{0.0f};
};

} // namespace

Tween Tweens::Add(std::unique_ptr<TweenDriver> driver, float duration, Ref<Object> target) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return {};
    return AnimationSystem::Of(*engine).Tweens().Add(std::move(driver), duration, target);
}

Tween Tweens::Value(Ref<Object> target, float from, float to, float duration,
                    std::function<void(float)> set) {
    // The getter answers from, whatever the target's current value is, so the tween begins there.
    return To<float>(
        target, [from] { return from; }, std::move(set), to, duration);
}

Tween Tweens::Move(Transform& t, glm::vec3 end, float duration) {
    return To<glm::vec3>(
        TargetOf(t), [&t] { return t.Position(); }, [&t](glm::vec3 p) { t.SetPosition(p); }, end, duration);
}

Tween Tweens::MoveLocal(Transform& t, glm::vec3 end, float duration) {
    return To<glm::vec3>(
        TargetOf(t), [&t] { return t.LocalPosition(); }, [&t](glm::vec3 p) { t.SetLocalPosition(p); }, end,
        duration);
}

Tween Tweens::MoveAxis(Transform& t, int axis, float end, float duration, bool local) {
    // An axis out of range falls to the nearest one: -1 becomes 0 and 5 becomes 2.
    axis = std::clamp(axis, 0, 2);
    auto get = [&t, axis, local] { return (local ? t.LocalPosition() : t.Position())[axis]; };
    auto set = [&t, axis, local](float v) {
        // Read afresh at each write, so tweens on the other axes of the same transform can run
        // alongside this one.
        glm::vec3 p = local ? t.LocalPosition() : t.Position();
        p[axis] = v;
        if (local)
            t.SetLocalPosition(p);
        else
            t.SetPosition(p);
    };
    return To<float>(TargetOf(t), get, set, end, duration);
}

Tween Tweens::Path(Transform& t, std::vector<glm::vec3> waypoints, float duration, int /*resolution*/,
                   bool local) {
    // The segments are straight, so the resolution has no effect.
    return Add(std::make_unique<PathDriver>(t, std::move(waypoints), local), duration, TargetOf(t));
}

Tween Tweens::Scale(Transform& t, glm::vec3 end, float duration) {
    return To<glm::vec3>(
        TargetOf(t), [&t] { return t.LocalScale(); }, [&t](glm::vec3 s) { t.SetLocalScale(s); }, end,
        duration);
}

Tween Tweens::ScaleAxis(Transform& t, int axis, float end, float duration) {
    axis = std::clamp(axis, 0, 2);
    auto get = [&t, axis] { return t.LocalScale()[axis]; };
    auto set = [&t, axis](float v) {
        // Taken from the current scale at each write; a copy kept from the start would undo
        // changes to the other two axes.
        glm::vec3 s = t.LocalScale();
        s[axis] = v;
        t.SetLocalScale(s);
    };
    return To<float>(TargetOf(t), get, set, end, duration);
}

Tween Tweens::Rotate(Transform& t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    // Fast takes the short way through quaternions. Otherwise the Euler angles are tweened as
    // plain numbers, so going from 0 to 270 about one axis covers all 270 degrees.
    if (mode == RotateMode::Fast)
        return Add(std::make_unique<SlerpDriver>(t, endDegrees, false), duration, TargetOf(t));
    return To<glm::vec3>(
        TargetOf(t), [&t] { return t.EulerAngles(); }, [&t](glm::vec3 e) { t.SetEulerAngles(e); }, endDegrees,
        duration);
}

Tween Tweens::RotateLocal(Transform& t, glm::vec3 endDegrees, float duration, RotateMode mode) {
    // The same choice as in Rotate, but on the local rotation, so a parent that turns meanwhile
    // carries the object with it.
    if (mode == RotateMode::Fast)
        return Add(std::make_unique<SlerpDriver>(t, endDegrees, true), duration, TargetOf(t));
    return To<glm::vec3>(
        TargetOf(t), [&t] { return t.LocalEulerAngles(); }, [&t](glm::vec3 e) { t.SetLocalEulerAngles(e); },
        endDegrees, duration);
}

Tween Tweens::ShakePosition(Transform& t, float duration, ShakeSettings settings) {
    // Uses the local position, so the shake rides along when a parent moves.
    return Shake(
        TargetOf(t), [&t] { return t.LocalPosition(); }, [&t](glm::vec3 p) { t.SetLocalPosition(p); },
        duration, settings);
}

Tween Tweens::Shake(Ref<Object> target, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                    float duration, ShakeSettings settings) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return {};
    // Needed before the driver is made, because the seed comes from the runner. After
    // SetShakeSeed, the same shakes made in the same order get the same seeds.
    TweenRunner& runner = AnimationSystem::Of(*engine).Tweens();
    auto driver = std::make_unique<ShakeDriver>(std::move(get), std::move(set), duration, settings,
                                                runner.NextShakeSeed());
    return runner.Add(std::move(driver), duration, target);
}

int Tweens::Kill(ObjectId target, bool complete) {
    TweenRunner* runner = TweenRunner::TryCurrent();
    // No runner means there is nothing to kill, so the answer is 0.
    return runner ? runner->Kill(target, complete) : 0;
}

int Tweens::CountOf(const Object& target) {
    const TweenRunner* runner = TweenRunner::TryCurrent();
    return runner ? runner->CountOf(target.Id()) : 0;
}

} // namespace engine
