#pragma once

#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Geometry.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <glm/vec4.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Vertex;

namespace engine::render {

class Camera;
class Material;
class Texture;

/// Draws on an SDL renderer (not owned): triangles, sprites, world meshes seen by the camera, textured
/// strips and text. Everything goes through the renderer's geometry call, so positions are sub-pixel and
/// sprites can turn.
class Renderer {
public:
    explicit Renderer(SDL_Renderer* native);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Fills the whole target.
    void Clear(Color color);
    /// Draws screen-space triangles, textured when a texture is given.
    void DrawTriangles(const Triangles& triangles, const Texture* texture);
    /// Draws a picture centred at a pixel, of the given size in pixels, turned counter-clockwise by degrees.
    void DrawSprite(const Texture* texture, glm::vec2 center, glm::vec2 size, Color tint,
                    float degrees = 0.0f);
    /// An upright sprite of a batch: centre and size in pixels, and its tint.
    struct Sprite {
        glm::vec2 center{0.0f};
        glm::vec2 size{0.0f};
        Color tint;
    };
    /// Draws upright sprites of one picture in order. The software renderer copies each (as DrawSprite);
    /// other renderers draw them all in one geometry call, which costs them far less than a call apiece.
    void DrawSprites(const Texture* texture, std::span<const Sprite> sprites);
    /// Draws a region of a picture (x, y, w, h in its pixels) into an upright box of pixels (x, y, w, h).
    void DrawSpriteRegion(const Texture* texture, glm::ivec4 region, glm::vec4 box, Color tint);
    /// The whole pixels an upright box covers as the software renderer's triangles cover them (from the
    /// pixel under the top-left corner to the one before the pixel under the bottom-right corner), as
    /// (x, y, w, h): a copy or fill there has the triangles' edges.
    [[nodiscard]] static glm::vec4 PixelBox(glm::vec2 topLeft, glm::vec2 bottomRight);
    /// Draws world triangles on the table plane with the material (its colour, grey and mix values and
    /// texture offset and scale); uvs may be empty (all zero).
    void DrawMesh(const Camera& camera, std::span<const glm::vec3> positions, std::span<const int> indices,
                  const Material& material, std::span<const glm::vec2> uvs = {});
    /// Draws a strip of a world width along world points; the material's texture repeats every
    /// 1 / (texture scale x) world units and scrolls with its texture offset x; its colour, grey and
    /// "_MainColor" / "_MixedRate" values apply as for a mesh (the aim guide's look).
    void DrawStrip(const Camera& camera, std::span<const glm::vec3> points, float width,
                   const Material& material);
    /// Writes text with its pivot (0..1 in each axis; 0.5, 0.5 centres it) at a pixel.
    void DrawText(FontCache& fonts, FontFace face, int pixelSize, const std::string& utf8, glm::vec2 at,
                  Color color, glm::vec2 pivot = {0.5f, 0.5f});

    /// Limits drawing to a box of pixels (min corner and size); none draws everywhere.
    void SetClip(std::optional<glm::vec4> box);

    /// Geometry calls made since the last reset, for benchmarks and tests.
    [[nodiscard]] int DrawCalls() const { return m_drawCalls; }
    void ResetDrawCalls() { m_drawCalls = 0; }
    [[nodiscard]] SDL_Renderer* Native() const { return m_native; }
    /// SDL's software renderer: byte-stable, and cheapest with plain copies rather than batched geometry.
    [[nodiscard]] bool Software() const { return m_software; }

private:
    void Copy(const Texture* texture, const glm::ivec4* region, glm::vec4 box, Color tint);
    bool FillFlatRect(const Triangles& triangles);

    SDL_Renderer* m_native;
    /// SDL's software renderer: scaled or blended triangles cost it far more than plain copies.
    bool m_software = false;
    Triangles m_scratch;
    std::vector<SDL_Vertex> m_vertices; ///< the geometry call's vertices, kept between calls
    int m_drawCalls = 0;
};

} // namespace engine::render
