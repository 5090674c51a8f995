/*
 * Builds a ring of local points once and draws it through the object's transform as a strip, and
 * draws a flat tinted picture sized in world units. Both draws do nothing while their object is
 * inactive.
 */
#include "game/billiards/CircleLineRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

void CircleLineRenderer::OnEnable() {
    // Points already present are kept, so a later change to radius or segments has no effect
    // unless positions is cleared before the next enable.
    if (!positions.empty())
        return;
    xradius = yradius = radius * 0.95f;
    // At least one segment, since the count divides the angle below.
    const int count = segments > 0 ? segments : 1;
    positions.reserve(static_cast<std::size_t>(count) + 1);
    // The bound is inclusive to repeat the first point and close the ring: 20 segments give 21
    // points 18 degrees apart, from 20 to 380 degrees.
    for (int i = 0; i <= count; ++i) {
        const float theta = glm::radians(20.0f + static_cast<float>(i) * 360.0f / static_cast<float>(count));
        positions.emplace_back(std::sin(theta) * xradius, std::cos(theta) * yradius, 0.0f);
    }
}

void CircleLineRenderer::Draw(engine::render::Renderer& renderer,
                              const engine::render::Camera& camera) const {
    if (!GetGameObject().ActiveInHierarchy() || positions.size() < 2)
        return;
    std::vector<glm::vec3> world;
    world.reserve(positions.size());
    for (const glm::vec3& p : positions)
        world.push_back(GetTransform().TransformPoint(p));
    engine::render::Material look;
    look.SetColor(engine::render::Material::kColor, color);
    renderer.DrawStrip(camera, world, width, look);
}

void GuideSprite::Draw(engine::render::Renderer& renderer, const engine::render::Camera& camera,
                       engine::render::TextureCache* textures) const {
    if (!GetGameObject().ActiveInHierarchy() || textures == nullptr)
        return;
    // Only the x scale counts: size 0.06 at scale 2 and 500 pixels per unit is 60 pixels across.
    const float across = size * GetTransform().LossyScale().x * camera.PixelsPerUnit();
    renderer.DrawSprite(textures->Get(texture), camera.WorldToScreen(GetTransform().Position()),
                        glm::vec2(across), color);
}

} // namespace game
