#pragma once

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
    /// Channel-wise product, as a tint applies to a texture.
    [[nodiscard]] Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    /// The luminance-weighted grey of this colour, alpha kept.
    [[nodiscard]] Color Grey() const;
    /// Linear mix: t = 0 answers this colour, t = 1 the other.
    [[nodiscard]] Color Lerp(const Color& o, float t) const;
    bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

} // namespace engine::render
