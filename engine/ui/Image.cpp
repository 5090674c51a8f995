#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {
namespace {

using render::Color;
using render::Triangles;
using render::Vertex;

// Where a wrapped texture starts for an offset: its fraction, 0 <= start < 1.
float WrappedStart(float offset) {
    const float start = offset - std::floor(offset);
    return start >= 1.0f ? 0.0f : start;
}

} // namespace

void Image::Draw(DrawContext& context, float groupAlpha) {
    const render::Texture* texture = sprite.empty() ? nullptr : context.textures.Get(sprite);
    Color tint = color * stateTint;
    tint.a *= groupAlpha;
    if (grey)
        tint = tint.Grey();
    if (tint.a <= 0.0f)
        return;
    if (type == ImageType::Sliced && texture != nullptr)
        return DrawSliced(context, texture, tint);
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360)
        return DrawRadial(context, texture, tint);
    glm::vec2 uvMax{1.0f};
    if (type == ImageType::Filled)
        uvMax = fillMethod == FillMethod::Horizontal ? glm::vec2(std::clamp(fillAmount, 0.0f, 1.0f), 1.0f)
                                                     : glm::vec2(1.0f, std::clamp(fillAmount, 0.0f, 1.0f));
    DrawSimple(context, texture, tint, uvMax);
}

void Image::DrawSimple(DrawContext& context, const render::Texture* texture, Color tint, glm::vec2 uvMax) {
    if (uvMax.x <= 0.0f || uvMax.y <= 0.0f)
        return;
    const RectNode* node = Node();
    if (node == nullptr)
        return;
    const Rect rect = node->LocalRect();
    // Each axis shows the texture from its offset on, wrapped: one piece, or two where it wraps around.
    struct Piece {
        float from;   // start within the shown share, 0..uvMax
        float length; // of the shown share
        float uv;     // texture coordinate at the start, y up
    };
    auto pieces = [](float extent, float offset, Piece(&out)[2]) {
        const float start = WrappedStart(offset);
        if (start + extent <= 1.0f) {
            out[0] = {0.0f, extent, start};
            return 1;
        }
        out[0] = {0.0f, 1.0f - start, start};
        out[1] = {1.0f - start, extent - (1.0f - start), 0.0f};
        return 2;
    };
    Piece us[2];
    Piece vs[2];
    const int uCount = pieces(uvMax.x, textureOffset.x, us);
    const int vCount = pieces(uvMax.y, textureOffset.y, vs);
    // Texture v runs down the picture while the rect's y runs up.
    Triangles quad;
    for (int j = 0; j < vCount; ++j) {
        for (int i = 0; i < uCount; ++i) {
            const glm::vec2 lo = rect.min + rect.size * glm::vec2(us[i].from, vs[j].from);
            const glm::vec2 hi = lo + rect.size * glm::vec2(us[i].length, vs[j].length);
            const float u0 = us[i].uv;
            const float u1 = us[i].uv + us[i].length;
            const float v0 = 1.0f - vs[j].uv;
            const float v1 = 1.0f - (vs[j].uv + vs[j].length);
            quad.AddQuad({ToScreen(context, {lo.x, hi.y}), tint, {u0, v1}},
                         {ToScreen(context, {hi.x, hi.y}), tint, {u1, v1}},
                         {ToScreen(context, {hi.x, lo.y}), tint, {u1, v0}},
                         {ToScreen(context, {lo.x, lo.y}), tint, {u0, v0}});
        }
    }
    context.renderer.DrawTriangles(quad, texture);
}

void Image::DrawSliced(DrawContext& context, const render::Texture* texture, Color tint) {
    const RectNode* node = Node();
    if (node == nullptr)
        return;
    const Rect rect = node->LocalRect();
    const float tw = static_cast<float>(texture->Width());
    const float th = static_cast<float>(texture->Height());
    // Corner sizes in units, shrunk together when the rect is smaller than two corners.
    glm::vec4 units = border * borderScale;
    const float fitX = units.x + units.z > rect.size.x ? rect.size.x / (units.x + units.z) : 1.0f;
    const float fitY = units.y + units.w > rect.size.y ? rect.size.y / (units.y + units.w) : 1.0f;
    units *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.min.x, rect.min.x + units.x, rect.Max().x - units.z, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + units.y, rect.Max().y - units.w, rect.Max().y};
    const float us[4] = {0, border.x / tw, 1 - border.z / tw, 1};
    const float vs[4] = {1, 1 - border.y / th, border.w / th, 0};
    Triangles slices;
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            slices.AddQuad({ToScreen(context, {xs[i], ys[j + 1]}), tint, {us[i], vs[j + 1]}},
                           {ToScreen(context, {xs[i + 1], ys[j + 1]}), tint, {us[i + 1], vs[j + 1]}},
                           {ToScreen(context, {xs[i + 1], ys[j]}), tint, {us[i + 1], vs[j]}},
                           {ToScreen(context, {xs[i], ys[j]}), tint, {us[i], vs[j]}});
        }
    }
    context.renderer.DrawTriangles(slices, texture);
}

void Image::DrawRadial(DrawContext& context, const render::Texture* texture, Color tint) {
    const RectNode* node = Node();
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (node == nullptr || amount <= 0.0f)
        return;
    const Rect rect = node->LocalRect();
    const glm::vec2 centre = rect.Center();
    const glm::vec2 half = rect.size * 0.5f;
    auto vertexAt = [&](glm::vec2 local) {
        const glm::vec2 uv{(local.x - rect.min.x) / rect.size.x, 1 - (local.y - rect.min.y) / rect.size.y};
        return Vertex{ToScreen(context, local), tint, uv};
    };
    // Clockwise from the top; each ray from the centre stops at the rect's edge.
    constexpr int kSteps = 72;
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    Triangles fan;
    fan.vertices.push_back(vertexAt(centre));
    for (int i = 0; i <= steps; ++i) {
        const float angle = 6.28318530718f * amount * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 dir{std::sin(angle), std::cos(angle)};
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
        fan.vertices.push_back(vertexAt(centre + dir * std::min(tx, ty)));
    }
    for (int i = 0; i < steps; ++i)
        fan.indices.insert(fan.indices.end(), {0, i + 1, i + 2});
    context.renderer.DrawTriangles(fan, texture);
}

void Image::SetNativeSize(render::TextureCache& textures) {
    const render::Texture* texture = sprite.empty() ? nullptr : textures.Get(sprite);
    RectNode* node = Node();
    if (texture == nullptr || node == nullptr)
        return;
    node->SetSize({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

} // namespace engine::ui
