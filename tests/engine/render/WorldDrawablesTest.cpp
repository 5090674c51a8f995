// The camera draws the scene's world components: meshes, sprites and strips in layer, then sorting order.

#include "engine/render/WorldDrawables.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/OrthoCamera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TableSketch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using engine::render::Color;
namespace Layer = engine::render::SortingLayer;

// A scene with one camera object and an offscreen target. Tests add components, then Draw paints
// the whole scene afresh and answers a single pixel.
class WorldDrawablesTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        ASSERT_TRUE(target) << target.ErrorMessage();
        m_target = std::move(target.Value());
        m_textures.emplace(m_target->Native(), engine::Resources::Root());
        // DrawWorld takes no camera argument; it finds the view through this component in the
        // scene.
        engine::GameObject::Create("Camera")->AddComponent<engine::render::OrthoCamera>()->camera =
            testsupport::SketchCamera(); // 500 pixels per unit, the table's centre in the middle
    }
    void TearDown() override {
        // The textures go first, while the renderer of m_target still exists.
        m_textures.reset();
        EngineFixture::TearDown();
    }
    // The dot is 0.2 units across, or 100 pixels, so it covers 0.1 units to each side of its
    // centre.
    engine::render::SpriteRenderer* Dot(const char* name, glm::vec3 at, Color color, int layer, int order) {
        auto* sprite = engine::GameObject::Create(name)->AddComponent<engine::render::SpriteRenderer>();
        sprite->GetTransform().SetPosition(at);
        sprite->sprite = "Art/ui/dot";
        sprite->size = glm::vec2(0.2f);
        sprite->color = color;
        sprite->sortingLayer = layer;
        sprite->sortingOrder = order;
        return sprite;
    }
    // Reads the components as they are at this moment; a change made by a test shows without
    // running a frame in between.
    Color Draw(glm::vec3 world) {
        engine::render::Renderer renderer(m_target->Native());
        renderer.Clear(Color::Black());
        engine::render::DrawWorld(renderer, *m_textures);
        // Must be the same camera as the one in the scene, or the pixel read would not be the
        // place asked for.
        const glm::vec2 px = testsupport::SketchCamera().WorldToScreen(world);
        return m_target->Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    }

    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::optional<engine::render::TextureCache> m_textures;
};

TEST_F(WorldDrawablesTest, LayersThenSortingOrdersDecideWhatIsOnTop) {
    // Made top first, so only the sorting can put them right.
    auto* guide = engine::GameObject::Create("Guide")->AddComponent<engine::render::StripRenderer>();
    guide->sortingLayer = Layer::kGuides;
    guide->material.SetColor(engine::render::Material::kColor, Color{0, 0, 1, 1});
    guide->width = 0.02f;
    guide->SetLine({-0.4f, 0, 0}, {0.4f, 0, 0});
    // Skin and shadow share a layer and overlap, so only 102 against 101 decides between them. At
    // x = 0.29 both cover the pixel: the shadow's centre is just 0.03 away.
    Dot("Skin", {0.3f, 0, 0.3f}, Color{1, 1, 0, 1}, Layer::kCue, 102);
    Dot("CueShadow", {0.32f, 0, 0.3f}, Color{0.2f, 0.2f, 0.2f, 1}, Layer::kCue, 101);
    Dot("Ball", {0, 0, 0}, Color{1, 0, 0, 1}, Layer::kBalls, 0);
    auto* cloth = engine::GameObject::Create("Cloth")->AddComponent<engine::render::MeshRenderer>();
    cloth->SetMesh({{-0.5f, 0, -1}, {0.5f, 0, -1}, {0.5f, 0, 1}, {-0.5f, 0, 1}}, {0, 1, 2, 0, 2, 3});
    cloth->material.SetColor(engine::render::Material::kColor, testsupport::SketchCloth());
    Frames(1);

    EXPECT_EQ(Draw({0.3f, 0, -0.5f}), testsupport::SketchCloth()) << "the cloth under everything";
    EXPECT_EQ(Draw({0, 0, 0}), (Color{0, 0, 1, 1})) << "the guide line over the ball";
    // 0.05 units is 25 pixels up: beyond the guide, which reaches 5 pixels from its middle, and
    // still within the ball's 50.
    EXPECT_EQ(Draw({0, 0, 0.05f}), (Color{1, 0, 0, 1})) << "the ball over the cloth";
    EXPECT_EQ(Draw({0.29f, 0, 0.3f}), (Color{1, 1, 0, 1})) << "the cue skin (102) over its shadow (101)";
    if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(m_target->SavePng(std::filesystem::path(artefacts) / "world_layers.png"));
    }
}

TEST_F(WorldDrawablesTest, DrawablesFollowTheirTransformAndSwitches) {
    auto* ball = Dot("Ball", {0, 0, 0}, Color{1, 0, 0, 1}, Layer::kBalls, 0);
    auto* mesh = engine::GameObject::Create("Pocket")->AddComponent<engine::render::MeshRenderer>();
    // Half of a small square: the points where z is not above x, measured from the object.
    mesh->SetMesh({{-0.05f, 0, -0.05f}, {0.05f, 0, -0.05f}, {0.05f, 0, 0.05f}}, {0, 1, 2});
    mesh->GetTransform().SetPosition({0.3f, 0, -0.3f});
    Frames(1);
    EXPECT_EQ(Draw({0, 0, 0}), (Color{1, 0, 0, 1}));
    ball->GetTransform().SetPosition({-0.3f, 0, 0.2f});
    // The new centre is about 0.36 units away and the dot reaches 0.1, so the old spot must be
    // bare.
    EXPECT_EQ(Draw({0, 0, 0}), Color::Black()) << "the sprite moved with its object";
    EXPECT_EQ(Draw({-0.3f, 0, 0.2f}), (Color{1, 0, 0, 1}));
    // Less the object's position this is (0.03, -0.03), inside the triangle. Points taken as world
    // positions would leave it black. The material has no colour set, so the mesh is white.
    EXPECT_EQ(Draw({0.33f, 0, -0.33f}), Color::White()) << "mesh points are in the object's space";
    ball->GetGameObject().SetActive(false);
    EXPECT_EQ(Draw({-0.3f, 0, 0.2f}), Color::Black()) << "an inactive object draws nothing";
}

} // namespace
