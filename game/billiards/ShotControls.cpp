/*
 * Builds the shot controls as a tree of interface nodes and links them to the cue through event
 * channels. Register stores a builder that makes the root asleep, adds ShotControls, lets three
 * helpers attach the power bar, the rotation strip and the hit-point panel, and then wakes the
 * root. Once awake, the component opens and closes the panel and keeps the small dot on the pad
 * button in step with the hit point. It finds its parts by searching its children, so the shape of
 * the tree matters to the lookups.
 */
#include "game/billiards/ShotControls.h"

#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/DragHitPoint.h"
#include "game/billiards/DragRotate.h"
#include "game/billiards/PowerSlider.h"
#include "game/billiards/ShotFlow.h"
#include "game/foundation/analytics/EventManager.h"

#include <string>

namespace game {
namespace {

using engine::GameObject;
using engine::render::Color;
using engine::ui::Image;
using engine::ui::RectNode;

// A node of a size at an anchored position, anchored (and pivoted) at one point of its parent.
RectNode* Node(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 at,
               glm::vec2 anchor = {0.5f, 0.5f}) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    node->SetAnchors(anchor, anchor);
    // With the pivot on the anchor, the position is the gap between matching points: the right
    // bar, anchored at {1, 0.5} and placed at x = -30, has its right edge 30 units inside the
    // parent's.
    node->SetPivot(anchor);
    node->SetSizeDelta(size);
    node->SetAnchoredPosition(at);
    return node;
}

// A node spanning its parent, less an inset on each side.
RectNode* Fill(const std::string& name, GameObject& parent, glm::vec2 inset = {0.0f, 0.0f}) {
    GameObject* go = GameObject::Create(name, &parent);
    auto* node = go->AddComponent<RectNode>();
    node->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // On a stretched node the size delta is added to the parent's size, so it is negative and
    // counts both sides: an inset of {28, 26} in the 112 x 720 track leaves 56 x 668.
    node->SetSizeDelta(-2.0f * inset);
    node->SetAnchoredPosition({0.0f, 0.0f});
    return node;
}

Image* Picture(RectNode& node, const char* sprite, bool takesPointer = false) {
    auto* image = node.GetGameObject().AddComponent<Image>();
    image->sprite = sprite;
    // Off unless asked for, so decorative pictures don't take presses from the control they lie
    // on.
    image->raycastTarget = takesPointer;
    return image;
}

engine::ui::Label* Caption(RectNode& node, const std::string& text, float size) {
    auto* label = node.GetGameObject().AddComponent<engine::ui::Label>();
    label->SetText(text);
    label->fontSize = size;
    label->bold = true;
    return label;
}

// The right bar: the percent, the power bar with the cue icon riding on it, and the pad button.
void BuildRightBar(GameObject& root, ShotControls& controls) {
    RectNode* bar = Node("RightBar", root, {170, 1160}, {-30, 0}, {1.0f, 0.5f});
    bar->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    GameObject& barObject = bar->GetGameObject();

    // Heights are measured from the middle of the bar, which reaches from -580 to 580. The percent
    // takes 415 to 495, the track -315 to 405 and the pad button -560 to -420, so resizing one
    // means checking its neighbours.
    RectNode* rate = Node("Rate", barObject, {170, 80}, {0, 455});
    engine::ui::Label* rateText = Caption(*rate, "0", 56);
    rateText->color = *Color::FromHex("#ffd23f");

    RectNode* track = Node("PowerSlider", barObject, {112, 720}, {0, 45});
    // Of the slider's pictures only the track takes the pointer, so presses land on the object
    // that holds both Slider and PowerSlider.
    Picture(*track, "Art/ui/power_track", true);
    GameObject& trackObject = track->GetGameObject();
    RectNode* fillNode = Fill("Fill", trackObject, {28, 26});
    Image* fill = Picture(*fillNode, "Art/ui/power_flow");
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Vertical;
    fill->fillAmount = 0.0f;
    RectNode* handleArea = Fill("HandleArea", trackObject, {28, 26});
    RectNode* handle = Node("Handle", handleArea->GetGameObject(), {170, 170}, {0, 0});
    handle->SetPivot({0.5f, 0.5f});
    // The cue pictures lie diagonally: turned upright, the cue rides the top of the fill, tip up.
    handle->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    Image* icon = Picture(*handle, "Art/icon/cue");

    auto* slider = trackObject.AddComponent<engine::ui::Slider>();
    slider->direction = engine::ui::SliderDirection::BottomToTop;
    slider->handleRect = handle;
    // It must share the slider's object, because PowerSlider looks for the Slider on its own game
    // object.
    auto* power = trackObject.AddComponent<PowerSlider>();
    engine::Assets& assets = engine::Engine::Current().GetAssets();
    power->powerValueChangeSO = &assets.Get<FloatEventChannelSO>(ShotControls::kPowerChannel);
    power->cueSkinChangeSO = &assets.Get<IntEventChannelSO>(EventManager::kCurrentCueSkinChangeChannel);
    power->rateText = rateText;
    power->fillVelImage = fill;
    power->iconImage = icon;
    engine::Ref<PowerSlider> powerRef(power);
    // This link carries value changes into PowerSlider; without it the percent, the bar and the
    // cue would not follow the drag. The Ref is checked on each call in case the component is
    // gone.
    slider->onValueChanged.Add(
        [powerRef](float value) {
            if (PowerSlider* p = powerRef.Get())
                p->OnValueChange(value);
        },
        power);

    RectNode* button = Node("PadButton", barObject, {140, 140}, {0, -490});
    Picture(*button, "Art/ui/round_dark", true);
    RectNode* ball = Node("Ball", button->GetGameObject(), {118, 118}, {0, 0});
    Picture(*ball, "Art/ui/hitpoint_pad");
    RectNode* point = Node("Point", button->GetGameObject(), {34, 34}, {0, 0});
    Picture(*point, "Art/ui/hitpoint_dot");
    auto* padButton = button->GetGameObject().AddComponent<engine::ui::Button>();
    engine::Ref<ShotControls> self(&controls);
    padButton->onClick.Add(
        [self] {
            if (ShotControls* c = self.Get())
                c->OnPointSetClick();
        },
        &controls);
    // Kept on the component because OnPointChange moves this dot later.
    controls.padButton = padButton;
    controls.padButtonPoint = point;
}

// The strip at the bottom: a dark track with its ticks, which scroll under the finger.
void BuildStrip(GameObject& root) {
    RectNode* strip = Node("RotateStrip", root, {700, 124}, {0, 330}, {0.5f, 0.0f});
    strip->GetGameObject().AddComponent<engine::ui::CanvasGroup>();
    Picture(*strip, "Art/ui/rotate_track");
    // The insets leave 540 x 88 of the 700 x 124 strip. Only this inner part takes the pointer, so
    // DragRotate sits here and not on the strip.
    RectNode* ticks = Fill("Ticks", strip->GetGameObject(), {80, 18});
    Picture(*ticks, "Art/ui/rotate_ticks", true);
    auto* rotate = ticks->GetGameObject().AddComponent<DragRotate>();
    rotate->cueRotateSO =
        &engine::Engine::Current().GetAssets().Get<FloatEventChannelSO>(ShotControls::kRotateChannel);
}

// The pad's panel over everything: a dim screen, the big cue ball with its marker, and a close button.
// The pad itself is an invisible rect over the whole screen centred on the ball, so a tap anywhere reaches
// it: on or near the ball it moves the marker, far outside it closes the panel.
void BuildPadPanel(GameObject& root, ShotControls& controls) {
    RectNode* panel = Fill("PadPanel", root);
    Image* dim = Picture(*panel, "", true);
    dim->color = Color::Black().WithAlpha(0.6f);
    GameObject& panelObject = panel->GetGameObject();

    RectNode* frame = Node("Frame", panelObject, {860, 900}, {0, 300});
    Image* card = Picture(*frame, "Art/ui/panel_dark");
    card->type = engine::ui::ImageType::Sliced;
    card->border = {64, 64, 64, 64};
    RectNode* board = Node("Board", panelObject, {740, 740}, {0, 300});
    Picture(*board, "Art/ui/hitpoint_pad_large");
    // PadPanel() climbs from the pad through the board to the panel, so the pad must stay exactly
    // two levels below it. The marker's +20 cancels the pad's -20, which creates it at the centre
    // of the board.
    RectNode* pad = Node("Pad", board->GetGameObject(), {4000, 6000}, {0, -20});
    Image* catcher = Picture(*pad, "", true);
    catcher->color = Color::Clear();
    RectNode* marker = Node("Marker", pad->GetGameObject(), {96, 96}, {0, 20});
    Picture(*marker, "Art/ui/hitpoint_dot");
    auto* drag = pad->GetGameObject().AddComponent<DragHitPoint>();
    drag->cuePointChangeSO =
        &engine::Engine::Current().GetAssets().Get<Vector3EventChannelSO>(ShotControls::kHitPointChannel);
    // The marker and the channel are both in place before the pad is initialised and its point set
    // to the centre.
    drag->Init();
    drag->SetPoint({0.0f, 0.0f});

    // The card's upper right corner lies at {430, 750}, since it is 860 x 900 around {0, 300}; the
    // button straddles that corner.
    RectNode* close = Node("Close", panelObject, {130, 130}, {400, 720});
    Picture(*close, "Art/icon/close", true);
    engine::Ref<ShotControls> self(&controls);
    close->GetGameObject().AddComponent<engine::ui::Button>()->onClick.Add(
        [self] {
            if (ShotControls* c = self.Get())
                c->OnPointCloseClick();
        },
        &controls);
    // The panel starts hidden and is shown by OnPointSetClick.
    panelObject.SetActive(false);
}

} // namespace

PowerSlider* ShotControls::Power() const {
    return GetGameObject().GetComponentInChildren<PowerSlider>(true);
}

DragHitPoint* ShotControls::HitPoint() const {
    // True includes inactive children, which is needed here because the pad's panel is hidden most
    // of the time.
    return GetGameObject().GetComponentInChildren<DragHitPoint>(true);
}

DragRotate* ShotControls::Rotate() const {
    return GetGameObject().GetComponentInChildren<DragRotate>(true);
}

GameObject* ShotControls::PadPanel() const {
    // Found from the pad upwards, not by name. A missing pad or parent gives null, which the
    // callers test.
    DragHitPoint* pad = HitPoint();
    engine::Transform* parent = pad != nullptr ? pad->GetTransform().Parent() : nullptr;
    engine::Transform* panel = parent != nullptr ? parent->Parent() : nullptr;
    return panel != nullptr ? &panel->GetGameObject() : nullptr;
}

FloatEventChannelSO* ShotControls::PowerChannel() const {
    PowerSlider* power = Power();
    return power != nullptr ? power->powerValueChangeSO : nullptr;
}

Vector3EventChannelSO* ShotControls::HitPointChannel() const {
    DragHitPoint* pad = HitPoint();
    return pad != nullptr ? pad->cuePointChangeSO : nullptr;
}

FloatEventChannelSO* ShotControls::RotateChannel() const {
    DragRotate* rotate = Rotate();
    return rotate != nullptr ? rotate->cueRotateSO : nullptr;
}

void ShotControls::OnPointSetClick() {
    // Only opening depends on the player's time; closing works in any state.
    if (!ShotFlow::Instance().IsPlayerTime())
        return;
    if (GameObject* panel = PadPanel())
        panel->SetActive(true);
    BillardSound::Instance().PlayUIButtonClick();
}

void ShotControls::OnPointCloseClick() {
    if (GameObject* panel = PadPanel())
        panel->SetActive(false);
    // Copies the pad's final point to the button's dot directly, so the two agree on closing even
    // if the channel announced nothing.
    if (DragHitPoint* pad = HitPoint()) {
        const glm::vec2 p = pad->GetPoint();
        OnPointChange({p.x, p.y, 0.0f});
    }
    BillardSound::Instance().PlayUIButtonClick();
}

void ShotControls::OnPointChange(glm::vec3 point) {
    // The point is a fraction of padButtonPointRange on each axis: {0.5, -1} puts the dot half the
    // range along x and a full range down y. The z part is dropped.
    if (engine::ui::RectNode* marker = padButtonPoint.Get())
        marker->SetAnchoredPosition(glm::vec2(point.x, point.y) * padButtonPointRange);
}

void ShotControls::Awake() {
    // The channel is remembered so that OnDestroy removes the listener from the one it was added
    // to, even if the pad has gone or been given another channel by then.
    m_listened = HitPointChannel();
    if (m_listened != nullptr)
        m_pointListener = m_listened->OnEventRaised.Add([this](glm::vec3 p) { OnPointChange(p); }, this);
}

void ShotControls::OnDestroy() {
    if (m_listened != nullptr && m_pointListener != 0)
        m_listened->OnEventRaised.Remove(m_pointListener);
    // Cleared so that a repeated call finds nothing to remove.
    m_pointListener = 0;
    m_listened = nullptr;
}

void ShotControls::Register() {
    engine::Templates::Register(kTemplatePath, [](GameObject* parent) {
        GameObject* root = GameObject::Create("ShotControls", parent);
        // Built asleep, so every part wakes with its references in place.
        root->SetActive(false);
        auto* node = root->AddComponent<RectNode>();
        node->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        node->SetSizeDelta({0.0f, 0.0f});
        node->SetAnchoredPosition({0.0f, 0.0f});
        // Added before the parts, because the builders store references in it and their click
        // handlers point back to it.
        auto* controls = root->AddComponent<ShotControls>();
        BuildRightBar(*root, *controls);
        BuildStrip(*root);
        BuildPadPanel(*root, *controls);
        // Waking has to come last: Awake looks for the pad's channel once, and if the pad did not
        // exist yet it would subscribe to nothing.
        root->SetActive(true);
        return root;
    });
}

} // namespace game
