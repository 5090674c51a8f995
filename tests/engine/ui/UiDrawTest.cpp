/*
 * Draws canvases into an offscreen target and judges the outcome by its pixels. The fixture owns
 * the target, the texture and font caches made from it, and a canvas; a test adds nodes, calls
 * Draw and then samples single pixels or counts those of a colour within a box. The screen is half
 * the canvas's 1080 by 2340 units, so one pixel spans two units and the centre lies at pixel (270,
 * 585). Canvas y grows upwards and pixel y downwards.
 */
#include "engine/render/Font.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/TableSketch.h"

#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

using engine::render::Color;

class UiDrawTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        auto target = engine::render::OffscreenTarget::Create(540, 1170);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // target and the canvas without checking them.
        ASSERT_TRUE(target) << target.ErrorMessage();
        m_target = std::move(target.Value());
        m_textures.emplace(m_target->Native(), engine::Resources::Root());
        m_fonts.emplace(m_target->Native());
        engine::GameObject* root = engine::GameObject::Create("Canvas");
        m_canvas = root->AddComponent<engine::ui::Canvas>();
        m_canvas->SetScreenSize(540, 1170);
    }
    void TearDown() override {
        // The caches were made from the target's native renderer, so they go while the target
        // still exists.
        m_fonts.reset();
        m_textures.reset();
        EngineFixture::TearDown();
    }

    template <typename T>
    T* Node(const char* name, engine::GameObject& parent, glm::vec2 size, glm::vec2 at) {
        // Returns the T rather than the RectNode; further components are added through its game
        // object. The place is relative to the parent: the button at (0, -300) in a centred panel
        // has its centre at pixel (270, 735).
        engine::GameObject* go = engine::GameObject::Create(name, &parent);
        auto* node = go->AddComponent<engine::ui::RectNode>();
        node->SetSizeDelta(size);
        node->SetAnchoredPosition(at);
        return go->AddComponent<T>();
    }
    /// Clears to black; with the table, first a cloth mesh, a scrolled dashed strip and a coin sprite in
    /// the world under the canvas.
    void Draw(bool withTable = false) {
        engine::render::Renderer renderer(m_target->Native());
        renderer.Clear(Color::Black());
        if (withTable) {
            // The world goes in before the canvases, so the interface covers it where they overlap
            // and the table shows only beside and below the panel.
            testsupport::DrawTableSketch(renderer, *m_textures, testsupport::SketchCamera(), 1.1f, -0.9f,
                                         0.5f);
            renderer.DrawSprite(m_textures->Get("Art/icon/coin"), {270, 1080}, {96, 96}, Color::White());
        }
        engine::ui::DrawCanvases(renderer, *m_textures, *m_fonts);
    }
    // How many pixels of a canvas-unit box match the predicate.
    template <typename Pred> int Count(glm::vec2 lo, glm::vec2 hi, Pred&& pred) {
        // The y axes point opposite ways, so the box's upper left pixel comes from the low x and
        // the high y. For (-200, -380) to (200, -250) the pixels run from (170, 710) to (370,
        // 775), about 13000 of them; the right and bottom edges are left out.
        const glm::vec2 a = m_canvas->CanvasToScreen({lo.x, hi.y});
        const glm::vec2 b = m_canvas->CanvasToScreen({hi.x, lo.y});
        int count = 0;
        for (int y = static_cast<int>(a.y); y < static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x < static_cast<int>(b.x); ++x)
                count += pred(m_target->Pixel(x, y)) ? 1 : 0;
        return count;
    }

    // Declared ahead of the caches, as members are destroyed in reverse order and the target must
    // outlast them.
    std::unique_ptr<engine::render::OffscreenTarget> m_target;
    std::optional<engine::render::TextureCache> m_textures;
    std::optional<engine::render::FontCache> m_fonts;
    engine::ui::Canvas* m_canvas = nullptr;
};

TEST_F(UiDrawTest, APanelWithAButtonAndARichLabelDrawsItsPieces) {
    auto* panel = Node<engine::ui::Image>("Panel", m_canvas->GetGameObject(), {900, 1000}, {0, 0});
    panel->sprite = "Art/ui/panel";
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {64, 64, 64, 64};

    auto* button = Node<engine::ui::Image>("Play", panel->GetGameObject(), {480, 192}, {0, -300});
    button->sprite = "Art/ui/button_green";
    button->GetGameObject().AddComponent<engine::ui::Button>();
    auto* caption = Node<engine::ui::Label>("Caption", button->GetGameObject(), {480, 150}, {0, 10});
    caption->SetText("Play");
    caption->fontSize = 72;
    caption->bold = true;

    auto* title = Node<engine::ui::Label>("Title", panel->GetGameObject(), {800, 140}, {0, 300});
    title->SetText("<b>Level</b> <color=#ff2020>12</color> <sprite=0>");
    title->fontSize = 96;
    title->color = *Color::FromHex("#20304a");
    title->sprites = {"Art/icon/coin"};
    Frames(1);
    Draw(true);
    // With the variable set, the picture is also kept as a file to look at; without it the test
    // writes nothing to disk.
    if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(m_target->SavePng(std::filesystem::path(artefacts) / "ui_scene.png"));
    }

    // The panel's centre, in the gap between the title above and the button below, so bare panel
    // is what shows.
    const Color cream = m_target->Pixel(270, 585);
    EXPECT_GT(cream.r, 0.9f) << "the panel's middle slice fills the centre";
    EXPECT_GT(cream.b, 0.7f);
    EXPECT_TRUE(m_target->Pixel(5, 585).r < 0.05f) << "outside the table is the clear colour";
    const Color cloth = *Color::FromHex("#1e7a4c");
    // The panel is 450 pixels wide and starts at x = 45, so x = 30 is still cloth. The tolerance
    // allows for rounding to 8-bit channels.
    EXPECT_NEAR(m_target->Pixel(30, 585).g, cloth.g, 3.0f / 255.0f) << "the cloth mesh beside the panel";
    // The strip runs along y = 1035 from x = 70; scrolled by half a period, its first dash starts 25
    // pixels in.
    EXPECT_LT(m_target->Pixel(80, 1035).r, 0.2f) << "the gap the scroll moved to the front";
    EXPECT_GT(m_target->Pixel(100, 1035).r, 0.9f) << "the first dash after the scroll";
    const Color coin = m_target->Pixel(250, 1090);
    EXPECT_GT(coin.r, 0.9f) << "the coin sprite";
    EXPECT_LT(coin.b, 0.5f);
    // Forty units left and down in pixels from the button's centre would risk the letters; 80 left
    // and 30 down stays on the body, near its lower edge at y = 783.
    const Color green = m_target->Pixel(270 - 80, 585 + 150 + 30);
    EXPECT_GT(green.g, 0.5f) << "the button's body";
    EXPECT_LT(green.r, 0.5f);
    EXPECT_GT(
        Count({-200, -380}, {200, -250}, [](Color c) { return c.r > 0.95f && c.g > 0.95f && c.b > 0.95f; }),
        200)
        << "the white caption on the button";
    // The red and gold tests cannot match the same pixel, since one wants green below 0.3 and the
    // other above 0.6. The cream panel fails both through its blue, and the title's own dark
    // colour through its red.
    EXPECT_GT(Count({-400, 240}, {400, 360}, [](Color c) { return c.r > 0.8f && c.g < 0.3f && c.b < 0.3f; }),
              100)
        << "the red number in the title";
    EXPECT_GT(Count({-400, 240}, {400, 360}, [](Color c) { return c.r > 0.9f && c.g > 0.6f && c.b < 0.4f; }),
              100)
        << "the inline coin sprite";
}

TEST_F(UiDrawTest, CanvasGroupAlphasMultiply) {
    engine::GameObject* outer = engine::GameObject::Create("Outer", &m_canvas->GetGameObject());
    // As large as the whole canvas, so the square inside keeps its place at the centre.
    outer->AddComponent<engine::ui::RectNode>()->SetSizeDelta({1080, 2340});
    outer->AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
    auto* square = Node<engine::ui::Image>("Square", *outer, {400, 400}, {0, 0});
    square->GetGameObject().AddComponent<engine::ui::CanvasGroup>()->alpha = 0.5f;
    square->color = Color::White();
    Draw();
    const Color grey = m_target->Pixel(270, 585);
    // 0.5 * 0.5 = 0.25, or about 64 of 255. Taking just one of the groups into account would give
    // 0.5.
    EXPECT_NEAR(grey.r, 0.25f, 2.0f / 255.0f) << "white at a quarter over black";
}

TEST_F(UiDrawTest, FilledImagesShowTheirShare) {
    auto* bar = Node<engine::ui::Image>("Bar", m_canvas->GetGameObject(), {800, 100}, {0, 0});
    bar->type = engine::ui::ImageType::Filled;
    // A quarter of 800 units fills x from -400 to -200, so -350 is lit and -100 is not.
    bar->fillAmount = 0.25f;
    auto* ring = Node<engine::ui::Image>("Ring", m_canvas->GetGameObject(), {400, 400}, {0, 600});
    ring->type = engine::ui::ImageType::Filled;
    ring->fillMethod = engine::ui::FillMethod::Radial360;
    // Without a sprite the image is a plain square around (0, 600), and the quarter is its upper
    // right part. The three points below lie in the upper right, upper left and lower right.
    ring->fillAmount = 0.25f;
    Draw();
    auto lit = [&](glm::vec2 canvasPoint) {
        const glm::vec2 px = m_canvas->CanvasToScreen(canvasPoint);
        return m_target->Pixel(static_cast<int>(px.x), static_cast<int>(px.y)).r > 0.5f;
    };
    EXPECT_TRUE(lit({-350, 0})) << "a horizontal fill starts at the left";
    EXPECT_FALSE(lit({-100, 0}));
    EXPECT_TRUE(lit({100, 750})) << "a radial quarter fills clockwise from the top";
    EXPECT_FALSE(lit({-100, 750}));
    EXPECT_FALSE(lit({100, 450}));
}

TEST_F(UiDrawTest, AnOffsetScrollsThePictureAndWrapsItAround) {
    // The power bar's picture runs green at the bottom to red at the top.
    auto* still = Node<engine::ui::Image>("Still", m_canvas->GetGameObject(), {200, 800}, {-300, 0});
    still->sprite = "Art/ui/power_fill";
    auto* scrolled = Node<engine::ui::Image>("Scrolled", m_canvas->GetGameObject(), {200, 800}, {300, 0});
    scrolled->sprite = "Art/ui/power_fill";
    // Whole pictures drop out, so 2.5 looks like 0.5. At y = -30 the sample is 370/800 = 0.46 of
    // the way up, plus 0.5 gives 0.96, near the red top. At y = 30 it is 0.54 + 0.5 = 1.04, which
    // wraps to 0.04, near the green bottom.
    scrolled->textureOffset = {0.0f, 2.5f};
    Draw();
    auto at = [&](glm::vec2 canvasPoint) {
        const glm::vec2 px = m_canvas->CanvasToScreen(canvasPoint);
        return m_target->Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    const Color stillLow = at({-300, -300});
    EXPECT_GT(stillLow.g, 0.6f) << "unscrolled, the bottom is green";
    EXPECT_LT(stillLow.r, 0.5f);
    // Scrolled by half the height (and two whole ones): the top half of the picture comes first.
    const Color justBelowMiddle = at({300, -30});
    EXPECT_GT(justBelowMiddle.r, 0.9f) << "the red top now sits just below the middle";
    EXPECT_LT(justBelowMiddle.g, 0.45f);
    const Color justAboveMiddle = at({300, 30});
    EXPECT_GT(justAboveMiddle.g, 0.6f) << "and the green bottom wraps round just above it";
    EXPECT_LT(justAboveMiddle.r, 0.5f);
    // Ten units above the lower edge: 0.01 + 0.5 lands on the picture's middle.
    const Color low = at({300, -390});
    EXPECT_GT(low.r, 0.8f) << "the bottom edge shows the yellow middle of the picture";
    EXPECT_GT(low.g, 0.6f);
}

} // namespace

// An image's own material: a fan of "_Angle" degrees, the grey copy at "_Grey" 0, a colour mix, and a
// scrolled texture offset; another image with the same sprite keeps its look.
TEST_F(UiDrawTest, AnImagesOwnMaterialChangesOnlyItsLook) {
    using engine::render::Material;
    auto* fan = Node<engine::ui::Image>("Fan", m_canvas->GetGameObject(), {400, 400}, {0, 600});
    // 90 of 360 degrees, the same upper right quarter that a radial fill of 0.25 shows.
    fan->MaterialInstance().SetFloat(Material::kAngle, 90.0f);
    auto* locked = Node<engine::ui::Image>("Locked", m_canvas->GetGameObject(), {200, 200}, {-300, 0});
    locked->sprite = "Art/icon/coin";
    locked->MaterialInstance().SetFloat(Material::kGrey, 0.0f);
    // Shares its sprite with images whose materials are changed, both before and after it, so a
    // change that leaked into shared state would show here.
    auto* plain = Node<engine::ui::Image>("Plain", m_canvas->GetGameObject(), {200, 200}, {0, 0});
    plain->sprite = "Art/icon/coin";
    auto* mixed = Node<engine::ui::Image>("Mixed", m_canvas->GetGameObject(), {200, 200}, {300, 0});
    mixed->sprite = "Art/icon/coin";
    mixed->MaterialInstance().SetColor(Material::kMainColor, Color{0, 0, 1, 1});
    // At rate 1 the main colour replaces the texel's colour altogether, while the texel's alpha
    // still shapes the coin.
    mixed->MaterialInstance().SetFloat(Material::kMixedRate, 1.0f);
    // Half a picture on: the left half of the rect shows the coin's right half.
    auto* scrolled = Node<engine::ui::Image>("Scrolled", m_canvas->GetGameObject(), {200, 200}, {0, -400});
    scrolled->sprite = "Art/icon/coin";
    scrolled->MaterialInstance().SetTextureOffset({0.5f, 0.0f});
    Draw();
    if (const char* artefacts = std::getenv("BILLIARDS_TEST_ARTIFACTS")) {
        std::filesystem::create_directories(artefacts);
        EXPECT_TRUE(m_target->SavePng(std::filesystem::path(artefacts) / "ui_materials.png"));
    }
    auto at = [&](glm::vec2 canvasPoint) {
        const glm::vec2 px = m_canvas->CanvasToScreen(canvasPoint);
        return m_target->Pixel(static_cast<int>(px.x), static_cast<int>(px.y));
    };
    EXPECT_GT(at({100, 750}).r, 0.5f) << "the fan's quarter, clockwise from the top";
    EXPECT_LT(at({-100, 750}).r, 0.5f);
    EXPECT_LT(at({100, 450}).r, 0.5f);
    // The gold, grey and blue samples sit 40 units left of their own image's centre, so they look
    // at the same spot of the coin and differ by material alone.
    const Color gold = at({-40, 0});
    EXPECT_GT(gold.r, gold.b + 0.3f) << "the plain coin keeps its gold";
    const Color grey = at({-340, 0});
    EXPECT_NEAR(grey.r, grey.g, 2.0f / 255.0f) << "the grey copy";
    EXPECT_NEAR(grey.g, grey.b, 2.0f / 255.0f);
    EXPECT_GT(grey.r, 0.3f);
    const Color blue = at({260, 0});
    EXPECT_GT(blue.b, 0.9f) << "mixed all the way to the main colour";
    EXPECT_LT(blue.r, 0.1f);
    EXPECT_LT(at({400 - 10, 0}).b, 0.1f) << "outside the coin's round the texel alpha still cuts it out";
    // At x = -40 the sample is 60/200 = 0.3 across, and the offset makes it 0.8. On the plain coin
    // 0.8 lies at x = 60, so the two pixels must agree.
    const Color leftOfScrolled = at({-40, -400});
    const Color rightOfPlain = at({60, 0});
    EXPECT_NEAR(leftOfScrolled.r, rightOfPlain.r, 3.0f / 255.0f) << "the offset scrolls the picture";
    EXPECT_NEAR(leftOfScrolled.g, rightOfPlain.g, 3.0f / 255.0f);
}
