#pragma once

#include "engine/core/Redraw.h"

#include <optional>
#include <string_view>

namespace engine::render {

/// A colour with straight (not premultiplied) alpha, each channel 0..1.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    /// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); none for anything else.
    [[nodiscard]] static std::optional<Color> FromHex(std::string_view text);
    /// The same colour with another alpha.
    [[nodiscard]] Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    /// The luminance-weighted grey of this colour, alpha kept.
    [[nodiscard]] Color Grey() const;
    /// Linear mix: t = 0 answers this colour, t = 1 the other.
    [[nodiscard]] Color Lerp(const Color& o, float t) const;
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

/// Channel-wise product, as a tint applies to a texture.
[[nodiscard]] inline Color operator*(const Color& a, const Color& b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

/// A colour field of a drawn component (a graphic's colour): each channel is a watched value, so
/// `image->color.a = 0.5f` asks for a redraw like `image->color = Color::White()` does; it reads as a plain
/// Color wherever one is expected.
class WatchedColor {
public:
    WatchedColor() = default;
    explicit WatchedColor(Color c) : r(c.r), g(c.g), b(c.b), a(c.a) {}
    WatchedColor(const WatchedColor& other) = default;
    WatchedColor& operator=(const WatchedColor& other) { return *this = other.Get(); }
    WatchedColor& operator=(const Color& c) {
        r = c.r;
        g = c.g;
        b = c.b;
        a = c.a;
        return *this;
    }
    operator Color() const { return Get(); } // NOLINT: reads as the plain colour
    [[nodiscard]] Color Get() const { return {r, g, b, a}; }
    [[nodiscard]] Color WithAlpha(float alpha) const { return Get().WithAlpha(alpha); }
    [[nodiscard]] Color Grey() const { return Get().Grey(); }
    [[nodiscard]] Color Lerp(const Color& o, float t) const { return Get().Lerp(o, t); }
    bool operator==(const Color& o) const { return Get() == o; }

    Watched<float> r{1.0f};
    Watched<float> g{1.0f};
    Watched<float> b{1.0f};
    Watched<float> a{1.0f};
};

} // namespace engine::render
