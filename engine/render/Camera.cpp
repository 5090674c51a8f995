/*
 * Converts between world and screen with one scale for both axes, so each conversion undoes the
 * other except for height, which comes back as 0.
 */
#include "engine/render/Camera.h"

namespace engine::render {

void Camera::SetViewport(int width, int height) {
    // A zero height would make the scale 0, and ScreenToWorld divides by it.
    if (width <= 0 || height <= 0)
        return;
    m_width = width;
    m_height = height;
}

glm::vec2 Camera::WorldToScreen(glm::vec3 world) const {
    const float ppu = PixelsPerUnit();
    // Screen y grows downwards, hence the minus: by default z = 1 lands at 585 - 585 = 0, the top
    // edge.
    return {static_cast<float>(m_width) * 0.5f + (world.x - m_center.x) * ppu,
            static_cast<float>(m_height) * 0.5f - (world.z - m_center.z) * ppu};
}

glm::vec3 Camera::ScreenToWorld(glm::vec2 screen) const {
    const float ppu = PixelsPerUnit();
    return {m_center.x + (screen.x - static_cast<float>(m_width) * 0.5f) / ppu, 0.0f,
            m_center.z - (screen.y - static_cast<float>(m_height) * 0.5f) / ppu};
}

} // namespace engine::render
