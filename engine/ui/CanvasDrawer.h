#pragma once

namespace engine::render {
class Renderer;
class TextureCache;
class FontCache;
} // namespace engine::render

namespace engine::ui {

/// Draws every active canvas of the running world, lower sorting orders first; within a canvas each
/// graphic in depth-first order (a later sibling over an earlier one), faded by its canvas groups.
void DrawCanvases(render::Renderer& renderer, render::TextureCache& textures, render::FontCache& fonts);

} // namespace engine::ui
