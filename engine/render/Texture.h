#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::render {

/// A picture on the renderer (owned; freed with this object).
class Texture {
public:
    Texture(SDL_Texture* native, int width, int height, bool opaque = false);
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

private:
    SDL_Texture* m_native;
    int m_width;
    int m_height;
    bool m_opaque;
};

/// The game's pictures by resource path ("Art/icon/coin" is content/Art/icon/coin.png), each loaded once.
class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot);

    /// The picture at the path, loaded on first use; null (with one logged error) when it cannot load.
    [[nodiscard]] const Texture* Get(const std::string& path);
    [[nodiscard]] SDL_Renderer* Renderer() const { return m_renderer; }

private:
    SDL_Renderer* m_renderer;
    std::filesystem::path m_root;
    std::map<std::string, std::unique_ptr<Texture>, std::less<>> m_textures;
};

} // namespace engine::render
