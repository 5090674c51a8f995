#pragma once

#include "engine/core/Component.h"
#include "game/billiards/BillardLook.h"
#include "engine/render/Geometry.h"
#include "engine/render/Renderer.h"
#include "game/billiards/ViewContext.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace game {

/// What balls draw, gathered by kind: the shadows, then the bodies, the numbers, the shades and the two
/// highlight spots. For one ball that is the order it is drawn in; a renderer that pays per call (not the
/// software one) gathers every ball into one batch and draws each kind in a call, which looks the same
/// since balls do not overlap.
struct BallBatch {
    using Sprite = engine::render::Renderer::Sprite;
    const engine::render::Texture* shadowPicture = nullptr;
    const engine::render::Texture* shadePicture = nullptr;
    const engine::render::Texture* highlightPicture = nullptr;
    std::vector<Sprite> shadows;
    engine::render::Triangles bodies;
    std::vector<std::pair<const engine::render::Texture*, engine::render::Triangles>> numbers;
    std::vector<Sprite> shades;
    std::vector<Sprite> glows;
    std::vector<Sprite> spots;

    void DrawShadows(engine::render::Renderer& renderer) const;
    void DrawBalls(engine::render::Renderer& renderer) const;
};

/// Draws a ball from its skin object: the blob shadow, then the shaded sphere in the look the skin shows
/// (BillardSkin::Mat), with the band of a striped ball and the number decal turning with the ball's
/// rotation, under a highlight that stays where the light is (above left).
class BillardView : public engine::Component {
public:
    static constexpr const char* kShadePicture = "Art/ball/ball_shade";
    static constexpr const char* kHighlightPicture = "Art/ball/ball_highlight";
    static constexpr const char* kShadowPicture = "Art/ball/ball_shadow";

    /// The looks the skin can name, shared by the template's balls; nothing is drawn without them.
    std::shared_ptr<const BillardLookBook> looks;

    /// Draws the shadow on the cloth; every ball's shadow goes before any ball.
    void DrawShadow(const ViewContext& view) const;
    /// Draws the ball.
    void Draw(const ViewContext& view) const;
    /// Adds the shadow, or the ball, to a batch instead of drawing it.
    void AddShadow(const ViewContext& view, BallBatch& batch) const;
    void AddBall(const ViewContext& view, BallBatch& batch) const;

    /// Where the decal's centre is seen on the ball turned by the rotation, in ball radii from its centre
    /// (x right, y down the screen); z > 0 while the decal faces the camera.
    [[nodiscard]] static glm::vec3 DecalSeen(glm::quat rotation);

private:
    /// The look the skin shows, or null (an unknown look is reported once).
    [[nodiscard]] const BillardLook* Look() const;
    /// How far the ball has sunk below the table (in the pocket), 0 on the cloth to 1 two radii down.
    [[nodiscard]] float Depth() const;

    mutable bool m_reported = false;
};

} // namespace game
