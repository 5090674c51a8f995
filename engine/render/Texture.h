#pragma once

#include "engine/core/Result.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

class CachedLayer;
struct Color;

/// A picture on the renderer (owned; freed with this object). A picture loaded from a file keeps its
/// pixels, so grey and colour-mixed copies can be made from it on demand.
class Texture {
public:
    Texture(SDL_Texture* native, int width, int height, bool opaque = false);
    /// A picture that keeps its RGBA pixels (width x height x 4 bytes) for derived copies.
    Texture(SDL_Texture* native, int width, int height, bool opaque, SDL_Renderer* renderer,
            std::vector<std::uint8_t> pixels);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    /// Loads a PNG file onto the renderer; the error names the file and the reason.
    [[nodiscard]] static Result<std::unique_ptr<Texture>> Load(SDL_Renderer* renderer,
                                                               const std::filesystem::path& file);

    [[nodiscard]] int Width() const { return m_width; }
    [[nodiscard]] int Height() const { return m_height; }
    [[nodiscard]] SDL_Texture* Native() const { return m_native; }
    /// Every pixel fully opaque: drawn without blending unless a tint fades it.
    [[nodiscard]] bool Opaque() const { return m_opaque; }

    /// The grey copy (luminance, alpha kept), made once; null when the pixels were not kept.
    [[nodiscard]] const Texture* GreyCopy() const;
    /// The copy whose colours are mixed toward the main colour by the rate, alpha times the main
    /// colour's; the last few asked for are kept. Null when the pixels were not kept.
    [[nodiscard]] const Texture* MixedCopy(Color main, float rate) const;
    /// A region (x, y, w, h in pixels) of the picture scaled to w x h pixels the way the software
    /// renderer samples (nearest, from pixel centres), for copying without scaling; the last few sizes
    /// are kept. Every draw at a size uses such a copy, so the same scene draws the same bytes. Null
    /// when the pixels were not kept.
    [[nodiscard]] const Texture* ScaledCopy(glm::ivec4 region, int width, int height) const;

private:
    [[nodiscard]] std::unique_ptr<Texture> Derive(const std::vector<std::uint8_t>& pixels) const;
    [[nodiscard]] std::unique_ptr<Texture> DeriveSized(const std::vector<std::uint8_t>& pixels, int width,
                                                       int height) const;

    SDL_Texture* m_native;
    int m_width;
    int m_height;
    bool m_opaque;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<std::uint8_t> m_pixels;
    mutable std::unique_ptr<Texture> m_grey;
    mutable std::map<std::uint64_t, std::unique_ptr<Texture>> m_mixed;
    using ScaledKey = std::array<int, 6>;
    mutable std::list<std::pair<ScaledKey, std::unique_ptr<Texture>>> m_scaled;
};

/// The game's pictures by resource path ("Art/icon/coin" is content/Art/icon/coin.png), each loaded once.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot);
    ~TextureCache();
    TextureCache(TextureCache&&) noexcept;
    TextureCache& operator=(TextureCache&&) noexcept;

    /// The picture at the path, loaded on first use; null (with one logged error) when it cannot load.
    [[nodiscard]] const Texture* Get(std::string_view path);
    [[nodiscard]] const Texture* Get(const std::string& path) { return Get(std::string_view(path)); }
    [[nodiscard]] const Texture* Get(const char* path) { return Get(std::string_view(path)); }
    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer; }
    /// The cached layer (engine/render/RenderTexture.h) of an owner, made on first use. Its picture
    /// belongs to this cache's renderer and goes with the cache, or once the owner's token has expired
    /// (on a later call), so an owner that outlives the renderer never frees a picture of a dead one.
    [[nodiscard]] CachedLayer& Layer(const std::shared_ptr<const void>& owner);

private:
    SDL_Renderer* m_renderer;
    std::filesystem::path m_root;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> m_textures;
    std::vector<std::pair<std::weak_ptr<const void>, std::unique_ptr<CachedLayer>>> m_layers;
};

} // namespace engine::render
