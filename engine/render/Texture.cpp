#include "engine/render/Texture.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {
namespace {

bool FullyOpaque(const SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row =
            static_cast<const Uint8*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x)
            if (row[4 * x + 3] != 255)
                return false;
    }
    return true;
}

} // namespace

Texture::Texture(SDL_Texture* native, int width, int height, bool opaque)
    : m_native(native), m_width(width), m_height(height), m_opaque(opaque) {}

Texture::~Texture() {
    if (m_native != nullptr)
        SDL_DestroyTexture(m_native);
}

Result<std::unique_ptr<Texture>> Texture::Load(SDL_Renderer* renderer, const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return Error{fmt::format("Failed to load picture '{}': {}", file.string(), IMG_GetError())};
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr)
        return Error{fmt::format("Failed to load picture '{}': {}", file.string(), SDL_GetError())};
    const bool opaque = FullyOpaque(*surface);
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, surface);
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (native == nullptr)
        return Error{fmt::format("Failed to load picture '{}': {}", file.string(), SDL_GetError())};
    // A picture without any transparency is copied, not blended: much cheaper on the software renderer.
    SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return std::make_unique<Texture>(native, w, h, opaque);
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot)
    : m_renderer(renderer), m_root(std::move(contentRoot)) {}

const Texture* TextureCache::Get(const std::string& path) {
    if (auto it = m_textures.find(path); it != m_textures.end())
        return it->second.get();
    auto loaded = Texture::Load(m_renderer, m_root / (path + ".png"));
    if (!loaded)
        Log::Error("{}", loaded.ErrorMessage());
    // A failed load is remembered as null, so the error is logged once.
    auto& slot = m_textures[path];
    if (loaded)
        slot = std::move(loaded.Value());
    return slot.get();
}

} // namespace engine::render
