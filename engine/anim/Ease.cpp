/*
 * Turns linear progress into eased progress. EaseValue picks a family from the position of the
 * enum value, and the family helper picks In, Out or InOut. The helpers' switches treat whatever
 * is not In or Out as InOut, so they depend on EaseValue passing them only their own family.
 * Reordering the enum therefore changes which formula runs.
 */
#include "engine/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

// Repeated multiplication also takes negative bases, which Back relies on when it passes t - 1.
float Power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i)
        r *= t;
    return r;
}

float InPower(float t, int n) {
    return Power(t, n);
}
float OutPower(float t, int n) {
    return 1.0f - Power(1.0f - t, n);
}
float InOutPower(float t, int n) {
    // The factor makes both halves meet at 0.5: for n = 2 the first gives 2 * 0.25 and the second
    // 1 - 1 / 2.
    if (t < 0.5f)
        return Power(2.0f, n - 1) * Power(t, n);
    return 1.0f - Power(-2.0f * t + 2.0f, n) / 2.0f;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Expo(Ease ease, float t) {
    // The ends are pinned because the powers never reach 0: InExpo would start at about 0.001.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    switch (ease) {
    case Ease::InExpo:
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::OutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    default:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    }
}

float Circ(Ease ease, float t) {
    switch (ease) {
    case Ease::InCirc:
        // Rounding, or t outside 0..1, can push the radicand below 0; the clamp keeps the root
        // from giving NaN.
        return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Ease::OutCirc:
        return std::sqrt(std::max(0.0f, 1.0f - (t - 1.0f) * (t - 1.0f)));
    default:
        if (t < 0.5f)
            return (1.0f - std::sqrt(std::max(0.0f, 1.0f - 4.0f * t * t))) / 2.0f;
        return (std::sqrt(std::max(0.0f, 1.0f - Power(-2.0f * t + 2.0f, 2))) + 1.0f) / 2.0f;
    }
}

float Back(Ease ease, float t) {
    switch (ease) {
    case Ease::InBack:
        // The squared term outweighs the cubic one early on, so the value dips below 0: about
        // -0.088 at t = 0.5.
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::OutBack:
        return 1.0f + (kBack + 1.0f) * Power(t - 1.0f, 3) + kBack * Power(t - 1.0f, 2);
    default:
        if (t < 0.5f)
            return (Power(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f;
        return (Power(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) /
               2.0f;
    }
}

float Elastic(Ease ease, float t) {
    // Pinned as in Expo, since the oscillation would leave a small remainder at one end.
    if (t <= 0.0f)
        return 0.0f;
    if (t >= 1.0f)
        return 1.0f;
    // Angular steps in radians: with t * 10, c4 gives one swing per 0.3 of t; with t * 20, c5
    // gives one per 0.225.
    constexpr float c4 = 2.0f * kPi / 3.0f;
    constexpr float c5 = 2.0f * kPi / 4.5f;
    switch (ease) {
    case Ease::InElastic:
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * c4);
    case Ease::OutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
    default:
        if (t < 0.5f)
            return -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f;
        return std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5) / 2.0f + 1.0f;
    }
}

float Bounce(Ease ease, float t) {
    switch (ease) {
    case Ease::InBounce:
        // In is Out run backwards and flipped; InOut below joins a half-size copy of each.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
        return OutBounce(t);
    default:
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
}

float Sine(Ease ease, float t) {
    switch (ease) {
    case Ease::InSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::OutSine:
        return std::sin(t * kPi / 2.0f);
    default:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    }
}

} // namespace

float EaseValue(Ease ease, float t) {
    // The polynomial families are laid out In, Out, InOut from InQuad on, two to five.
    const int index = static_cast<int>(ease);
    if (ease == Ease::Linear)
        return t;
    if (index >= static_cast<int>(Ease::InQuad) && index <= static_cast<int>(Ease::InOutQuint)) {
        // OutQuart lies 7 after InQuad, so family is 2, kind is 1 and the power is 4.
        const int family = (index - static_cast<int>(Ease::InQuad)) / 3;
        const int kind = (index - static_cast<int>(Ease::InQuad)) % 3;
        const int power = family + 2;
        return kind == 0 ? InPower(t, power) : kind == 1 ? OutPower(t, power) : InOutPower(t, power);
    }
    // Each test checks only an upper bound and relies on the earlier ones having returned, so they
    // must stay in enum order.
    if (index <= static_cast<int>(Ease::InOutSine))
        return Sine(ease, t);
    if (index <= static_cast<int>(Ease::InOutExpo))
        return Expo(ease, t);
    if (index <= static_cast<int>(Ease::InOutCirc))
        return Circ(ease, t);
    if (index <= static_cast<int>(Ease::InOutBack))
        return Back(ease, t);
    if (index <= static_cast<int>(Ease::InOutElastic))
        return Elastic(ease, t);
    return Bounce(ease, t);
}

} // namespace engine
