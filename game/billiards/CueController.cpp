/*
 * Places and turns the aiming cue and builds its guide objects. StartCheck moves the cue to the
 * cue ball, reads the props and activates the object, then hands showCueSkin a callback; that
 * callback sets canRotate, which the hand hint and the recast after a prop change both wait for.
 * The cue's heading lives in its transform, so Towards and Yaw read it back from there.
 */
#include "game/billiards/CueController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/OrthoCamera.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/CircleLineRenderer.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/ShotFlow.h"
#include "game/billiards/ShowLine.h"
#include "game/billiards/TableEffects.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace game {
namespace {

// The strip's object is returned inactive, so it stays hidden until something activates it.
ShowLine* MakeStrip(const char* name, engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* strip = object->AddComponent<ShowLine>();
    object->SetActive(false);
    return strip;
}

} // namespace

// [SECTION] Instance and wiring.

engine::Ref<CueController>& CueController::InstanceSlot() {
    static engine::Ref<CueController> instance;
    return instance;
}

CueController* CueController::Instance() {
    return InstanceSlot().Get();
}

// The first live cue takes the instance slot and later ones leave it alone. The object then
// switches itself off, and StartCheck switches it on again.
void CueController::Awake() {
    if (!InstanceSlot().IsAlive())
        InstanceSlot() = this;
    GetGameObject().SetActive(false);
    canRotate = false;
    resetAngleRate();
}

void CueController::OnDestroy() {
    // Only the registered cue empties the slot, so destroying another one does not unregister it.
    if (InstanceSlot().Get() == this)
        InstanceSlot().Reset();
}

CueController* CueController::CreateDefault(BillardWorld* world) {
    // Made active as the scene holds it: on waking the cue switches its own object off until aiming starts.
    engine::GameObject* object = engine::GameObject::Create("Cue");
    // The strips are laid in world space after every turn, so hanging them under the cue only ties their
    // lifetime and visibility to it.
    engine::GameObject* guide = engine::GameObject::Create("CueGuide", object);
    auto* cue = object->AddComponent<CueController>();
    object->SetActive(false);
    cue->cueSkinParent = engine::GameObject::Create("CueSkinParent", object);
    cue->startLine = MakeStrip("StartLine", guide);
    cue->endLine = MakeStrip("EndLine", guide);
    cue->hitLine = MakeStrip("HitLine", guide);
    engine::GameObject* ring = engine::GameObject::Create("CircleLine", guide);
    for (const char* name : {"Ring", "RingInner"}) {
        engine::GameObject* sprite = engine::GameObject::Create(name, ring);
        auto* look = sprite->AddComponent<GuideSprite>();
        // The fifth character tells the names apart: "Ring" ends there and gets the full ball
        // diameter, 2 R, while "RingInner" has an 'I' and gets 1.2 R. A name added to the list
        // needs at least four characters for this read to stay in bounds.
        look->size = name[4] == '\0' ? 2.0f * GamePhysics::R() : 1.2f * GamePhysics::R();
    }
    engine::GameObject* loop = engine::GameObject::Create("CircleLineRenderer", ring);
    auto* renderer = loop->AddComponent<CircleLineRenderer>();
    renderer->radius = GamePhysics::R();
    // The loop is made in its local x-y plane; a quarter turn about x lays it on the table.
    loop->GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    ring->SetActive(false);
    cue->circleLine = ring;
    // Comes after the strips are assigned, because SetWorld passes the world on to the strips it
    // finds.
    cue->SetWorld(world);
    return cue;
}

void CueController::SetWorld(BillardWorld* world) {
    m_world = world;
    for (ShowLine* strip : {startLine.Get(), endLine.Get(), hitLine.Get()})
        if (strip != nullptr)
            strip->SetWorld(World());
}

BillardController* CueController::Balls() const {
    return BillardController::Instance();
}

// A world set explicitly wins over the ball controller's; the result is null when neither exists.
BillardWorld* CueController::World() const {
    if (m_world != nullptr)
        return m_world;
    const BillardController* balls = Balls();
    return balls != nullptr ? balls->World() : nullptr;
}

// Tries the camera set on this cue, then an OrthoCamera found in the running world, and last a
// default-built camera, so a point comes back even with no scene.
glm::vec3 CueController::ScreenToWorld(glm::vec2 pixel) const {
    if (m_camera != nullptr)
        return m_camera->ScreenToWorld(pixel);
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        if (auto* ortho = engine->GetWorld().FindObjectOfType<engine::render::OrthoCamera>())
            return ortho->camera.ScreenToWorld(pixel);
    return engine::render::Camera{}.ScreenToWorld(pixel);
}

// [SECTION] Aim start and props.

void CueController::StartCheck(glm::vec3 direction) {
    BillardController* balls = Balls();
    Billard* cue = balls != nullptr ? balls->GetWhitBillard() : nullptr;
    // Leaves before anything changes, so the aim count and the previous aim's state stay as they
    // were.
    if (cue == nullptr) {
        engine::Log::Error("StartCheck without a cue ball on the table");
        return;
    }
    ++m_aimCount;
    InitCueSkin(CurrentCueSkinId());
    whiteBillard = cue;
    const glm::vec3 at = cue->GetTransform().Position();
    // The position must be set before LookAt, which measures the heading from the cue's current
    // position.
    GetTransform().SetPosition(at);
    LookAt(at + direction);
    if (engine::GameObject* parent = cueSkinParent.Get())
        parent->SetActive(true);
    initCueSkin();
    ReadProps();
    point = glm::vec2(0.0f);
    generateNormalBillardStatus();
    hitLineNumber = -1;
    initLinePropColor();
    GetGameObject().SetActive(true);
    // The callback may run after this cue is destroyed, so it holds a Ref and checks it instead of
    // capturing the raw pointer.
    engine::Ref<CueController> self(this);
    showCueSkin([self] {
        CueController* controller = self.Get();
        if (controller == nullptr)
            return;
        // Set before initHand, which shows nothing while canRotate is false.
        controller->canRotate = true;
        controller->initHand();
        controller->rayCastNext();
    });
}

void CueController::ReadProps() {
    const ShotFlow& flow = ShotFlow::Instance();
    canHoldWhite = flow.IsPropLockUse(kHoldPropId);
    isLoneLine = flow.IsPropLockUse(kAimPropId);
    // The aim prop raises the rate from 0.2 to 5, a factor of 25; SetLongLine repeats the same
    // pair.
    prop101LineRate = isLoneLine ? 5.0f : 0.2f;
}

void CueController::RestBuffStatus() {
    hideHand();
    ReadProps();
}

void CueController::SetHoldWhite() {
    canHoldWhite = ShotFlow::Instance().IsPropLockUse(kHoldPropId);
    initHand();
}

void CueController::SetLongLine() {
    isLoneLine = ShotFlow::Instance().IsPropLockUse(kAimPropId);
    prop101LineRate = isLoneLine ? 5.0f : 0.2f;
    initLinePropColor();
    // The line is recast only once the cue can turn and it is the player's time; otherwise the new
    // rate waits for the next cast.
    if (canRotate && ShotFlow::Instance().IsPlayerTime())
        rayCastNext();
}

// [SECTION] Cue direction.

glm::vec3 CueController::Towards() const {
    return GetTransform().Forward();
}

// Degrees from +z towards +x, in -180 to 180: a forward of (0, 0, 1) gives 0 and (1, 0, 0) gives
// 90.
float CueController::Yaw() const {
    const glm::vec3 f = Towards();
    return glm::degrees(std::atan2(f.x, f.z));
}

void CueController::LookAt(glm::vec3 target) {
    const glm::vec3 d = target - GetTransform().Position();
    // A target straight above, below or at the cue has no heading, so the present one is kept;
    // atan2(0, 0) would swing the cue to +z. Height is ignored otherwise: an offset of (1, 5, 1)
    // gives a yaw of 45.
    if (d.x * d.x + d.z * d.z <= 0.0f)
        return;
    GetTransform().SetEulerAngles({0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f});
}

void CueController::Turn(float degrees) {
    if (degrees == 0.0f)
        return;
    engine::Transform& t = GetTransform();
    // Multiplying on the left turns the cue about the world's vertical axis, not its own. Positive
    // degrees go from +z towards +x, the way Yaw grows.
    t.SetRotation(glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)) * t.Rotation());
}

// [SECTION] Hand hints.

void CueController::initHand() {
    Billard* cue = whiteBillard.Get();
    // When a condition fails, a hint already showing is left as it is; hiding it takes hideHand.
    if (canHoldWhite && cue != nullptr && canRotate && ShotFlow::Instance().IsPlayerTime())
        TableEffects::Instance().HandIdle(cue->GetTransform().Position());
}

void CueController::hideHand() {
    TableEffects::Instance().HandHide();
}

} // namespace game
