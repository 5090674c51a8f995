/*
 * Loads pictures into SDL textures, keeps their RGBA bytes in memory and makes grey, colour-mixed
 * and scaled variants from those bytes when asked. Variants are built on the CPU, uploaded through
 * DeriveSized and owned by the picture they came from, in mutable caches that const calls may
 * fill. A variant keeps no pixels, so no further variants can be made from it. TextureCache owns
 * the loaded pictures by path and the cached layers by owner token. The SDL renderer is borrowed
 * throughout and has to outlive the textures made on it.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Color.h"
#include "engine/render/RenderTexture.h"

#include <fmt/format.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine::render {
namespace {

std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Alpha is the fourth byte of each pixel, hence the start at 3 and the step of 4.
bool FullyOpaque(const std::vector<std::uint8_t>& rgba) {
    for (std::size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255)
            return false;
    return true;
}

bool FullyOpaque(const SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        // Rows are found by pitch, because SDL may pad them beyond w * 4 bytes. The surface must
        // already be in a four-byte format with alpha last, which Load ensures by converting
        // first.
        const auto* row =
            static_cast<const Uint8*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x)
            if (row[4 * x + 3] != 255)
                return false;
    }
    return true;
}

} // namespace

// Takes ownership of the native texture. With no pixels and no renderer stored, requests for
// derived copies return null.
Texture::Texture(SDL_Texture* native, int width, int height, bool opaque)
    : m_native(native), m_width(width), m_height(height), m_opaque(opaque) {}

Texture::Texture(SDL_Texture* native, int width, int height, bool opaque, SDL_Renderer* renderer,
                 std::vector<std::uint8_t> pixels)
    : m_native(native), m_width(width), m_height(height), m_opaque(opaque), m_renderer(renderer),
      m_pixels(std::move(pixels)) {}

std::unique_ptr<Texture> Texture::Derive(const std::vector<std::uint8_t>& pixels) const {
    return DeriveSized(pixels, m_width, m_height);
}

// The buffer must hold width * height * 4 bytes. Opacity is worked out afresh, since mixing can
// fade a picture that was opaque.
std::unique_ptr<Texture> Texture::DeriveSized(const std::vector<std::uint8_t>& pixels, int width,
                                              int height) const {
    // The surface borrows the buffer instead of copying it, so the pixels need to live only until
    // the texture is created, and freeing the surface leaves them alone. The cast is there because
    // SDL takes a non-const pointer, though the bytes are only read.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width,
                                                              height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(m_renderer, surface);
    SDL_FreeSurface(surface);
    if (native == nullptr)
        return nullptr;
    const bool opaque = FullyOpaque(pixels);
    SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return std::make_unique<Texture>(native, width, height, opaque);
}

const Texture* Texture::GreyCopy() const {
    // Covers both a finished copy and a picture that cannot have one, where m_grey is still null.
    // A copy that failed to upload is tried again on the next call.
    if (m_grey || m_pixels.empty() || m_renderer == nullptr)
        return m_grey.get();
    std::vector<std::uint8_t> grey = m_pixels;
    for (std::size_t i = 0; i + 3 < grey.size(); i += 4) {
        const Color c = Color{grey[i] / 255.0f, grey[i + 1] / 255.0f, grey[i + 2] / 255.0f, 1.0f}.Grey();
        grey[i] = grey[i + 1] = grey[i + 2] = ToByte(c.r);
    }
    m_grey = Derive(grey);
    return m_grey.get();
}

// The rate moves only the colours; alpha is multiplied by the main colour's alpha whatever the
// rate. The cache owns the result and may free it when later calls need room, so fetch it for each
// draw instead of storing the pointer.
const Texture* Texture::MixedCopy(Color main, float rate) const {
    if (m_pixels.empty() || m_renderer == nullptr)
        return nullptr;
    // Keyed by the bytes the copy is made from: colour and rate as 8-bit values.
    const std::uint8_t r = ToByte(main.r), g = ToByte(main.g), b = ToByte(main.b), a = ToByte(main.a);
    const std::uint8_t t = ToByte(rate);
    // Five bytes side by side take 40 bits, so each is widened before it is shifted. Rates that
    // round to the same byte share a copy.
    const std::uint64_t key = (std::uint64_t{r} << 32) | (std::uint64_t{g} << 24) | (std::uint64_t{b} << 16) |
                              (std::uint64_t{a} << 8) | t;
    if (auto it = m_mixed.find(key); it != m_mixed.end())
        return it->second.get();
    std::vector<std::uint8_t> mixed = m_pixels;
    const int keep = 255 - t;
    for (std::size_t i = 0; i + 3 < mixed.size(); i += 4) {
        // Adding 127 rounds to the nearest value. At rate 0.5, t is 128 and keep is 127, so 200
        // mixed toward 100 gives (25400 + 12800 + 127) / 255 = 150. The weights add up to 255, so
        // the result always fits a byte.
        mixed[i] = static_cast<std::uint8_t>((mixed[i] * keep + r * t + 127) / 255);
        mixed[i + 1] = static_cast<std::uint8_t>((mixed[i + 1] * keep + g * t + 127) / 255);
        mixed[i + 2] = static_cast<std::uint8_t>((mixed[i + 2] * keep + b * t + 127) / 255);
        mixed[i + 3] = static_cast<std::uint8_t>((mixed[i + 3] * a + 127) / 255);
    }
    // A tweened colour or rate makes a new copy per step: keep only the last few.
    if (m_mixed.size() >= 8)
        m_mixed.erase(m_mixed.begin());
    // A failed upload is stored as null as well, and is returned as such while the entry stays.
    return (m_mixed[key] = Derive(mixed)).get();
}

// Must run while the SDL renderer is alive, because destroying a renderer frees its textures too.
// The derived copies are members and destroy their own textures after this body.
Texture::~Texture() {
    if (m_native != nullptr)
        SDL_DestroyTexture(m_native);
}

Result<std::unique_ptr<Texture>> Texture::Load(SDL_Renderer* renderer, const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return Error{fmt::format("Failed to load picture '{}': {}", file.string(), IMG_GetError())};
    // A fixed R, G, B, A byte order is what the opacity test and the derived copies rely on,
    // whatever format the file had.
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (surface == nullptr)
        return Error{fmt::format("Failed to load picture '{}': {}", file.string(), SDL_GetError())};
    const bool opaque = FullyOpaque(*surface);
    SDL_Texture* native = SDL_CreateTextureFromSurface(renderer, surface);
    const int w = surface->w;
    const int h = surface->h;
    // The pixels stay for the grey and mixed copies the materials may ask for.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    // Copied row by row to drop any padding, so later code can index the pixels by width alone.
    for (int y = 0; y < h; ++y)
        std::memcpy(pixels.data() + static_cast<std::ptrdiff_t>(y) * w * 4,
                    static_cast<const Uint8*>(surface->pixels) +
                        static_cast<std::ptrdiff_t>(y) * surface->pitch,
                    static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(surface);
    // Checked only now so that the surface is freed on success and failure alike.
    if (native == nullptr)
        return Error{fmt::format("Failed to load picture '{}': {}", file.string(), SDL_GetError())};
    // A picture without any transparency is copied, not blended: much cheaper on the software renderer.
    SDL_SetTextureBlendMode(native, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return std::make_unique<Texture>(native, w, h, opaque, renderer, std::move(pixels));
}

const Texture* Texture::ScaledCopy(glm::ivec4 region, int width, int height) const {
    // A region reaching outside the picture is refused, as sampling it would read past the stored
    // pixels. The caller then draws the original picture with SDL's scaling.
    if (m_pixels.empty() || m_renderer == nullptr || width <= 0 || height <= 0 || region.z <= 0 ||
        region.w <= 0 || region.x < 0 || region.y < 0 || region.x + region.z > m_width ||
        region.y + region.w > m_height)
        return nullptr;
    const ScaledKey key{region.x, region.y, region.z, region.w, width, height};
    for (auto it = m_scaled.begin(); it != m_scaled.end(); ++it)
        if (it->first == key) {
            // Moving the hit to the front keeps the list ordered by last use. Splicing relinks the
            // node, so the texture and pointers to it stay where they are.
            m_scaled.splice(m_scaled.begin(), m_scaled, it);
            return it->second.get();
        }
    // Nearest sampling from the pixel centres in 16.16 fixed point, as the renderer's own scaling does.
    std::vector<std::uint8_t> scaled(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // The step is source pixels per target pixel and sampling starts half a step in. Four columns
    // into two give a step of 2.0 and a start of 1.0, reading columns 1 and 3; two into four read
    // 0, 0, 1, 1. The last position stays below the region's size, so no read leaves it. The shift
    // needs region sides below 65536.
    const std::uint32_t incX =
        (static_cast<std::uint32_t>(region.z) << 16) / static_cast<std::uint32_t>(width);
    const std::uint32_t incY =
        (static_cast<std::uint32_t>(region.w) << 16) / static_cast<std::uint32_t>(height);
    std::uint32_t posY = incY / 2;
    for (int y = 0; y < height; ++y, posY += incY) {
        // Rows are stepped by the full picture's width, not the region's, because m_pixels holds
        // the whole picture.
        const std::size_t srcRow = static_cast<std::size_t>(region.y + static_cast<int>(posY >> 16)) *
                                   static_cast<std::size_t>(m_width);
        std::uint32_t posX = incX / 2;
        for (int x = 0; x < width; ++x, posX += incX) {
            const std::size_t from =
                (srcRow + static_cast<std::size_t>(region.x + static_cast<int>(posX >> 16))) * 4;
            std::memcpy(&scaled[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                                 static_cast<std::size_t>(x)) *
                                4],
                        &m_pixels[from], 4);
        }
    }
    // A nine-sliced picture needs nine copies; keep room for a few of its sizes so a frame reuses them.
    constexpr std::size_t kKeptCopies = 32;
    // The back is the copy unused for longest. Dropping it frees its texture, so a returned
    // pointer is for immediate drawing, not for keeping.
    if (m_scaled.size() >= kKeptCopies)
        m_scaled.pop_back();
    std::unique_ptr<Texture> copy = DeriveSized(scaled, width, height);
    // Failures are not stored, so the next draw at this size tries again.
    if (!copy)
        return nullptr;
    m_scaled.emplace_front(key, std::move(copy));
    return m_scaled.front().second.get();
}

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path contentRoot)
    : m_renderer(renderer), m_root(std::move(contentRoot)) {}

// These are defined here because the header only forward-declares CachedLayer, and destroying the
// layers needs the full type.
TextureCache::~TextureCache() = default;
TextureCache::TextureCache(TextureCache&&) noexcept = default;
TextureCache& TextureCache::operator=(TextureCache&&) noexcept = default;

// Layers of expired owners are freed first, so a live owner's call also cleans up after dead ones.
// Each layer sits behind a unique_ptr, so the returned reference survives growth of the vector. A
// null owner counts as expired, so its layer lasts only until the next call.
CachedLayer& TextureCache::Layer(const std::shared_ptr<const void>& owner) {
    std::erase_if(m_layers, [](const auto& layer) { return layer.first.expired(); });
    for (auto& [token, layer] : m_layers)
        if (token.lock() == owner)
            return *layer;
    return *m_layers.emplace_back(owner, std::make_unique<CachedLayer>()).second;
}

// The pointer stays valid while the cache holds the entry, and no lookup evicts one.
const Texture* TextureCache::Get(std::string_view path) {
    // Looked up without making a string: views draw a few hundred pictures a frame.
    if (auto it = m_textures.find(path); it != m_textures.end())
        return it->second.get();
    auto loaded = Texture::Load(m_renderer, m_root / (std::string(path) + ".png"));
    if (!loaded)
        Log::Error("{}", loaded.ErrorMessage());
    // A failed load is remembered as null, so the error is logged once.
    auto& slot = m_textures[std::string(path)];
    if (loaded)
        slot = std::move(loaded.Value());
    return slot.get();
}

} // namespace engine::render
