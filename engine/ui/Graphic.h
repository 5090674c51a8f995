#pragma once

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"
#include "engine/render/Color.h"

#include <glm/vec2.hpp>

namespace engine::render {
class Renderer;
class TextureCache;
class FontCache;
} // namespace engine::render

namespace engine::ui {

class Canvas;
class RectNode;

/// What a drawn node needs to draw itself.
struct DrawContext {
    render::Renderer& renderer;
    render::TextureCache& textures;
    render::FontCache& fonts;
    const Canvas& canvas;
};

/// A node that draws something in its rect and, when it is a ray-cast target, takes the pointer there.
/// Needs a RectNode on its object. Its look is plain fields that ask for a redraw when they change
/// (engine::Watched, render::WatchedColor).
class Graphic : public Component {
public:
    render::WatchedColor color{render::Color::White()};
    /// A control's state colour (normal, pressed, disabled...), multiplied with the colour when drawn.
    render::WatchedColor stateTint{render::Color::White()};
    bool raycastTarget = true;

    /// Draws the node with the alpha of its canvas groups already multiplied in.
    virtual void Draw(DrawContext& context, float groupAlpha) = 0;
    /// Whether a canvas point lies on what this draws (the rect by default).
    [[nodiscard]] virtual bool HitTest(glm::vec2 canvasPoint) const;

    [[nodiscard]] RectNode* Node() const;

protected:
    /// A point of the node's own rect space to screen pixels.
    [[nodiscard]] glm::vec2 ToScreen(const DrawContext& context, glm::vec2 local) const;
};

} // namespace engine::ui
