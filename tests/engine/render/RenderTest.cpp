/*
 * Checks the drawing code from plain arithmetic up to finished pixels. Colour parsing, camera
 * mapping, strip cutting and material tints are compared as numbers, without a renderer. The scene
 * tests draw through a Renderer onto an offscreen target and read single pixels back. Their
 * coordinates rest on the sketch camera: 500 pixels per unit, with the world's origin at pixel
 * (270, 585). The target keeps its pixels between draws, so each new picture starts with a Clear.
 */
#include "engine/render/Camera.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include "engine/core/Resources.h"

#include "tests/support/TableSketch.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::render::Color;

constexpr float kPixelTolerance = 1e-3f;

TEST(ColorTest, HexTextParsesOrIsRefused) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // The # is optional. Six digits mean alpha 1, and two more give the alpha: 80 is 128 of 255. A
    // wrong length, a digit that is not hex and empty text all give no colour instead of some
    // default. The comparison is exact, so the parser has to arrive at the same float as byte /
    // 255.
    const Case cases[] = {
        {"#ff0000", Color{1, 0, 0, 1}},
        {"00ff0080", Color{0, 1, 0, 128.0f / 255.0f}},
        {"#1E7A4C", Color{30.0f / 255, 122.0f / 255, 76.0f / 255, 1}},
        {"#ff00", std::nullopt},
        {"#gg0000", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Color::FromHex(c.text), c.expected);
    }
}

TEST(CameraTest, WorldXRunsRightAndZUpTheScreenAndBack) {
    engine::render::Camera camera;
    camera.SetViewport(540, 1170);
    // Half the height is 1.17 units, so 1170 pixels span 2.34 units, which makes 500 pixels per
    // unit.
    camera.SetHalfHeight(1.17f);
    const glm::vec2 centre = camera.WorldToScreen({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, kPixelTolerance);
    EXPECT_NEAR(centre.y, 585.0f, kPixelTolerance);
    // x: 0.1 * 500 = 50 pixels right. z: 0.2 * 500 = 100 pixels up, which is subtracted because
    // screen y grows downward. The 0.4 is height, which this view from above does not show.
    const glm::vec2 rightUp = camera.WorldToScreen({0.1f, 0.4f, 0.2f});
    EXPECT_NEAR(rightUp.x, 270.0f + 50.0f, 1e-2f) << "500 pixels per unit";
    EXPECT_NEAR(rightUp.y, 585.0f - 100.0f, 1e-2f) << "z goes up the screen, height moves nothing";
    // The screen holds no height, so the way back lands on the plane y = 0 and the 0.4 is lost.
    const glm::vec3 back = camera.ScreenToWorld(rightUp);
    EXPECT_NEAR(back.x, 0.1f, 1e-5f);
    EXPECT_NEAR(back.y, 0.0f, 1e-6f);
    EXPECT_NEAR(back.z, 0.2f, 1e-5f);
}

TEST(CameraTest, AZeroSizedViewportIsIgnored) {
    engine::render::Camera camera;
    camera.SetViewport(320, 640);
    // A width of 0 leaves the earlier size in force, which keeps the pixel scale above zero.
    camera.SetViewport(0, 640);
    EXPECT_EQ(camera.ViewportWidth(), 320);
    EXPECT_GT(camera.PixelsPerUnit(), 0.0f);
}

TEST(StripTest, ATexturedStripIsCutWhereverTheTextureRepeats) {
    const glm::vec2 points[] = {{0, 0}, {100, 0}, {100, 50}};
    engine::render::Triangles out;
    // A texture period of 40 pixels starting a quarter in: cuts at 30, 70 and 110 pixels of length.
    engine::render::BuildStrip(points, 10.0f, Color::White(), {.uPerPixel = 1.0f / 40.0f, .uOffset = 0.25f},
                               out);
    ASSERT_FALSE(out.vertices.empty());
    // After each cut u starts again at 0, so it stays within 0 to 1 although the texture repeats.
    // Pixels 0-30 run from 0.25 to 1, 30-70 from 0 to 1 and 70-100 from 0 to 0.75. The second
    // segment carries on from there: 100-110 runs from 0.75 to 1 and 110-150 from 0 to 1.
    for (const auto& v : out.vertices) {
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f + 1e-5f);
    }
    // Quads share no corners: each has four vertices of its own and six indices for its two
    // triangles. Sharing them at a cut is impossible, since u is 1 on one side and 0 on the other.
    const std::size_t quads = out.vertices.size() / 4;
    EXPECT_EQ(quads, 5u) << "first segment: 0-30, 30-70, 70-100; second: 100-110, 110-150";
    EXPECT_EQ(out.indices.size(), quads * 6);
    // The first segment lies on y = 0, so a width of 10 puts its edges at 5 and -5. The sign also
    // pins which edge comes first.
    EXPECT_NEAR(out.vertices[0].position.y, 5.0f, 1e-4f) << "the strip is as wide as asked";
}

TEST(StripTest, AnUntexturedStripIsOneQuadPerSegmentAndSkipsRepeatedPoints) {
    // The repeated first point makes a segment of no length, which has no direction to widen. The
    // two segments left give 2 * 4 = 8 vertices.
    const glm::vec2 points[] = {{0, 0}, {0, 0}, {0, 80}, {60, 80}};
    engine::render::Triangles out;
    engine::render::BuildStrip(points, 4.0f, Color::White(), {}, out);
    EXPECT_EQ(out.vertices.size(), 8u);
}

TEST(MaterialTest, TheTintFollowsTheMainColourAndTheGreyValue) {
    using engine::render::Material;
    Material material;
    material.SetColor(Material::kColor, Color{1, 0, 0, 0.5f});
    EXPECT_EQ(material.Tint(), (Color{1, 0, 0, 0.5f})) << "unset, the grey value is the normal look";
    material.SetFloat(Material::kGrey, 1.0f);
    EXPECT_EQ(material.Tint(), (Color{1, 0, 0, 0.5f})) << "1 is the normal look";
    material.SetFloat(Material::kGrey, 0.0f);
    // Pure red has no green or blue, so its brightness is red's weight alone: 0.299 * 1. The three
    // channels become equal while alpha keeps its 0.5.
    const Color grey = material.Tint();
    EXPECT_NEAR(grey.r, 0.299f, 1e-5f) << "0 is the grey look";
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.a, 0.5f);
    EXPECT_EQ(material.GetFloat("_MixedRate", 0.25f), 0.25f) << "an unset value answers its fallback";
}

// Close enough in each channel to count as the same colour on an 8-bit picture.
::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 3.0f / 255.0f) {
    // The default tolerance is three steps of an 8-bit channel, enough for rounding in blends.
    // Alpha has to match as well as the colour. The failure text shows 0 to 255 values, though the
    // colours are held as 0 to 1.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r * 255 << ", " << actual.g * 255 << ", " << actual.b * 255 << ", "
           << actual.a * 255 << "), expected (" << expected.r * 255 << ", " << expected.g * 255 << ", "
           << expected.b * 255 << ", " << expected.a * 255 << ")";
}

// Gives each test a fresh target, texture cache and camera. DrawScene may be called more than once
// in a test, as it clears the target first.
class SoftwareSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        ASSERT_TRUE(target) << target.ErrorMessage();
        m_target = std::move(target.Value());
        // The cache loads its textures for the target's renderer, so the target has to exist
        // first; hence the optional that is filled here.
        m_textures.emplace(m_target->Native(), engine::Resources::Root());
        m_camera = testsupport::SketchCamera(); // 500 pixels per unit
    }

    // A cloth quad, a dashed guide strip scrolled by the offset, a coin sprite and a caption.
    void DrawScene(float stripOffset) {
        // The renderer and the font cache are made anew in each call; of what the scene draws
        // with, only m_textures carries over from one call to the next.
        engine::render::Renderer renderer(m_target->Native());
        renderer.Clear(Color::Black());
        testsupport::DrawTableSketch(renderer, *m_textures, m_camera, 1.0f, 0.5f, stripOffset);
        renderer.DrawSprite(m_textures->Get("Art/icon/coin"), {270, 900}, {96, 96}, Color::White());
        engine::render::FontCache fonts(m_target->Native());
        renderer.DrawText(fonts, engine::render::FontFace::Bold, 48, "Level 1", {270, 200}, Color::White());
    }

    // Members are destroyed in reverse order, so the textures go before the renderer they belong
    // to. Swapping these two would free them after it.
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::optional<engine::render::TextureCache> m_textures;
    engine::render::Camera m_camera;
};

TEST_F(SoftwareSceneTest, MeshStripSpriteAndTextLandWhereTheyAreDrawn) {
    DrawScene(0.0f);
    // With the variable set the picture is also saved for a person to look at; the pixel checks
    // below run either way.
    const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS");
    if (artefacts != nullptr) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(m_target->SavePng(std::filesystem::path(artefacts) / "render_scene.png"));
    }
    const Color cloth = *Color::FromHex("#1e7a4c");
    EXPECT_TRUE(Near(m_target->Pixel(270, 700), cloth)) << "the cloth quad covers the table area";
    EXPECT_TRUE(Near(m_target->Pixel(10, 700), Color::Black())) << "outside the cloth is the clear colour";
    // The strip runs along z = 0.5 (y = 335) from x = 70 to 470 pixels; a dash covers the first
    // 36 / 64 of every 50 pixels.
    EXPECT_TRUE(Near(m_target->Pixel(80, 335), Color::White())) << "inside the first dash";
    // 36 / 64 of 50 is about 28 pixels, so the first dash covers x = 70 to 98 and the gap runs on
    // to 120. Pixel 80 is well inside the dash and 110 well inside the gap.
    EXPECT_TRUE(Near(m_target->Pixel(110, 335), cloth)) << "the gap after it shows the cloth";
    const Color coin = m_target->Pixel(250, 905); // beside the coin's pale mark
    EXPECT_GT(coin.r, 0.9f) << "the coin's gold";
    EXPECT_GT(coin.g, 0.6f);
    EXPECT_LT(coin.b, 0.5f);
    // Counts bright pixels on one row through the caption instead of testing exact places, so the
    // check does not depend on the shapes of the letters.
    int lit = 0;
    for (int x = 150; x < 390; ++x)
        lit += m_target->Pixel(x, 200).r > 0.8f ? 1 : 0;
    EXPECT_GT(lit, 20) << "the caption is written across the line it is centred on";
}

TEST_F(SoftwareSceneTest, ScrollingTheTextureOffsetMovesTheDashes) {
    DrawScene(0.5f);
    const Color cloth = *Color::FromHex("#1e7a4c");
    // The offset is added to u: pixel 80 is 10 / 50 + 0.5 = 0.7 of a period, past the dash's end
    // at 0.5625. Pixel 100 is 30 / 50 + 0.5 = 1.1, which is 0.1 into the next dash.
    EXPECT_TRUE(Near(m_target->Pixel(80, 335), cloth)) << "half a period on, the first dash has moved";
    EXPECT_TRUE(Near(m_target->Pixel(100, 335), Color::White()));
}

TEST_F(SoftwareSceneTest, TheGuideStripMixesItsDashesTowardTheMainColour) {
    using engine::render::Material;
    engine::render::Renderer renderer(m_target->Native());
    renderer.Clear(Color::Black());
    Material guide;
    guide.SetTexture(m_textures->Get("Art/ball/guide_dash"));
    guide.SetTextureScale({10.0f, 1.0f});
    guide.SetColor(Material::kMainColor, Color{1, 0, 0, 1});
    guide.SetFloat(Material::kMixedRate, 0.5f);
    const glm::vec3 line[] = {{-0.4f, 0, 0.5f}, {0.4f, 0, 0.5f}};
    renderer.DrawStrip(m_camera, line, 0.02f, guide);
    // The rate mixes the texture's colour with the main colour: white (1, 1, 1) half way to red
    // (1, 0, 0) is (1, 0.5, 0.5).
    EXPECT_TRUE(Near(m_target->Pixel(80, 335), Color{1, 0.5f, 0.5f, 1})) << "white dash half way to red";
    // The mix changes colour and not coverage; if it also lifted the texture's alpha, the gaps
    // would turn reddish.
    EXPECT_TRUE(Near(m_target->Pixel(110, 335), Color::Black())) << "the gaps stay clear";
    guide.SetColor(Material::kMainColor, Color{1, 0, 0, 0.5f});
    guide.SetFloat(Material::kMixedRate, 1.0f);
    // The next strip is half see-through, so without this Clear it would blend with the dashes
    // already there. Over black, full red at alpha 0.5 gives (0.5, 0, 0).
    renderer.Clear(Color::Black());
    renderer.DrawStrip(m_camera, line, 0.02f, guide);
    EXPECT_TRUE(Near(m_target->Pixel(80, 335), Color{0.5f, 0, 0, 1})) << "the main colour's alpha fades it";
}

TEST_F(SoftwareSceneTest, TheSameSceneDrawsTheSameBytes) {
    DrawScene(0.25f);
    std::uint64_t first = 1469598103934665603ull;
    // Folds every third pixel of every third row into one number. The multiplication after each
    // pixel makes the order count, so a picture that has merely shifted gives another result too.
    // Both passes need the same start value and the same steps.
    for (int y = 0; y < m_target->Height(); y += 3)
        for (int x = 0; x < m_target->Width(); x += 3)
            first = (first ^ m_target->PixelRgba(x, y)) * 1099511628211ull;
    // Drawn over the first picture with textures that are already loaded, so anything left behind
    // by the first pass would show as a difference.
    DrawScene(0.25f);
    std::uint64_t second = 1469598103934665603ull;
    for (int y = 0; y < m_target->Height(); y += 3)
        for (int x = 0; x < m_target->Width(); x += 3)
            second = (second ^ m_target->PixelRgba(x, y)) * 1099511628211ull;
    EXPECT_EQ(first, second);
}

// Flat opaque quads that are upright boxes are filled as boxes; anything else still goes as triangles.
TEST_F(SoftwareSceneTest, OnlyATrueBoxOfTwoTrianglesIsFilledAsABox) {
    using engine::render::Vertex;
    // The pixel inside must come out red and the one outside must stay black.
    struct Case {
        const char* name;
        std::vector<glm::vec2> corners;
        std::vector<int> indices;
        glm::ivec2 inside;
        glm::ivec2 outside;
    };
    // The last two shapes catch a box fill that is chosen too easily. Twice the same triangle has
    // four box corners, but (110, 170) lies in the half that it leaves empty. The diamond's
    // bounding box holds (105, 105), the diamond does not. The second shape is a true box whose
    // triangles are split along the other diagonal.
    const Case cases[] = {
        {"an upright box",
         {{100.3f, 100.6f}, {200.7f, 100.6f}, {200.7f, 180.2f}, {100.3f, 180.2f}},
         {0, 1, 2, 0, 2, 3},
         {150, 140},
         {99, 140}},
        {"the same box, triangles on the other diagonal",
         {{100, 100}, {200, 100}, {200, 180}, {100, 180}},
         {0, 1, 3, 1, 2, 3},
         {190, 170},
         {201, 170}},
        {"two triangles on one side: half the box",
         {{100, 100}, {200, 100}, {200, 180}, {100, 180}},
         {0, 1, 2, 0, 1, 2},
         {190, 170},
         {110, 170}},
        {"a diamond",
         {{150, 100}, {200, 140}, {150, 180}, {100, 140}},
         {0, 1, 2, 0, 2, 3},
         {150, 140},
         {105, 105}},
    };
    engine::render::Renderer renderer(m_target->Native());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer.Clear(Color::Black());
        engine::render::Triangles quad;
        for (glm::vec2 corner : c.corners)
            quad.vertices.push_back(Vertex{corner, Color{1, 0, 0, 1}, {}});
        quad.indices = c.indices;
        renderer.DrawTriangles(quad, nullptr);
        EXPECT_EQ(m_target->Pixel(c.inside.x, c.inside.y), (Color{1, 0, 0, 1}));
        EXPECT_EQ(m_target->Pixel(c.outside.x, c.outside.y), Color::Black());
    }
    // The box's edges, as the renderer's own triangles cover them: from the pixel under the top-left
    // corner to the one before the pixel under the bottom-right corner.
    renderer.Clear(Color::Black());
    engine::render::Triangles box;
    for (glm::vec2 corner : {glm::vec2(100.3f, 100.6f), glm::vec2(200.7f, 100.6f), glm::vec2(200.7f, 180.2f),
                             glm::vec2(100.3f, 180.2f)})
        box.vertices.push_back(Vertex{corner, Color{1, 0, 0, 1}, {}});
    box.indices = {0, 1, 2, 0, 2, 3};
    renderer.DrawTriangles(box, nullptr);
    // Edges are cut down to whole pixels, not rounded: 100.3 and 100.6 both start at 100, 200.7
    // ends with pixel 199 and 180.2 with row 179. Rounding would start at row 101 and colour pixel
    // 200, leaving a box out of line with a neighbour drawn as triangles.
    EXPECT_EQ(m_target->Pixel(100, 140), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m_target->Pixel(199, 140), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m_target->Pixel(200, 140), Color::Black());
    EXPECT_EQ(m_target->Pixel(150, 100), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m_target->Pixel(150, 179), (Color{1, 0, 0, 1}));
    EXPECT_EQ(m_target->Pixel(150, 180), Color::Black());
}

TEST(TextureCacheTest, AMissingPictureAnswersNull) {
    auto target = engine::render::OffscreenTarget::Create(8, 8);
    ASSERT_TRUE(target);
    engine::render::TextureCache cache(target.Value()->Native(), engine::Resources::Root());
    // Asked twice, because a miss has to give the same answer once the cache has met the name.
    EXPECT_EQ(cache.Get("Art/icon/no_such_icon"), nullptr);
    EXPECT_EQ(cache.Get("Art/icon/no_such_icon"), nullptr);
    EXPECT_NE(cache.Get("Art/icon/star"), nullptr);
}

TEST(TextureCacheTest, AnOpaquePictureIsCopiedButBlendsWhileFaded) {
    auto target = engine::render::OffscreenTarget::Create(540, 1170);
    ASSERT_TRUE(target);
    engine::render::TextureCache cache(target.Value()->Native(), engine::Resources::Root());
    const engine::render::Texture* backdrop = cache.Get("Art/bg/backdrop");
    ASSERT_NE(backdrop, nullptr);
    // An opaque picture can be copied without blending, which holds only while it is drawn at full
    // alpha; the faded draw below must blend in spite of this flag.
    EXPECT_TRUE(backdrop->Opaque());
    EXPECT_FALSE(cache.Get("Art/icon/star")->Opaque());

    engine::render::Renderer renderer(target.Value()->Native());
    renderer.Clear(Color::White());
    renderer.DrawSprite(backdrop, {270, 585}, {540, 1170}, Color::White());
    const Color full = target.Value()->Pixel(270, 585);
    // White again, so that the faded picture mixes with a known colour and not with its own full
    // copy.
    renderer.Clear(Color::White());
    renderer.DrawSprite(backdrop, {270, 585}, {540, 1170}, Color::White().WithAlpha(0.5f));
    const Color half = target.Value()->Pixel(270, 585);
    // A channel of 0.4 would become (0.4 + 1) * 0.5 = 0.7. A plain copy that ignored the fade
    // would leave it at 0.4.
    EXPECT_NEAR(half.b, (full.b + 1.0f) * 0.5f, 3.0f / 255.0f) << "half faded over white";
    EXPECT_NEAR(half.r, (full.r + 1.0f) * 0.5f, 3.0f / 255.0f);
}

} // namespace
