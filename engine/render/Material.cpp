/*
 * Stores a surface's texture, named colours and floats, and works out from them what to draw. The
 * setters request a redraw when something really changes, so setting the same value each frame
 * costs no repaint. Drawing needs two answers that belong together: DrawnOf picks the plain, grey
 * or mixed picture, and TintOf gives the vertex colour to multiply it by.
 */
#include "engine/render/Material.h"

#include "engine/core/Redraw.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace engine::render {

void Material::SetTexture(const Texture* texture) {
    if (texture == m_texture)
        return;
    m_texture = texture;
    RequestRedraw();
}

void Material::SetColor(const std::string& name, Color value) {
    // A name set for the first time requests a redraw even if the value equals a reader's
    // fallback, because its mere presence can change the look through HasColor.
    auto [it, added] = m_colors.try_emplace(name, value);
    if (!added && it->second == value)
        return;
    it->second = value;
    RequestRedraw();
}

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = m_colors.find(name);
    return it != m_colors.end() ? it->second : fallback;
}

void Material::SetFloat(const std::string& name, float value) {
    auto [it, added] = m_floats.try_emplace(name, value);
    if (!added && it->second == value)
        return;
    it->second = value;
    RequestRedraw();
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : fallback;
}

void Material::SetTextureOffset(glm::vec2 offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    RequestRedraw();
}

void Material::SetTextureScale(glm::vec2 scale) {
    if (scale == m_scale)
        return;
    m_scale = scale;
    RequestRedraw();
}

float Material::Greyness() const {
    // The stored value runs the other way: "_Grey" 0.25 gives a greyness of 0.75, and values
    // outside 0 to 1 are clamped.
    return 1.0f - std::clamp(GetFloat(kGrey, 1.0f), 0.0f, 1.0f);
}

Color Material::TintOf(Color vertex, const Texture* texture) const {
    Color tinted = vertex * GetColor(kColor);
    const float grey = Greyness();
    if (texture == nullptr && HasColor(kMainColor)) {
        // Without a texture the "texel" is the vertex colour.
        const Color main = GetColor(kMainColor);
        const float rate = std::clamp(GetFloat(kMixedRate), 0.0f, 1.0f);
        // Lerp's alpha is replaced by the product of both alphas, so 0.8 and 0.5 give 0.4 whatever
        // the rate. The argument still reads the tint from before the mix.
        tinted = tinted.Lerp(main, rate).WithAlpha(tinted.a * main.a);
    }
    if (grey <= 0.0f)
        return tinted;
    return grey >= 1.0f ? tinted.Grey() : tinted.Lerp(tinted.Grey(), grey);
}

const Texture* Material::DrawnOf(const Texture* texture) const {
    if (texture == nullptr)
        return nullptr;
    const float rate = std::clamp(GetFloat(kMixedRate), 0.0f, 1.0f);
    // The vertex tint cannot grey a texel, so a look more grey than not draws the grey copy.
    if (Greyness() >= 0.5f)
        if (const Texture* grey = texture->GreyCopy())
            return grey;
    // A main colour with alpha below 1 needs the mixed copy even at rate 0, since the fade is part
    // of that copy. This is also reached when a grey look has no grey copy; without a mixed copy
    // either, the plain texture is drawn.
    if (HasColor(kMainColor) && (rate > 0.0f || GetColor(kMainColor).a < 1.0f))
        if (const Texture* mixed = texture->MixedCopy(GetColor(kMainColor), rate))
            return mixed;
    return texture;
}

} // namespace engine::render
