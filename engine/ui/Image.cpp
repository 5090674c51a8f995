/*
 * Draws a sprite or a flat colour into the node's rect. Draw settles the tint and texture first
 * (colour, state tint, group alpha, then material, then grey) and hands them to one shape method:
 * simple, sliced or radial. The simple and sliced paths first try a plain region copy, which
 * refuses before drawing anything if the picture is turned or does not fall on whole texture
 * pixels; triangles are the fallback. Local y and screen y run in opposite directions, and texture
 * v runs down like the screen, so the shape methods flip the vertical axis.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectNode.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace engine::ui {
namespace {

using render::Color;
using render::Triangles;
using render::Vertex;

// Where a linear coordinate running from a to b over 0..1 crosses a whole number, in order.
void AddCuts(float a, float b, std::vector<float>& cuts) {
    // Equal ends cross nothing, and would make the division below divide by zero.
    if (a == b)
        return;
    const float lo = std::min(a, b);
    const float hi = std::max(a, b);
    // Whole numbers at the ends are left out: 0.5 to 2.5 gives cuts at 0.25 and 0.75, while 0 to 1
    // gives none, so an unscrolled picture stays in one piece.
    for (float k = std::floor(lo) + 1.0f; k < hi; k += 1.0f)
        cuts.push_back((k - a) / (b - a));
}

// A whole number of texture pixels, if the coordinate lands on one.
std::optional<int> WholePixel(float uv, int size) {
    // The small tolerance absorbs float error from dividing by the size and multiplying back. On
    // 64 pixels, 0.25 gives 16, while 0.3 gives 19.2 and so no value.
    const float pixels = uv * static_cast<float>(size);
    const float whole = std::round(pixels);
    if (std::abs(pixels - whole) > 1e-3f)
        return std::nullopt;
    return static_cast<int>(whole);
}

} // namespace

// Constructor and destructor are defined here because the header only forward-declares
// render::Material, and destroying the unique_ptr needs the full type.
Image::Image() = default;
Image::~Image() = default;

render::Material& Image::MaterialInstance() {
    // The returned reference lasts until SetMaterial replaces the object or the image is
    // destroyed.
    if (!m_material) {
        m_material = std::make_unique<render::Material>();
        RequestRedraw();
    }
    return *m_material;
}

void Image::SetMaterial(const render::Material& material) {
    m_material = std::make_unique<render::Material>(material);
    RequestRedraw();
}

void Image::Draw(DrawContext& context, float groupAlpha) {
    const render::Texture* texture = sprite.empty() ? nullptr : context.textures.Get(sprite);
    Color tint = color * stateTint;
    tint.a *= groupAlpha;
    // The material goes before the grey step, so grey works on the material's tint and on the
    // texture it chose, not on the plain sprite.
    if (m_material) {
        tint = m_material->TintOf(tint, texture);
        texture = m_material->DrawnOf(texture);
    }
    if (grey) {
        tint = tint.Grey();
        // A texture without a grey copy keeps its own colours, and only the tint turns grey.
        if (texture != nullptr && texture->GreyCopy() != nullptr)
            texture = texture->GreyCopy();
    }
    if (tint.a <= 0.0f)
        return;
    const bool radial = type == ImageType::Filled && fillMethod == FillMethod::Radial360;
    // A material angle overrides the image type, so even a sliced image becomes a pie. With a
    // radial fill the smaller share wins: an angle of 90 and a fill of 0.5 draw a quarter.
    if (m_material && m_material->HasFloat(render::Material::kAngle)) {
        // A fan: the pie of the material's angle (within a radial fill's own share).
        const float pie = std::clamp(m_material->GetFloat(render::Material::kAngle) / 360.0f, 0.0f, 1.0f);
        return DrawRadial(context, texture, tint, radial ? std::min(pie, fillAmount.Get()) : pie);
    }
    // Without a texture there are no corners to keep, so a sliced image falls through to the flat
    // rect below.
    if (type == ImageType::Sliced && texture != nullptr)
        return DrawSliced(context, texture, tint);
    if (radial)
        return DrawRadial(context, texture, tint, fillAmount);
    glm::vec2 uvMax{1.0f};
    // A fill of 0.25 gives (0.25, 1) when horizontal and (1, 0.25) when vertical; the other axis
    // stays whole.
    if (type == ImageType::Filled)
        uvMax = fillMethod == FillMethod::Horizontal
                    ? glm::vec2(std::clamp(fillAmount.Get(), 0.0f, 1.0f), 1.0f)
                    : glm::vec2(1.0f, std::clamp(fillAmount.Get(), 0.0f, 1.0f));
    DrawSimple(context, texture, tint, uvMax);
}

void Image::DrawSimple(DrawContext& context, const render::Texture* texture, Color tint, glm::vec2 uvMax) {
    if (uvMax.x <= 0.0f || uvMax.y <= 0.0f)
        return;
    const RectNode* node = Node();
    if (node == nullptr)
        return;
    const Rect rect = node->LocalRect();
    const glm::vec2 lo = rect.min;
    // Cutting from the min corner keeps the left part of a horizontal fill and the bottom part of
    // a vertical one.
    const glm::vec2 hi = rect.min + rect.size * uvMax;
    // Texture v runs down the picture while the rect's y runs up; the material's scale and offset move
    // the coordinates: (uv * scale + offset).
    const glm::vec2 scale = m_material ? m_material->TextureScale() : glm::vec2(1.0f);
    // The image's own scroll is y up; texture coordinates run down.
    const glm::vec2 offset = (m_material ? m_material->TextureOffset() : glm::vec2(0.0f)) +
                             glm::vec2(textureOffset->x, -textureOffset->y);
    // The texture is cropped along with the rect instead of squeezed into it: a vertical fill of
    // 0.25 shows v from 0.75 to 1, the bottom quarter of the picture.
    const glm::vec2 uvTopLeft = glm::vec2(0, 1 - uvMax.y) * scale + offset;
    const glm::vec2 uvBottomRight = glm::vec2(uvMax.x, 1) * scale + offset;
    // The renderer cannot wrap a texture: the quad is cut wherever u or v crosses a whole number, and
    // each piece maps into one repeat.
    std::vector<float> xs{0.0f};
    std::vector<float> ys{0.0f};
    if (texture != nullptr) {
        AddCuts(uvTopLeft.x, uvBottomRight.x, xs);
        AddCuts(uvTopLeft.y, uvBottomRight.y, ys);
    }
    xs.push_back(1.0f);
    ys.push_back(1.0f);
    // Two entries on both axes mean no cut was made, so a single copy may do. If CopyUpright
    // answers false, the triangles below draw the picture.
    if (texture != nullptr && xs.size() == 2 && ys.size() == 2 &&
        CopyUpright(context, texture, tint, {lo.x, hi.y}, {hi.x, lo.y}, uvTopLeft, uvBottomRight))
        return;
    Triangles quad;
    for (std::size_t j = 0; j + 1 < ys.size(); ++j) {
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            // Fractions across (from the left) and down (from the top) of this piece's corners.
            const float x0 = xs[i], x1 = xs[i + 1], y0 = ys[j], y1 = ys[j + 1];
            const glm::vec2 uv0 = glm::mix(uvTopLeft, uvBottomRight, glm::vec2(x0, y0));
            const glm::vec2 uv1 = glm::mix(uvTopLeft, uvBottomRight, glm::vec2(x1, y1));
            // The repeat is taken from the piece's middle because its ends lie on whole numbers: a
            // piece from 1 to 2 has its middle at 1.5, so 1 is subtracted and it maps to 0..1.
            // Flooring the far end would give 2.
            const glm::vec2 repeat = glm::floor((uv0 + uv1) * 0.5f);
            const glm::vec2 a = uv0 - repeat;
            const glm::vec2 b = uv1 - repeat;
            const float left = glm::mix(lo.x, hi.x, x0);
            const float right = glm::mix(lo.x, hi.x, x1);
            const float top = glm::mix(hi.y, lo.y, y0);
            const float bottom = glm::mix(hi.y, lo.y, y1);
            quad.AddQuad({ToScreen(context, {left, top}), tint, {a.x, a.y}},
                         {ToScreen(context, {right, top}), tint, {b.x, a.y}},
                         {ToScreen(context, {right, bottom}), tint, {b.x, b.y}},
                         {ToScreen(context, {left, bottom}), tint, {a.x, b.y}});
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
    const glm::vec4 corners = border;
    glm::vec4 units = corners * borderScale.Get();
    // Both corners on an axis shrink by one factor: two of 40 in a rect 60 wide get 0.75 and
    // become 30 each, leaving no middle. The axes shrink independently.
    const float fitX = units.x + units.z > rect.size.x ? rect.size.x / (units.x + units.z) : 1.0f;
    const float fitY = units.y + units.w > rect.size.y ? rect.size.y / (units.y + units.w) : 1.0f;
    units *= glm::vec4(fitX, fitY, fitX, fitY);
    const float xs[4] = {rect.min.x, rect.min.x + units.x, rect.Max().x - units.z, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + units.y, rect.Max().y - units.w, rect.Max().y};
    // Texture edges use the unshrunk border, so a shrunk corner still shows its whole artwork. A
    // left border of 16 on a 64-pixel sprite ends at 0.25.
    const float us[4] = {0, corners.x / tw, 1 - corners.z / tw, 1};
    // Listed from the bottom up to pair with ys, hence starting at v = 1.
    const float vs[4] = {1, 1 - corners.y / th, corners.w / th, 0};
    if (CopySlices(context, texture, tint, xs, ys, us, vs))
        return;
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

bool Image::CopyUpright(DrawContext& context, const render::Texture* texture, Color tint,
                        glm::vec2 localTopLeft, glm::vec2 localBottomRight, glm::vec2 uvTopLeft,
                        glm::vec2 uvBottomRight) {
    // An upright, unturned picture showing whole texture pixels is a copy: far cheaper than triangles
    // on the software renderer, and covering the same pixels.
    const glm::vec2 topLeft = ToScreen(context, localTopLeft);
    const glm::vec2 bottomRight = ToScreen(context, localBottomRight);
    const glm::vec2 topRight = ToScreen(context, {localBottomRight.x, localTopLeft.y});
    const glm::vec2 bottomLeft = ToScreen(context, {localTopLeft.x, localBottomRight.y});
    constexpr float kSlack = 1e-3f;
    // Level top and plumb left edges rule out a turned node. The negated comparisons also reject
    // flipped, empty and NaN boxes.
    if (std::abs(topRight.y - topLeft.y) > kSlack || std::abs(bottomLeft.x - topLeft.x) > kSlack ||
        !(bottomRight.x > topLeft.x) || !(bottomRight.y > topLeft.y))
        return false;
    const int tw = texture->Width();
    const int th = texture->Height();
    const auto x0 = WholePixel(uvTopLeft.x, tw), x1 = WholePixel(uvBottomRight.x, tw);
    const auto y0 = WholePixel(uvTopLeft.y, th), y1 = WholePixel(uvBottomRight.y, th);
    // A copy can neither mirror nor wrap, so reversed, empty or out-of-texture regions go back to
    // the caller. A picture scrolled by exactly one width has no cuts but spans 1 to 2, and is
    // refused here.
    if (!x0 || !x1 || !y0 || !y1 || *x1 <= *x0 || *y1 <= *y0 || *x0 < 0 || *y0 < 0 || *x1 > tw || *y1 > th)
        return false;
    context.renderer.DrawSpriteRegion(texture, {*x0, *y0, *x1 - *x0, *y1 - *y0},
                                      render::Renderer::PixelBox(topLeft, bottomRight), tint);
    return true;
}

bool Image::CopySlices(DrawContext& context, const render::Texture* texture, Color tint, const float (&xs)[4],
                       const float (&ys)[4], const float (&us)[4], const float (&vs)[4]) {
    // Screen columns and rows of the slice edges; upright only.
    float columns[4];
    float rows[4];
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 top = ToScreen(context, {xs[i], ys[3]});
        const glm::vec2 bottom = ToScreen(context, {xs[i], ys[0]});
        // Each slice edge is measured at both ends; a difference means the node is turned, and the
        // caller must use triangles.
        if (std::abs(top.x - bottom.x) > 1e-3f)
            return false;
        // Neighbouring slices share these floored edges, so rounding leaves neither a gap nor an
        // overlap between them.
        columns[i] = std::floor(top.x);
        const glm::vec2 left = ToScreen(context, {xs[0], ys[i]});
        const glm::vec2 right = ToScreen(context, {xs[3], ys[i]});
        if (std::abs(left.y - right.y) > 1e-3f)
            return false;
        rows[i] = std::floor(left.y);
    }
    int px[4];
    int py[4];
    for (int i = 0; i < 4; ++i) {
        const auto u = WholePixel(us[i], texture->Width());
        const auto v = WholePixel(vs[i], texture->Height());
        // A border that ends inside a texture pixel, such as 10.5, cannot be copied. This is the
        // reason all edges are checked before the first draw: a false answer must leave nothing on
        // screen.
        if (!u || !v)
            return false;
        px[i] = *u;
        py[i] = *v;
    }
    if (!(columns[3] > columns[0]) || !(rows[0] > rows[3]))
        return false;
    // Rows run up the rect (ys) and down the screen; v runs down the texture.
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // The upper edge of a slice is rows[j + 1], the smaller screen y: edges at 200 and 180
            // give a box starting at 180 with height 20.
            const glm::vec4 box{columns[i], rows[j + 1], columns[i + 1] - columns[i], rows[j] - rows[j + 1]};
            const glm::ivec4 region{px[i], py[j + 1], px[i + 1] - px[i], py[j] - py[j + 1]};
            // A zero border or a fully shrunk middle leaves empty slices, which are skipped while
            // the rest are drawn.
            if (box.z > 0.0f && box.w > 0.0f && region.z > 0 && region.w > 0)
                context.renderer.DrawSpriteRegion(texture, region, box, tint);
        }
    return true;
}

void Image::DrawRadial(DrawContext& context, const render::Texture* texture, Color tint, float share) {
    const RectNode* node = Node();
    const float amount = std::clamp(share, 0.0f, 1.0f);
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
    // A full circle has 72 steps of 5 degrees, a quarter 18. Rounding up keeps at least one
    // triangle for a tiny share.
    const int steps = std::max(1, static_cast<int>(std::ceil(kSteps * amount)));
    Triangles fan;
    fan.vertices.push_back(vertexAt(centre));
    for (int i = 0; i <= steps; ++i) {
        const float angle = 6.28318530718f * amount * static_cast<float>(i) / static_cast<float>(steps);
        const glm::vec2 dir{std::sin(angle), std::cos(angle)};
        // Distances along the ray to the side edges and to the top or bottom; the nearer one is
        // the rim. With half sizes 50 and 20, a 45-degree ray gets about 70.7 and 28.3 and stops
        // at 28.3. A ray parallel to an edge gets a huge distance so that the other wins.
        const float tx = std::abs(dir.x) > 1e-6f ? half.x / std::abs(dir.x) : 1e9f;
        const float ty = std::abs(dir.y) > 1e-6f ? half.y / std::abs(dir.y) : 1e9f;
        fan.vertices.push_back(vertexAt(centre + dir * std::min(tx, ty)));
    }
    // Vertex 0 is the centre and the rim holds one vertex more than there are steps: 18 steps end
    // with triangle 0, 18, 19.
    for (int i = 0; i < steps; ++i)
        fan.indices.insert(fan.indices.end(), {0, i + 1, i + 2});
    context.renderer.DrawTriangles(fan, texture);
}

void Image::SetNativeSize(render::TextureCache& textures) {
    // Uses the sprite itself, not a texture the material may draw instead. With no texture or no
    // node, the size is left as it was.
    const render::Texture* texture = sprite.empty() ? nullptr : textures.Get(sprite);
    RectNode* node = Node();
    if (texture == nullptr || node == nullptr)
        return;
    node->SetSize({static_cast<float>(texture->Width()), static_cast<float>(texture->Height())});
}

} // namespace engine::ui
