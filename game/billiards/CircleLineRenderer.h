#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine::render {
class Camera;
class Renderer;
class TextureCache;
} // namespace engine::render

namespace game {

/// The ring drawn where the cue ball would stand at its first contact: a closed loop of points in the
/// object's local x-y plane, made once when the object is first enabled.
class CircleLineRenderer : public engine::Component {
public:
    float radius = 0.5f;
    std::int32_t segments = 20;
    float xradius = 0.0f;
    float yradius = 0.0f;
    /// The loop's points in local space (segments + 1, the last closing the ring); empty until enabled.
    std::vector<glm::vec3> positions;
    engine::render::Color color = engine::render::Color::White();
    /// Width of the drawn loop, world units.
    float width = 0.002f;

    /// Draws the loop through the object's transform when its object is active.
    void Draw(engine::render::Renderer& renderer, const engine::render::Camera& camera) const;

protected:
    void OnEnable() override;
};

/// A flat picture on the table under the guide's ring, tinted; its object's scale sizes it (world units
/// across at scale 1).
class GuideSprite : public engine::Component {
public:
    static constexpr const char* kRingTexture = "Art/ball/ring";

    engine::render::Color color = engine::render::Color::White();
    std::string texture = kRingTexture;
    float size = 0.06f;

    /// Draws the picture at the object's position when its object is active.
    void Draw(engine::render::Renderer& renderer, const engine::render::Camera& camera,
              engine::render::TextureCache* textures) const;
};

} // namespace game
