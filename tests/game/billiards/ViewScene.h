#pragma once

#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/billiards/BillardTemplates.h"
#include "game/billiards/BilliardsDrawer.h"
#include "game/billiards/ViewContext.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace viewtest {

using engine::render::Color;

/// A software-rendered picture of the running world drawn by the billiards drawer, with the ball templates
/// registered: byte-stable pixels to check, saved under $BILLIARDS_TEST_ARTIFACTS when set.
class ViewScene : public testsupport::EngineFixture {
protected:
    void SetUp() override { ASSERT_TRUE(game::BillardTemplates::Register().Ok()); }
    void TearDown() override {
        m_fonts.reset();
        m_textures.reset();
        m_target.reset();
        engine::Templates::Clear();
        EngineFixture::TearDown();
    }
    /// A target of the size, its camera centred on the world point at the pixels per world unit.
    void Frame(int width, int height, glm::vec3 centre, float pixelsPerUnit) {
        auto target = engine::render::OffscreenTarget::Create(width, height);
        ASSERT_TRUE(target) << target.ErrorMessage();
        // The pictures of the last target go before its renderer does.
        m_fonts.reset();
        m_textures.reset();
        m_target = std::move(target.Value());
        m_textures.emplace(m_target->Native(), engine::Resources::Root());
        m_fonts.emplace(m_target->Native());
        camera.SetViewport(width, height);
        camera.SetHalfHeight(0.5f * static_cast<float>(height) / pixelsPerUnit);
        camera.SetCenter(centre);
    }
    /// Clears to the colour and draws the tables, the shadows and the balls.
    void Draw(Color clear = Color::Black()) {
        engine::render::Renderer renderer(m_target->Native());
        renderer.Clear(clear);
        game::DrawBilliards(game::ViewContext{renderer, camera, *m_textures, *m_fonts});
    }
    void Save(const std::string& name) const {
        const char* folder = std::getenv("BILLIARDS_TEST_ARTIFACTS");
        if (folder == nullptr)
            return;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(m_target->SavePng(std::filesystem::path(folder) / (name + ".png")));
    }
    [[nodiscard]] Color At(glm::vec2 pixel) const {
        return m_target->Pixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    engine::render::Camera camera;
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::optional<engine::render::TextureCache> m_textures;
    std::optional<engine::render::FontCache> m_fonts;
};

/// The colour printed for a failed check.
inline std::string Describe(Color c) {
    return "(" + std::to_string(static_cast<int>(c.r * 255)) + ", " +
           std::to_string(static_cast<int>(c.g * 255)) + ", " + std::to_string(static_cast<int>(c.b * 255)) +
           ")";
}

} // namespace viewtest
