#pragma once

#include "engine/ui/Graphic.h"

#include <glm/vec4.hpp>

#include <memory>
#include <string>

namespace engine::render {
class Material;
class Texture;
} // namespace engine::render

namespace engine::ui {

/// How an image fills its rect: stretched, as nine slices whose corners keep their size, or cut by a
/// fill amount.
enum class ImageType { Simple, Sliced, Filled };
/// Which way a filled image fills.
enum class FillMethod { Horizontal, Vertical, Radial360 };

/// A picture in a rect: a sprite by resource path ("Art/ui/panel"), tinted by the colour; an image with
/// no sprite draws a flat rect of its colour. An image may own a material (made on request, one copy per
/// image) whose values change its look: "_Color" tints, "_Grey" 0 draws the grey copy, "_Angle" draws
/// only a pie of that many degrees clockwise from the top, "_MainColor" / "_MixedRate" mix the sprite's
/// colours, and the texture offset and scale move and repeat the sprite inside the rect (a simple image).
class Image : public Graphic {
public:
    Image();
    ~Image() override;

    WatchedString sprite;
    Watched<ImageType> type{ImageType::Simple};
    /// Sliced: the corner sizes in sprite pixels (left, bottom, right, top), drawn at borderScale units
    /// per pixel.
    Watched<glm::vec4> border{glm::vec4(0.0f)};
    Watched<float> borderScale{1.0f};
    Watched<FillMethod> fillMethod{FillMethod::Horizontal};
    /// Filled: how much shows, 0..1; horizontal fills from the left, vertical from the bottom, radial
    /// clockwise from the top.
    Watched<float> fillAmount{1.0f};
    /// Set by the game when the image should draw as a grey copy (a locked item).
    Watched<bool> grey{false};
    /// Shifts the picture inside the rect (in texture widths and heights, y up) and wraps it around, so a
    /// growing offset scrolls it endlessly; adds to the material's texture offset (simple and horizontal or
    /// vertical filled images).
    Watched<glm::vec2> textureOffset{glm::vec2(0.0f)};

    /// The image's own material, made on first use (white, the normal look); changes to it show at once
    /// and touch no other image.
    render::Material& MaterialInstance();
    /// The image's material, or null while it has none.
    [[nodiscard]] const render::Material* GetMaterial() const { return m_material.get(); }
    /// Gives the image its own copy of a material (the shared look a screen sets up once).
    void SetMaterial(const render::Material& material);

    void Draw(DrawContext& context, float groupAlpha) override;
    /// Sizes the node to the sprite's pixel size (one unit per pixel).
    void SetNativeSize(render::TextureCache& textures);

private:
    void DrawSimple(DrawContext& context, const render::Texture* texture, render::Color tint,
                    glm::vec2 uvMax);
    void DrawSliced(DrawContext& context, const render::Texture* texture, render::Color tint);
    bool CopyUpright(DrawContext& context, const render::Texture* texture, render::Color tint,
                     glm::vec2 localTopLeft, glm::vec2 localBottomRight, glm::vec2 uvTopLeft,
                     glm::vec2 uvBottomRight);
    bool CopySlices(DrawContext& context, const render::Texture* texture, render::Color tint,
                    const float (&xs)[4], const float (&ys)[4], const float (&us)[4], const float (&vs)[4]);
    void DrawRadial(DrawContext& context, const render::Texture* texture, render::Color tint, float amount);

    std::unique_ptr<render::Material> m_material;
};

} // namespace engine::ui
