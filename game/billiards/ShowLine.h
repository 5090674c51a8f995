#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {
class Camera;
class Renderer;
class TextureCache;
} // namespace engine::render

namespace game {

class BillardWorld;

/// One strip of the aiming guide: a dashed band lying under the balls, 2 R long along its local x axis at
/// scale 1, whose texture scrolls. Laying it turns and stretches its object; drawing reads the object.
class ShowLine : public engine::Component {
public:
    /// The material's colour and its texture mix (the dash against the plain colour).
    static constexpr const char* kMainColor = "_MainColor";
    static constexpr const char* kMixedRate = "_MixedRate";
    /// The dash picture the strip repeats.
    static constexpr const char* kDashTexture = "Art/ball/guide_dash";
    /// Strip height: under the ball centres, in ball radii.
    static constexpr float kHeightRadii = -1.1f;
    /// Layer of the cushions that clip a check line.
    static constexpr int kClipLayer = 10;
    /// Width of the band as drawn, in ball radii.
    static constexpr float kWidthRadii = 0.6f;

    engine::render::Material material;
    /// Texture scroll speed, texture repeats per second.
    float velocity = 0.2f;
    glm::vec2 offset{0.0f};

    /// The world whose cushions clip check lines (not owned; none: no clipping).
    void SetWorld(BillardWorld* world) { m_world = world; }

    /// Lays the strip from s to e, both taken at strip height.
    void DrawLine(glm::vec3 s, glm::vec3 e);
    /// The same, but the strip stops 2 R past the first cushion the segment meets.
    void DrawCheckLine(glm::vec3 s, glm::vec3 e);
    /// "_MixedRate" = mixed, "_MainColor" = color.
    void SetColor(engine::render::Color color, float mixed);
    /// Stretches the strip to a length in world units (and its texture with it).
    void SetLength(float distance);

    /// The two ends of the strip as laid, in drawing order (the dashes run from the first to the second).
    [[nodiscard]] std::pair<glm::vec3, glm::vec3> Ends() const;
    /// Draws the strip when its object is active: the dash picture from the cache, tinted by "_MainColor".
    void Draw(engine::render::Renderer& renderer, const engine::render::Camera& camera,
              engine::render::TextureCache* textures) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Place(glm::vec3 center, glm::vec3 target, float length);

    BillardWorld* m_world = nullptr;
};

} // namespace game
