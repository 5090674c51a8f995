/*
 * Draws a world's drawables in one pass. DrawWorld picks a camera, gathers and sorts the active
 * drawables, then hands each one the same context of renderer, textures and camera. Meshes and
 * sprites go through their object's transform, while strips take their points as world
 * coordinates. The setters here store new geometry and request a redraw.
 */
#include "engine/render/WorldDrawables.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

void MeshRenderer::SetMesh(std::vector<glm::vec3> points, std::vector<int> indices,
                           std::vector<glm::vec2> uvs) {
    // The three arrays are replaced together, since the indices and uvs refer to positions in the
    // points. Unlike SetPoints, this requests a redraw even when the data is unchanged.
    m_points = std::move(points);
    m_indices = std::move(indices);
    m_uvs = std::move(uvs);
    RequestRedraw();
}

void MeshRenderer::Draw(WorldDrawContext& context) {
    if (m_indices.empty())
        return;
    const Transform& transform = GetTransform();
    // Scratch buffer kept between draws to reuse its memory; every element is overwritten below.
    m_world.resize(m_points.size());
    for (std::size_t i = 0; i < m_points.size(); ++i)
        m_world[i] = transform.TransformPoint(m_points[i]);
    context.renderer.DrawMesh(context.camera, m_world, m_indices, material, m_uvs);
}

void SpriteRenderer::Draw(WorldDrawContext& context) {
    const Texture* texture = sprite.empty() ? nullptr : context.textures.Get(sprite);
    if (texture == nullptr)
        return;
    const Transform& transform = GetTransform();
    const glm::vec3 scale = transform.LossyScale();
    const float ppu = context.camera.PixelsPerUnit();
    // The sprite lies in the xz plane, so the y scale has no effect, and a negative scale still
    // gives a positive size. At 500 pixels per unit, a size of 0.1 with scale 2 gives 100 pixels.
    const glm::vec2 pixels = size.Get() * glm::vec2(std::abs(scale.x), std::abs(scale.z)) * ppu;
    // The object's x axis on the table, as a turn on the screen (z runs up it: counter-clockwise).
    const glm::vec3 right = transform.Right();
    // Radians to degrees: a right axis of (0, 0, 1) gives 90.
    const float degrees = std::atan2(right.z, right.x) * 57.2957795f;
    context.renderer.DrawSprite(texture, context.camera.WorldToScreen(transform.Position()), pixels, color,
                                std::abs(degrees) < 1e-3f ? 0.0f : degrees);
}

void StripRenderer::SetLine(glm::vec3 start, glm::vec3 end) {
    SetPoints({start, end});
}

void StripRenderer::SetPoints(std::vector<glm::vec3> points) {
    // Setting equal points again costs no redraw, so a caller may repeat the same line every
    // frame.
    if (points == m_points)
        return;
    m_points = std::move(points);
    RequestRedraw();
}

void StripRenderer::Draw(WorldDrawContext& context) {
    if (m_points.size() >= 2 && width > 0.0f)
        context.renderer.DrawStrip(context.camera, m_points, width, material);
}

void DrawWorld(Renderer& renderer, TextureCache& textures) {
    Engine* engine = Engine::TryCurrent();
    if (engine == nullptr)
        return;
    World& world = engine->GetWorld();
    const OrthoCamera* camera = nullptr;
    for (OrthoCamera* found : world.FindObjectsOfType<OrthoCamera>())
        if (found->IsActiveAndEnabled()) {
            camera = found;
            break;
        }
    if (camera == nullptr)
        return;
    std::vector<WorldDrawable*> drawables = world.FindObjectsOfType<WorldDrawable>();
    std::erase_if(drawables, [](const WorldDrawable* d) { return !d->IsActiveAndEnabled(); });
    // Stable: equal layer and order keep the hierarchy's depth-first order.
    std::stable_sort(drawables.begin(), drawables.end(), [](const WorldDrawable* a, const WorldDrawable* b) {
        // The order counts only within a layer: layer 1 with order 0 is drawn after layer 0 with
        // order 99.
        if (a->sortingLayer != b->sortingLayer)
            return a->sortingLayer.Get() < b->sortingLayer.Get();
        return a->sortingOrder.Get() < b->sortingOrder.Get();
    });
    WorldDrawContext context{renderer, textures, camera->camera};
    for (WorldDrawable* drawable : drawables)
        drawable->Draw(context);
}

} // namespace engine::render
