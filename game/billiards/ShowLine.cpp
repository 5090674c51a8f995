/*
 * Keeps the strip's geometry in its object's transform and its look in the material, with no
 * separate copy of the end points. DrawLine and DrawCheckLine pass through Place, which sets
 * position, yaw and length; Draw later recovers the ends from the transform through Ends. Despite
 * their names, the first two only lay the strip, and rendering happens in Draw alone. Lengths are
 * measured in the horizontal plane, because both ends share one height.
 */
#include "game/billiards/ShowLine.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"

#include <glm/geometric.hpp>

#include <array>
#include <cmath>

namespace game {
namespace {

// Replaces y instead of shifting it, so the height of the points passed in has no effect.
glm::vec3 AtStripHeight(glm::vec3 p) {
    return {p.x, ShowLine::kHeightRadii * GamePhysics::R(), p.z};
}

float Horizontal(glm::vec3 a, glm::vec3 b) {
    return std::hypot(b.x - a.x, b.z - a.z);
}

} // namespace

void ShowLine::OnEnable() {
    offset = glm::vec2(0.0f);
    material.SetTextureOffset(offset);
}

// At the default velocity of 0.2 the offset falls by one whole repeat every five seconds. It keeps
// accumulating until OnEnable sets it back to zero.
void ShowLine::Update() {
    offset += glm::vec2(-1.0f, 0.0f) * velocity * engine::Engine::Current().Time().deltaTime;
    material.SetTextureOffset(offset);
}

void ShowLine::DrawLine(glm::vec3 s, glm::vec3 e) {
    const glm::vec3 a = AtStripHeight(s);
    const glm::vec3 b = AtStripHeight(e);
    Place((a + b) * 0.5f, b, Horizontal(a, b));
}

// For a segment of 10 R whose ray meets a cushion at 6 R, the strip becomes 8 R long with its
// centre 4 R from the start. Without a world, a hit or any length, the full segment is laid. The
// ray runs at strip height and tests only the clip layer.
void ShowLine::DrawCheckLine(glm::vec3 s, glm::vec3 e) {
    const glm::vec3 a = AtStripHeight(s);
    const glm::vec3 b = AtStripHeight(e);
    float length = Horizontal(a, b);
    const glm::vec3 direction = GamePhysics::SafeNormalize(b - a);
    if (m_world != nullptr && length > 0.0f) {
        engine::CastQuery query;
        query.origin = a;
        query.direction = direction;
        query.maxDistance = length;
        query.layerMask = engine::LayerBit(kClipLayer);
        if (auto hit = m_world->Physics().RayCast(query))
            length = hit->distance + 2.0f * GamePhysics::R();
    }
    Place(a + direction * length * 0.5f, b, length);
}

void ShowLine::Place(glm::vec3 center, glm::vec3 target, float length) {
    engine::Transform& t = GetTransform();
    t.SetPosition(center);
    // Face the target, then a quarter turn so that local x lies along the segment.
    const glm::vec3 look = target - center;
    // With no horizontal distance there is no direction to face, so the previous rotation stays. A
    // target along +x gives a yaw of 90 and a final angle of 180, which points local x back toward
    // the start, as Ends expects.
    if (look.x * look.x + look.z * look.z > 0.0f) {
        const float yaw = glm::degrees(std::atan2(look.x, look.z));
        t.SetEulerAngles({0.0f, yaw + 90.0f, 0.0f});
    }
    SetLength(length);
}

void ShowLine::SetColor(engine::render::Color color, float mixed) {
    material.SetFloat(kMixedRate, mixed);
    material.SetColor(kMainColor, color);
}

// A length of 8 R gives a scale of 4 and 2.4 texture repeats, so dashes keep their size as the
// strip stretches.
void ShowLine::SetLength(float distance) {
    const float units = distance / (2.0f * GamePhysics::R());
    GetTransform().SetLocalScale({units, 1.0f, 1.0f});
    material.SetTextureScale({units * 0.6f, 1.0f});
}

// At scale 1 the strip spans 2 R, so half of it is the x scale times R: scale 4 reaches 4 R to
// each side of the centre. The world scale is used, so scaling on a parent counts too.
std::pair<glm::vec3, glm::vec3> ShowLine::Ends() const {
    const engine::Transform& t = GetTransform();
    const glm::vec3 half = t.TransformDirection({1.0f, 0.0f, 0.0f}) * t.LossyScale().x * GamePhysics::R();
    // Local x points from the end back to the start.
    return {t.Position() + half, t.Position() - half};
}

void ShowLine::Draw(engine::render::Renderer& renderer, const engine::render::Camera& camera,
                    engine::render::TextureCache* textures) const {
    if (!GetGameObject().ActiveInHierarchy())
        return;
    const auto [from, to] = Ends();
    const float length = Horizontal(from, to);
    // Also keeps the division by length below from meeting zero.
    if (length <= 0.0f)
        return;
    // Works on a copy, because writing the per-unit scale into the member would divide it again on
    // every draw. A texture set on the material takes precedence over the dash picture.
    engine::render::Material look = material;
    look.SetColor(engine::render::Material::kColor, material.GetColor(kMainColor));
    if (textures != nullptr && look.GetTexture() == nullptr)
        look.SetTexture(textures->Get(kDashTexture));
    // The texture's repeats over the strip, as the renderer's repeats per world unit.
    look.SetTextureScale({material.TextureScale().x / length, 1.0f});
    const std::array<glm::vec3, 2> points = {from, to};
    renderer.DrawStrip(camera, points, kWidthRadii * GamePhysics::R(), look);
}

} // namespace game
