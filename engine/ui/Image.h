#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

#include <string>

namespace engine::render {
class Texture;
}

namespace engine::ui {

/// How an image fills its rect: stretched, as nine slices whose corners keep their size, or cut by a
/// fill amount.
enum class ImageType { Simple, Sliced, Filled };
/// Which way a filled image fills.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture in a rect: a sprite by resource path ("Art/ui/panel"), tinted by the colour; an image with
/// no sprite draws a flat rect of its colour.
class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    /// Sliced: the corner sizes in sprite pixels (left, bottom, right, top), drawn at borderScale units
    /// per pixel.
    glm::vec4 border{0.0f};
    float borderScale = 1.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// Filled: how much shows, 0..1; horizontal fills from the left, vertical from the bottom, radial
    /// clockwise from the top.
    float fillAmount = 1.0f;
    /// Set by the game when the image should draw as a grey copy (a locked item).
    bool grey = false;
    /// Shifts the picture inside the rect (in texture widths and heights, y up) and wraps it around, so a
    /// growing offset scrolls it endlessly; simple and horizontal or vertical filled images only.
    glm::vec2 textureOffset{0.0f};

    void Draw(DrawContext& context, float groupAlpha) override;
    /// Sizes the node to the sprite's pixel size (one unit per pixel).
    void SetNativeSize(render::TextureCache& textures);

private:
    void DrawSimple(DrawContext& context, const render::Texture* texture, render::Color tint,
                    glm::vec2 uvMax);
    void DrawSliced(DrawContext& context, const render::Texture* texture, render::Color tint);
    void DrawRadial(DrawContext& context, const render::Texture* texture, render::Color tint);
};

} // namespace engine::ui
