#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace testsupport {

/// The cloth colour of the pixel tests' table.
inline engine::render::Color SketchCloth() {
    return *engine::render::Color::FromHex("#1e7a4c");
}

/// The camera of the pixel tests: a 540 x 1170 screen at 500 pixels per world unit.
inline engine::render::Camera SketchCamera() {
    engine::render::Camera camera;
    camera.SetViewport(540, 1170);
    camera.SetHalfHeight(1.17f);
    return camera;
}

/// A cloth rectangle |x| <= 0.5, |z| <= halfLength, and a dashed guide strip across it at z (one dash every
/// 0.1 units = 50 pixels, scrolled by the offset), as the pixel tests draw a table.
inline void DrawTableSketch(engine::render::Renderer& renderer, engine::render::TextureCache& textures,
                            const engine::render::Camera& camera, float halfLength, float guideZ,
                            float guideOffset) {
    engine::render::Material cloth;
    cloth.SetColor(engine::render::Material::kColor, SketchCloth());
    const glm::vec3 quad[] = {
        {-0.5f, 0, -halfLength}, {0.5f, 0, -halfLength}, {0.5f, 0, halfLength}, {-0.5f, 0, halfLength}};
    const int indices[] = {0, 1, 2, 0, 2, 3};
    renderer.DrawMesh(camera, quad, indices, cloth);
    engine::render::Material guide;
    guide.SetTexture(textures.Get("Art/ball/guide_dash"));
    guide.SetTextureScale({10.0f, 1.0f});
    guide.SetTextureOffset({guideOffset, 0.0f});
    const glm::vec3 line[] = {{-0.4f, 0, guideZ}, {0.4f, 0, guideZ}};
    renderer.DrawStrip(camera, line, 0.02f, guide);
}

} // namespace testsupport
