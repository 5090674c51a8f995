#pragma once

#include "engine/core/Result.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <tuple>

struct SDL_Renderer;

namespace engine::render {

class Texture;

/// The face the interface writes in: Roboto, with DejaVu Sans where Roboto is not installed.
enum class FontFace { Regular, Bold };

/// The installed font file for a face, or an error naming the files looked for.
[[nodiscard]] Result<std::filesystem::path> FindFontFile(FontFace face);

/// Text rasterised onto the renderer, white, so any colour can tint it; each (face, size, text) is drawn
/// once and kept while it is used (the least recently drawn go first).
class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer, std::size_t capacity = 256);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The white text picture, or null (logged once per face and size) when the font cannot be opened.
    [[nodiscard]] const Texture* Text(FontFace face, int pixelSize, const std::string& utf8);
    /// The size in pixels the text takes, without drawing it.
    [[nodiscard]] glm::ivec2 Measure(FontFace face, int pixelSize, const std::string& utf8);

private:
    struct OpenFont;
    OpenFont* Font(FontFace face, int pixelSize);

    using Key = std::tuple<FontFace, int, std::string>;
    struct Entry {
        std::unique_ptr<Texture> texture;
        std::list<Key>::iterator age;
    };

    SDL_Renderer* m_renderer;
    std::size_t m_capacity;
    std::map<std::pair<FontFace, int>, std::unique_ptr<OpenFont>> m_fonts;
    std::map<Key, Entry> m_texts;
    std::list<Key> m_ages;
};

} // namespace engine::render
