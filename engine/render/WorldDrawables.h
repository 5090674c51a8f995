#pragma once

#include "engine/core/Component.h"
#include "engine/core/Redraw.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <span>
#include <vector>

namespace engine::render {

class Camera;
class Renderer;
class TextureCache;

/// The table's drawing layers, bottom to top: a drawable of a higher layer is drawn over every one of a
/// lower layer, whatever their sorting orders.
namespace SortingLayer {
inline constexpr int kTable = 0;   ///< cloth, cushions, rails, pockets
inline constexpr int kShadows = 1; ///< the balls' shadows
inline constexpr int kBalls = 2;
inline constexpr int kGuides = 3; ///< the aim's guide strips
inline constexpr int kCue = 4;    ///< the cue and its shadow
} // namespace SortingLayer

/// What a world drawable draws with.
struct WorldDrawContext {
    Renderer& renderer;
    TextureCache& textures;
    const Camera& camera;
};

/// Something the scene's camera draws on the table plane (see DrawWorld): sorted by layer, then by
/// sorting order, then by place in the hierarchy (depth first: a later sibling over an earlier one).
class WorldDrawable : public Component {
public:
    Watched<int> sortingLayer{SortingLayer::kTable};
    Watched<int> sortingOrder{0};

    virtual void Draw(WorldDrawContext& context) = 0;
};

/// A run-time mesh: triangles of points in the object's own space (on the table plane y = 0 once placed
/// by its transform), drawn with the material (texture, colour, grey, mix, texture offset and scale).
class MeshRenderer : public WorldDrawable {
public:
    Material material;

    /// Three indices per triangle into the points; uvs are empty or one per point. An index past the
    /// points draws nothing.
    void SetMesh(std::vector<glm::vec3> points, std::vector<int> indices, std::vector<glm::vec2> uvs = {});
    [[nodiscard]] std::span<const glm::vec3> Points() const { return m_points; }
    [[nodiscard]] std::span<const int> Indices() const { return m_indices; }

    void Draw(WorldDrawContext& context) override;

private:
    std::vector<glm::vec3> m_points;
    std::vector<int> m_indices;
    std::vector<glm::vec2> m_uvs;
    std::vector<glm::vec3> m_world;
};

/// A picture lying on the table at the object's place, turned with the object about the vertical axis:
/// a sprite by resource path ("Art/ball/ball_shadow"), of a size in world units (scaled by the object's
/// scale in x and z), tinted by the colour.
class SpriteRenderer : public WorldDrawable {
public:
    WatchedString sprite;
    Watched<glm::vec2> size{glm::vec2(0.1f)};
    WatchedColor color{Color::White()};

    void Draw(WorldDrawContext& context) override;
};

/// A strip of a world width along world points (the object's transform is not applied: the aim gives
/// its line in table coordinates), drawn with the material: its texture repeats every
/// 1 / (texture scale x) units and scrolls with the texture offset x; "_MainColor" / "_MixedRate" mix it.
class StripRenderer : public WorldDrawable {
public:
    Material material;
    Watched<float> width{0.01f};

    /// A straight strip from start to end.
    void SetLine(glm::vec3 start, glm::vec3 end);
    /// A strip through the points in order.
    void SetPoints(std::vector<glm::vec3> points);
    [[nodiscard]] std::span<const glm::vec3> Points() const { return m_points; }

    void Draw(WorldDrawContext& context) override;

private:
    std::vector<glm::vec3> m_points;
};

/// Draws every active world drawable of the running world through the first active OrthoCamera, in
/// layer and sorting order; nothing without a camera. The scene's Render hook calls it before the
/// canvases.
void DrawWorld(Renderer& renderer, TextureCache& textures);

} // namespace engine::render
