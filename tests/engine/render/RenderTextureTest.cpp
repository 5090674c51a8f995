/*
 * Checks that a layer drawn once into a texture and copied afterwards looks the same as one drawn
 * directly, and that drawing into such a texture gives the SDL renderer back as it was.
 * CachedLayer calls its draw callback when the key or the viewport's size changes or after
 * Invalidate, and otherwise copies the picture it has. Redraws() counts those calls, which is how
 * the tests tell a copy from a fresh drawing. TextureCache hands out one such layer per owner
 * token.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/Resources.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using engine::render::CachedLayer;
using engine::render::Color;
using engine::render::OffscreenTarget;
using engine::render::Renderer;
using engine::render::Triangles;

constexpr int kSize = 64;

// Answers null after a recorded failure. A function that returns a value cannot use ASSERT, so
// callers have to check the pointer themselves.
std::unique_ptr<OffscreenTarget> MakeTarget(int size = kSize) {
    auto target = OffscreenTarget::Create(size, size);
    EXPECT_TRUE(target) << target.ErrorMessage();
    return target ? std::move(target.Value()) : nullptr;
}

std::vector<std::uint32_t> Bytes(const OffscreenTarget& target) {
    std::vector<std::uint32_t> out;
    for (int y = 0; y < target.Height(); ++y)
        for (int x = 0; x < target.Width(); ++x)
            out.push_back(target.PixelRgba(x, y));
    return out;
}

// The corners go round the box from low by way of (high.x, low.y) to high, so the quad does not
// cross itself.
void Quad(Renderer& renderer, glm::vec2 low, glm::vec2 high, Color color) {
    Triangles t;
    t.AddQuad({low, color, {}}, {{high.x, low.y}, color, {}}, {high, color, {}},
              {{low.x, high.y}, color, {}});
    renderer.DrawTriangles(t, nullptr);
}

// A layer like a table: an opaque slab under faded shading and see-through pictures (whose blends leave
// alpha just under opaque), and an opaque rim round it; the slab is the solid part.
CachedLayer::Extent DrawSlab(Renderer& renderer, Color slab,
                             engine::render::TextureCache* pictures = nullptr) {
    // The edges fall between pixels (6.5 and 12.25), so a copy that rounds differently from direct
    // drawing would shift a border row or column.
    Quad(renderer, {6.5f, 6.5f}, {57.5f, 57.5f}, Color{0.5f, 0.3f, 0.1f, 1.0f});
    Quad(renderer, {12.25f, 12.25f}, {51.75f, 51.75f}, slab);
    Quad(renderer, {14.0f, 20.0f}, {50.0f, 30.0f}, Color::Black().WithAlpha(0.3f));
    // Pictures are left out by the tests that only look at plain colours or count redraws.
    if (pictures != nullptr) {
        const engine::render::Texture* light = pictures->Get("Art/table/cloth_light");
        const engine::render::Texture* grain = pictures->Get("Art/table/cloth_grain");
        EXPECT_TRUE(light != nullptr && grain != nullptr);
        renderer.DrawSprite(light, {32.0f, 32.0f}, {39.0f, 39.0f}, Color::White());
        renderer.DrawSprite(grain, {32.0f, 32.0f}, {39.0f, 39.0f}, Color::White().WithAlpha(0.45f));
    }
    // Each rectangle is x, y, width, height. The whole layer is 57.5 - 6.5 = 51 wide and the solid
    // part 51.75 - 12.25 = 39.5; both must follow the quads above when those change.
    return {glm::vec4(6.5f, 6.5f, 51.0f, 51.0f), glm::vec4(12.25f, 12.25f, 39.5f, 39.5f)};
}

TEST(CachedLayerTest, ACopiedLayerHasTheBytesOfTheLayerDrawnDirectly) {
    const Color background{0.1f, 0.2f, 0.6f, 1.0f};
    const Color slab{0.1f, 0.5f, 0.3f, 1.0f};
    auto direct = MakeTarget();
    auto cached = MakeTarget();
    ASSERT_TRUE(direct && cached);
    // A texture belongs to the SDL renderer that made it, so each target needs a cache of its own.
    engine::render::TextureCache directPictures(direct->Native(), engine::Resources::Root());
    engine::render::TextureCache cachedPictures(cached->Native(), engine::Resources::Root());
    Renderer straight(direct->Native());
    straight.Clear(background);
    DrawSlab(straight, slab, &directPictures);

    CachedLayer layer;
    Renderer renderer(cached->Native());
    // Frame 0 draws the layer and then shows it; frames 1 and 2 only copy. Each is compared, so
    // the first showing and the later ones must both match.
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        renderer.Clear(background);
        layer.Draw(renderer, "slab", [&](Renderer& r) { return DrawSlab(r, slab, &cachedPictures); });
        // Exact bytes, with no tolerance: if the solid part were blended by its slightly lowered
        // alpha, the blue background would tint the slab.
        EXPECT_EQ(Bytes(*cached), Bytes(*direct));
    }
    EXPECT_EQ(layer.Redraws(), 1) << "an unchanged layer is drawn once";
    EXPECT_TRUE(layer.Cached());
}

TEST(CachedLayerTest, ANewKeyOrViewportDrawsTheLayerAfresh) {
    auto target = MakeTarget();
    ASSERT_TRUE(target);
    Renderer renderer(target->Native());
    CachedLayer layer;
    Color slab = Color::White();
    // Holds slab by reference, so a later callback paints whatever colour slab has by then.
    const auto draw = [&](Renderer& r) { return DrawSlab(r, slab); };
    renderer.Clear(Color::Black());
    layer.Draw(renderer, "white", draw);
    slab = Color{1.0f, 0.0f, 0.0f, 1.0f};
    // The callback would paint red now, but the key has not changed. A key therefore has to name
    // everything that the drawing depends on.
    layer.Draw(renderer, "white", draw);
    // (13, 13) is inside the slab, which starts at 12.25, and above the shading, which starts at y
    // = 20, so it shows the plain slab colour.
    EXPECT_EQ(target->PixelRgba(13, 13), 0xFFFFFFFFu) << "the same key copies the picture it has";
    layer.Draw(renderer, "red", draw);
    EXPECT_EQ(target->PixelRgba(13, 13), 0xFF0000FFu);
    EXPECT_EQ(layer.Redraws(), 2);

    // 64 by 32 instead of 64 by 64: the key is still the same, so only the size can cause this
    // redraw.
    const SDL_Rect half{0, 0, kSize, kSize / 2};
    SDL_RenderSetViewport(target->Native(), &half);
    layer.Draw(renderer, "red", draw);
    EXPECT_EQ(layer.Redraws(), 3) << "a viewport of another size needs a picture of its size";
    layer.Invalidate();
    layer.Draw(renderer, "red", draw);
    EXPECT_EQ(layer.Redraws(), 4);
}

TEST(RenderTextureTest, DrawingIntoThePictureLeavesTheTargetAsItWas) {
    auto target = MakeTarget();
    ASSERT_TRUE(target);
    SDL_Renderer* native = target->Native();
    // Drawing onto a canvas picture, as a window that saves its frame does, with a viewport and a clip.
    SDL_Texture* canvas =
        SDL_CreateTexture(native, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, kSize, kSize);
    ASSERT_NE(canvas, nullptr) << SDL_GetError();
    ASSERT_EQ(SDL_SetRenderTarget(native, canvas), 0);
    // Set after the canvas has become the target, because SDL does not carry a texture target's
    // viewport and clip through a change of target. Drawing therefore has to save them and put
    // them back itself.
    const SDL_Rect viewport{4, 6, 40, 30};
    const SDL_Rect clip{2, 3, 20, 10};
    SDL_RenderSetViewport(native, &viewport);
    SDL_RenderSetClipRect(native, &clip);
    SDL_SetRenderDrawColor(native, 1, 2, 3, 4);

    auto picture = engine::render::RenderTexture::Create(native, 16, 16);
    ASSERT_TRUE(picture) << picture.ErrorMessage();
    {
        // Drawing redirects the renderer for as long as it lives; the end of this block is what
        // restores the earlier state.
        const engine::render::RenderTexture::Drawing drawing(*picture.Value());
        ASSERT_TRUE(drawing.Ok());
        EXPECT_EQ(SDL_GetRenderTarget(native), picture.Value()->Picture().Native());
        SDL_Rect inside;
        SDL_RenderGetViewport(native, &inside);
        // The picture gets a viewport of its own full size and no clip. The clip left from outside
        // is 10 pixels high and would cut off part of a 16 pixel picture.
        EXPECT_EQ(inside.w, 16);
        EXPECT_EQ(SDL_RenderIsClipEnabled(native), SDL_FALSE);
    }
    // The target from before, not the renderer's default one: a null here would send the rest of
    // the frame past the canvas.
    EXPECT_EQ(SDL_GetRenderTarget(native), canvas);
    SDL_Rect after;
    SDL_RenderGetViewport(native, &after);
    EXPECT_TRUE(after.x == viewport.x && after.y == viewport.y && after.w == viewport.w &&
                after.h == viewport.h);
    SDL_Rect clipAfter;
    SDL_RenderGetClipRect(native, &clipAfter);
    EXPECT_TRUE(clipAfter.x == clip.x && clipAfter.y == clip.y && clipAfter.w == clip.w &&
                clipAfter.h == clip.h);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawColor(native, &r, &g, &b, &a);
    EXPECT_TRUE(r == 1 && g == 2 && b == 3 && a == 4);
    // The canvas is taken off the renderer before it is destroyed, and both textures go while the
    // renderer still exists.
    SDL_SetRenderTarget(native, nullptr);
    picture.Value().reset();
    SDL_DestroyTexture(canvas);
}

TEST(TextureCacheTest, EachOwnerHasItsLayerUntilItsTokenGoes) {
    auto target = MakeTarget();
    ASSERT_TRUE(target);
    engine::render::TextureCache cache(target->Native(), ".");
    // Both tokens hold 0, so owners must be told apart by identity and not by value.
    auto first = std::make_shared<const int>(0);
    auto second = std::make_shared<const int>(0);
    CachedLayer* firstLayer = &cache.Layer(first);
    EXPECT_EQ(&cache.Layer(first), firstLayer);
    // firstLayer is used again after this second layer was added, so adding a layer must not move
    // the ones already handed out.
    EXPECT_NE(&cache.Layer(second), firstLayer);

    Renderer renderer(target->Native());
    firstLayer->Draw(renderer, "k", [&](Renderer& r) { return DrawSlab(r, Color::White()); });
    EXPECT_EQ(firstLayer->Redraws(), 1);
    first.reset();
    // A new owner never gets a gone owner's picture.
    auto third = std::make_shared<const int>(0);
    // The new token may get the memory address of the freed one. A cache that looked at the
    // address alone would answer the old layer, with its one redraw.
    EXPECT_EQ(cache.Layer(third).Redraws(), 0);
}

} // namespace
