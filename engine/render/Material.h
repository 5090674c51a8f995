#pragma once

#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <map>
#include <string>

namespace engine::render {

class Texture;

/// How a surface is drawn: a texture (not owned; none draws the vertex colours), a main colour and named
/// values that the game's looks read and tween ("_Grey", "_Angle", "_MainColor", "_MixedRate", ...).
/// Copies are independent, so each drawn object can own its own instance.
class Material {
public:
    /// The main colour's property name.
    static constexpr const char* kColor = "_Color";
    /// Non-zero draws the colours as their grey.
    static constexpr const char* kGrey = "_Grey";

    void SetTexture(const Texture* texture) { m_texture = texture; }
    [[nodiscard]] const Texture* GetTexture() const { return m_texture; }

    void SetColor(const std::string& name, Color value) { m_colors[name] = value; }
    /// The named colour, or the fallback when it was never set.
    [[nodiscard]] Color GetColor(const std::string& name, Color fallback = Color::White()) const;
    void SetFloat(const std::string& name, float value) { m_floats[name] = value; }
    /// The named value, or the fallback when it was never set.
    [[nodiscard]] float GetFloat(const std::string& name, float fallback = 0.0f) const;
    [[nodiscard]] bool HasFloat(const std::string& name) const { return m_floats.contains(name); }

    /// Texture coordinates are (uv * scale + offset); scrolling moves the offset.
    void SetTextureOffset(glm::vec2 offset) { m_offset = offset; }
    [[nodiscard]] glm::vec2 TextureOffset() const { return m_offset; }
    void SetTextureScale(glm::vec2 scale) { m_scale = scale; }
    [[nodiscard]] glm::vec2 TextureScale() const { return m_scale; }

    /// The colour a vertex of the given colour is drawn with: tinted by the main colour, grey if asked.
    [[nodiscard]] Color Tint(Color vertex = Color::White()) const;

private:
    const Texture* m_texture = nullptr;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    glm::vec2 m_offset{0.0f};
    glm::vec2 m_scale{1.0f};
};

} // namespace engine::render
