#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/Color.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysicsData.h"
#include "game/billiards/BillardStatus.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/CueSkin.h"
#include "game/billiards/ShowLine.h"
#include "game/records/CueSkinData.h"
#include "game/records/LevelEnums.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <functional>
#include <optional>

namespace engine::render {
class Camera;
class Renderer;
class TextureCache;
} // namespace engine::render

namespace engine::ui {
class EventSystem;
}

namespace game {

class BillardController;
class CircleLineRenderer;
class CueSkinDataSet;
class GuideSprite;

/// The cue: the one object through which the player aims and shoots. While aiming is allowed it reads the
/// pointer every frame and turns about the vertical axis through the cue ball (drag on the table, tap a
/// ball or a point, or the fine-rotation strip); with the Hold prop the cue ball can be picked up and put
/// on another legal spot. After every change of aim it sweeps the ball along the cue and lays the guide
/// (the line to the first contact, the ring there, the deflection and object-ball lines); the same sweep
/// gives the ball set the predicted contact for its first-hit fix. It then shows the cue's view pulled
/// back with the power and takes the shot.
class CueController : public engine::Component {
public:
    /// Prop ids of the Hold and Aim props.
    static constexpr int kHoldPropId = 100;
    static constexpr int kAimPropId = 101;
    /// Degrees per second of a tap turn, and its longest time.
    static constexpr float tapSpeed = 1500.0f;
    static constexpr float kLongestTapTurn = 0.12f;
    /// Speed of the aim test, whose roll sets the guide's reach.
    static constexpr float maxRange = 2.0f;
    /// Seconds over which a held ball's lift grows to its full offset.
    static constexpr float kHoldLiftTime = 0.1f;
    /// Seconds of the cue view's slide-in and strike.
    static constexpr float kSlideTime = 0.15f;

    /// A strike handed to the game flow: the strike data, whether the first-hit fix applies, and the
    /// predicted first-contact centre.
    using StrikeCallback = std::function<void(const BillardPhysicsData&, bool, glm::vec3)>;

    /// The cue of the scene (the first one created), or null.
    [[nodiscard]] static CueController* Instance();

    // [SECTION] Settings and scene references.
    float M = 0.567f;
    engine::Ref<engine::GameObject> cueSkinParent;
    engine::Ref<ShowLine> startLine;
    engine::Ref<engine::GameObject> circleLine;
    engine::Ref<ShowLine> endLine;
    engine::Ref<ShowLine> hitLine;
    glm::vec3 handBias{0.02f, 0.12f, 0.0f};
    float ballSlowRate = 0.2f;
    float littleRoateScale = 20.0f;
    float cueMinVel = 0.2f;
    float whiteDragRate = 2.0f;
    float billardTapRangeRate = 1.8f;
    float tapTimeSensitivity = 0.5f;
    float tapDisSensitivity = 0.05f;
    /// Layers the guide's sweep meets: the cushions and the balls.
    engine::LayerMask layerMask =
        engine::LayerBit(BillardWorld::kCushionLayer) | engine::LayerBit(BillardWorld::kBallLayer);
    glm::vec3 cueBias{0.0f, 0.1f, -0.03f};
    /// The cue-skin catalogue; the running engine's when null.
    CueSkinDataSet* cueSkinDataSet = nullptr;
    /// The shown skin: its record and its view.
    CueSkinData cueSkinData;
    engine::Ref<CueSkin> cueSkin;
    engine::render::Color prop101Color{0.1f, 0.7f, 0.0f, 0.6f};
    engine::render::Color defaultLineColor{1.0f, 1.0f, 1.0f, 0.5f};
    engine::render::Color circleDefaultColor{189.0f / 255.0f, 210.0f / 255.0f, 154.0f / 255.0f, 1.0f};
    /// Texture mix of the object-ball line by ball colour index.
    std::array<float, 9> mixed_rate_lst{1.0f, 0.4f, 1.0f, 0.8f, 0.8f, 0.4f, 0.8f, 0.5f, 0.8f};

    // [SECTION] State.
    bool canHoldWhite = false;
    bool isLoneLine = false;
    /// Set while a tutorial step is shown: the cue then takes no touch, and only the step's gesture (which
    /// the tutorial hands to the cue itself) acts.
    bool tutorialHoldsTouch = false;
    bool canRotate = false;
    bool isRotateDrag = false;
    glm::vec3 dragPos{0.0f};
    float angleRate = 1.0f;
    glm::vec3 targetNormal{0.0f};
    bool isTapChange = false;
    float tapSpend = 0.0f;
    float tapStart = 0.0f;
    float tapTraget = 0.0f;
    float tapDuration = 0.0f;
    double downTime = 0.0;
    glm::vec3 downPos{0.0f};
    bool needFixFirstHit = false;
    glm::vec3 fixedFirstHitPos{0.0f};
    std::optional<BillardStatus> fixedStatus;
    engine::Ref<Billard> whiteBillard;
    glm::vec3 startPosition{0.0f};
    float slideTime = 0.0f;
    float slideDistance = 0.0f;
    float wholeTime = 0.0f;
    float wholeDistance = 0.0f;
    bool isWhiteDrag = false;
    float whiteDragSpend = 0.0f;
    glm::vec2 point{0.0f};
    float prop101LineRate = 0.2f;
    std::int32_t hitLineNumber = -1;
    glm::vec3 aimWhite{0.0f};
    bool isLegal = false;
    /// The guide's sweep: origin and unit direction.
    struct Ray {
        glm::vec3 origin{0.0f};
        glm::vec3 direction{0.0f};
    };
    Ray nextRay;

    // [SECTION] Wiring.
    /// Builds a cue object with its view parent, the three strips and the ring (sprites under it), inactive,
    /// as the scene holds it; answers its controller.
    static CueController* CreateDefault(BillardWorld* world);
    /// The pointer source (not owned; none: no touch input).
    void SetEventSystem(const engine::ui::EventSystem* events) { m_events = events; }
    /// The camera that maps screen pixels to the table (not owned; none: the scene's, else a default one).
    void SetCamera(const engine::render::Camera* camera) { m_camera = camera; }
    /// The camera the touches are read through, or null.
    [[nodiscard]] const engine::render::Camera* ViewCamera() const { return m_camera; }
    /// The physics world the guide sweeps (not owned; none: the ball set's).
    void SetWorld(BillardWorld* world);

    // [SECTION] Aiming.
    /// Starts aiming the next shot along a direction.
    void StartCheck(glm::vec3 direction);
    /// Fine rotation from the strip, in pixels of finger movement.
    void LittleRotate(float moveX);
    /// Hides the hand hint and re-reads the Hold and Aim props.
    void RestBuffStatus();
    /// Re-reads the Hold prop and shows the hand hint when allowed.
    void SetHoldWhite();
    /// Re-reads the Aim prop, recolours the lines and redraws the guide while the player aims.
    void SetLongLine();
    /// The point lies horizontally strictly within whiteDragRate x R of the cue ball.
    [[nodiscard]] bool IsWhiteDragRange(glm::vec3 position) const;
    /// Picks the cue ball up / puts it down where it stands.
    void HoldWhiteUp();
    void HoldWhiteDown();
    /// Moves the held cue ball to a screen position as a drag does.
    void TutorialDragWhite(glm::vec2 screenPosition);
    /// Redraws the guide.
    void TutorialUpdate() { rayCastNext(); }
    /// The cue's forward direction.
    [[nodiscard]] glm::vec3 Towards() const;
    /// Turns the cue so that its forward axis points at the target (horizontally).
    void LookAt(glm::vec3 target);

    // [SECTION] Aiming helpers the flows above use, open to tests and tools.
    void generateNormalBillardStatus();
    void rayCastNext();
    void setAngleRate(glm::vec3 center);
    void resetAngleRate();
    void initLinePropColor();
    void activeHitLine(std::int32_t number);
    void drawLine(glm::vec3 s, glm::vec3 e);
    void drawCheckLine(glm::vec3 s, glm::vec3 e);
    [[nodiscard]] static bool isTapTableRange(glm::vec3 position);
    /// The ball under a point (probed straight down over 2 units on the ball layer), not the cue ball.
    [[nodiscard]] Billard* rayCastHitBillard(glm::vec3 position) const;
    /// Starts a tap turn toward a table point (or the resting ball within the tap radius of it).
    void tapMark(glm::vec3 tapPoint);
    /// Advances a tap turn by dt seconds.
    void tapChange(float dt);
    /// Turns the cue by a drag to a screen position; answers the degrees turned.
    float updateAnim(glm::vec2 screenPosition);
    void dragWhite(glm::vec2 screenPosition);
    /// The touch at a screen pixel lies on an interface control (a button, the fine-rotation strip or the
    /// power slider).
    [[nodiscard]] bool ifPointOnSomeBtn(glm::vec2 pixel) const;
    void initHand();
    void hideHand();
    /// The cue's yaw, degrees.
    [[nodiscard]] float Yaw() const;
    /// The table point under a screen pixel.
    [[nodiscard]] glm::vec3 ScreenToWorld(glm::vec2 pixel) const;

    // [SECTION] Cue view and strike.
    /// The cue view pulled back for a power (unless aiming is off); a power above 0 hides the hand hint.
    void OnPowerChange(float value);
    /// The hit point from the pad (x, y on the ball face, unit disc; z unused); the view follows it.
    void OnCuePointChange(glm::vec3 hitPoint);
    /// Takes the shot with a power 0..1; the callback gets the strike when the cue reaches the ball.
    void CueShrike(float value, StrikeCallback callback);
    /// Shows a skin on the cue (an unknown id shows the default skin).
    void InitCueSkin(std::int32_t skinId);
    /// Shows the player's current skin on the cue.
    void FreshCurrentCueSkin();
    /// Forgets the cue's view and hides it.
    void RecycleCueSkin();
    /// The skin of a mode's unlock list now being collected and true; false when the list is all unlocked.
    bool TryGetCurrentLockCueSkinData(GameMode mode, CueSkinData& data);
    /// Pieces the player has collected of a skin.
    [[nodiscard]] static std::int32_t GetCuePiece(std::int32_t id);
    /// The local position of the cue view for a hit point and a pull-back (each unit 10 R back).
    [[nodiscard]] glm::vec3 getCueStrikePos(glm::vec2 p, float value) const;
    /// Puts the cue view there at once.
    void freshCuePosition(glm::vec2 p, float value);
    /// The cue's speed for a power 0..1 and the skin's power stat.
    [[nodiscard]] float CueSpeed(float value, std::int32_t skinPower) const;
    /// The strike data for the cue ball as it stands, for a cue velocity.
    [[nodiscard]] BillardPhysicsData calStrikeData(glm::vec3 cueVelocity) const;
    /// Fades the view in and slides it up to the ball; the callback runs when it arrives.
    void showCueSkin(std::function<void()> callback);
    /// Resets the view's look.
    void initCueSkin();

    // [SECTION] Drawing.
    /// Draws the guide (strips, ring and its sprites) as it stands.
    void DrawGuide(engine::render::Renderer& renderer, const engine::render::Camera& camera,
                   engine::render::TextureCache* textures) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<CueController>& InstanceSlot();
    [[nodiscard]] BillardController* Balls() const;
    [[nodiscard]] BillardWorld* World() const;
    [[nodiscard]] bool InputGateOpen() const;
    void TouchDown(glm::vec2 pixel);
    void TouchUp(glm::vec2 pixel);
    void Turn(float degrees);
    void SetGuideVisible(bool visible);
    void SetRingColors(engine::render::Color first, engine::render::Color second);
    void ReadProps();
    [[nodiscard]] float SkinAim() const;
    [[nodiscard]] std::int32_t SkinPower() const;
    [[nodiscard]] std::int32_t SkinSpin() const;
    [[nodiscard]] static std::int32_t CurrentCueSkinId();
    [[nodiscard]] CueSkinDataSet& Catalogue() const;
    void ShowSkinView(std::function<void()> done);
    void FadeSkinView(std::function<void()> done);
    void strikeCueSkinAnimation(glm::vec2 p, float value, StrikeCallback callback);

    const engine::ui::EventSystem* m_events = nullptr;
    const engine::render::Camera* m_camera = nullptr;
    BillardWorld* m_world = nullptr;
    /// Height of the held cue ball on the table; its lift while held is only its look.
    float m_holdHeight = 0.0f;
    /// Counts aim starts, so the end of an earlier strike's fade leaves a newer aim alone.
    std::uint32_t m_aimCount = 0;
};

} // namespace game
