#pragma once

#include "engine/core/Result.h"
#include "engine/render/Color.h"

#include <filesystem>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

/// A picture in memory drawn by SDL's software renderer: byte-stable on every machine, for headless
/// screenshots and pixel tests. Needs no window and no video driver.
class OffscreenTarget {
public:
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    /// A target of the given size in pixels; the error says what SDL refused.
    [[nodiscard]] static Result<std::unique_ptr<OffscreenTarget>> Create(int width, int height);

    [[nodiscard]] SDL_Renderer* Native() const { return m_renderer; }
    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;
    /// The colour of one pixel (fully transparent outside the picture).
    [[nodiscard]] Color Pixel(int x, int y) const;
    /// The pixel's bytes as 0xRRGGBBAA.
    [[nodiscard]] std::uint32_t PixelRgba(int x, int y) const;
    /// Writes the picture as PNG; the error names the file.
    [[nodiscard]] Status SavePng(const std::filesystem::path& file) const;

private:
    OffscreenTarget(SDL_Surface* surface, SDL_Renderer* renderer)
        : m_surface(surface), m_renderer(renderer) {}

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
};

} // namespace engine::render
