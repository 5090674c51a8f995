/*
 * Runs a three-part guidance overlay on a canvas of its own, which Build creates once in a closed
 * state. Show picks a tutorial, and the matching ShowTutorial method switches the prepared objects
 * on or off, activates the overlay and makes the cue ignore touches of its own. From then on
 * Update turns pointer state into the aim, power or cue-ball gesture, while the mode introductions
 * and the prop highlights advance through button callbacks. Both paths share tutorialIndex and
 * step, and step means something different in each tutorial. Hiding the overlay disables the
 * component, and OnDisable gives the cue its touches back.
 */
#include "game/screens/Tutorial.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Label.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardSound.h"
#include "game/billiards/CueController.h"
#include "game/billiards/PowerSlider.h"
#include "game/foundation/model/ApplicationModel.h"
#include "game/levels/GameManager.h"
#include "game/levels/IngamePositionCalculator.h"
#include "game/levels/PropManager.h"
#include "game/screens/UiBuild.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace game {

namespace {

using engine::GameObject;
using engine::ui::Image;
using engine::ui::Label;
using engine::ui::RectNode;

/// The dim over everything but the highlights; the hole art is drawn in the same colour.
constexpr engine::render::Color kDim{0.02f, 0.05f, 0.09f, 0.72f};
constexpr engine::render::Color kInk{0.125f, 0.19f, 0.29f, 1.0f};
/// Drawn above the screens of the stack, and first to take the pointer.
constexpr int kSortingOrder = 50;
/// Sides of the highlights, canvas units: multiples of two pixels, so a highlight centred on a pixel has
/// its edges on whole pixels.
constexpr float kGoalHighlight = 760.0f;
constexpr float kPropHighlight = 232.0f;
constexpr float kCueBallHighlight = 212.0f;
/// Seconds of one pass of a hint hand.
constexpr double kHintCycle = 1.4;

// The signed yaw from one horizontal direction to another, degrees in (-180, 180]; 0 when either is zero.
float SignedYaw(glm::vec3 from, glm::vec3 to) {
    // Without this test a zero vector would still give an angle, because atan2(0, 0) returns 0 and
    // the result would look like a real turn.
    if (from.x * from.x + from.z * from.z <= 0.0f || to.x * to.x + to.z * to.z <= 0.0f)
        return 0.0f;
    // Yaw is measured from +z toward +x. The raw difference can leave the half-turn range: from
    // 170 to -170 degrees it is -340, which the wrap below turns into 20, the short way round.
    float a = glm::degrees(std::atan2(to.x, to.z) - std::atan2(from.x, from.z));
    if (a <= -180.0f)
        a += 360.0f;
    else if (a > 180.0f)
        a -= 360.0f;
    return a;
}

// A null or dead reference is skipped, so the Show methods can switch whole lists of objects
// without testing each one.
void SetActive(const engine::Ref<GameObject>& object, bool active) {
    if (GameObject* go = object.Get())
        go->SetActive(active);
}

using uibuild::Node;
using uibuild::Stretched;

Image* Picture(const std::string& name, GameObject& parent, const char* sprite, glm::vec2 size,
               glm::vec2 at = {0, 0}, bool takesPointer = false) {
    RectNode* node = Node(name, parent, size, at);
    auto* image = node->GetGameObject().AddComponent<Image>();
    image->sprite = sprite;
    // Pictures let the pointer through unless the caller asks otherwise, so decoration does not
    // cover the controls beneath it.
    image->raycastTarget = takesPointer;
    return image;
}

Label* Text(GameObject& parent, const std::string& text, float size, glm::vec2 box, glm::vec2 at = {0, 0}) {
    RectNode* node = Node("Text", parent, box, at);
    auto* label = node->GetGameObject().AddComponent<Label>();
    label->SetText(text);
    label->fontSize = size;
    label->color = kInk;
    label->raycastTarget = false;
    return label;
}

/// A highlight: the hole (round, or a framed rectangle) at the node, and the dim all round it, which
/// takes the pointer so nothing under it acts.
RectNode* CutOut(const std::string& name, GameObject& parent, glm::vec2 hole, bool round,
                 glm::vec2 at = {0, 0}) {
    // The node has exactly the size of the hole, and the dims and the frame are its children.
    // Moving this one node therefore moves the whole highlight.
    RectNode* node = Node(name, parent, hole, at);
    GameObject& object = node->GetGameObject();
    if (round) {
        auto* image = object.AddComponent<Image>();
        image->sprite = "Art/ui/tutorial_hole";
        image->raycastTarget = false;
    }
    // Length of the dim strips, large enough that they still run past the screen edges when the
    // hole sits away from the middle.
    constexpr float far = 3000.0f;
    // The left and right strips take the full height, and the upper and lower ones are only as
    // wide as the hole, so no two overlap and the translucent colour is not doubled. For a hole
    // 760 wide the left strip is centred at -1880 and spans -3380 to -380, ending at the hole's
    // edge.
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> sides{{
        {{-(hole.x / 2 + far / 2), 0}, {far, hole.y + 2 * far}},
        {{hole.x / 2 + far / 2, 0}, {far, hole.y + 2 * far}},
        {{0, hole.y / 2 + far / 2}, {hole.x, far}},
        {{0, -(hole.y / 2 + far / 2)}, {hole.x, far}},
    }};
    for (const auto& [offset, size] : sides) {
        auto* dim = Node("Dim", object, size, offset)->GetGameObject().AddComponent<Image>();
        dim->color = kDim;
    }
    if (!round) {
        // The frame is 24 units larger than the hole in both directions, so it reaches 12 units
        // past each edge and covers the line where the dims begin.
        Image* frame = Picture("Frame", object, "Art/ui/tutorial_frame", hole + glm::vec2(24, 24));
        frame->type = engine::ui::ImageType::Sliced;
        frame->border = {40, 40, 40, 40};
    }
    return node;
}

/// A message on a light panel.
GameObject* Message(GameObject& parent, const std::string& text, glm::vec2 size, glm::vec2 at) {
    Image* panel = Picture("Message", parent, "Art/ui/panel", size, at);
    panel->type = engine::ui::ImageType::Sliced;
    panel->border = {64, 64, 64, 64};
    // The text is the panel's first child. Build relies on that when it moves the text of the mode
    // introductions with GetChild(0).
    Text(panel->GetGameObject(), text, 46, size - glm::vec2(80, 40));
    return &panel->GetGameObject();
}

/// A button over a highlight that shows nothing of its own.
engine::ui::Button* HiddenButton(const std::string& name, GameObject& parent, glm::vec2 size, glm::vec2 at) {
    RectNode* node = Node(name, parent, size, at);
    auto* image = node->GetGameObject().AddComponent<Image>();
    // Zero alpha hides the image, but raycastTarget is left at its default here, since the button
    // needs a graphic that the pointer can hit.
    image->color = {1, 1, 1, 0};
    return node->GetGameObject().AddComponent<engine::ui::Button>();
}

engine::ui::Button* LabelledButton(GameObject& parent, const std::string& text, glm::vec2 at) {
    // The picture has to take the pointer, which Picture leaves off by default. The label on top
    // does not take it, so presses on the words reach the button as well.
    Image* image = Picture("Button", parent, "Art/ui/button_green", {400, 160}, at, true);
    Text(image->GetGameObject(), text, 56, {360, 120}, {0, 8})->color = engine::render::Color::White();
    return image->GetGameObject().AddComponent<engine::ui::Button>();
}

void Click() {
    BillardSound::Instance().PlayUIButtonClick();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------
// CubeMaskGroup

void CubeMaskGroup::Show(const std::vector<glm::vec3>& worldPoints) {
    std::vector<glm::vec2> points;
    for (const glm::vec3& world : worldPoints) {
        glm::vec2 at{0.0f};
        const RectNode* node = GetGameObject().GetComponent<RectNode>();
        const engine::ui::Canvas* canvas = node != nullptr ? node->GetCanvas() : nullptr;
        // The point goes from world to screen to canvas to this node's local space. Without a
        // camera, node or canvas it stays (0, 0) and is still added, so point i keeps matching
        // image i.
        if (camera != nullptr && canvas != nullptr)
            at = node->CanvasToLocal(canvas->ScreenToCanvas(camera->WorldToScreen(world)));
        points.push_back(at);
    }
    Show(points);
}

void CubeMaskGroup::Show(const std::vector<glm::vec2>& points) {
    GetGameObject().SetActive(true);
    // The loop runs over the images, so surplus points are ignored. An empty list leaves the group
    // active with its images hidden.
    for (std::size_t i = 0; i < images.size(); ++i) {
        Image* image = images[i].Get();
        if (image == nullptr)
            continue;
        const bool shown = i < points.size();
        image->GetGameObject().SetActive(shown);
        if (shown)
            if (RectNode* node = image->GetGameObject().GetComponent<RectNode>())
                node->SetAnchoredPosition(points[i]);
    }
}

void CubeMaskGroup::Hide() {
    if (GetGameObject().ActiveSelf())
        GetGameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------------------
// Opening and closing.

void Tutorial::Show(int index, int atStep) {
    // Stored before the switch because Update uses it to choose the gesture handler. It changes
    // even when the chosen case then opens nothing.
    tutorialIndex = index;
    switch (index) {
    case 1:
        ShowTutorial1(atStep);
        break;
    case 2:
        ShowTutorial2(atStep);
        break;
    // For tutorial 3 the second argument is a prop id, not a step number.
    case 3:
        ShowTutorial3(atStep);
        break;
    default:
        engine::Log::Warning("There is no tutorial {}; nothing is shown", index);
        break;
    }
}

void Tutorial::Hide() {
    GetGameObject().SetActive(false);
}

bool Tutorial::IsShown() const {
    return GetGameObject().ActiveSelf();
}

// Clears both drag flags, so a gesture cut short by closing does not continue at the next opening.
// The step is left as it was.
void Tutorial::OnDisable() {
    setCueHeld(false);
    isRotateDrag = false;
    isPointDown = false;
}

void Tutorial::setCueHeld(bool held) {
    if (CueController* cue = CueController::Instance())
        cue->tutorialHoldsTouch = held;
}

void Tutorial::ShowTutorial1(int atStep) {
    SetActive(tutorial2Go, false);
    SetActive(tutorial3Go, false);
    // Zero and negative steps start with aiming; 2 and above go straight to the power slider.
    if (atStep <= 1)
        showStep1();
    else
        showStep2();
    SetActive(tutorial1Go, true);
    GetGameObject().SetActive(true);
    setCueHeld(true);
}

// Valid steps are 0 to 4, one for each description made in Build. The step is both the index of
// the visible text and the number reported when the player finishes.
void Tutorial::ShowTutorial2(int atStep) {
    SetActive(tutorial1Go, false);
    SetActive(tutorial3Go, false);
    // Steps past the last introduction (and the "no step" answer) have nothing to show.
    if (atStep >= 5 || atStep < 0) {
        Hide();
        return;
    }
    step = atStep;
    for (std::size_t i = 0; i < descGoLst.size(); ++i)
        SetActive(descGoLst[i], static_cast<int>(i) == step);
    for (std::size_t i = 0; i < btnGoLst.size(); ++i)
        SetActive(btnGoLst[i], static_cast<int>(i) == step);
    // Step 0 starts on the left mask, step 2 uses the wide pocket mask, and steps 1, 3 and 4 use
    // the right one. Exactly one mask and its button are on at a time.
    const bool left = step == 0;
    const bool pocket = step == 2;
    const bool right = !left && !pocket;
    SetActive(mask_l_go, left);
    SetActive(btn_l_go, left);
    SetActive(mask_p_go, pocket);
    SetActive(btn_p_go, pocket);
    SetActive(mask_r_go, right);
    SetActive(btn_r_go, right);
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = true;
    SetActive(tutorial2Go, true);
    GetGameObject().SetActive(true);
    setCueHeld(true);
    // Build placed the masks once; their height is computed again at each opening so that they
    // follow the current position of the top bar.
    fixPos();
    engine::Log::Info("ShowTutorial2...");
}

void Tutorial::ShowTutorial3(int propId) {
    const PropManager* props = PropManager::Instance();
    // This return comes before any change, so a prop that cannot be spent leaves the overlay as it
    // was.
    if (props == nullptr || !props->CanReduceProp(propId))
        return;
    // Prop ids count from 100: id 100 selects entry 0 and id 101 entry 1. Both lists must be
    // filled in that order.
    const int highlight = propId - 100;
    if (highlight < 0 || highlight >= static_cast<int>(mask_go_lst.size())) {
        // Nothing to point at: an open overlay would only hold the cue's touches.
        engine::Log::Info("Prop {} has no tutorial highlight; nothing is shown", propId);
        return;
    }
    SetActive(tutorial1Go, false);
    SetActive(tutorial2Go, false);
    // The step holds the prop id for now. With 100 or 101 here, Update does not run cueBallStep
    // until OnPropBtnClick sets the step to 2.
    step = propId;
    for (std::size_t i = 0; i < mask_go_lst.size(); ++i)
        SetActive(mask_go_lst[i], static_cast<int>(i) == highlight);
    for (std::size_t i = 0; i < btn_go_lst.size(); ++i)
        SetActive(btn_go_lst[i], static_cast<int>(i) == highlight);
    // An earlier run may have left the cue-ball highlight on, so it is switched off before the
    // prop highlight is shown.
    SetActive(prop_cueMask, false);
    whiteBillard = nullptr;
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = true;
    isPointDown = false;
    SetActive(tutorial3Go, true);
    GetGameObject().SetActive(true);
    setCueHeld(true);
    engine::Log::Info("ShowTutorial3...");
}

// Only the masks change. The step stays 0 and its description stays visible, so the next press
// still finishes introduction 0.
void Tutorial::OnLevel2Step2Click() {
    SetActive(mask_l_go, false);
    SetActive(btn_l_go, false);
    SetActive(mask_r_go, true);
    SetActive(btn_r_go, true);
}

void Tutorial::OnTutorial2NextBtnClick() {
    // The step is reported as it stood during the introduction, also for step 0 after its move
    // from the left to the right mask.
    ApplicationModel::FinishTutorial2(step);
    Hide();
}

void Tutorial::OnPropBtnClick(int propId) {
    if (propId == static_cast<int>(PropId::Hold)) {
        // The Hold prop keeps the overlay open and hands over to cueBallStep. isPointDown is still
        // false from ShowTutorial3, so the release that ends this click is not taken for the end
        // of a drag; a new press on the ball is needed.
        step = 2;
        if (!mask_go_lst.empty())
            SetActive(mask_go_lst[0], false);
        if (!btn_go_lst.empty())
            SetActive(btn_go_lst[0], false);
        const BillardController* balls = BillardController::Instance();
        whiteBillard = balls != nullptr ? balls->GetWhitBillard() : nullptr;
        // The ball can lie anywhere by now, so the highlight is placed at the moment of the click.
        // With no ball it keeps its last position.
        if (const Billard* ball = whiteBillard.Get())
            placeAt(prop_cueMask.Get(), ball->GetTransform().Position());
        SetActive(prop_cueMask, true);
    } else {
        Hide();
    }
    // Reported for every prop at the click. For Hold that is before the ball has been moved.
    ApplicationModel::FinishPropTutorial(propId);
}

bool Tutorial::ifPointTutorialSlider() const {
    const engine::ui::Slider* slider = tutorialSlider.Get();
    if (m_events == nullptr || slider == nullptr)
        return false;
    const engine::Transform& sliderTransform = slider->GetTransform();
    bool inside = false;
    // The whole hit list is searched, not just the topmost object, so something drawn over the
    // slider does not hide it from this test.
    for (GameObject* hit : m_events->RaycastAll(m_events->Pointer().position)) {
        engine::Log::Info("{}", hit->Name());
        // The hit is usually a part of the slider, such as its track, so the walk goes up through
        // the parents until it meets the slider's own transform.
        for (const engine::Transform* t = &hit->GetTransform(); t != nullptr; t = t->Parent())
            if (t == &sliderTransform)
                inside = true;
    }
    return inside;
}

// ---------------------------------------------------------------------------------------------------------
// Tutorial 1.

void Tutorial::showStep1() {
    step = 1;
    SetActive(step1Go, true);
    SetActive(step2Go, false);
    if (CueController* cue = CueController::Instance()) {
        cueTrans = &cue->GetGameObject();
        // The turn is counted from zero, so the cue is straightened first and cueAngle is read
        // back from the transform. An old yaw would otherwise count toward kAimTurn.
        cue->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
        cueAngle = cue->GetTransform().LocalEulerAngles().y;
    }
    isRotateDrag = false;
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = true;
    SetActive(step1AnimGo, true);
    GameObject* mask = maskGroup.Get();
    if (mask != nullptr && mask->GetTransform().ChildCount() > 0)
        placeAt(&mask->GetTransform().GetChild(0).GetGameObject(), kGoalPoint);
    // Child 0 of the step is the message and child 1 the hint's holder, in the order Build creates
    // them. Reordering them there would move the wrong object here.
    if (GameObject* hints = step1Go.Get(); hints != nullptr && hints->GetTransform().ChildCount() > 1)
        placeAt(&hints->GetTransform().GetChild(1).GetGameObject(), kDragHintPoint);
    showMaskChild(0);
}

void Tutorial::showStep2() {
    step = 2;
    SetActive(step1Go, false);
    SetActive(step2Go, true);
    isPointDown = false;
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = true;
    // The hint hand stays off at first. When the aim drag leads here the finger is still down; its
    // release reaches powerStep with isPointDown false, and that turns the hand on.
    SetActive(step2AnimGo, false);
    // The tutorial's slider and its highlight stand over the shot controls' slider.
    if (const PowerSlider* power = powerSlider.Get()) {
        const RectNode* real = power->GetGameObject().GetComponent<RectNode>();
        const engine::ui::Canvas* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
        if (real != nullptr && canvas != nullptr) {
            // The real slider's centre is taken in canvas coordinates and used directly as a
            // position on the overlay, which needs both canvases to share the same units and
            // origin.
            const glm::vec2 centre = SnapToPixel(real->LocalToCanvas(real->LocalRect().Center()));
            if (engine::ui::Slider* slider = tutorialSlider.Get())
                if (RectNode* node = slider->GetGameObject().GetComponent<RectNode>())
                    node->SetAnchoredPosition(centre);
            if (GameObject* mask = maskGroup.Get(); mask != nullptr && mask->GetTransform().ChildCount() > 1)
                if (RectNode* node =
                        mask->GetTransform().GetChild(1).GetGameObject().GetComponent<RectNode>())
                    node->SetAnchoredPosition(centre);
        }
    }
    // endStep2 deactivates this slider, so a repeated run has to switch it on again as well as
    // empty it.
    if (engine::ui::Slider* slider = tutorialSlider.Get()) {
        slider->SetValue(0.0f);
        slider->GetGameObject().SetActive(true);
    }
    showMaskChild(1);
}

void Tutorial::showMaskChild(int index) {
    GameObject* mask = maskGroup.Get();
    if (mask == nullptr)
        return;
    mask->SetActive(true);
    engine::Transform& group = mask->GetTransform();
    // One child at most stays on: 0 for the goal ball, 1 for the slider. An index with no child
    // hides them all.
    for (std::size_t i = 0; i < group.ChildCount(); ++i)
        group.GetChild(i).GetGameObject().SetActive(static_cast<int>(i) == index);
}

void Tutorial::aimStep() {
    CueController* cue = CueController::Instance();
    // The turn starts once the cue has come to the ball (its own aim start sets its yaw before that).
    if (cue == nullptr || !cue->canRotate)
        return;
    const engine::ui::PointerState pointer = m_events->Pointer();
    // A drag counts only if its press arrives while the cue can rotate. A finger already down at
    // that moment has to be lifted and pressed again.
    if (pointer.down)
        isRotateDrag = true;
    if (pointer.held && isRotateDrag) {
        SetActive(step1AnimGo, false);
        rotateToward(pointer.position);
    }
    // The step is tested again because rotateToward may have just moved on to step 2, and the aim
    // hint must not come back then.
    if (pointer.up && step == 1) {
        if (isRotateDrag) {
            isRotateDrag = false;
            rotateToward(pointer.position);
        }
        if (step == 1)
            SetActive(step1AnimGo, true);
    }
}

void Tutorial::rotateToward(glm::vec2 pixel) {
    CueController* cue = CueController::Instance();
    if (cue == nullptr || step != 1)
        return;
    const glm::vec3 w = cue->ScreenToWorld(pixel);
    // The height is dropped, so the pointer is compared with the cue in the table plane.
    const glm::vec3 target{w.x, 0.0f, w.z};
    const glm::vec3 p = cue->GetTransform().Position();
    float a = SignedYaw(dragPos - p, target - p);
    // Updated before the direction test, so a sweep the wrong way still moves the reference.
    // Turning back then counts from the new point and need not first make up the lost angle.
    dragPos = target;
    // With a factor of 5, a sweep of 4.7 degrees about the cue's position is enough for the full
    // 23.5.
    a *= kAimTurnScale;
    if (a < 0.0f)
        return; // the cue only turns one way
    cueAngle += a;
    // Clamped so that every player shoots along the same line: from 20 degrees, a 1 degree sweep
    // adds 5 and gives 25, which is cut to 23.5 and ends the step.
    const bool reached = cueAngle >= kAimTurn;
    if (reached)
        cueAngle = kAimTurn;
    cue->GetTransform().SetLocalEulerAngles({0.0f, cueAngle, 0.0f});
    cue->TutorialUpdate();
    if (reached)
        showStep2();
}

void Tutorial::powerStep() {
    const engine::ui::PointerState pointer = m_events->Pointer();
    engine::ui::Slider* slider = tutorialSlider.Get();
    if (slider == nullptr)
        return;
    // Only a press that begins on the slider arms the shot. A finger that slides onto it from
    // elsewhere does not.
    if (pointer.down && ifPointTutorialSlider())
        isPointDown = true;
    if (pointer.held && isPointDown) {
        SetActive(step2AnimGo, false);
        // The shot controls' slider copies the tutorial's value during the drag, so the two show
        // the same power.
        if (PowerSlider* power = powerSlider.Get())
            if (engine::ui::Slider* real = power->GetSlider())
                real->SetValue(slider->Value());
    }
    if (!pointer.up)
        return;
    // A release that did not start on the slider brings the hint hand back and leaves the power
    // alone.
    if (!isPointDown) {
        SetActive(step2AnimGo, true);
        return;
    }
    isPointDown = false;
    // The comparison is strict: a value of exactly 0.2 does not shoot. It falls through to the
    // reset and the player can try again.
    if (slider->Value() > kShotThreshold) {
        endStep2();
        return;
    }
    slider->SetValue(0.0f);
    tweenPowerTo0(kMissTweenBack, false);
}

void Tutorial::endStep2() {
    // Input to the overlay is cut at once, because it stays open until the slider has run back.
    if (engine::ui::CanvasGroup* group = _canvasGroup.Get())
        group->interactable = false;
    SetActive(step2AnimGo, false);
    engine::ui::Slider* slider = tutorialSlider.Get();
    // Read before the slider is hidden; this one value drives both the shot and the real slider.
    // Without a slider the power is 0.
    const float power = slider != nullptr ? slider->Value() : 0.0f;
    if (slider != nullptr)
        slider->GetGameObject().SetActive(false);
    if (GameManager* flow = GameManager::Instance())
        flow->StepStart(power);
    if (PowerSlider* real = powerSlider.Get())
        if (engine::ui::Slider* s = real->GetSlider())
            s->SetValue(power);
    // The true argument closes the overlay when the tween ends, so the overlay outlasts the shot's
    // start by 0.2 seconds.
    tweenPowerTo0(kShotTweenBack, true);
}

void Tutorial::tweenPowerTo0(float seconds, bool finishAfter) {
    engine::Ref<Tutorial> self(this);
    // The callback runs later, so it holds a reference it can test and not a bare this; the
    // overlay may be gone by then.
    auto finish = [self, finishAfter] {
        Tutorial* overlay = self.Get();
        if (!finishAfter || overlay == nullptr)
            return;
        // Step 3 matches no handler in Update, so tutorial 1 reacts to no further gestures.
        overlay->step = 3;
        SetActive(overlay->step2Go, false);
        overlay->Hide();
    };
    PowerSlider* power = powerSlider.Get();
    engine::ui::Slider* real = power != nullptr ? power->GetSlider() : nullptr;
    // With no slider to animate, the ending runs at once. Otherwise the overlay would stay open
    // and keep holding the cue.
    if (real == nullptr) {
        finish();
        return;
    }
    // A return from an earlier miss may still be running. Two tweens on one slider would write
    // different values to it in the same frame.
    engine::Tweens::Kill(*real);
    engine::Ref<engine::ui::Slider> target(real);
    engine::Tweens::To<float>(
        engine::Ref<engine::Object>(real),
        [target] {
            const engine::ui::Slider* s = target.Get();
            return s != nullptr ? s->Value() : 0.0f;
        },
        [target](float v) {
            if (engine::ui::Slider* s = target.Get())
                s->SetValue(v);
        },
        0.0f, seconds)
        .OnComplete(finish);
}

// ---------------------------------------------------------------------------------------------------------
// Tutorial 3: the cue ball moved by hand.

void Tutorial::cueBallStep() {
    CueController* cue = CueController::Instance();
    if (cue == nullptr)
        return;
    const engine::ui::PointerState pointer = m_events->Pointer();
    // The position of the press decides, not the current one, so the drag has to begin on the
    // ball. Other presses are ignored and the step goes on waiting.
    if (pointer.down && cue->IsWhiteDragRange(cue->ScreenToWorld(pointer.downPosition))) {
        cue->HoldWhiteUp();
        cue->whiteDragSpend = 0.0f;
        // Hiding the highlight clears the view during the move. The overlay's root stays active,
        // so Update keeps running and the cue stays held.
        SetActive(tutorial3Go, false);
        isPointDown = true;
    }
    if (pointer.held && isPointDown) {
        cue->TutorialDragWhite(pointer.position);
        // Adds up the seconds the ball is held, starting from the zero set at the press.
        cue->whiteDragSpend += engine::Engine::Current().Time().deltaTime;
    }
    // The ball is put down before the overlay closes. Only a release that ends a real grab gets
    // here, so a stray tap does not finish the tutorial.
    if (pointer.up && isPointDown) {
        isPointDown = false;
        cue->HoldWhiteDown();
        step = -1;
        Hide();
    }
}

// ---------------------------------------------------------------------------------------------------------
// Frame work and placing.

void Tutorial::Update() {
    // The hint hands sweep over and over: the drag hint to the left (the way that turns the cue), the
    // slider hint up the bar.
    const double t = std::fmod(engine::Engine::Current().Time().realtime, kHintCycle) / kHintCycle;
    // The sweep takes the first 70 percent of the cycle, 0.98 of 1.4 seconds, and the hand then
    // rests at its end for 0.42 seconds. The next line eases both ends: f = 0.25 gives about 0.156
    // and f = 0.5 gives 0.5.
    const auto f = static_cast<float>(t < 0.7 ? t / 0.7 : 1.0);
    const float eased = f * f * (3.0f - 2.0f * f);
    // The hand moves from (40, -40) to (-160, 0) relative to its holder. The holder was placed on
    // the table point, so the sweep does not disturb that placement.
    if (GameObject* hand = step1AnimGo.Get(); hand != nullptr && hand->ActiveInHierarchy())
        if (RectNode* node = hand->GetComponent<RectNode>())
            node->SetAnchoredPosition({40.0f - 200.0f * eased, -40.0f + 40.0f * eased});
    if (GameObject* hand = step2AnimGo.Get(); hand != nullptr && hand->ActiveInHierarchy())
        if (RectNode* node = hand->GetComponent<RectNode>())
            node->SetAnchoredPosition({50.0f, -300.0f + 420.0f * eased});

    // Without a pointer source the hints still move, but no gesture is read.
    if (m_events == nullptr)
        return;
    // Tutorial 2 has no branch here because its buttons do all the work.
    if (tutorialIndex == 1) {
        if (step == 1)
            aimStep();
        else if (step == 2)
            powerStep();
    } else if (tutorialIndex == 3 && step == 2) {
        cueBallStep();
    }
}

glm::vec2 Tutorial::WorldToCanvas(glm::vec3 world) const {
    const engine::ui::Canvas* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
    // Without a camera or canvas the answer is (0, 0), and placeAt then puts its object there.
    if (m_camera == nullptr || canvas == nullptr)
        return {0.0f, 0.0f};
    return canvas->ScreenToCanvas(m_camera->WorldToScreen(world));
}

void Tutorial::placeAt(GameObject* object, glm::vec3 world) const {
    if (object == nullptr)
        return;
    if (RectNode* node = object->GetComponent<RectNode>())
        node->SetAnchoredPosition(SnapToPixel(WorldToCanvas(world)));
}

glm::vec2 Tutorial::SnapToPixel(glm::vec2 canvasPoint) const {
    // A highlight's edges on whole pixels: the dims round it then meet without a seam.
    const engine::ui::Canvas* canvas = GetGameObject().GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr)
        return canvasPoint;
    // Rounds in screen pixels and converts back. At two canvas units to a pixel with a common
    // origin, 100.6 becomes pixel 50.3, then 50, and returns as 100.
    return canvas->ScreenToCanvas(glm::round(canvas->CanvasToScreen(canvasPoint)));
}

void Tutorial::fixPos() {
    const float y = IngamePositionCalculator::GetFixedTopY() + kTopFixedOffset;
    // Only y is replaced, so each mask and button keeps its own place along the bar.
    for (const auto& ref : topFixedRectTransLst2)
        if (RectNode* node = ref.Get())
            node->SetAnchoredPosition({node->AnchoredPosition().x, y});
}

// ---------------------------------------------------------------------------------------------------------
// The overlay's layout.

Tutorial* Tutorial::Build(GameObject& parent, int screenWidth, int screenHeight) {
    GameObject* root = GameObject::Create("Tutorial", &parent);
    // Switched off before the components are added, so the overlay stays closed during the build
    // and until a Show. The caller still has to supply the event system, the camera and
    // powerSlider, which are not set here.
    root->SetActive(false);
    auto* canvas = root->AddComponent<engine::ui::Canvas>();
    canvas->SetScreenSize(screenWidth, screenHeight);
    canvas->sortingOrder = kSortingOrder;
    auto* tutorial = root->AddComponent<Tutorial>();
    tutorial->_canvasGroup = root->AddComponent<engine::ui::CanvasGroup>();
    engine::Ref<Tutorial> self(tutorial);

    // Tutorial 1: the first shot.
    GameObject& t1 = Stretched("Tutorial1", *root)->GetGameObject();
    tutorial->tutorial1Go = &t1;
    GameObject& masks = Stretched("MaskGroup", t1)->GetGameObject();
    tutorial->maskGroup = &masks;
    // The order of these two matters: steps 1 and 2 find their highlights as children 0 and 1 of
    // the group.
    CutOut("Highlight1", masks, glm::vec2(kGoalHighlight), true);
    CutOut("Highlight2", masks, {180, 860}, false);

    GameObject& step1 = Stretched("Step1", t1)->GetGameObject();
    tutorial->step1Go = &step1;
    Message(step1, "Drag on the table to turn the cue\ntoward the ball", {900, 230}, {0, -520});
    // A small holder carries the hand: showStep1 places the holder on the table, and Update moves
    // the hand inside it.
    GameObject& dragHint = Node("DragHint", step1, {10, 10})->GetGameObject();
    tutorial->step1AnimGo = &Picture("Hand", dragHint, "Art/ui/tutorial_hand", {150, 150})->GetGameObject();

    GameObject& step2 = Stretched("Step2", t1)->GetGameObject();
    tutorial->step2Go = &step2;
    Message(step2, "Slide the power up\nand let go to shoot", {720, 230}, {-140, -520});
    RectNode* sliderNode = Node("TutorialSlider", step2, {112, 720});
    GameObject& sliderObject = sliderNode->GetGameObject();
    // The track is the part of the slider set to take the pointer. The fill, the knob and the hand
    // let it through, so presses on them land on the track.
    Picture("Track", sliderObject, "Art/ui/power_track", {112, 720}, {0, 0}, true);
    // As on the shot controls: the flowing fill rises with the value, the knob rides its top.
    RectNode* fillNode = Stretched("Fill", sliderObject);
    // The inset leaves 56 by 668 of the 112 by 720 slider. The handle area uses the same inset,
    // which keeps the knob level with the top of the fill.
    fillNode->SetSizeDelta({-56, -52});
    Image* fill = fillNode->GetGameObject().AddComponent<Image>();
    fill->sprite = "Art/ui/power_flow";
    fill->type = engine::ui::ImageType::Filled;
    fill->fillMethod = engine::ui::FillMethod::Vertical;
    fill->fillAmount = 0.0f;
    fill->raycastTarget = false;
    RectNode* handleArea = Stretched("HandleArea", sliderObject);
    handleArea->SetSizeDelta({-56, -52});
    RectNode* handle = Node("Handle", handleArea->GetGameObject(), {130, 130});
    Image* knob = handle->GetGameObject().AddComponent<Image>();
    knob->sprite = "Art/ui/slider_knob";
    knob->raycastTarget = false;
    auto* slider = sliderObject.AddComponent<engine::ui::Slider>();
    slider->direction = engine::ui::SliderDirection::BottomToTop;
    slider->handleRect = handle;
    engine::Ref<Image> fillRef(fill);
    slider->onValueChanged.Add(
        [fillRef](float value) {
            if (Image* f = fillRef.Get())
                f->fillAmount = value;
        },
        fill);
    tutorial->tutorialSlider = slider;
    tutorial->step2AnimGo =
        &Picture("Hand", sliderObject, "Art/ui/tutorial_hand", {150, 150}, {50, -300})->GetGameObject();

    // Tutorial 2: the game modes' introductions, over the top bar.
    GameObject& t2 = Stretched("Tutorial2", *root)->GetGameObject();
    tutorial->tutorial2Go = &t2;
    // The masks' height is an odd number of pixels: on the phone-shaped screen their centre (the top bar's
    // y + 90) falls between two pixels, and their edges then fall on whole pixels.
    const float top = IngamePositionCalculator::GetFixedTopY() + kTopFixedOffset;
    struct Mask {
        const char* name;
        glm::vec2 size;
        float x;
    };
    // The order left, right, pocket is used by index below. The left mask spans x -525 to 225 and
    // the right one 240 to 480; the pocket mask, -520 to 520, covers nearly the same stretch in
    // one piece.
    const std::array<Mask, 3> maskSpecs{
        {{"MaskLeft", {750, 402}, -150}, {"MaskRight", {240, 402}, 360}, {"MaskPocket", {1040, 402}, 0}}};
    std::array<RectNode*, 3> maskNodes{};
    std::array<engine::ui::Button*, 3> maskButtons{};
    for (std::size_t i = 0; i < maskSpecs.size(); ++i) {
        maskNodes[i] = CutOut(maskSpecs[i].name, t2, maskSpecs[i].size, false, {maskSpecs[i].x, top});
        maskButtons[i] = HiddenButton(std::string(maskSpecs[i].name) + "Button", t2, maskSpecs[i].size,
                                      {maskSpecs[i].x, top});
        // Mask and button are both registered, so fixPos moves them together and the clickable
        // area stays on the visible hole.
        tutorial->topFixedRectTransLst2.emplace_back(maskNodes[i]);
        tutorial->topFixedRectTransLst2.emplace_back(
            maskButtons[i]->GetGameObject().GetComponent<RectNode>());
    }
    tutorial->mask_l_go = &maskNodes[0]->GetGameObject();
    tutorial->mask_r_go = &maskNodes[1]->GetGameObject();
    tutorial->mask_p_go = &maskNodes[2]->GetGameObject();
    tutorial->btn_l_go = &maskButtons[0]->GetGameObject();
    tutorial->btn_r_go = &maskButtons[1]->GetGameObject();
    tutorial->btn_p_go = &maskButtons[2]->GetGameObject();
    maskButtons[0]->onClick.Add([self] {
        Click();
        if (Tutorial* t = self.Get())
            t->OnLevel2Step2Click();
    });
    // The right and pocket buttons both finish the introduction; only the left one leads to
    // another mask.
    for (std::size_t i = 1; i < maskButtons.size(); ++i)
        maskButtons[i]->onClick.Add([self] {
            Click();
            if (Tutorial* t = self.Get())
                t->OnTutorial2NextBtnClick();
        });
    // The position in this list is the step number. A new entry also needs the upper limit in
    // ShowTutorial2 raised, or it is not shown.
    const std::array<const char*, 5> descriptions{
        "Your shots are counted:\nclear the table before they run out",
        "Pot the marked balls:\nthe others do not count",
        "Pot the balls into\nthe marked pocket",
        "Pot the balls in the order\nshown at the top",
        "Challenge levels mix the rules:\nread the goal at the top",
    };
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        GameObject* desc = Message(t2, descriptions[i], {900, 420}, {0, 150});
        // The text is raised by 60 to make room for the button at -110 on the same panel.
        if (RectNode* text = desc->GetTransform().GetChild(0).GetGameObject().GetComponent<RectNode>())
            text->SetAnchoredPosition({0, 60});
        tutorial->descGoLst.emplace_back(desc);
        engine::ui::Button* next = LabelledButton(*desc, "Got it", {0, -110});
        tutorial->btnGoLst.emplace_back(&next->GetGameObject());
        // The first introduction's button follows its masks: the left one first, then the right one.
        next->onClick.Add([self, i] {
            Click();
            Tutorial* t = self.Get();
            if (t == nullptr)
                return;
            // In introduction 0 the first press finds the left mask on and moves to the right one;
            // the second finds it off and finishes.
            if (i == 0 && t->mask_l_go.Get() != nullptr && t->mask_l_go.Get()->ActiveSelf())
                t->OnLevel2Step2Click();
            else
                t->OnTutorial2NextBtnClick();
        });
    }

    // Tutorial 3: the props.
    GameObject& t3 = Stretched("Tutorial3", *root)->GetGameObject();
    tutorial->tutorial3Go = &t3;
    const std::array<std::pair<PropId, const char*>, 2> props{{
        {PropId::Hold, "Tap the hand, then move\nthe cue ball where you like"},
        {PropId::Aim, "Tap to lengthen the guide line\nfor this shot"},
    }};
    // Entries must follow the prop ids, since ShowTutorial3 uses the id minus 100 as the index
    // into the lists filled here.
    for (const auto& [id, text] : props) {
        const int propId = static_cast<int>(id);
        // A prop without a slot position falls back to (0, 0).
        const glm::vec2 slot =
            IngamePositionCalculator::GetPropSlotPosition(propId).value_or(glm::vec2(0.0f));
        RectNode* mask = CutOut("PropMask", t3, glm::vec2(kPropHighlight), true, slot);
        // The message is a child of the mask, so its x cancels the slot's offset: with a slot at x
        // = 300 it sits at -300 from the mask and lands at x = 0 of the overlay.
        Message(mask->GetGameObject(), text, {860, 230}, {-slot.x, 330});
        tutorial->mask_go_lst.emplace_back(&mask->GetGameObject());
        engine::ui::Button* button = HiddenButton("PropButton", t3, glm::vec2(kPropHighlight), slot);
        // The prop is switched on before the tutorial moves on, so the cue-ball step starts after
        // UseProp has been called. The id is captured by value because the loop variable is gone
        // when the click comes.
        button->onClick.Add([self, propId] {
            Click();
            if (PropManager* manager = PropManager::Instance())
                manager->UseProp(propId);
            if (Tutorial* t = self.Get())
                t->OnPropBtnClick(propId);
        });
        tutorial->btn_go_lst.emplace_back(&button->GetGameObject());
    }
    // The dims of this highlight do not get in the way of the drag, because cueBallStep reads the
    // pointer from the event system and not through a button.
    RectNode* cueMask = CutOut("CueBallMask", t3, glm::vec2(kCueBallHighlight), true);
    Message(cueMask->GetGameObject(), "Drag the cue ball to a new spot", {860, 160}, {0, -300});
    tutorial->prop_cueMask = &cueMask->GetGameObject();
    return tutorial;
}

} // namespace game
