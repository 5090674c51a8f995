/*
 * Lets the renderer draw into a texture and uses that to keep a seldom changing layer between
 * frames. A Drawing redirects the renderer for the length of a scope: its constructor saves the
 * state and switches target, its destructor switches back. CachedLayer::Draw makes a picture the
 * size of the viewport, runs the callback inside such a scope when the key differs, and copies the
 * covered region onto the current target. Where no picture can be used, the callback draws
 * straight onto the target instead.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

#include <fmt/format.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine::render {
namespace {

// The format a new picture should have to blend as the current target does: the target picture's, or
// the window's; a software renderer drawing into memory (OffscreenTarget) draws RGBA32. A format without
// alpha is swapped for one with it, since the layer's uncovered pixels must stay see-through.
Uint32 TargetFormat(SDL_Renderer* renderer) {
    Uint32 format = SDL_PIXELFORMAT_RGBA32;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer)) {
        SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr);
    } else if (SDL_Window* window = SDL_RenderGetWindow(renderer)) {
        format = SDL_GetWindowPixelFormat(window);
    }
    // A window in RGB888, for example, has no alpha and leads to ARGB8888, which keeps the colour
    // channels in the same places and uses the spare byte for alpha.
    if (format == SDL_PIXELFORMAT_UNKNOWN || !SDL_ISPIXELFORMAT_ALPHA(format) ||
        SDL_BYTESPERPIXEL(format) != 4)
        format = SDL_PIXELFORMAT_ARGB8888;
    return format;
}

} // namespace

Result<std::unique_ptr<RenderTexture>> RenderTexture::Create(SDL_Renderer* renderer, int width, int height) {
    if (renderer == nullptr || width <= 0 || height <= 0)
        return Error{
            fmt::format("Failed to make a {} x {} render texture: no renderer or no size", width, height)};
    if (!SDL_RenderTargetSupported(renderer))
        return Error{"Failed to make a render texture: the renderer cannot draw into pictures"};
    SDL_Texture* native =
        SDL_CreateTexture(renderer, TargetFormat(renderer), SDL_TEXTUREACCESS_TARGET, width, height);
    if (native == nullptr)
        return Error{
            fmt::format("Failed to make a {} x {} render texture: {}", width, height, SDL_GetError())};
    // Blending is the picture's resting mode; CachedLayer::Draw switches it off briefly and relies
    // on putting this mode back.
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<RenderTexture>(
        new RenderTexture(renderer, std::make_unique<Texture>(native, width, height, false)));
}

struct RenderTexture::Drawing::Saved {
    SDL_Texture* target = nullptr;
    SDL_Rect viewport{};
    bool clipped = false;
    SDL_Rect clip{};
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    Uint8 color[4] = {0, 0, 0, 0};
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};

RenderTexture::Drawing::Drawing(const RenderTexture& target)
    : m_renderer(target.Owner()), m_saved(std::make_unique<Saved>()) {
    Saved& s = *m_saved;
    // The state is read before the target changes, because SDL gives a newly set picture target
    // its own viewport, clip and scale.
    s.target = SDL_GetRenderTarget(m_renderer);
    SDL_RenderGetViewport(m_renderer, &s.viewport);
    // The flag is kept beside the rectangle because the rectangle alone does not tell whether
    // clipping is on.
    s.clipped = SDL_RenderIsClipEnabled(m_renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(m_renderer, &s.clip);
    SDL_RenderGetScale(m_renderer, &s.scaleX, &s.scaleY);
    SDL_GetRenderDrawColor(m_renderer, &s.color[0], &s.color[1], &s.color[2], &s.color[3]);
    SDL_GetRenderDrawBlendMode(m_renderer, &s.blend);
    m_ok = SDL_SetRenderTarget(m_renderer, target.Picture().Native()) == 0;
    if (!m_ok) {
        Log::Error("Failed to draw into a render texture: {}", SDL_GetError());
        return;
    }
    // SDL_RenderClear writes this colour without blending, so old pixels become fully transparent.
    // The draw colour stays transparent black until the callback sets another.
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
}

RenderTexture::Drawing::~Drawing() {
    const Saved& s = *m_saved;
    if (m_ok) {
        SDL_SetRenderTarget(m_renderer, s.target);
        // Back on the window SDL puts back its own viewport, clip and scale; back on another picture it
        // starts that picture afresh, so they are put back here.
        if (s.target != nullptr) {
            // Scale comes first: SDL reports and accepts the viewport and clip in scaled units, so
            // setting them under another scale would give different pixels.
            SDL_RenderSetScale(m_renderer, s.scaleX, s.scaleY);
            SDL_RenderSetViewport(m_renderer, &s.viewport);
            SDL_RenderSetClipRect(m_renderer, s.clipped ? &s.clip : nullptr);
        }
    }
    SDL_SetRenderDrawColor(m_renderer, s.color[0], s.color[1], s.color[2], s.color[3]);
    SDL_SetRenderDrawBlendMode(m_renderer, s.blend);
}

void CachedLayer::Draw(Renderer& renderer, std::string_view key,
                       const std::function<Extent(Renderer&)>& draw) {
    SDL_Renderer* native = renderer.Native();
    SDL_Rect viewport{0, 0, 0, 0};
    if (native != nullptr)
        SDL_RenderGetViewport(native, &viewport);
    // Fallback without a cache: dropping picture and key makes Cached() false, and the draw is
    // counted like one into the picture.
    const auto direct = [&] {
        m_picture.reset();
        m_key.reset();
        (void)draw(renderer);
        ++m_redraws;
    };
    if (native == nullptr || m_unsupported || viewport.w <= 0 || viewport.h <= 0) {
        direct();
        return;
    }
    // A texture works only with the renderer that made it, and the copy below assumes picture and
    // viewport have the same size, so a change in either discards the picture.
    if (m_picture != nullptr && (m_picture->Owner() != native || m_picture->Width() != viewport.w ||
                                 m_picture->Height() != viewport.h)) {
        m_picture.reset();
        m_key.reset();
    }
    if (m_picture == nullptr) {
        auto made = RenderTexture::Create(native, viewport.w, viewport.h);
        if (!made) {
            Log::Warning("{}; the layer is drawn every frame", made.ErrorMessage());
            // The flag is never cleared again, so one refusal makes this layer draw directly from
            // then on, without a new attempt or warning each frame.
            m_unsupported = true;
            direct();
            return;
        }
        m_picture = std::move(made.Value());
    }
    if (!m_key || *m_key != key) {
        Extent extent;
        {
            // The inner scope ends the Drawing before anything else happens: the fallback and the
            // copies below must go to the original target, not into the picture.
            const RenderTexture::Drawing drawing(*m_picture);
            if (!drawing.Ok()) {
                m_unsupported = true;
            } else {
                extent = draw(renderer);
                ++m_redraws;
            }
        }
        if (m_unsupported) {
            direct();
            return;
        }
        // The box is rounded outward so partly covered edge pixels are kept: x 10.3 with width
        // 20.4 ends at 30.7 and becomes 10 to 31. Using x0 and y0 as lower limits for the far
        // edges keeps the size from going negative when the box lies outside the viewport.
        const glm::vec4 b = extent.box.value_or(
            glm::vec4(0.0f, 0.0f, static_cast<float>(viewport.w), static_cast<float>(viewport.h)));
        const int x0 = std::clamp(static_cast<int>(std::floor(b.x)), 0, viewport.w);
        const int y0 = std::clamp(static_cast<int>(std::floor(b.y)), 0, viewport.h);
        const int x1 = std::clamp(static_cast<int>(std::ceil(b.x + b.z)), x0, viewport.w);
        const int y1 = std::clamp(static_cast<int>(std::ceil(b.y + b.w)), y0, viewport.h);
        m_box = {x0, y0, x1 - x0, y1 - y0};
        // An empty solid part is the default, which leads to the single blended copy below.
        m_solid = {x0, y0, 0, 0};
        if (extent.solid) {
            // The pixels the software renderer's triangles cover there (Renderer::PixelBox).
            const glm::vec4 s = *extent.solid;
            // Both edges round down here, so 10.3 to 30.7 becomes 10 to 30. The limits keep the
            // solid part inside the box, which the strips round it depend on.
            const int sx0 = std::clamp(static_cast<int>(std::floor(s.x)), x0, x1);
            const int sy0 = std::clamp(static_cast<int>(std::floor(s.y)), y0, y1);
            const int sx1 = std::clamp(static_cast<int>(std::floor(s.x + s.z)), sx0, x1);
            const int sy1 = std::clamp(static_cast<int>(std::floor(s.y + s.w)), sy0, y1);
            if (sx1 > sx0 && sy1 > sy0)
                m_solid = {sx0, sy0, sx1 - sx0, sy1 - sy0};
        }
        // The key is stored last, once the picture and both boxes match it; later frames with the
        // same key reuse all three. It is copied because the view belongs to the caller.
        m_key = std::string(key);
    }
    const Texture& picture = m_picture->Picture();
    // The region is both source and destination, so pixels are copied one to one without scaling.
    // Empty regions are skipped, which lets the strips below have no width or height.
    const auto copy = [&](glm::ivec4 region) {
        if (region.z > 0 && region.w > 0)
            renderer.DrawSpriteRegion(&picture, region, glm::vec4(region), Color::White());
    };
    // Other renderers blend in full precision and pay per call: the whole box in one copy.
    if (m_solid.z <= 0 || m_solid.w <= 0 || !renderer.Software()) {
        copy(m_box);
        return;
    }
    // With blending off the solid pixels replace what is there, alpha included. Blending must be
    // back on before the strips, or their transparent pixels would erase the background.
    SDL_SetTextureBlendMode(picture.Native(), SDL_BLENDMODE_NONE);
    copy(m_solid);
    SDL_SetTextureBlendMode(picture.Native(), SDL_BLENDMODE_BLEND);
    // The rest of the box round the solid part: above, below, left and right of it.
    const int boxRight = m_box.x + m_box.z;
    const int boxBottom = m_box.y + m_box.w;
    const int solidRight = m_solid.x + m_solid.z;
    const int solidBottom = m_solid.y + m_solid.w;
    // For a box of 100 x 50 at 0, 0 and a solid part of 80 x 40 at 10, 5, the strips are 100 x 5
    // above, 100 x 5 from y 45, 10 x 40 on the left and 10 x 40 from x 90. They do not overlap, so
    // no translucent pixel is blended twice.
    copy({m_box.x, m_box.y, m_box.z, m_solid.y - m_box.y});
    copy({m_box.x, solidBottom, m_box.z, boxBottom - solidBottom});
    copy({m_box.x, m_solid.y, m_solid.x - m_box.x, m_solid.w});
    copy({solidRight, m_solid.y, boxRight - solidRight, m_solid.w});
}

} // namespace engine::render
