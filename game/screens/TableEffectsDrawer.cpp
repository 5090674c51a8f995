/*
 * Draws the effects of one layer by asking the world on each call for the components that describe
 * them, so nothing is kept between calls. The view's camera turns world positions into screen
 * points, and one scale turns world sizes into pixels. Flat pictures and fans come first, then
 * particles, then banner texts, so a later group covers an earlier one where they overlap.
 */
#include "game/screens/TableEffectsDrawer.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/screens/EffectLabel.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>

namespace game {

namespace {

using engine::render::Color;

// The viewport's height spans twice the camera's half height: 1000 pixels with a half height of 5
// give 100 pixels per world unit.
float PixelsPerUnit(const engine::render::Camera& camera) {
    return static_cast<float>(camera.ViewportHeight()) / (2.0f * camera.HalfHeight());
}

/// The screen direction of an object's forward axis (down the screen when it has none).
glm::vec2 ScreenForward(const engine::render::Camera& camera, const engine::Transform& where) {
    glm::vec3 forward = where.Rotation() * glm::vec3(0, 0, 1);
    forward.y = 0.0f;
    // An axis that points straight up or down has no length left once flattened, and normalizing
    // it would divide by zero.
    if (glm::length(forward) < 1e-5f)
        return {0.0f, 1.0f};
    // Projecting two points one unit apart lets the camera's own orientation decide the direction
    // on the screen.
    const glm::vec2 a = camera.WorldToScreen(where.Position());
    const glm::vec2 b = camera.WorldToScreen(where.Position() + glm::normalize(forward));
    const glm::vec2 d = b - a;
    return glm::length(d) > 1e-5f ? glm::normalize(d) : glm::vec2(0.0f, 1.0f);
}

/// A fan of the range's degrees about the forward direction, faint at its centre and bright at its rim.
void DrawFan(engine::render::Renderer& renderer, glm::vec2 centre, glm::vec2 forward, float radius,
             float degrees, Color color) {
    engine::render::Triangles fan;
    Color inner = color;
    inner.a *= 0.15f;
    // Vertex 0 is the centre; the rim points follow as vertices 1 to 25.
    fan.vertices.push_back({centre, inner, {}});
    constexpr int kSteps = 24;
    const float half = glm::radians(degrees) * 0.5f;
    const float base = std::atan2(forward.y, forward.x);
    for (int i = 0; i <= kSteps; ++i) {
        // Sweeps evenly from one edge to the other: for 90 degrees about a base of 0, step 0 lies
        // at -45, step 12 at 0 and step 24 at +45.
        const float a = base - half + 2.0f * half * static_cast<float>(i) / kSteps;
        fan.vertices.push_back({centre + radius * glm::vec2(std::cos(a), std::sin(a)), color, {}});
        if (i > 0) {
            // Rim point i is vertex i + 1, so this triangle joins the centre to the previous and
            // the current rim point; step 1 gives 0, 1, 2.
            fan.indices.push_back(0);
            fan.indices.push_back(i);
            fan.indices.push_back(i + 1);
        }
    }
    renderer.DrawTriangles(fan, nullptr);
}

} // namespace

void DrawTableEffects(const ViewContext& view, EffectLayer layer) {
    engine::World& world = engine::Engine::Current().GetWorld();
    const float ppu = PixelsPerUnit(view.camera);
    for (EffectSprite* sprite : world.FindObjectsOfType<EffectSprite>()) {
        if (sprite->layer != layer || sprite->color.a <= 0.0f)
            continue;
        const engine::Transform& where = sprite->GetTransform();
        const glm::vec3 scale = where.LossyScale();
        const glm::vec2 centre = view.camera.WorldToScreen(where.Position());
        const glm::vec2 forward = ScreenForward(view.camera, where);
        // A positive angle selects the fan, which takes its radius from size.x and ignores the
        // texture.
        if (sprite->angle > 0.0f) {
            DrawFan(view.renderer, centre, forward, sprite->size.x * scale.x * ppu, sprite->angle,
                    sprite->color);
            continue;
        }
        if (sprite->texture.empty())
            continue;
        // The picture's top points along the object's forward axis (up the screen when unturned).
        const float degrees = glm::degrees(std::atan2(forward.x, -forward.y));
        // A forward of (0, -1) gives 0 degrees and (1, 0) gives 90. The picture lies flat on the
        // table, so its height follows the z scale, not y.
        view.renderer.DrawSprite(view.textures.Get(sprite->texture), centre,
                                 {sprite->size.x * scale.x * ppu, sprite->size.y * scale.z * ppu},
                                 sprite->color, degrees);
    }
    for (EffectParticleLook* look : world.FindObjectsOfType<EffectParticleLook>()) {
        if (look->layer != layer)
            continue;
        auto* particles = look->GetGameObject().GetComponent<engine::ParticleSystem>();
        if (particles == nullptr)
            continue;
        const engine::render::Texture* picture = view.textures.Get(look->texture);
        for (const engine::Particle& p : particles->Particles()) {
            // Only the particle's own size counts here; the scale of its object is not applied.
            const float size = p.size * ppu;
            view.renderer.DrawSprite(picture, view.camera.WorldToScreen(p.position), {size, size},
                                     Color{p.color.r, p.color.g, p.color.b, p.color.a});
        }
    }
    if (layer != EffectLayer::OverBalls)
        return;
    for (EffectLabel* label : world.FindObjectsOfType<EffectLabel>()) {
        if (label->text.empty())
            continue;
        const glm::vec2 at = view.camera.WorldToScreen(label->GetTransform().Position());
        const Color shade{0.25f, 0.1f, 0.02f, 0.85f};
        // Four shifted dark copies form an outline, one pixel thicker below. They must come before
        // the coloured text, which covers their middle.
        for (glm::vec2 offset : {glm::vec2(-2, 0), glm::vec2(2, 0), glm::vec2(0, -2), glm::vec2(0, 3)})
            view.renderer.DrawText(view.fonts, engine::render::FontFace::Bold, label->pixelSize, label->text,
                                   at + offset, shade);
        view.renderer.DrawText(view.fonts, engine::render::FontFace::Bold, label->pixelSize, label->text, at,
                               label->color);
    }
}

} // namespace game
