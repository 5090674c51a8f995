#pragma once

#include "engine/render/Color.h"

#include <glm/vec2.hpp>

#include <span>
#include <vector>

namespace engine::render {

/// A vertex in screen pixels with its colour and texture coordinate.
struct Vertex {
    glm::vec2 position{0.0f};
    Color color;
    glm::vec2 uv{0.0f};
};

/// Triangles ready to draw: three indices per triangle into the vertices.
struct Triangles {
    std::vector<Vertex> vertices;
    std::vector<int> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    /// Adds a quad (a, b, c, d in order round its edge) as two triangles.
    void AddQuad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
};

/// How a strip's texture runs along it: u advances by uPerPixel per pixel of length from uOffset;
/// v runs 0..1 across the width.
struct StripTexturing {
    float uPerPixel = 0.0f;
    float uOffset = 0.0f;
};

/// Appends a strip of the given width (pixels) along a polyline (pixels). The renderer cannot wrap a
/// texture, so the strip is cut wherever u crosses a whole number and each piece maps into 0..1: the
/// texture repeats along the strip and scrolls with the offset. Zero-length segments are skipped.
void BuildStrip(std::span<const glm::vec2> points, float width, Color color, const StripTexturing& texturing,
                Triangles& out);

/// Appends a filled circle as a fan of the given number of segments (at least 3).
void BuildDisc(glm::vec2 center, float radius, Color color, int segments, Triangles& out);

} // namespace engine::render
