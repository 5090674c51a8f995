#pragma once

namespace engine::render {
class Camera;
class FontCache;
class Renderer;
class TextureCache;
} // namespace engine::render

namespace game {

/// What the table and ball views draw with: the renderer, the top-down camera, and the picture and text
/// caches of that renderer (none owned).
struct ViewContext {
    engine::render::Renderer& renderer;
    const engine::render::Camera& camera;
    engine::render::TextureCache& textures;
    engine::render::FontCache& fonts;
};

} // namespace game
