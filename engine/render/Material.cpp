#include "engine/render/Material.h"

namespace engine::render {

Color Material::GetColor(const std::string& name, Color fallback) const {
    auto it = m_colors.find(name);
    return it != m_colors.end() ? it->second : fallback;
}

float Material::GetFloat(const std::string& name, float fallback) const {
    auto it = m_floats.find(name);
    return it != m_floats.end() ? it->second : fallback;
}

Color Material::Tint(Color vertex) const {
    Color tinted = vertex * GetColor(kColor);
    return GetFloat(kGrey) != 0.0f ? tinted.Grey() : tinted;
}

} // namespace engine::render
