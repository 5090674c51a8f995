#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine::testutil {

/// What a test checks of a saved picture: its size and how many pixels are not fully opaque.
struct PngFacts {
    bool loaded = false;
    std::string error;
    int width = 0;
    int height = 0;
    int notOpaque = 0;
    /// The colour of the middle pixel as 0xRRGGBBAA.
    std::uint32_t middle = 0;
};

/// Reads a PNG file through SDL_image (no SDL start needed).
inline PngFacts ReadPngFacts(const std::filesystem::path& path) {
    PngFacts facts;
    SDL_Surface* loaded = IMG_Load(path.string().c_str());
    if (!loaded) {
        facts.error = IMG_GetError();
        return facts;
    }
    SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image) {
        facts.error = SDL_GetError();
        return facts;
    }
    facts.loaded = true;
    facts.width = image->w;
    facts.height = image->h;
    for (int y = 0; y < image->h; ++y) {
        const auto* row = static_cast<const Uint8*>(image->pixels) + y * image->pitch;
        for (int x = 0; x < image->w; ++x)
            facts.notOpaque += row[4 * x + 3] != 255 ? 1 : 0;
    }
    const auto* mid =
        static_cast<const Uint8*>(image->pixels) + (image->h / 2) * image->pitch + 4 * (image->w / 2);
    facts.middle =
        (std::uint32_t{mid[0]} << 24) | (std::uint32_t{mid[1]} << 16) | (std::uint32_t{mid[2]} << 8) | mid[3];
    SDL_FreeSurface(image);
    return facts;
}

} // namespace engine::testutil
