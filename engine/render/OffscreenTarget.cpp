/*
 * Pairs an SDL surface in memory with a software renderer that draws into it, then reads the
 * result back as pixels or a PNG. Create makes the surface first and the renderer on top of it,
 * and hands over an object only when both exist. Pixel goes through PixelRgba, so both share its
 * bounds check and byte order.
 */
#include "engine/render/OffscreenTarget.h"

#include <fmt/format.h>

#include <SDL.h>
#include <SDL_image.h>

namespace engine::render {

OffscreenTarget::~OffscreenTarget() {
    // The renderer draws into the surface, so it is destroyed while the surface still exists.
    if (m_renderer != nullptr)
        SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr)
        SDL_FreeSurface(m_surface);
}

Result<std::unique_ptr<OffscreenTarget>> OffscreenTarget::Create(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return Error{fmt::format("Failed to create a {} x {} picture: {}", width, height, SDL_GetError())};
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        // No OffscreenTarget owns the surface yet, so it has to be freed by hand on this path.
        SDL_FreeSurface(surface);
        return Error{fmt::format("Failed to create the software renderer: {}", SDL_GetError())};
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    return std::unique_ptr<OffscreenTarget>(new OffscreenTarget(surface, renderer));
}

int OffscreenTarget::Width() const {
    return m_surface->w;
}

int OffscreenTarget::Height() const {
    return m_surface->h;
}

std::uint32_t OffscreenTarget::PixelRgba(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_surface->w || y >= m_surface->h)
        return 0;
    // Rows are pitch bytes apart, which may be more than width * 4.
    const auto* row =
        static_cast<const Uint8*>(m_surface->pixels) + static_cast<std::ptrdiff_t>(y) * m_surface->pitch;
    const Uint8* p = row + static_cast<std::ptrdiff_t>(x) * 4;
    // RGBA32 names the order of the bytes in memory on any endianness, so assembling them by
    // shifts gives the same number everywhere: bytes 255, 128, 0, 255 become 0xFF8000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

Color OffscreenTarget::Pixel(int x, int y) const {
    const std::uint32_t rgba = PixelRgba(x, y);
    return {static_cast<float>((rgba >> 24) & 0xFF) / 255.0f,
            static_cast<float>((rgba >> 16) & 0xFF) / 255.0f, static_cast<float>((rgba >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgba & 0xFF) / 255.0f};
}

Status OffscreenTarget::SavePng(const std::filesystem::path& file) const {
    if (IMG_SavePNG(m_surface, file.c_str()) != 0)
        return Error{fmt::format("Failed to save picture '{}': {}", file.string(), IMG_GetError())};
    return Status::Success();
}

} // namespace engine::render
