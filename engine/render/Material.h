#pragma once

#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>

namespace engine::render {

class Texture;

/// How a surface is drawn: a texture (not owned; none draws the vertex colours), a main colour and named
/// values that the game's looks read and tween. Copies are independent, so each drawn object can own its
/// own instance. Every change asks for a redraw.
///
/// The values the drawing reads:
/// - "_Color": multiplies the texture and the vertex colours (white when unset).
/// - "_Grey": 1 (or unset) is the normal look, 0 the grey copy; values between mix the two.
/// - "_MainColor" and "_MixedRate": each texel's colour is mixed toward the main colour by the rate
///   (rgb = lerp(texel, main, rate)); the alpha is the texel's times the main colour's, so the shape of
///   the texture stays and the main colour can fade it. A rate of 0 (or unset) leaves the texture as it is.
/// - "_Angle": images only; draws a pie of that many degrees, clockwise from the top (a cooldown fan).
/// - texture offset and scale: texture coordinates are (uv * scale + offset), the texture repeating.
class Material {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kGrey = "_Grey";
    static constexpr const char* kMainColor = "_MainColor";
    static constexpr const char* kMixedRate = "_MixedRate";
    static constexpr const char* kAngle = "_Angle";

    void SetTexture(const Texture* texture);
    [[nodiscard]] const Texture* GetTexture() const { return m_texture; }

    void SetColor(const std::string& name, Color value);
    /// The named colour, or the fallback when it was never set.
    [[nodiscard]] Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    [[nodiscard]] bool HasColor(const std::string& name) const { return m_colors.contains(name); }
    void SetFloat(const std::string& name, float value);
    /// The named value, or the fallback when it was never set.
    [[nodiscard]] float GetFloat(const std::string& name, float fallback = 0.0f) const;
    [[nodiscard]] bool HasFloat(const std::string& name) const { return m_floats.contains(name); }

    /// Texture coordinates are (uv * scale + offset); scrolling moves the offset.
    void SetTextureOffset(glm::vec2 offset);
    [[nodiscard]] glm::vec2 TextureOffset() const { return m_offset; }
    void SetTextureScale(glm::vec2 scale);
    [[nodiscard]] glm::vec2 TextureScale() const { return m_scale; }

    /// The colour a vertex of the given colour is drawn with: tinted by "_Color", grey as asked, and
    /// without a texture mixed toward "_MainColor" (the vertex colour stands for the texel).
    [[nodiscard]] Color Tint(Color vertex = Color::White()) const { return TintOf(vertex, m_texture); }
    /// The same for a surface drawing the given texture (an image's sprite) with this material.
    [[nodiscard]] Color TintOf(Color vertex, const Texture* texture) const;
    /// How grey the look is: 0 the normal look, 1 the full grey copy (from "_Grey").
    [[nodiscard]] float Greyness() const;
    /// The texture as drawn: the material's texture, or its grey or mixed copy when the values ask.
    [[nodiscard]] const Texture* DrawnTexture() const { return DrawnOf(m_texture); }
    /// The same for another texture (an image's sprite) drawn with this material.
    [[nodiscard]] const Texture* DrawnOf(const Texture* texture) const;

private:
    const Texture* m_texture = nullptr;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    glm::vec2 m_offset{0.0f};
    glm::vec2 m_scale{1.0f};
};

} // namespace engine::render
