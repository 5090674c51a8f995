#pragma once

#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace engine::render {

/// The scene's top-down camera as a component, so scene code and the screen-fit components find it on
/// its object.
class OrthoCamera : public Component {
public:
    Camera camera;

    /// Viewport width over height.
    [[nodiscard]] float Aspect() const {
        return static_cast<float>(camera.ViewportWidth()) / static_cast<float>(camera.ViewportHeight());
    }
    /// Half the world height the camera shows.
    [[nodiscard]] float OrthographicSize() const { return camera.HalfHeight(); }
    void SetOrthographicSize(float size) { camera.SetHalfHeight(size); }
};

} // namespace engine::render
