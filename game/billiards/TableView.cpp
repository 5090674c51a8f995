#include "game/billiards/TableView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableAtlasSO.h"
#include "game/billiards/bezier/PathNode.h"

#include <fmt/format.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <string>

namespace game {
namespace {

using engine::render::Color;
using Polygon = std::vector<glm::vec2>;

constexpr float kPi = 3.14159265359f;
// Towards the light on the table plane (x right, z up the screen): above left, as on the balls.
const glm::vec2 kToLight = glm::normalize(glm::vec2(-1.0f, 1.0f));
// How far the cushions' shadow reaches onto the cloth.
constexpr float kClothShadowWidth = 0.024f;
// The rail's rounded outer bevel.
constexpr float kRailBevel = 0.014f;

Color Scaled(Color c, float k) {
    return {std::clamp(c.r * k, 0.0f, 1.0f), std::clamp(c.g * k, 0.0f, 1.0f), std::clamp(c.b * k, 0.0f, 1.0f),
            c.a};
}

glm::vec2 Flat(glm::vec3 p) {
    return {p.x, p.z};
}

// The cushion line as a closed polygon on the table plane, without repeated points.
Polygon OutlineOf(const TableBorderGenerator& border) {
    Polygon outline;
    for (const auto& node : border.multiPathNodes) {
        const glm::vec2 p = Flat(node->Position);
        if (outline.empty() || glm::distance(outline.back(), p) > 1e-5f)
            outline.push_back(p);
    }
    while (outline.size() > 1 && glm::distance(outline.front(), outline.back()) <= 1e-5f)
        outline.pop_back();
    return outline;
}

float SignedArea(const Polygon& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const glm::vec2 a = polygon[i];
        const glm::vec2 b = polygon[(i + 1) % polygon.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

// Per point of a closed polygon: the outward unit normal and the offset that moves the point one unit
// outward along both of its edges (a mitre, limited at sharp corners).
struct Offsets {
    std::vector<glm::vec2> normals;
    std::vector<glm::vec2> mitres;
};

Offsets OffsetsOf(const Polygon& polygon) {
    const float turn = SignedArea(polygon) >= 0.0f ? 1.0f : -1.0f;
    const std::size_t n = polygon.size();
    std::vector<glm::vec2> edges(n);
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 d = glm::normalize(polygon[(i + 1) % n] - polygon[i]);
        edges[i] = glm::vec2(d.y, -d.x) * turn;
    }
    Offsets out;
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 before = edges[(i + n - 1) % n];
        const glm::vec2 after = edges[i];
        const glm::vec2 sum = before + after;
        const glm::vec2 normal = glm::length(sum) > 1e-4f ? glm::normalize(sum) : after;
        out.normals.push_back(normal);
        out.mitres.push_back(normal / std::max(glm::dot(normal, after), 0.5f));
    }
    return out;
}

// Andrew's monotone chain: the convex hull, counter-clockwise.
Polygon ConvexHull(Polygon points) {
    std::sort(points.begin(), points.end(),
              [](glm::vec2 a, glm::vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (points.size() < 3)
        return points;
    const auto cross = [](glm::vec2 o, glm::vec2 a, glm::vec2 b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    Polygon hull(2 * points.size());
    std::size_t k = 0;
    for (const glm::vec2 p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f)
            --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f)
            --k;
        hull[k++] = points[i];
    }
    hull.resize(k - 1);
    return hull;
}

// A convex counter-clockwise polygon grown by a distance, its corners rounded.
Polygon Grown(const Polygon& hull, float distance) {
    Polygon out;
    const std::size_t n = hull.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2 in = glm::normalize(hull[i] - hull[(i + n - 1) % n]);
        const glm::vec2 on = glm::normalize(hull[(i + 1) % n] - hull[i]);
        const float from = std::atan2(-in.x, in.y);
        float to = std::atan2(-on.x, on.y);
        while (to < from)
            to += 2.0f * kPi;
        const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / (kPi / 12.0f))));
        for (int s = 0; s <= steps; ++s) {
            const float a = from + (to - from) * static_cast<float>(s) / static_cast<float>(steps);
            out.push_back(hull[i] + glm::vec2(std::cos(a), std::sin(a)) * distance);
        }
    }
    return out;
}

// The light on a face whose normal is given: 1 facing sideways, more facing the light, less away from it.
float Lit(glm::vec2 normal, float strength) {
    return 1.0f + strength * glm::dot(normal, kToLight);
}

// Rows of a band along a closed polygon, each a distance along the mitres and a colour per point.
template <typename RowColor>
void AddBand(TableView::PlaneMesh& mesh, const Polygon& polygon, const Offsets& offsets,
             std::span<const float> distances, RowColor color) {
    const int n = static_cast<int>(polygon.size());
    const int base = mesh.Count();
    for (std::size_t row = 0; row < distances.size(); ++row)
        for (int i = 0; i < n; ++i)
            mesh.Add(polygon[static_cast<std::size_t>(i)] +
                         offsets.mitres[static_cast<std::size_t>(i)] * distances[row],
                     color(row, offsets.normals[static_cast<std::size_t>(i)]));
    for (int row = 0; row + 1 < static_cast<int>(distances.size()); ++row) {
        for (int i = 0; i < n; ++i) {
            const int a = base + row * n + i;
            const int b = base + row * n + (i + 1) % n;
            mesh.indices.insert(mesh.indices.end(), {a, b, b + n, a, b + n, a + n});
        }
    }
}

// A convex polygon as a fan from its centroid.
void AddFan(TableView::PlaneMesh& mesh, const Polygon& polygon, Color color) {
    glm::vec2 centre{0.0f};
    for (const glm::vec2 p : polygon)
        centre += p;
    centre /= static_cast<float>(polygon.size());
    const int base = mesh.Count();
    mesh.Add(centre, color);
    for (const glm::vec2 p : polygon)
        mesh.Add(p, color);
    const int n = static_cast<int>(polygon.size());
    for (int i = 0; i < n; ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + 1 + i, base + 1 + (i + 1) % n});
}

// A simple polygon cut into triangles (ear clipping), as indices into it.
std::vector<int> Triangulate(const Polygon& polygon) {
    const float turn = SignedArea(polygon) >= 0.0f ? 1.0f : -1.0f;
    const auto cross = [&](int o, int a, int b) {
        const glm::vec2 p = polygon[static_cast<std::size_t>(o)];
        const glm::vec2 u = polygon[static_cast<std::size_t>(a)] - p;
        const glm::vec2 v = polygon[static_cast<std::size_t>(b)] - p;
        return turn * (u.x * v.y - u.y * v.x);
    };
    std::vector<int> left(polygon.size());
    for (std::size_t i = 0; i < left.size(); ++i)
        left[i] = static_cast<int>(i);
    std::vector<int> out;
    while (left.size() > 3) {
        const std::size_t n = left.size();
        std::size_t ear = n;
        for (std::size_t i = 0; i < n && ear == n; ++i) {
            const int a = left[(i + n - 1) % n];
            const int b = left[i];
            const int c = left[(i + 1) % n];
            if (cross(a, b, c) <= 1e-9f)
                continue;
            bool empty = true;
            for (std::size_t k = 0; k < n && empty; ++k) {
                const int p = left[k];
                const glm::vec2 at = polygon[static_cast<std::size_t>(p)];
                if (at == polygon[static_cast<std::size_t>(a)] ||
                    at == polygon[static_cast<std::size_t>(b)] || at == polygon[static_cast<std::size_t>(c)])
                    continue;
                empty = !(cross(a, b, p) >= 0.0f && cross(b, c, p) >= 0.0f && cross(c, a, p) >= 0.0f);
            }
            if (empty)
                ear = i;
        }
        // A polygon with no clean ear left (points in a line) still gets cut rather than looping.
        if (ear == n)
            ear = 0;
        out.insert(out.end(), {left[(ear + n - 1) % n], left[ear], left[(ear + 1) % n]});
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(ear));
    }
    out.insert(out.end(), left.begin(), left.end());
    return out;
}

// The ring between a convex outer polygon and a simple polygon inside it, cut into triangles: the inner
// polygon is joined to the outer one by a slit from its rightmost point, and the whole is ear-clipped.
void AddRing(TableView::PlaneMesh& mesh, const Polygon& outer, const Polygon& inner, Color color) {
    const auto rightmost = [](const Polygon& polygon) {
        return std::max_element(polygon.begin(), polygon.end(),
                                [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; }) -
               polygon.begin();
    };
    // Outer counter-clockwise, inner clockwise, each from its rightmost point.
    Polygon out = outer;
    if (SignedArea(out) < 0.0f)
        std::reverse(out.begin(), out.end());
    Polygon hole = inner;
    if (SignedArea(hole) > 0.0f)
        std::reverse(hole.begin(), hole.end());
    std::rotate(out.begin(), out.begin() + rightmost(out), out.end());
    std::rotate(hole.begin(), hole.begin() + rightmost(hole), hole.end());
    Polygon joined = out;
    joined.push_back(out.front());
    joined.insert(joined.end(), hole.begin(), hole.end());
    joined.push_back(hole.front());
    const int base = mesh.Count();
    for (const glm::vec2 p : joined)
        mesh.Add(p, color);
    for (const int index : Triangulate(joined))
        mesh.indices.push_back(base + index);
}

// A pocket: a dark liner round the hole, and the hole, deepest under the light's side so that its far
// wall (below right) catches some light.
void AddPocket(TableView::PlaneMesh& mesh, glm::vec2 centre, float radius, const TableLook& look) {
    constexpr int kSegments = 40;
    Polygon liner;
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        liner.push_back(centre + glm::vec2(std::cos(a), std::sin(a)) * radius * 1.14f);
    }
    AddFan(mesh, liner, look.pocket.Lerp(look.rail, 0.3f));
    const int base = mesh.Count();
    mesh.Add(centre + kToLight * radius * 0.25f, look.pocket);
    for (int i = 0; i <= kSegments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / kSegments;
        const glm::vec2 dir{std::cos(a), std::sin(a)};
        const float wall = std::max(0.0f, -glm::dot(dir, kToLight));
        mesh.Add(centre + dir * radius, look.pocket.Lerp(Color::White(), 0.04f + 0.12f * wall));
    }
    for (int i = 0; i < kSegments; ++i)
        mesh.indices.insert(mesh.indices.end(), {base, base + 1 + i, base + 2 + i});
}

// An outline point as the rails see it: a point of a pocket's jaw is pulled back onto the pocket's mouth
// (the line through its mouth edges), so the rails run straight past the pockets.
glm::vec2 RailPoint(glm::vec2 p, const Table& table) {
    for (const PocketTrigger* pocket : table.Pockets()) {
        if (pocket == nullptr)
            continue;
        const glm::vec2 centre = Flat(pocket->position());
        if (glm::distance(p, centre) > 2.0f * pocket->Radius())
            continue;
        const glm::vec2 into = glm::normalize(Flat(pocket->foward()));
        const float mouth = -pocket->Radius() * std::cos(0.5f * pocket->angle() * kPi / 180.0f);
        const float depth = glm::dot(p - centre, into);
        if (depth > mouth)
            p -= into * (depth - mouth);
    }
    return p;
}

} // namespace

TableLook TableLook::FromSkin(const TableSkinData& skin) {
    TableLook look;
    const std::array<std::pair<const char*, Color*>, 4> parts = {
        {{"cloth", &look.cloth}, {"rail", &look.rail}, {"cushion", &look.cushion}, {"pocket", &look.pocket}}};
    for (const auto& [part, color] : parts) {
        const auto it = skin.colors.find(part);
        if (it == skin.colors.end())
            continue;
        if (const std::optional<Color> parsed = Color::FromHex(it->second))
            *color = *parsed;
        else
            engine::Log::Error("Table skin '{}': the {} colour '{}' is not #rrggbb; drawn in the default",
                               TableData::SkinPathOf(skin.id), part, it->second);
    }
    return look;
}

void TableView::PlaneMesh::Add(glm::vec2 position, Color color, glm::vec2 uv) {
    positions.push_back(position);
    colors.push_back(color);
    uvs.push_back(uv);
}

void TableView::SetSkin(const TableSkinData& skin) {
    m_look = TableLook::FromSkin(skin);
    m_lookSet = true;
    m_built = false;
}

void TableView::BuildMeshes(const Table& table) {
    m_cloth = {};
    m_top = {};
    const Polygon outline = OutlineOf(table.Border());
    if (outline.size() < 3)
        return;
    const Offsets offsets = OffsetsOf(outline);

    // The cloth: inside the outline in the cloth colour. Its pictures are drawn over the outline's box
    // (whole pictures: the renderer blends a picture spread over many triangles with seams between them)
    // and the rails cover what falls outside.
    for (const glm::vec2 p : outline)
        m_cloth.Add(p, m_look.cloth);
    m_cloth.indices = Triangulate(outline);
    m_clothLow = outline[0];
    m_clothHigh = outline[0];
    for (const glm::vec2 p : outline) {
        m_clothLow = glm::min(m_clothLow, p);
        m_clothHigh = glm::max(m_clothHigh, p);
    }

    // The rails: round the cushion line (the pockets' jaws cut off at their mouths) and the cloth's box,
    // grown by cushion and rail, with a bevel on the outer edge.
    Polygon railLine;
    for (const glm::vec2 p : outline)
        railLine.push_back(RailPoint(p, table));
    railLine.insert(railLine.end(),
                    {m_clothLow, {m_clothHigh.x, m_clothLow.y}, m_clothHigh, {m_clothLow.x, m_clothHigh.y}});
    const Polygon rail = Grown(ConvexHull(railLine), kCushionWidth + kRailWidth - kRailBevel);
    AddRing(m_top, rail, outline, m_look.rail);
    const std::array<float, 3> bevel = {0.0f, kRailBevel * 0.5f, kRailBevel};
    AddBand(m_top, rail, OffsetsOf(rail), bevel, [this](std::size_t row, glm::vec2 normal) {
        const float k = row == 0 ? 1.0f : row == 1 ? 1.08f : 0.55f;
        return Scaled(m_look.rail, k * Lit(normal, 0.3f));
    });

    // The cushions' shadow on the cloth, deepest under the cushions between the cloth and the light.
    const std::array<float, 2> shadow = {0.0f, -kClothShadowWidth};
    AddBand(m_top, outline, offsets, shadow, [](std::size_t row, glm::vec2 normal) {
        const float alpha = 0.18f + 0.22f * std::max(0.0f, glm::dot(normal, kToLight));
        return Color::Black().WithAlpha(row == 0 ? alpha : 0.0f);
    });
    // The cushions: a lit nose along the cushion line, the top, and a dark seam at the rail.
    const std::array<float, 4> cushion = {0.0f, 0.005f, kCushionWidth * 0.45f, kCushionWidth};
    AddBand(m_top, outline, offsets, cushion, [this](std::size_t row, glm::vec2 normal) {
        constexpr std::array<float, 4> kRows = {1.3f, 1.08f, 1.0f, 0.62f};
        return Scaled(m_look.cushion, kRows[row] * Lit(-normal, 0.25f));
    });
    for (const PocketTrigger* pocket : table.Pockets())
        if (pocket != nullptr)
            AddPocket(m_top, Flat(pocket->position()), pocket->Radius(), m_look);
    m_built = true;
    ++m_builds;
}

void TableView::DrawMesh(const ViewContext& view, const PlaneMesh& mesh,
                         const engine::render::Texture* texture) {
    if (mesh.indices.empty())
        return;
    m_scratch.Clear();
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec2 at = view.camera.WorldToScreen({mesh.positions[i].x, 0.0f, mesh.positions[i].y});
        m_drawnLow = glm::min(m_drawnLow, at);
        m_drawnHigh = glm::max(m_drawnHigh, at);
        m_scratch.vertices.push_back({at, mesh.colors[i], mesh.uvs[i]});
    }
    m_scratch.indices = mesh.indices;
    view.renderer.DrawTriangles(m_scratch, texture);
}

void TableView::Draw(const ViewContext& view) {
    const Table* table = GetGameObject().GetComponent<Table>();
    if (table == nullptr)
        return;
    if (!m_lookSet) {
        m_lookSet = true;
        if (engine::Result<TableSkinData> skin = TableSkinData::Load(table->Id()); skin)
            m_look = TableLook::FromSkin(skin.Value());
        else
            engine::Log::Warning("{}; table {} is drawn in the default colours", skin.ErrorMessage(),
                                 table->Id());
    }
    if (!m_built)
        BuildMeshes(*table);
    // Whatever the picture depends on besides the renderer's viewport, which the layer checks itself.
    const engine::render::Camera& camera = view.camera;
    const std::string key =
        fmt::format("{} {} {} {} {} {} {} {} {} {} {} {}", m_builds, camera.Center().x, camera.Center().y,
                    camera.Center().z, camera.HalfHeight(), camera.ViewportWidth(), camera.ViewportHeight(),
                    levelTextPosition.x, levelTextPosition.y, levelTextPosition.z, table->levelText.size(),
                    table->levelText);
    view.textures.Layer(m_layerToken).Draw(view.renderer, key, [&](engine::render::Renderer&) {
        const Drawn drawn = DrawLayer(view, *table);
        return engine::render::CachedLayer::Extent{drawn.box, drawn.solid};
    });
}

TableView::Drawn TableView::DrawLayer(const ViewContext& view, const Table& table) {
    m_drawnLow = glm::vec2(std::numeric_limits<float>::max());
    m_drawnHigh = glm::vec2(std::numeric_limits<float>::lowest());
    DrawMesh(view, m_cloth, nullptr);
    const glm::vec2 low = view.camera.WorldToScreen({m_clothLow.x, 0.0f, m_clothHigh.y});
    const glm::vec2 high = view.camera.WorldToScreen({m_clothHigh.x, 0.0f, m_clothLow.y});
    if (const engine::render::Texture* light = view.textures.Get(kClothLightPicture))
        view.renderer.DrawSprite(light, (low + high) * 0.5f, high - low, Color::White());
    // The grain at its own pixel size, so that its specks stay specks; cut at the cloth's box.
    if (const engine::render::Texture* grain = view.textures.Get(kClothGrainPicture)) {
        const glm::vec2 tile{static_cast<float>(grain->Width()), static_cast<float>(grain->Height())};
        view.renderer.SetClip(glm::vec4(low, high - low));
        for (float y = low.y; y < high.y; y += tile.y)
            for (float x = low.x; x < high.x; x += tile.x)
                view.renderer.DrawSprite(grain, glm::vec2(x, y) + tile * 0.5f, tile,
                                         Color::White().WithAlpha(0.45f));
        view.renderer.SetClip(std::nullopt);
    }
    DrawMesh(view, m_top, nullptr);
    m_drawnLow = glm::min(m_drawnLow, low);
    m_drawnHigh = glm::max(m_drawnHigh, high);
    if (!table.levelText.empty()) {
        const float ppu = view.camera.PixelsPerUnit();
        const int pixelSize = std::max(8, static_cast<int>(std::lround(kRailWidth * 0.5f * ppu)));
        const glm::vec2 at = view.camera.WorldToScreen(levelTextPosition);
        view.renderer.DrawText(view.fonts, engine::render::FontFace::Bold, pixelSize, table.levelText, at,
                               m_look.rail.Lerp(Color::White(), 0.35f).WithAlpha(0.8f));
        if (const engine::render::Texture* text =
                view.fonts.Text(engine::render::FontFace::Bold, pixelSize, table.levelText)) {
            const glm::vec2 half{0.5f * static_cast<float>(text->Width()),
                                 0.5f * static_cast<float>(text->Height())};
            m_drawnLow = glm::min(m_drawnLow, at - half);
            m_drawnHigh = glm::max(m_drawnHigh, at + half);
        }
    }
    if (m_drawnLow.x > m_drawnHigh.x)
        return {};
    // A pixel of margin all round: the edges' pixels are whole ones.
    return {{m_drawnLow - 1.0f, m_drawnHigh - m_drawnLow + 2.0f}, {low, high - low}};
}

} // namespace game
