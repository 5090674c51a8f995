#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {

/// The top-down orthographic camera over the table plane: world x runs to the right of the screen and
/// world z up it; y (height) does not move a point. Screen pixels have their origin at the top left.
class Camera {
public:
    /// The world point at the screen's centre (its y is ignored).
    void SetCenter(glm::vec3 center) { m_center = center; }
    [[nodiscard]] glm::vec3 Center() const { return m_center; }
    /// Half the world height the screen shows; the width follows from the viewport's aspect.
    void SetHalfHeight(float halfHeight) { m_halfHeight = halfHeight; }
    [[nodiscard]] float HalfHeight() const { return m_halfHeight; }
    /// The viewport in pixels; a zero size leaves the camera as it was.
    void SetViewport(int width, int height);
    [[nodiscard]] int ViewportWidth() const { return m_width; }
    [[nodiscard]] int ViewportHeight() const { return m_height; }

    /// Pixels per world unit.
    [[nodiscard]] float PixelsPerUnit() const { return static_cast<float>(m_height) * 0.5f / m_halfHeight; }
    /// Half the world width the screen shows.
    [[nodiscard]] float HalfWidth() const { return m_halfHeight * static_cast<float>(m_width) / m_height; }
    /// Where a world point lands on the screen, in pixels.
    [[nodiscard]] glm::vec2 WorldToScreen(glm::vec3 world) const;
    /// The point on the table plane (y = 0) under a screen pixel.
    [[nodiscard]] glm::vec3 ScreenToWorld(glm::vec2 screen) const;

private:
    glm::vec3 m_center{0.0f};
    float m_halfHeight = 1.0f;
    int m_width = 540;
    int m_height = 1170;
};

} // namespace engine::render
