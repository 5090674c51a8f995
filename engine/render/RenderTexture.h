#pragma once

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

#include <glm/vec4.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;

namespace engine::render {

class Renderer;

/// A picture the renderer can draw into (a render target), kept between frames. Like every picture it
/// belongs to its renderer: free it before the renderer goes.
class RenderTexture {
public:
    /// A transparent picture of the given size in pixels, in the pixel format of what the renderer draws
    /// into now (so that drawing into it blends to the same bytes); the error says what SDL refused.
    [[nodiscard]] static Result<std::unique_ptr<RenderTexture>> Create(SDL_Renderer* renderer, int width,
                                                                       int height);

    [[nodiscard]] int Width() const { return m_picture->Width(); }
    [[nodiscard]] int Height() const { return m_picture->Height(); }
    [[nodiscard]] SDL_Renderer* Owner() const { return m_renderer; }
    /// The picture, to draw with (blended by its alpha).
    [[nodiscard]] const Texture& Picture() const { return *m_picture; }

    /// While it lives the renderer draws into the picture, cleared to transparent, at scale 1 with the
    /// picture as its whole viewport; then it draws where it drew before, with the viewport, clip and
    /// scale it had.
    class Drawing {
    public:
        explicit Drawing(const RenderTexture& target);
        ~Drawing();
        Drawing(const Drawing&) = delete;
        Drawing& operator=(const Drawing&) = delete;
        /// Whether the renderer took the picture as its target.
        [[nodiscard]] bool Ok() const { return m_ok; }

    private:
        SDL_Renderer* m_renderer;
        struct Saved;
        std::unique_ptr<Saved> m_saved;
        bool m_ok = false;
    };

private:
    RenderTexture(SDL_Renderer* renderer, std::unique_ptr<Texture> picture)
        : m_renderer(renderer), m_picture(std::move(picture)) {}

    SDL_Renderer* m_renderer;
    std::unique_ptr<Texture> m_picture;
};

/// A layer of the scene that seldom changes (a table under its balls), drawn once into a render texture
/// the size of the viewport and copied onto the target each frame as one upright picture. It is drawn
/// afresh only when its key (whatever the layer's look depends on: camera, skin, text) changes, or the
/// viewport's size or the renderer does. A renderer that cannot draw into pictures has the layer drawn
/// straight onto the target every frame. Copied pixels are the ones the layer drew, so where the layer is
/// opaque the frame has the same bytes as drawing it directly.
class CachedLayer {
public:
    /// What a layer covers, in viewport pixels (x, y, w, h): the box it drew in, and a box inside it
    /// that it covers wholly (every pixel drawn over by something opaque first). On the software renderer
    /// the solid box is copied as it stands, so the frame there has exactly the bytes drawing the layer
    /// directly gives even where SDL's blending left alpha just under opaque, and the rest of the box is
    /// blended by its alpha; other renderers blend the whole box in one copy.
    struct Extent {
        std::optional<glm::vec4> box; ///< none: the whole viewport
        std::optional<glm::vec4> solid;
    };

    /// Draws the layer: `draw` draws it (in viewport pixels, as it would onto the target) when the
    /// cached picture is out of date and says what it covered; then the picture is copied onto the target.
    void Draw(Renderer& renderer, std::string_view key, const std::function<Extent(Renderer&)>& draw);
    /// The next draw draws the layer afresh.
    void Invalidate() { m_key.reset(); }
    /// Times the layer was drawn (into the picture or straight onto the target), for tests and benchmarks.
    [[nodiscard]] int Redraws() const { return m_redraws; }
    /// Whether a cached picture is kept (false where the renderer cannot draw into pictures).
    [[nodiscard]] bool Cached() const { return m_picture != nullptr && m_key.has_value(); }

private:
    std::unique_ptr<RenderTexture> m_picture;
    std::optional<std::string> m_key;
    glm::ivec4 m_box{0};
    glm::ivec4 m_solid{0};
    bool m_unsupported = false;
    int m_redraws = 0;
};

} // namespace engine::render
