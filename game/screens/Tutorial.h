#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Slider.h"
#include "game/billiards/Billard.h"
#include "game/billiards/PowerSlider.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class GameObject;
}
namespace engine::render {
class Camera;
}
namespace engine::ui {
class EventSystem;
}

namespace game {

/// A small group of highlight images kept with the tutorial: each shown image sits at one point.
class CubeMaskGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::ui::Image>> images;
    /// Maps table points to the canvas (not owned; none: world points cannot be placed).
    const engine::render::Camera* camera = nullptr;

    /// Activates the group and puts image i at world point i; images beyond the points are hidden.
    void Show(const std::vector<glm::vec3>& worldPoints);
    /// The same with positions in the images' parent (x, y).
    void Show(const std::vector<glm::vec2>& points);
    /// Deactivates the group when it is active.
    void Hide();
};

/// The tutorial overlay, outside the screen stack. Tutorial 1 teaches the first shot on Normal level 1: a
/// drag turns the cue by 23.5 degrees, then the tutorial's own power slider takes the shot. Tutorial 2
/// introduces a game mode: a description with highlight masks over the top bar and their buttons.
/// Tutorial 3 points at a prop button, and for the Hold prop guides a move of the cue ball by hand. While a
/// step is shown the cue takes no touch of its own: the overlay hands it the step's gesture.
class Tutorial : public engine::Component {
public:
    /// The aim step's turn: degrees in all, and the factor on each swept angle.
    static constexpr float kAimTurn = 23.5f;
    static constexpr float kAimTurnScale = 5.0f;
    /// The power step shoots only above this slider value.
    static constexpr float kShotThreshold = 0.2f;
    /// Seconds of the real slider's return to 0 after a shot, and after a release that does not shoot.
    static constexpr float kShotTweenBack = 0.2f;
    static constexpr float kMissTweenBack = 0.1f;
    /// Table points of the aim step: the goal ball's highlight and the drag hint.
    static constexpr glm::vec3 kGoalPoint{0.35f, 0.0f, 0.75f};
    static constexpr glm::vec3 kDragHintPoint{0.02f, 0.0f, 0.0f};
    /// Canvas units above the top bar's y at which the mode introductions' rectangles sit.
    static constexpr float kTopFixedOffset = 90.0f;

    engine::Ref<engine::ui::CanvasGroup> _canvasGroup;
    // Tutorial 1.
    engine::Ref<engine::GameObject> tutorial1Go;
    /// One highlight per step as its children, under a canvas of its own.
    engine::Ref<engine::GameObject> maskGroup;
    engine::Ref<engine::GameObject> step1Go;
    engine::Ref<engine::GameObject> step1AnimGo;
    engine::Ref<engine::GameObject> step2Go;
    engine::Ref<engine::GameObject> step2AnimGo;
    engine::Ref<engine::ui::Slider> tutorialSlider;
    /// The shot controls' power slider, shown moving along.
    engine::Ref<PowerSlider> powerSlider;
    // Run-time state.
    int tutorialIndex = 0;
    int step = 0;
    glm::vec3 dragPos{0.0f};
    bool isRotateDrag = false;
    float cueAngle = 0.0f;
    engine::Ref<engine::GameObject> cueTrans;
    bool isPointDown = false;
    // Tutorial 2.
    engine::Ref<engine::GameObject> tutorial2Go;
    engine::Ref<engine::GameObject> mask_l_go;
    engine::Ref<engine::GameObject> mask_r_go;
    engine::Ref<engine::GameObject> mask_p_go;
    std::vector<engine::Ref<engine::GameObject>> descGoLst;
    engine::Ref<engine::GameObject> btn_l_go;
    engine::Ref<engine::GameObject> btn_r_go;
    engine::Ref<engine::GameObject> btn_p_go;
    std::vector<engine::Ref<engine::GameObject>> btnGoLst;
    std::vector<engine::Ref<engine::ui::RectNode>> topFixedRectTransLst2;
    // Tutorial 3.
    engine::Ref<engine::GameObject> tutorial3Go;
    /// Prop highlights and their buttons: index 0 for the Hold prop, 1 for the Aim prop.
    std::vector<engine::Ref<engine::GameObject>> mask_go_lst;
    std::vector<engine::Ref<engine::GameObject>> btn_go_lst;
    engine::Ref<engine::GameObject> prop_cueMask;
    engine::Ref<Billard> whiteBillard;

    /// The pointer source and the camera that maps the table to the screen (not owned).
    void SetEventSystem(const engine::ui::EventSystem* events) { m_events = events; }
    void SetCamera(const engine::render::Camera* camera) { m_camera = camera; }

    /// Opens tutorial 1, 2 or 3 at the step; another index opens nothing.
    virtual void Show(int index, int atStep);
    /// Deactivates the overlay.
    virtual void Hide();
    void ShowTutorial1(int atStep);
    void ShowTutorial2(int atStep);
    void ShowTutorial3(int propId);
    /// The left button of the Normal level 2 introduction: on to the right mask.
    void OnLevel2Step2Click();
    /// The introduction's button: its step is done and the overlay closes.
    void OnTutorial2NextBtnClick();
    /// The highlighted prop button (after the prop was switched on).
    void OnPropBtnClick(int propId);
    /// Whether the pointer lies on the tutorial slider.
    [[nodiscard]] bool ifPointTutorialSlider() const;

    /// Whether a step is shown (the overlay is open).
    [[nodiscard]] bool IsShown() const;
    /// Where a table point falls on the overlay's canvas.
    [[nodiscard]] glm::vec2 WorldToCanvas(glm::vec3 world) const;
    /// The canvas point moved onto the nearest whole screen pixel.
    [[nodiscard]] glm::vec2 SnapToPixel(glm::vec2 canvasPoint) const;

    /// Builds the overlay in the game's art under the canvas (its own canvas, above the screens), closed.
    static Tutorial* Build(engine::GameObject& parent, int screenWidth, int screenHeight);

protected:
    void Update() override;
    void OnDisable() override;

private:
    void showStep1();
    void showStep2();
    void endStep2();
    void aimStep();
    void powerStep();
    void cueBallStep();
    void rotateToward(glm::vec2 pixel);
    void fixPos();
    void placeAt(engine::GameObject* object, glm::vec3 world) const;
    void showMaskChild(int index);
    void tweenPowerTo0(float seconds, bool finishAfter);
    void setCueHeld(bool held);

    const engine::ui::EventSystem* m_events = nullptr;
    const engine::render::Camera* m_camera = nullptr;
};

} // namespace game
