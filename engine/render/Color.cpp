/*
 * Turns hex text into float channels and mixes colours channel by channel, without clamping any
 * result.
 */
#include "engine/render/Color.h"

#include <cstdint>

namespace engine::render {
namespace {

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return std::nullopt;
}

} // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    if (!text.empty() && text.front() == '#')
        text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8)
        return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < text.size(); i += 2) {
        auto high = HexDigit(text[i]);
        auto low = HexDigit(text[i + 1]);
        if (!high || !low)
            return std::nullopt;
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.502.
        channels[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

Color Color::Grey() const {
    // The weights add up to 1, so white stays white and a grey keeps its value.
    const float y = 0.299f * r + 0.587f * g + 0.114f * b;
    return {y, y, y, a};
}

// A t outside 0..1 runs past the end colours.
Color Color::Lerp(const Color& o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

} // namespace engine::render
