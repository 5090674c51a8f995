#pragma once

#include <vector>

namespace engine {

/// One key of a curve: a value at a time with the slopes arriving at and leaving it.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

/// A curve through keys, cubic Hermite between neighbours; before the first key and after the last it
/// holds their values. Serves as a custom ease (keys over 0..1) and as an animation clip's property track.
class Curve {
public:
    Curve() = default;
    /// Keys in any order; they are sorted by time.
    explicit Curve(std::vector<Keyframe> keys);
    /// A straight line from (t0, v0) to (t1, v1).
    [[nodiscard]] static Curve Line(float t0, float v0, float t1, float v1);
    /// Holds one value.
    [[nodiscard]] static Curve Constant(float value);

    /// The value at a time; 0 for a curve without keys.
    [[nodiscard]] float Evaluate(float time) const;
    /// The value at a fraction 0..1 of the span from the first key to the last (an ease's view).
    [[nodiscard]] float EvaluateNormalized(float t) const;
    [[nodiscard]] const std::vector<Keyframe>& Keys() const { return m_keys; }
    [[nodiscard]] bool Empty() const { return m_keys.empty(); }
    /// Time of the last key (0 without keys).
    [[nodiscard]] float EndTime() const { return m_keys.empty() ? 0.0f : m_keys.back().time; }
    [[nodiscard]] float StartTime() const { return m_keys.empty() ? 0.0f : m_keys.front().time; }

private:
    std::vector<Keyframe> m_keys;
};

} // namespace engine
