#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine::render {
class Camera;
}

namespace engine::ui {

class Canvas;

/// Where a world point of the table lies on the canvas (units), through the camera's screen.
[[nodiscard]] glm::vec2 WorldToCanvas(const Canvas& canvas, const render::Camera& camera, glm::vec3 world);
/// The table-plane point under a canvas point, through the camera's screen.
[[nodiscard]] glm::vec3 CanvasToWorld(const Canvas& canvas, const render::Camera& camera, glm::vec2 point);

} // namespace engine::ui
