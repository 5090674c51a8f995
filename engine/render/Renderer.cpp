/*
 * Turns float colours, pixel boxes and world points into draw calls on a borrowed SDL_Renderer.
 * Sprites and text end in Copy when upright, while meshes, strips, turned sprites and batches on
 * other renderers are rebuilt in the shared m_scratch and submitted by DrawTriangles. On SDL's
 * software renderer the paths differ: flat opaque rectangles are filled, scaled pictures use a
 * cached copy of the right size, and a batch becomes one copy per sprite. Blend modes, colour and
 * alpha mods live on SDL objects that other draws share, so a draw sets what it depends on or puts
 * it back afterwards.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

#include <SDL.h>

#include <glm/common.hpp>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

// Clamping comes before scaling, so a channel outside 0..1 cannot wrap around in the byte. Halves
// round up: 0.5 gives 127.5 and becomes 128.
Uint8 ToByte(float channel) {
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) {
    return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* native) : m_native(native) {
    SDL_RendererInfo info;
    // A null renderer or a failed query counts as not software. The short-circuit also keeps info
    // from being read before SDL has filled it.
    m_software = native != nullptr && SDL_GetRendererInfo(native, &info) == 0 &&
                 (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Defined here because the header only forward-declares SDL_Vertex, and destroying m_vertices
// needs the full type. The native renderer is left alone, as it is not owned.
Renderer::~Renderer() = default;

void Renderer::Clear(Color color) {
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_native, c.r, c.g, c.b, c.a);
    SDL_RenderClear(m_native);
}

// An empty optional lifts the clip altogether, which differs from a box of zero size.
void Renderer::SetClip(std::optional<glm::vec4> box) {
    if (!box) {
        SDL_RenderSetClipRect(m_native, nullptr);
        return;
    }
    // The corner rounds down and the size rounds up, each on its own: x 10.6 with width 20.2 gives
    // 10 and 21. Negative sizes become 0.
    const SDL_Rect rect{static_cast<int>(std::floor(box->x)), static_cast<int>(std::floor(box->y)),
                        std::max(0, static_cast<int>(std::ceil(box->z))),
                        std::max(0, static_cast<int>(std::ceil(box->w)))};
    SDL_RenderSetClipRect(m_native, &rect);
}

// For example (10.7, 5.2) to (20.3, 8.9) gives (10, 5, 10, 3). Boxes that share an edge floor the
// same value, so they meet without a gap or an overlap. A box that lies inside one pixel column,
// such as 10.2 to 10.8, gets width 0.
glm::vec4 Renderer::PixelBox(glm::vec2 topLeft, glm::vec2 bottomRight) {
    // The software renderer's triangles start at the whole pixel under a corner and stop before the
    // one under the far corner.
    const float x0 = std::floor(topLeft.x);
    const float y0 = std::floor(topLeft.y);
    const float x1 = std::floor(bottomRight.x);
    const float y1 = std::floor(bottomRight.y);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Returns false for any shape it cannot prove to be such a rectangle, and the caller then submits
// the triangles as usual. No SDL state is touched before the last check passes, so a refusal
// leaves nothing to undo. It relies on DrawTriangles having already switched the draw blend mode
// to none.
bool Renderer::FillFlatRect(const Triangles& triangles) {
    // Two triangles of one opaque colour over an upright rectangle (a table quad): filled at memory speed.
    if (triangles.vertices.size() != 4 || triangles.indices.size() != 6)
        return false;
    const Color color = triangles.vertices[0].color;
    glm::vec2 lo = triangles.vertices[0].position;
    glm::vec2 hi = lo;
    for (const Vertex& v : triangles.vertices) {
        // The comparison is exact, because a gradient between vertices cannot be reproduced by a
        // single fill.
        if (!(v.color == color))
            return false;
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    // Each vertex a different corner of the box (bit 0: right, bit 1: bottom).
    int corner[4] = {0, 0, 0, 0};
    int seen = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const glm::vec2 p = triangles.vertices[i].position;
        // Exact comparison is intended here too: a turned or skewed quad has a vertex off the
        // bounding box's edges and is refused.
        if ((p.x != lo.x && p.x != hi.x) || (p.y != lo.y && p.y != hi.y))
            return false;
        // Corner codes are 0 top left, 1 top right, 2 bottom left and 3 bottom right. Opposite
        // corners therefore differ in both bits, which the diagonal test below uses.
        corner[i] = (p.x == hi.x ? 1 : 0) | (p.y == hi.y ? 2 : 0);
        seen |= 1 << corner[i];
    }
    // All four bits must be set: two vertices on the same corner would leave another corner bare.
    if (seen != 0xF || lo.x == hi.x || lo.y == hi.y)
        return false;
    // Each triangle leaves out one corner; the two left out must be opposite, so the triangles meet on a
    // diagonal and cover the box once.
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int used = 0;
        for (int k = 0; k < 3; ++k) {
            const int index = triangles.indices[static_cast<std::size_t>(t * 3 + k)];
            // Checked before the index is used on the four-entry corner array.
            if (index < 0 || index > 3)
                return false;
            used |= 1 << corner[index];
        }
        // Fewer than three distinct corners means a triangle with no area, which would leave part
        // of the box uncovered.
        if (std::popcount(static_cast<unsigned>(used)) != 3)
            return false;
        missing[t] = std::countr_zero(static_cast<unsigned>(~used & 0xF));
    }
    // With vertices clockwise from the top left (codes 0, 1, 3, 2) and triangles 0,1,2 and 0,2,3,
    // the first leaves out corner 2 and the second corner 1; 2 ^ 1 is 3, so the box is filled.
    // Leaving out neighbours, such as 0 and 1, gives 1 and is refused.
    if ((missing[0] ^ missing[1]) != 3)
        return false;
    const glm::vec4 box = PixelBox(lo, hi);
    const SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(m_native, c.r, c.g, c.b, c.a);
    // The casts lose nothing, as PixelBox returns whole numbers.
    const SDL_Rect rect{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.z),
                        static_cast<int>(box.w)};
    if (rect.w > 0 && rect.h > 0)
        SDL_RenderFillRect(m_native, &rect);
    // Counted and reported as handled even when the box covers no whole pixel, so the caller
    // neither submits the triangles nor counts them a second time.
    ++m_drawCalls;
    return true;
}

void Renderer::DrawTriangles(const Triangles& triangles, const Texture* texture) {
    if (triangles.indices.empty())
        return;
    // Clearing keeps the capacity, so repeated draws rarely allocate.
    std::vector<SDL_Vertex>& vertices = m_vertices;
    vertices.clear();
    vertices.reserve(triangles.vertices.size());
    bool faded = false;
    for (const Vertex& v : triangles.vertices) {
        vertices.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
        // Judged on the converted byte, not the float: an alpha of 0.999 rounds to 255 and still
        // counts as opaque. One faded vertex is enough to blend the whole call.
        faded = faded || vertices.back().color.a != 255;
    }
    // The mode stays on the texture after the call, so it is chosen anew for each draw of an
    // opaque picture. Pictures with transparency keep the mode they were given.
    if (texture != nullptr && texture->Opaque())
        SDL_SetTextureBlendMode(texture->Native(), faded ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Opaque flat colour is written, not blended: blending costs the software renderer a scratch
    // picture per triangle, and an opaque blend gives the same bytes. An upright box of it is filled.
    // Faded flat colour is blended whatever the renderer's own draw mode is (a window's starts unblended).
    const bool flat = texture == nullptr;
    const bool flatOpaque = flat && !faded;
    // Holds the caller's draw mode while a flat draw changes it; textured draws neither change nor
    // restore it.
    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    if (flat) {
        SDL_GetRenderDrawBlendMode(m_native, &drawMode);
        SDL_SetRenderDrawBlendMode(m_native, faded ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    }
    // The order matters: FillFlatRect draws as a side effect, so it may run only once the colour
    // is known to be flat and opaque and the renderer to be software.
    if (!(flatOpaque && m_software && FillFlatRect(triangles))) {
        SDL_RenderGeometry(m_native, texture != nullptr ? texture->Native() : nullptr, vertices.data(),
                           static_cast<int>(vertices.size()), triangles.indices.data(),
                           static_cast<int>(triangles.indices.size()));
        ++m_drawCalls;
    }
    if (flat)
        SDL_SetRenderDrawBlendMode(m_native, drawMode);
}

// The texture must not be null; the callers check. A null region means the whole picture. The box
// is x, y, width and height in pixels.
void Renderer::Copy(const Texture* texture, const glm::ivec4* region, glm::vec4 box, Color tint) {
    const SDL_Color c = ToSdl(tint);
    const Texture* drawn = texture;
    const SDL_Rect source = region != nullptr ? SDL_Rect{region->x, region->y, region->z, region->w}
                                              : SDL_Rect{0, 0, texture->Width(), texture->Height()};
    // The software renderer places a copy at whole pixels (truncated) and scales with blending slowly
    // (a scratch picture each time): a picture drawn at the same size frame after frame is scaled once.
    const SDL_Rect whole{static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.z),
                         static_cast<int>(box.w)};
    bool scaledCopy = false;
    // A 64 x 64 source in a 32.9 x 32.9 box has a whole size of 32 x 32, so a 32 x 32 copy is
    // asked for. When the sizes already match, no copy is needed.
    if (m_software && (whole.w != source.w || whole.h != source.h)) {
        float sx = 1.0f;
        float sy = 1.0f;
        SDL_RenderGetScale(m_native, &sx, &sy);
        // Under any other render scale the box's size is not its size in target pixels, so a copy
        // made at that size would be scaled again.
        if (sx == 1.0f && sy == 1.0f)
            if (const Texture* scaled =
                    texture->ScaledCopy({source.x, source.y, source.w, source.h}, whole.w, whole.h)) {
                drawn = scaled;
                scaledCopy = true;
            }
    }
    // From here on the tint and blend mode go to the picture really drawn, which may be the scaled
    // copy rather than the texture passed in.
    SDL_Texture* native = drawn->Native();
    SDL_SetTextureColorMod(native, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(native, c.a);
    // An opaque picture blends only while a tint fades it.
    if (drawn->Opaque())
        SDL_SetTextureBlendMode(native, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    if (scaledCopy) {
        // The copy holds nothing but the requested region, so all of it is drawn and the source
        // rectangle no longer applies.
        SDL_RenderCopy(m_native, native, nullptr, &whole);
    } else {
        const SDL_FRect rect{box.x, box.y, box.z, box.w};
        SDL_RenderCopyF(m_native, native, region != nullptr ? &source : nullptr, &rect);
    }
    // Textures are shared through caches, so the tint is taken off again; DrawTriangles does not
    // set these mods and would otherwise inherit it.
    SDL_SetTextureColorMod(native, 255, 255, 255);
    SDL_SetTextureAlphaMod(native, 255);
    ++m_drawCalls;
}

// Empty or negative sizes and a missing picture draw nothing, which also keeps Copy's
// precondition.
void Renderer::DrawSpriteRegion(const Texture* texture, glm::ivec4 region, glm::vec4 box, Color tint) {
    if (texture != nullptr && box.z > 0.0f && box.w > 0.0f && region.z > 0 && region.w > 0)
        Copy(texture, &region, box, tint);
}

// Without a texture even an upright sprite takes the triangle path and comes out as a rectangle of
// the tint.
void Renderer::DrawSprite(const Texture* texture, glm::vec2 center, glm::vec2 size, Color tint,
                          float degrees) {
    if (degrees == 0.0f && texture != nullptr) {
        // An upright picture is a plain copy, which the renderers do far faster than triangles.
        Copy(texture, nullptr, {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y}, tint);
        return;
    }
    const float radians = degrees * 0.0174532925f;
    // Counter-clockwise on screen, whose y axis points down.
    const glm::vec2 x = glm::vec2(std::cos(radians), -std::sin(radians)) * (size.x * 0.5f);
    // The two vectors are half the picture's width and height after turning. At 90 degrees x is
    // (0, -w/2), so the right side points up, and y is (h/2, 0), so the bottom points right.
    const glm::vec2 y = glm::vec2(std::sin(radians), std::cos(radians)) * (size.y * 0.5f);
    m_scratch.Clear();
    m_scratch.AddQuad({center - x - y, tint, {0, 0}}, {center + x - y, tint, {1, 0}},
                      {center + x + y, tint, {1, 1}}, {center - x + y, tint, {0, 1}});
    DrawTriangles(m_scratch, texture);
}

void Renderer::DrawSprites(const Texture* texture, std::span<const Sprite> sprites) {
    if (texture == nullptr || sprites.empty())
        return;
    // One draw call is counted per sprite here, against one for the whole batch below.
    if (m_software) {
        for (const Sprite& sprite : sprites)
            DrawSprite(texture, sprite.center, sprite.size, sprite.tint);
        return;
    }
    m_scratch.Clear();
    for (const Sprite& sprite : sprites) {
        const glm::vec2 half = sprite.size * 0.5f;
        const glm::vec2 c = sprite.center;
        m_scratch.AddQuad(
            {c - half, sprite.tint, {0, 0}}, {{c.x + half.x, c.y - half.y}, sprite.tint, {1, 0}},
            {c + half, sprite.tint, {1, 1}}, {{c.x - half.x, c.y + half.y}, sprite.tint, {0, 1}});
    }
    DrawTriangles(m_scratch, texture);
}

void Renderer::DrawMesh(const Camera& camera, std::span<const glm::vec3> positions,
                        std::span<const int> indices, const Material& material,
                        std::span<const glm::vec2> uvs) {
    m_scratch.Clear();
    const Color tint = material.Tint();
    const glm::vec2 scale = material.TextureScale();
    const glm::vec2 offset = material.TextureOffset();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Vertices beyond the end of uvs get (0, 0), without the material's scale or offset.
        const glm::vec2 uv = i < uvs.size() ? uvs[i] * scale + offset : glm::vec2(0.0f);
        m_scratch.vertices.push_back({camera.WorldToScreen(positions[i]), tint, uv});
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= positions.size())
            return; // a broken mesh draws nothing rather than reading past its vertices
        m_scratch.indices.push_back(index);
    }
    DrawTriangles(m_scratch, material.DrawnTexture());
}

void Renderer::DrawStrip(const Camera& camera, std::span<const glm::vec3> points, float width,
                         const Material& material) {
    std::vector<glm::vec2> screen;
    screen.reserve(points.size());
    for (const glm::vec3& p : points)
        screen.push_back(camera.WorldToScreen(p));
    const float ppu = camera.PixelsPerUnit();
    StripTexturing texturing;
    if (material.GetTexture() != nullptr) {
        // Converts repeats per world unit to repeats per pixel: a scale of 2 at 100 pixels per
        // unit gives 0.02, one repeat every 50 pixels or half a unit.
        texturing.uPerPixel = material.TextureScale().x / ppu;
        texturing.uOffset = material.TextureOffset().x;
    }
    m_scratch.Clear();
    BuildStrip(screen, width * ppu, material.Tint(), texturing, m_scratch);
    DrawTriangles(m_scratch, material.DrawnTexture());
}

void Renderer::DrawText(FontCache& fonts, FontFace face, int pixelSize, const std::string& utf8, glm::vec2 at,
                        Color color, glm::vec2 pivot) {
    const Texture* text = fonts.Text(face, pixelSize, utf8);
    if (text == nullptr)
        return;
    const glm::vec2 size{static_cast<float>(text->Width()), static_cast<float>(text->Height())};
    // Moves from the pivot to the centre that DrawSprite expects: text of 80 x 20 at (100, 50)
    // with pivot (0, 0) is centred at (140, 60), so its top left lands on the given pixel.
    const glm::vec2 center = at + (glm::vec2(0.5f) - pivot) * size;
    DrawSprite(text, center, size, color);
}

} // namespace engine::render
