/*
 * Turns polylines and circles into indexed triangles, appended to a Triangles that may already
 * hold others. BuildStrip walks the points and hands each segment to AddSegment with the length
 * covered so far, so the texture carries on across corners; AddSegment cuts it at whole values of
 * u and AddPiece emits one quad per cut. Indices are absolute positions in the vertex list, so a
 * shape's base is read before its vertices are added.
 */
#include "engine/render/Geometry.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace engine::render {

void Triangles::AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    // With 4 vertices already present, base is 4 and the triangles are 4, 5, 6 and 4, 6, 7,
    // sharing the diagonal from a to c.
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

namespace {

// One straight piece from a to b whose u runs from u0 to u1, both within one texture period.
void AddPiece(glm::vec2 a, glm::vec2 b, glm::vec2 side, float u0, float u1, Color color, Triangles& out) {
    out.AddQuad({a + side, color, {u0, 0.0f}}, {b + side, color, {u1, 0.0f}}, {b - side, color, {u1, 1.0f}},
                {a - side, color, {u0, 1.0f}});
}

void AddSegment(glm::vec2 a, glm::vec2 b, float halfWidth, Color color, const StripTexturing& texturing,
                float startLength, Triangles& out) {
    const glm::vec2 along = b - a;
    const float length = glm::length(along);
    const glm::vec2 dir = along / length;
    const glm::vec2 side = glm::vec2(-dir.y, dir.x) * halfWidth;
    if (texturing.uPerPixel <= 0.0f) {
        AddPiece(a, b, side, 0.0f, 1.0f, color, out);
        return;
    }
    // With uPerPixel 0.01, uOffset 0.75 and a first segment of 50 px, u runs from 0.75 to 1.25.
    // The loop emits 25 px with u 0.75 to 1, then 25 px with u 0 to 0.25.
    float u = texturing.uOffset + startLength * texturing.uPerPixel;
    const float uEnd = u + length * texturing.uPerPixel;
    float travelled = 0.0f;
    while (u < uEnd) {
        // Floor rounds down for negative u too: -0.25 lies in period -1 and maps to 0.75.
        const float period = std::floor(u);
        const float next = std::min(period + 1.0f, uEnd);
        const float pieceLength = (next - u) / texturing.uPerPixel;
        const glm::vec2 p0 = a + dir * travelled;
        // The cap stops rounding in the summed piece lengths from carrying the end past b.
        const glm::vec2 p1 = a + dir * std::min(length, travelled + pieceLength);
        AddPiece(p0, p1, side, u - period, next - period, color, out);
        travelled += pieceLength;
        u = next;
    }
}

} // namespace

void BuildStrip(std::span<const glm::vec2> points, float width, Color color, const StripTexturing& texturing,
                Triangles& out) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const float segment = glm::length(points[i] - points[i - 1]);
        // AddSegment divides by the length, so points that nearly coincide must not reach it.
        if (segment <= 1e-4f)
            continue;
        AddSegment(points[i - 1], points[i], width * 0.5f, color, texturing, length, out);
        length += segment;
    }
}

void BuildDisc(glm::vec2 center, float radius, Color color, int segments, Triangles& out) {
    segments = std::max(segments, 3);
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back({center, color, {0.5f, 0.5f}});
    // The first rim point is repeated at the end with angle 2π, so the last triangle needs no
    // wrapped index: 3 segments give the centre, 4 rim vertices and 3 triangles, the last being
    // base, base + 3, base + 4.
    for (int i = 0; i <= segments; ++i) {
        const float angle = 6.28318530718f * static_cast<float>(i) / static_cast<float>(segments);
        const glm::vec2 dir{std::cos(angle), std::sin(angle)};
        out.vertices.push_back({center + dir * radius, color, {0.5f + dir.x * 0.5f, 0.5f + dir.y * 0.5f}});
    }
    for (int i = 0; i < segments; ++i)
        out.indices.insert(out.indices.end(), {base, base + 1 + i, base + 2 + i});
}

} // namespace engine::render
