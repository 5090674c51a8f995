#pragma once

#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/Geometry.h"
#include "game/billiards/ViewContext.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace engine::render {
class Texture;
}

namespace game {

class Table;
struct TableSkinData;

/// The colours a table is drawn in, from its skin's "colors" (cloth, rail, cushion, pocket).
struct TableLook {
    engine::render::Color cloth{0.118f, 0.478f, 0.298f, 1.0f};
    engine::render::Color rail{0.420f, 0.259f, 0.149f, 1.0f};
    engine::render::Color cushion{0.090f, 0.400f, 0.243f, 1.0f};
    engine::render::Color pocket{0.043f, 0.043f, 0.043f, 1.0f};

    /// The skin's colours; a part that is missing keeps its default, one that is not "#rrggbb" is logged and
    /// keeps its default too.
    [[nodiscard]] static TableLook FromSkin(const TableSkinData& skin);
};

/// Draws a table from its Table component on the same object: the cloth inside the outline with its light
/// falloff and grain, the rails round it, the cushions along the outline, the pockets and the level
/// number. The meshes are made from the table's border on the first draw; the
/// colours come from the table's skin ("Table/Table_<id>_Skin_1") unless one was set. The table does not
/// change in play, so it is drawn once into a cached layer (engine::render::CachedLayer, kept by the
/// picture cache) and copied each frame; it is drawn afresh when its meshes, skin, level text, the camera
/// or the viewport change.
class TableView : public engine::Component {
public:
    static constexpr const char* kClothLightPicture = "Art/table/cloth_light";
    static constexpr const char* kClothGrainPicture = "Art/table/cloth_grain";
    /// Cushion and rail widths, world units outward from the outline (the cushion line).
    static constexpr float kCushionWidth = 0.032f;
    static constexpr float kRailWidth = 0.07f;

    /// Where the level number is written, from the table record.
    glm::vec3 levelTextPosition{0.0f};

    /// Draws in these colours from now on.
    void SetSkin(const TableSkinData& skin);
    [[nodiscard]] const TableLook& Look() const { return m_look; }
    /// Draws the table, under everything on it.
    void Draw(const ViewContext& view);

    /// A mesh on the table plane: x and z of each vertex (y = 0), with its colour and texture coordinate.
    struct PlaneMesh {
        std::vector<glm::vec2> positions;
        std::vector<engine::render::Color> colors;
        std::vector<glm::vec2> uvs;
        std::vector<int> indices;

        void Add(glm::vec2 position, engine::render::Color color, glm::vec2 uv = {0.0f, 0.0f});
        [[nodiscard]] int Count() const { return static_cast<int>(positions.size()); }
    };

private:
    void BuildMeshes(const Table& table);
    /// Draws the whole table; the box of pixels (x, y, w, h) it covers, and the cloth's box, which the
    /// cloth and rails cover wholly.
    struct Drawn {
        glm::vec4 box{0.0f};
        glm::vec4 solid{0.0f};
    };
    Drawn DrawLayer(const ViewContext& view, const Table& table);
    void DrawMesh(const ViewContext& view, const PlaneMesh& mesh, const engine::render::Texture* texture);

    TableLook m_look;
    bool m_lookSet = false;
    bool m_built = false;
    PlaneMesh m_cloth; ///< inside the outline
    glm::vec2 m_clothLow{0.0f};
    glm::vec2 m_clothHigh{0.0f};
    PlaneMesh m_top; ///< the rails, the cushions' shadow on the cloth, the cushions and the pockets
    engine::render::Triangles m_scratch;
    glm::vec2 m_drawnLow{0.0f}; ///< the pixels the meshes drew, while drawing the layer
    glm::vec2 m_drawnHigh{0.0f};
    int m_builds = 0; ///< meshes made so far: part of the layer's key
    /// Keeps this view's cached layer in the picture cache; the layer goes once the view has gone.
    std::shared_ptr<const int> m_layerToken = std::make_shared<const int>(0);
};

} // namespace game
