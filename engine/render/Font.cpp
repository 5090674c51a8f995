/*
 * Finds an installed font file, opens it once per face and pixel size, and turns strings into
 * white textures kept in a bounded cache. Text looks its key up in m_texts first; on a miss it
 * gets the font from Font, rasterises the string to a surface, uploads that as a texture and
 * stores it. m_ages holds the same keys as m_texts with the latest used at the front, and each
 * entry keeps an iterator to its own list node, so the two containers must change together.
 * Measure shares the opened fonts but leaves the text cache alone.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <array>

namespace engine::render {

Result<std::filesystem::path> FindFontFile(FontFace face) {
    const bool bold = face == FontFace::Bold;
    const std::array<std::filesystem::path, 2> candidates = {
        bold ? "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Bold.ttf"
             : "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf",
        bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
             : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    for (const auto& file : candidates) {
        // The error_code overload does not throw, so a path that cannot be examined counts as not
        // installed and the next candidate is tried.
        std::error_code ec;
        if (std::filesystem::is_regular_file(file, ec))
            return file;
    }
    return Error{
        fmt::format("Failed to find a font: neither '{}' nor '{}' is installed (scripts/setup installs "
                    "fonts-roboto and fonts-dejavu-core)",
                    candidates[0].string(), candidates[1].string())};
}

struct FontCache::OpenFont {
    TTF_Font* font = nullptr;
    ~OpenFont() {
        if (font != nullptr)
            TTF_CloseFont(font);
    }
};

FontCache::FontCache(SDL_Renderer* renderer, std::size_t capacity)
    : m_renderer(renderer), m_capacity(std::max<std::size_t>(capacity, 1)) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0)
        Log::Error("Failed to start the text renderer: {}", TTF_GetError());
}

FontCache::~FontCache() {
    m_texts.clear();
    m_fonts.clear();
}

FontCache::OpenFont* FontCache::Font(FontFace face, int pixelSize) {
    // Indexing creates the slot, and it is filled before the file is looked for. After a failure
    // it therefore holds an OpenFont with a null font, and later calls return null from the check
    // below without searching or logging again.
    auto& slot = m_fonts[{face, pixelSize}];
    if (slot)
        return slot->font != nullptr ? slot.get() : nullptr;
    slot = std::make_unique<OpenFont>();
    auto file = FindFontFile(face);
    if (!file) {
        Log::Error("{}", file.ErrorMessage());
        return nullptr;
    }
    slot->font = TTF_OpenFont(file.Value().c_str(), pixelSize);
    if (slot->font == nullptr) {
        Log::Error("Failed to open font '{}' at {} px: {}", file.Value().string(), pixelSize, TTF_GetError());
        return nullptr;
    }
    return slot.get();
}

glm::ivec2 FontCache::Measure(FontFace face, int pixelSize, const std::string& utf8) {
    OpenFont* font = Font(face, pixelSize);
    int w = 0;
    int h = 0;
    // Empty text and a font that did not open both measure 0 by 0, so an empty line has no height
    // here.
    if (font != nullptr && !utf8.empty())
        TTF_SizeUTF8(font->font, utf8.c_str(), &w, &h);
    return {w, h};
}

const Texture* FontCache::Text(FontFace face, int pixelSize, const std::string& utf8) {
    if (utf8.empty())
        return nullptr;
    Key key{face, pixelSize, utf8};
    if (auto it = m_texts.find(key); it != m_texts.end()) {
        // Splicing moves the node to the front without invalidating iterators, so the age stored
        // in the entry still points at it.
        m_ages.splice(m_ages.begin(), m_ages, it->second.age);
        return it->second.texture.get();
    }
    OpenFont* font = Font(face, pixelSize);
    if (font == nullptr)
        return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font->font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr)
        return nullptr;
    SDL_Texture* native = SDL_CreateTextureFromSurface(m_renderer, surface);
    // The size is taken from the surface, so this has to come before the surface is freed.
    auto texture = native != nullptr ? std::make_unique<Texture>(native, surface->w, surface->h) : nullptr;
    SDL_FreeSurface(surface);
    if (!texture)
        return nullptr;
    SDL_SetTextureBlendMode(native, SDL_BLENDMODE_BLEND);
    // Evicting destroys the texture, so a pointer from an earlier call lasts only until its entry
    // is dropped; at capacity 1 the next new text does that. The capacity is at least 1, so a full
    // cache has a back element.
    if (m_texts.size() >= m_capacity) {
        // The map entry goes first because the key passed to erase lives in the list node that
        // pop_back destroys.
        m_texts.erase(m_ages.back());
        m_ages.pop_back();
    }
    // The list takes a copy of the key here, before the map takes the original by move.
    m_ages.push_front(key);
    const Texture* result = texture.get();
    m_texts.emplace(std::move(key), Entry{std::move(texture), m_ages.begin()});
    return result;
}

} // namespace engine::render
