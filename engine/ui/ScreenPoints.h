#pragma once

#include <glm/vec2.hpp>

#include <optional>

namespace engine::ui {

class RectNode;
class Slider;

/// The screen pixel of a point in a node's own rect space; none when the node is on no canvas.
[[nodiscard]] std::optional<glm::vec2> PixelOf(const RectNode& node, glm::vec2 local);

/// The pixel of a slider's track at a value (0..1), across the middle of the track: where a finger lets
/// go to leave the slider at that value.
[[nodiscard]] std::optional<glm::vec2> SliderPixel(const Slider& slider, float value);

} // namespace engine::ui
