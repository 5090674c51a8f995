/*
 * Stages a pool table with a HUD and a pause popup over it, drawn through a hook on the engine's
 * render phase. The constructor fills one heap-held State in a fixed order: caches, table, HUD,
 * popup, then the hook. The popup hangs on the canvas that the HUD step creates, so those two
 * cannot swap. Each frame the hook scrolls the guide line, draws the world, then draws the
 * canvases on top. Without a renderer no State is made, and the other methods test for that. The
 * destructor takes the hook and the table objects out of a live engine before the State goes.
 */
#include "apps/billiards/Showcase.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "engine/core/InstallSlot.h"
#include "engine/core/Log.h"
#include "game/billiards/BillardSound.h"
#include "game/screens/AudioPlayer.h"
#include "game/screens/SoundObject.h"
#include "game/screens/UIAnimation.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPoolSO.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardShadowPoolSO.h"
#include "game/billiards/BillardTemplates.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/BilliardsDrawer.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableData.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace showcase {
namespace {

using engine::render::Color;

// Text that does not parse as a colour gives white instead of an error, so a mistyped literal
// shows up as a white widget.
Color Hex(const char* text) {
    return Color::FromHex(text).value_or(Color::White());
}

// The goal dots' colours by ball number (the balls themselves show their looks from content).
constexpr std::array<const char*, 8> kBallColors = {"#f5f1e6", "#f4c20d", "#1d4fd8", "#d62d20",
                                                    "#6a2c91", "#f07c12", "#138a43", "#7a1f1f"};

// Number 8 is tested first because 8 % 8 is 0 and would pick the cue ball's entry. Other numbers
// wrap round the eight entries: 3 takes entry 3, while 9 gives 9 % 8 = 1 and shares the colour of
// ball 1.
Color BallColor(int number) {
    if (number == 8)
        return Hex("#141414");
    return Hex(kBallColors[static_cast<std::size_t>(number % 8 == 0 ? 0 : number % 8)]);
}

// Every button of the showcase clicks.
void AddClickingButton(engine::GameObject& object) {
    // The sound object is looked up at the click and not here, so buttons can be built before
    // StartSound has run.
    object.AddComponent<engine::ui::Button>()->onClick.Add(
        [] { game::BillardSound::Instance().PlayUIButtonClick(); });
}

} // namespace

// Lives on the heap behind a unique_ptr, so its address stays put while the render hook holds a
// reference to it.
struct Showcase::State {
    engine::Engine& engine;
    SDL_Renderer* native;
    engine::render::Camera camera;
    // Both caches need the renderer, so they start empty and the constructor fills them before it
    // adds the hook. DrawWorld dereferences them without a check.
    std::optional<engine::render::TextureCache> textures;
    std::optional<engine::render::FontCache> fonts;
    engine::ui::EventSystem events;
    // Set by BuildHud and read by BuildPopup; the component belongs to its scene object, not to
    // this pointer.
    engine::ui::Canvas* canvas = nullptr;
    engine::ui::RectNode* popup = nullptr;
    // The physics the table and balls are built on; their objects go before it (see ~Showcase).
    game::BillardWorld world;
    // Root of the table, the balls and their shadows. It stays empty when the table data does not
    // load, and the destructor then has nothing to destroy.
    engine::Ref<engine::GameObject> billiards;
    // World-space ends of the guide line. BuildTable sets them, and both stay at the origin when
    // it returns early.
    glm::vec3 guideFrom{0.0f};
    glm::vec3 guideTo{0.0f};
    engine::HookId renderHook = 0;
    float guideScroll = 0.0f;

    State(engine::Engine& e, SDL_Renderer* r) : engine(e), native(r) {}

    // The count includes the cue ball and must lie between 1 and 16; the constructor clamps it.
    void BuildTable(int count);
    void BuildHud();
    void BuildPopup();
    void AddBall(engine::GameObject& parent, int number, glm::vec3 at, glm::quat turn);
    void DrawWorld(engine::render::Renderer& renderer);
    engine::ui::RectNode* Node(const std::string& name, engine::GameObject& parent, glm::vec2 size,
                               glm::vec2 at, glm::vec2 anchor = {0.5f, 0.5f});
    engine::ui::Image* ImageNode(const std::string& name, engine::GameObject& parent, const char* sprite,
                                 glm::vec2 size, glm::vec2 at, glm::vec2 anchor = {0.5f, 0.5f});
    engine::ui::Label* LabelNode(engine::GameObject& parent, const std::string& text, float size,
                                 glm::vec2 box, glm::vec2 at = {0, 0});
};

// Both anchors sit on the same point of the parent, so the size delta is the node's plain size and
// the position is an offset from that point. An anchor of {0.5, 1} with a negative y, for
// instance, hangs a node below the parent's top edge.
engine::ui::RectNode* Showcase::State::Node(const std::string& name, engine::GameObject& parent,
                                            glm::vec2 size, glm::vec2 at, glm::vec2 anchor) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    auto* node = go->AddComponent<engine::ui::RectNode>();
    node->SetAnchors(anchor, anchor);
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    return node;
}

// Returns the image and not its node, so callers can go on to set slicing or a tint; they reach
// the node again through the image's game object.
engine::ui::Image* Showcase::State::ImageNode(const std::string& name, engine::GameObject& parent,
                                              const char* sprite, glm::vec2 size, glm::vec2 at,
                                              glm::vec2 anchor) {
    engine::ui::RectNode* node = Node(name, parent, size, at, anchor);
    auto* image = node->GetGameObject().AddComponent<engine::ui::Image>();
    image->sprite = sprite;
    return image;
}

// The label is anchored to its parent's centre, so `at` counts from the middle of the panel or
// button it captions.
engine::ui::Label* Showcase::State::LabelNode(engine::GameObject& parent, const std::string& text, float size,
                                              glm::vec2 box, glm::vec2 at) {
    engine::ui::RectNode* node = Node("Label", parent, box, at);
    auto* label = node->GetGameObject().AddComponent<engine::ui::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    return label;
}

// Adds one ball and its shadow under the parent. Number 0 becomes the cue ball and other numbers
// become goal balls. A template that is not there, or lacks the ball component, ends the call
// early, and the rest of the rack is still placed.
void Showcase::State::AddBall(engine::GameObject& parent, int number, glm::vec3 at, glm::quat turn) {
    engine::GameObject* object =
        engine::Templates::Instantiate(game::BillardFactorySO::kTemplatePath, &parent);
    game::Billard* ball = object != nullptr ? object->GetComponent<game::Billard>() : nullptr;
    if (ball == nullptr)
        return;
    // The ball is tied to the physics world before it gets its number and position.
    ball->Setup(world);
    ball->Init(number, number == 0 ? game::BillardNormalType::Cue : game::BillardNormalType::Goal);
    ball->InitPosition(at, false);
    object->GetTransform().SetRotation(turn);
    // The shadow is a sibling of the ball and not its child, so the turn given to the ball does
    // not tilt it. Without a shadow template the ball simply has none.
    engine::GameObject* shadow =
        engine::Templates::Instantiate(game::BillardShadowFactorySO::kTemplatePath, &parent);
    if (shadow != nullptr)
        ball->SetShadow(shadow->GetComponent<game::BillardShadow>());
}

void Showcase::State::BuildTable(int count) {
    camera.SetViewport(540, 1170);
    // Dividing by the portrait aspect fixes the visible width instead of the height: 540 / 1170 is
    // about 0.4615, so the half height comes to about 1.511 and the half width to 0.6975.
    camera.SetHalfHeight(0.6975f / (540.0f / 1170.0f));
    camera.SetCenter({0, 0, -0.05f});
    // A failed registration is only logged and building goes on, as AddBall copes with a template
    // it cannot instantiate.
    if (const engine::Status registered = game::BillardTemplates::Register(); !registered)
        engine::Log::Error("{}", registered.ErrorMessage());
    engine::Result<game::TableData> data = game::TableData::Load(1);
    if (!data) {
        engine::Log::Error("{}", data.ErrorMessage());
        return;
    }
    engine::GameObject* root = engine::GameObject::Create("Billiards");
    // Stored before the table is built, so the destructor also clears the root when the build
    // below fails.
    billiards = root;
    engine::Result<game::Table*> table = game::Table::Build(data.Value(), world, root);
    if (!table) {
        engine::Log::Error("{}", table.ErrorMessage());
        return;
    }
    table.Value()->SetLevel(12);
    // The cue ball, then a triangle rack in rows of 1 to 5 (the order a few balls look best in).
    constexpr std::array<int, 15> kRackOrder = {1, 2, 9, 3, 8, 12, 4, 10, 5, 13, 6, 14, 7, 11, 15};
    constexpr float kSpacing = 0.06f;
    guideFrom = {0.02f, 0, -0.55f};
    AddBall(*root, 0, guideFrom, glm::quat(1, 0, 0, 0));
    int placed = 0;
    // Both loops also stop at count - 1, since the cue ball is already down. With 7 balls the six
    // left fill rows of 1, 2 and 3; with 16 all fifteen entries of the order are used.
    for (int row = 0; row < 5 && placed < count - 1; ++row) {
        for (int k = 0; k <= row && placed < count - 1; ++k) {
            const int number = kRackOrder[static_cast<std::size_t>(placed++)];
            // Each row is centred on x = 0: row 2 gives -0.06, 0 and 0.06. Rows lie 0.06 * 0.87 =
            // 0.0522 apart, close to the height of an equilateral triangle, so neighbours in
            // adjacent rows are also about 0.06 apart.
            const glm::vec3 at{(static_cast<float>(k) - static_cast<float>(row) * 0.5f) * kSpacing, 0,
                               0.35f + static_cast<float>(row) * kSpacing * 0.87f};
            // The index above has already advanced the counter, so 1 means the ball at the tip of
            // the rack. The guide ends 0.057 before its centre, at z = 0.293.
            if (placed == 1)
                guideTo = at - glm::vec3(0, 0, 0.057f);
            // An angle in radians that depends on the number, so the balls do not all face the
            // same way, yet look the same on each run.
            const float turn = static_cast<float>(number) * 0.7f;
            AddBall(*root, number, at, glm::angleAxis(turn, glm::normalize(glm::vec3(1, 0.3f, 0.6f))));
        }
    }
    // With the cue ball alone there is nothing to aim at, so the guide runs 0.6 straight ahead,
    // from z = -0.55 to 0.05.
    if (placed == 0)
        guideTo = guideFrom + glm::vec3(0, 0, 0.6f);
}

// Lays out the widgets with fixed sample values. Offsets are in canvas units from the anchor
// passed to each node, and widgets made under another image move with it.
void Showcase::State::BuildHud() {
    engine::GameObject* root = engine::GameObject::Create("Canvas");
    canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(540, 1170);
    // The top bar: level, goals and shots, coins, pause.
    engine::ui::Image* top =
        ImageNode("TopBar", *root, "Art/ui/panel_dark", {1040, 230}, {0, -130}, {0.5f, 1});
    top->type = engine::ui::ImageType::Sliced;
    top->border = {64, 64, 64, 64};
    LabelNode(top->GetGameObject(), "Level 12", 56, {400, 80}, {-250, 50});
    LabelNode(top->GetGameObject(), "<color=#ffd23f>Shots</color> 5", 44, {300, 70}, {-250, -40});
    // Five goal dots, 76 apart from x = 40 to 344, in the colours of balls 1 to 5. The shade is a
    // child of the dot, so the tint is set on the dot alone.
    for (int i = 0; i < 5; ++i) {
        engine::ui::Image* goal =
            ImageNode("Goal", top->GetGameObject(), "Art/ui/dot", {64, 64}, {40 + i * 76, -30});
        goal->color = BallColor(i + 1);
        ImageNode("Shade", goal->GetGameObject(), "Art/ball/ball_shade", {64, 64}, {0, 0});
    }
    engine::ui::Image* coinBack =
        ImageNode("Coins", *root, "Art/ui/bar_track", {300, 70}, {-340, -320}, {0.5f, 1});
    ImageNode("CoinIcon", coinBack->GetGameObject(), "Art/icon/coin", {80, 80}, {-130, 0});
    LabelNode(coinBack->GetGameObject(), "1,250", 40, {200, 60}, {20, 0});
    for (int i = 0; i < 3; ++i)
        ImageNode("Star", *root, i < 2 ? "Art/icon/star" : "Art/icon/star_empty", {70, 70},
                  {230 + i * 80, -320}, {0.5f, 1});
    // The right bar: the power slider and the hit-point pad.
    engine::ui::Image* track =
        ImageNode("Power", *root, "Art/ui/power_track", {110, 600}, {-80, -60}, {1, 0.5f});
    auto* slider = track->GetGameObject().AddComponent<engine::ui::Slider>();
    slider->direction = engine::ui::SliderDirection::BottomToTop;
    engine::ui::Image* fill =
        ImageNode("Fill", track->GetGameObject(), "Art/ui/power_fill", {-40, -40}, {0, 0});
    // ImageNode pinned the fill to the centre; these anchors spread it over the lowest 0.3 of the
    // track instead, in step with the slider value set below. The negative size is now an inset:
    // 110 - 40 = 70 wide and 600 * 0.3 - 40 = 140 high.
    fill->GetGameObject().GetComponent<engine::ui::RectNode>()->SetAnchors({0, 0}, {1, 0.3f});
    slider->fillRect = fill->GetGameObject().GetComponent<engine::ui::RectNode>();
    slider->SetValueWithoutNotify(0.3f);
    ImageNode("Pad", *root, "Art/ui/hitpoint_pad", {150, 150}, {-95, -460}, {1, 0.5f});
    ImageNode("Dot", *root, "Art/ui/hitpoint_dot", {36, 36}, {-95, -440}, {1, 0.5f});
    ImageNode("Rotate", *root, "Art/ui/rotate_strip", {600, 110}, {-90, 200}, {0.5f, 0});
    // The bottom bar: three prop buttons with their counts.
    const std::array<const char*, 3> props = {"Art/icon/aim", "Art/icon/hold", "Art/icon/undo"};
    for (int i = 0; i < 3; ++i) {
        engine::ui::Image* button =
            ImageNode("Prop", *root, "Art/ui/circle_button", {150, 150}, {-300 + i * 200, 80}, {0.5f, 0});
        AddClickingButton(button->GetGameObject());
        ImageNode("Icon", button->GetGameObject(), props[static_cast<std::size_t>(i)], {90, 90}, {0, 4});
        engine::ui::Image* badge =
            ImageNode("Badge", button->GetGameObject(), "Art/ui/badge", {56, 56}, {52, 52});
        // The counts read 3, 2 and 1 from left to right.
        LabelNode(badge->GetGameObject(), std::to_string(3 - i), 34, {56, 56});
    }
}

// Builds the pause button, the hidden popup and the two click handlers that show and hide it. It
// needs the canvas from BuildHud.
void Showcase::State::BuildPopup() {
    engine::GameObject& root = canvas->GetGameObject();
    engine::ui::Image* pause =
        ImageNode("Pause", root, "Art/ui/circle_button", {120, 120}, {440, -125}, {0.5f, 1});
    ImageNode("Icon", pause->GetGameObject(), "Art/icon/pause", {70, 70}, {0, 4});
    engine::ui::Image* panel = ImageNode("Popup", root, "Art/ui/panel", {820, 900}, {0, 40});
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {64, 64, 64, 64};
    popup = panel->GetGameObject().GetComponent<engine::ui::RectNode>();
    // Half of the panel's 900 height is 450, so the ribbon is centred on its top edge.
    engine::ui::Image* ribbon =
        ImageNode("Ribbon", panel->GetGameObject(), "Art/ui/title_ribbon", {640, 150}, {0, 450});
    LabelNode(ribbon->GetGameObject(), "Paused", 64, {600, 110}, {0, 8});
    engine::ui::Label* text =
        LabelNode(panel->GetGameObject(), "Pot the <color=#d62d20>red</color> ball\nin 5 shots", 52,
                  {700, 200}, {0, 190});
    text->color = Hex("#20304a");
    engine::ui::Image* resume =
        ImageNode("Resume", panel->GetGameObject(), "Art/ui/button_green", {480, 192}, {0, -90});
    // Resume gets a plain button because its handler below plays the click itself;
    // AddClickingButton would sound it twice.
    auto* resumeButton = resume->GetGameObject().AddComponent<engine::ui::Button>();
    LabelNode(resume->GetGameObject(), "Resume", 64, {440, 150}, {0, 10});
    engine::ui::Image* home =
        ImageNode("Home", panel->GetGameObject(), "Art/ui/button_orange", {480, 192}, {0, -290});
    AddClickingButton(home->GetGameObject());
    LabelNode(home->GetGameObject(), "Home", 64, {440, 150}, {0, 10});
    popup->GetGameObject().SetActive(false);

    // The handlers keep this reference and not the raw pointer, so a click after the popup has
    // been destroyed finds null and stops.
    engine::Ref<engine::ui::RectNode> shown(popup);
    pause->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add([shown] {
        game::BillardSound::Instance().PlayUIButtonClick();
        engine::ui::RectNode* node = shown.Get();
        // A popup that is already up is left alone, so a second click does not restart the
        // animation. This also holds during the closing tween, as the popup stays active until
        // that ends.
        if (node == nullptr || node->GetGameObject().ActiveSelf())
            return;
        engine::InstallSlot<game::PopUpSounds>::Get().PlaySFXPopShow();
        node->GetGameObject().SetActive(true);
        // The scale is set anew on each opening, because closing leaves it at 0. The tween then
        // grows it from 0.2 to 1 in 0.3 seconds and overshoots slightly on the way.
        node->GetTransform().SetLocalScale(glm::vec3(0.2f));
        engine::Tweens::Scale(node->GetTransform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    });
    resumeButton->onClick.Add([shown] {
        game::BillardSound::Instance().PlayUIButtonClick();
        engine::ui::RectNode* node = shown.Get();
        if (node == nullptr)
            return;
        engine::InstallSlot<game::PopUpSounds>::Get().PlaySFXPopHide();
        engine::Ref<engine::GameObject> go(&node->GetGameObject());
        // The popup is switched off only when the shrinking has finished; doing it at once would
        // hide the animation. The callback holds a reference of its own, since the object may be
        // gone by then.
        engine::Tweens::Scale(node->GetTransform(), 0.0f, 0.25f)
            .SetEase(engine::Ease::InBack)
            .OnComplete([go] {
                if (engine::GameObject* object = go.Get())
                    object->SetActive(false);
            });
    });
}

// Paints from back to front: backdrop, table, guide, balls. A later step covers an earlier one, so
// the guide lies on the cloth but under the balls.
void Showcase::State::DrawWorld(engine::render::Renderer& renderer) {
    renderer.DrawSprite(textures->Get("Art/bg/backdrop"), {270, 585}, {540, 1170}, Color::White());
    const game::ViewContext view{renderer, camera, *textures, *fonts};
    game::DrawTables(view);
    // The guide from the cue ball to the first ball of the rack, its dashes scrolling.
    engine::render::Material guide;
    guide.SetTexture(textures->Get("Art/ball/guide_dash"));
    // The dash texture repeats 25 times along the line, whatever its length, and the offset shifts
    // the pattern.
    guide.SetTextureScale({25.0f, 1.0f});
    guide.SetTextureOffset({guideScroll, 0.0f});
    const std::array<glm::vec3, 2> line = {guideFrom, guideTo};
    renderer.DrawStrip(camera, line, 0.008f, guide);
    game::DrawBalls(view);
}

Showcase::Showcase(engine::Engine& engine, SDL_Renderer* native, int balls) {
    if (native == nullptr)
        return;
    m_state = std::make_unique<State>(engine, native);
    State& s = *m_state;
    s.textures.emplace(native, engine::Resources::Root());
    s.fonts.emplace(native);
    (void)engine::AnimationSystem::Of(engine); // tweens run from the first frame
    s.events.Attach(engine);
    // At most 16, the cue ball and the fifteen entries of the rack order; at least 1, so the cue
    // ball is there.
    s.BuildTable(std::clamp(balls, 1, 16));
    s.BuildHud();
    s.BuildPopup();
    s.renderHook = engine.AddHook(engine::Phase::Render, [&s] {
        engine::render::Renderer renderer(s.native);
        // Unscaled time keeps the dashes moving when game time is slowed or stopped. A frame of
        // 1/60 second shifts them by 0.025.
        s.guideScroll -= s.engine.Time().unscaledDeltaTime * 1.5f;
        s.DrawWorld(renderer);
        engine::ui::DrawCanvases(renderer, *s.textures, *s.fonts);
    });
}

void Showcase::StartSound() {
    // Does nothing when an audio player already exists, so a second one is not created beside it.
    if (m_state == nullptr || game::AudioPlayer::Instance() != nullptr)
        return;
    auto player = game::CreateSoundObject();
    if (!player) {
        engine::Log::Error("The showcase plays no sound: {}", player.ErrorMessage());
        return;
    }
    player.Value()->ChangeMusic(false);
    player.Value()->PlayDelayMusic();
}

// The queue is part of the State, so the pointer must not be used after the showcase is destroyed.
engine::ui::PointerQueue* Showcase::Pointers() {
    return m_state ? &m_state->events.Queue() : nullptr;
}

Showcase::~Showcase() {
    if (m_state == nullptr)
        return;
    // When this engine is no longer the current one, the stored reference may be dangling, so
    // neither the hook nor the world is touched.
    if (engine::Engine::TryCurrent() != &m_state->engine)
        return;
    // The hook refers to the State, so it must come off before the State is freed.
    m_state->engine.RemoveHook(m_state->renderHook);
    // The table and balls hold bodies of the showcase's physics world, which goes with the state.
    if (engine::GameObject* root = m_state->billiards.Get())
        m_state->engine.GetWorld().DestroyNow(root);
}

} // namespace showcase
