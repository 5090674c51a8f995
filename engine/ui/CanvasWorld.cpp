/*
 * Converts between world points and canvas units by way of screen pixels, so the camera and the
 * canvas must agree on the screen size.
 */
#include "engine/ui/CanvasWorld.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

glm::vec2 WorldToCanvas(const Canvas& canvas, const render::Camera& camera, glm::vec3 world) {
    return canvas.ScreenToCanvas(camera.WorldToScreen(world));
}

glm::vec3 CanvasToWorld(const Canvas& canvas, const render::Camera& camera, glm::vec2 point) {
    return camera.ScreenToWorld(canvas.CanvasToScreen(point));
}

} // namespace engine::ui
