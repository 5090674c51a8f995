/*
 * Builds the start-up canvas with its progress bar and the component that runs the loading, and
 * draws it until the main scene takes over the drawing. The constructor prepares the caches and a
 * render hook, which stays idle until Build has made the canvas. Build hands the slider, the
 * canvas group and the hidden pieces to that component and returns it, so the caller can add its
 * callbacks before the first frame. Without a renderer there is no hook, yet Build still works and
 * the loading can run headless.
 */
#include "apps/billiards/StartScene.h"

#include "apps/billiards/MainScene.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "game/screens/UiBuild.h"

#include <array>
#include <optional>
#include <string>

namespace billiards {

namespace {

using engine::GameObject;
using engine::render::Color;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

// Above the main scene's screens, so the start-up covers them until it fades.
constexpr int kSortingOrder = 100;

using game::uibuild::Node;
using game::uibuild::Picture;

/// The start-up screen's labels are bold.
Label* Text(GameObject& parent, const std::string& text, float size, glm::vec2 box, glm::vec2 at) {
    Label* label = game::uibuild::Text(parent, text, size, box, at);
    label->bold = true;
    return label;
}

/// A ball of the rack: its colour, the shading and the shine.
void Ball(GameObject& parent, Color color, glm::vec2 at, float size) {
    // Made before the ball so that it lies beneath it, 1.3 times as large and shifted right and
    // down: a 150 ball gets a 195 shadow.
    Picture("Shadow", parent, "Art/ball/ball_shadow", {size * 1.3f, size * 1.3f}, at + glm::vec2(10, -14));
    Image* ball = Picture("Ball", parent, "Art/ui/dot", {size, size}, at);
    ball->color = color;
    // Shade and shine are children of the dot at offset zero, so they stay centred on it, and the
    // tint is set on the dot alone.
    Picture("Shade", ball->GetGameObject(), "Art/ball/ball_shade", {size, size}, {0, 0});
    Picture("Shine", ball->GetGameObject(), "Art/ball/ball_highlight", {size, size}, {0, 0});
}

} // namespace

struct StartScene::State {
    engine::Engine& engine;
    SDL_Renderer* native;
    // Held by reference and asked on each frame, so the main scene must outlive this object.
    const MainScene& main;
    std::optional<engine::render::TextureCache> textures;
    std::optional<engine::render::FontCache> fonts;
    // Stays 0 when no hook was added, which the destructor tests.
    engine::HookId renderHook = 0;
    // Empties when the canvas is destroyed, which stops the hook's drawing and makes Canvas return
    // null.
    engine::Ref<GameObject> canvas;

    State(engine::Engine& e, SDL_Renderer* r, const MainScene& m) : engine(e), native(r), main(m) {}
};

StartScene::StartScene(engine::Engine& engine, SDL_Renderer* native, const MainScene& main)
    : m_state(std::make_unique<State>(engine, native, main)) {
    State& s = *m_state;
    if (native == nullptr)
        return;
    s.textures.emplace(native, engine::Resources::Root());
    s.fonts.emplace(native);
    // Until the main scene draws (with every canvas on top), the start-up screen draws alone.
    s.renderHook = engine.AddHook(engine::Phase::Render, [&s] {
        // Once the main scene draws, it draws this canvas too, so going on here would paint it
        // twice.
        if (s.canvas.Get() == nullptr || s.main.Drawing())
            return;
        engine::render::Renderer renderer(s.native);
        engine::ui::DrawCanvases(renderer, *s.textures, *s.fonts);
    });
}

StartScene::~StartScene() {
    State& s = *m_state;
    // The hook refers to the State and must go before it, but only while this engine is still the
    // current one; otherwise the stored reference may be dangling.
    if (s.renderHook != 0 && engine::Engine::TryCurrent() == &s.engine)
        s.engine.RemoveHook(s.renderHook);
}

// Null before Build and again once the canvas has been destroyed, so a caller can use it to tell
// that the start-up is over.
engine::GameObject* StartScene::Canvas() const {
    return m_state->canvas.Get();
}

game::PreLoading& StartScene::Build() {
    GameObject* root = GameObject::Create("StartCanvas");
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    m_state->canvas = root;

    GameObject* backdrop = GameObject::Create("Backdrop", root);
    auto* full = backdrop->AddComponent<RectNode>();
    // Anchors on opposite corners with no size delta stretch the backdrop over the whole canvas,
    // whatever its size.
    full->SetAnchors({0, 0}, {1, 1});
    full->SetSizeDelta({0, 0});
    backdrop->AddComponent<Image>()->sprite = "Art/bg/backdrop";

    // The screen's own pieces, woken one a frame by the start-up: the rack, the title, the tip.
    GameObject* rack = &Node("Rack", *root, {600, 400}, {0, 420})->GetGameObject();
    const std::array<Color, 6> colors{Color{0.98f, 0.78f, 0.16f, 1}, Color{0.14f, 0.36f, 0.85f, 1},
                                      Color{0.86f, 0.18f, 0.16f, 1}, Color{0.46f, 0.2f, 0.62f, 1},
                                      Color{0.96f, 0.5f, 0.12f, 1},  Color{0.12f, 0.55f, 0.3f, 1}};
    constexpr float kBall = 150.0f;
    std::size_t next = 0;
    // Rows of 1, 2 and 3 balls use up exactly the six colours, so another row needs more entries.
    // Balls are 150 * 1.02 = 153 apart and rows 150 * 0.88 = 132: the last row sits at x = -153, 0
    // and 153, y = -164.
    for (int row = 0; row < 3; ++row)
        for (int k = 0; k <= row; ++k)
            Ball(*rack, colors[next++],
                 {(static_cast<float>(k) - static_cast<float>(row) * 0.5f) * kBall * 1.02f,
                  100.0f - static_cast<float>(row) * kBall * 0.88f},
                 kBall);
    Ball(*rack, Color::White(), {0, -330}, kBall);

    GameObject& title =
        Picture("Title", *root, "Art/ui/title_ribbon", {900, 225}, {0, -120})->GetGameObject();
    Text(title, "Billiards", 110, {820, 160}, {0, 14});
    // A child of the title, so it appears together with the ribbon when that is woken.
    Label* subtitle = Text(title, "Puzzle Shots", 64, {900, 100}, {0, -170});
    subtitle->color = Color{1.0f, 0.86f, 0.3f, 1.0f};

    Label* tip = Text(*root, "Pot the goal balls\nbefore the shots run out", 48, {900, 160}, {0, -620});
    tip->bold = false;

    // The progress bar: the track, and the fill growing from its left inside a small margin.
    Image* track = Picture("Bar", *root, "Art/ui/bar_track", {780, 96}, {0, -860});
    track->type = engine::ui::ImageType::Sliced;
    track->border = {22, 22, 22, 22};
    auto* slider = track->GetGameObject().AddComponent<engine::ui::Slider>();
    // The bar only displays progress; the player cannot drag it.
    slider->interactable = false;
    GameObject* area = GameObject::Create("FillArea", &track->GetGameObject());
    auto* areaNode = area->AddComponent<RectNode>();
    areaNode->SetAnchors({0, 0}, {1, 1});
    // Takes 10 units off each side of the track, leaving 760 by 76 for the fill.
    areaNode->SetSizeDelta({-20, -20});
    GameObject* fill = GameObject::Create("Fill", area);
    auto* fillNode = fill->AddComponent<RectNode>();
    // Both x anchors lie on the left edge, so the fill starts with no width, matching the value of
    // 0 set below.
    fillNode->SetAnchors({0, 0}, {0, 1});
    fillNode->SetSizeDelta({0, 0});
    auto* fillImage = fill->AddComponent<Image>();
    fillImage->sprite = "Art/ui/bar_fill";
    fillImage->type = engine::ui::ImageType::Sliced;
    fillImage->border = {20, 20, 20, 20};
    slider->fillRect = fillNode;
    slider->SetValueWithoutNotify(0.0f);
    Text(*root, "Loading", 44, {400, 70}, {0, -780});

    GameObject* driver = GameObject::Create("PreLoading", root);
    auto* preLoading = driver->AddComponent<game::PreLoading>();
    preLoading->slider = slider;
    preLoading->group = group;
    // These three start hidden and are listed in the order rack, title, tip. The backdrop, the bar
    // and its caption are not in the list and show from the first drawn frame.
    for (GameObject* piece : {rack, &title, &tip->GetGameObject()}) {
        piece->SetActive(false);
        preLoading->activeGos.emplace_back(piece);
    }
    // The component belongs to its object under the canvas, so the reference is good only as long
    // as that canvas exists.
    return *preLoading;
}

} // namespace billiards
