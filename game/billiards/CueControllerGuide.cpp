/*
 * Measures how far a test shot would travel, sweeps the cue ball's circle that far along the aim
 * and turns the first contact into the guide's strips, ring and colours.
 * generateNormalBillardStatus has to run whenever the cue ball has come to a new spot, because
 * rayCastNext takes its origin and its reach from it. The sweep also leaves state for other code:
 * angleRate and targetNormal slow the turning when a ball is aimed at, and needFixFirstHit with
 * fixedFirstHitPos hold the predicted contact. The strips and the ring are checked for null before
 * use, so a cue without them can still aim.
 */
#include "game/billiards/CueController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/CircleLineRenderer.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/ShowLine.h"
#include "game/billiards/TableEffects.h"

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace game {
namespace {

// Null is accepted, and an object already in the wanted state is left alone, so the guide can call
// this on every redraw without switching anything twice.
void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr && object->ActiveSelf() != active)
        object->SetActive(active);
}

void SetActive(ShowLine* strip, bool active) {
    if (strip != nullptr)
        SetActive(&strip->GetGameObject(), active);
}

} // namespace

// [SECTION] Aim test.

void CueController::generateNormalBillardStatus() {
    Billard* cue = whiteBillard.Get();
    if (cue == nullptr)
        return;
    // rayCastNext starts its sweep from this copy, not from the ball's live position, so moving
    // the ball without running this again leaves the guide at the old spot.
    startPosition = cue->GetTransform().Position();
    const glm::vec3 angular = glm::radians(cue->GetTransform().EulerAngles());
    // The test shot runs along +z whatever the aim is; the guide only needs the distance it
    // covers.
    BillardStatus& status = fixedStatus.emplace("cue test", BillardState::sliding, startPosition, angular,
                                                glm::vec3(0.0f, 0.0f, maxRange), glm::vec3(0.0f));
    slideTime = GamePhysics::get_slide_time_discretization(status.velocity(), status.angularVelocity());
    GamePhysics::evolve_slide_state_discretization(status, slideTime);
    slideDistance = glm::distance(startPosition, status.position());
    // No phase change between the two evolutions: the roll runs again from the sliding start record, as
    // the reach has always been measured.
    const float rollTime =
        GamePhysics::get_roll_time_discretization(status.velocity(), status.angularVelocity());
    GamePhysics::evolve_roll_state_discretization(status, rollTime);
    wholeTime = slideTime + rollTime;
    wholeDistance = glm::distance(startPosition, status.position());
}

// [SECTION] Guide.

void CueController::rayCastNext() {
    const float R = GamePhysics::R();
    nextRay = {startPosition, GamePhysics::SafeNormalize(Towards())};
    // Cleared before the sweep so that both early returns, no contact and cushion, leave it false.
    // fixedFirstHitPos may then be stale and counts only while this flag is true.
    needFixFirstHit = false;
    BillardWorld* world = World();
    Billard* cue = whiteBillard.Get();
    std::optional<engine::CastHit> hit;
    if (world != nullptr) {
        engine::CastQuery query;
        query.origin = nextRay.origin;
        query.direction = nextRay.direction;
        // A ball or cushion farther away than the test shot could reach counts as no contact.
        query.maxDistance = wholeDistance;
        query.layerMask = layerMask;
        // The sweep starts at the cue ball's own centre, so without this exclusion its own body
        // would be in the way at once.
        if (cue != nullptr && cue->physics() != nullptr)
            query.excludeBody = cue->physics()->Body();
        hit = world->Physics().CircleCast(query, R);
    }
    engine::GameObject* ring = circleLine.Get();
    if (!hit) {
        engine::Log::Info("shot no hit");
        // nextRay.origin was set from startPosition above, so both ends coincide and the strip
        // shrinks to nothing.
        drawLine(startPosition, nextRay.origin);
        if (ring != nullptr)
            ring->GetTransform().SetPosition(nextRay.origin + glm::vec3(0.0f, -R, 0.0f));
        SetActive(ring, false);
        SetActive(endLine.Get(), false);
        SetActive(hitLine.Get(), false);
        return;
    }
    // The distance is how far the swept circle's centre travels, so g is where the cue ball's
    // centre will be at the moment of contact, not the touching point.
    const glm::vec3 g = nextRay.origin + nextRay.direction * hit->distance;
    // world cannot be null here, because hit is filled only in the branch that checked it. A body
    // without a Billard component, such as a cushion, leaves ball null.
    BillardPhysics* body = BillardPhysics::FromBody(world->Physics(), hit->body);
    Billard* ball = body != nullptr ? body->GetGameObject().GetComponent<Billard>() : nullptr;
    SetActive(startLine.Get(), true);
    drawLine(startPosition, g);
    if (ring != nullptr)
        ring->GetTransform().SetPosition(g + glm::vec3(0.0f, -R, 0.0f));
    SetActive(ring, true);
    if (ball == nullptr) {
        resetAngleRate();
        SetActive(endLine.Get(), false);
        SetActive(hitLine.Get(), false);
        return;
    }
    const glm::vec3 center = ball->GetTransform().Position();
    setAngleRate(center);
    const glm::vec3 n = GamePhysics::SafeNormalize(center - g);
    // The aim, scaled to the guide's length, is split into a part p along the line of centres and
    // the rest across it. With a rate of 0.2 and an aim stat of 50 the length is 0.3; at 30
    // degrees off the line of centres p is about 0.26 long, for the object ball, and t - p is 0.15
    // long, for the cue ball. A full hit leaves t - p at zero.
    const glm::vec3 t = Towards() * prop101LineRate * (1.0f + SkinAim() / 100.0f);
    const float nn = glm::dot(n, n);
    // If the two centres coincide, n has no length and the division would be by zero, so the
    // object-ball part becomes zero.
    const glm::vec3 p = nn < std::numeric_limits<float>::min() ? glm::vec3(0.0f) : n * (glm::dot(n, t) / nn);
    SetActive(endLine.Get(), true);
    drawCheckLine(g, g + (t - p));
    activeHitLine(ball->Number());
    if (ShowLine* line = hitLine.Get())
        line->DrawCheckLine(center, center + p);
    fixedFirstHitPos = g;
    needFixFirstHit = true;
}

void CueController::drawLine(glm::vec3 s, glm::vec3 e) {
    if (ShowLine* line = startLine.Get())
        line->DrawLine(s, e);
}

void CueController::drawCheckLine(glm::vec3 s, glm::vec3 e) {
    if (ShowLine* line = endLine.Get())
        line->DrawCheckLine(s, e);
}

void CueController::setAngleRate(glm::vec3 center) {
    const float R = GamePhysics::R();
    const glm::vec3 from = GetTransform().Position();
    const float d = glm::distance(from, center);
    // The rate is the angle whose sine is 2R / d, as a share of 90 degrees. Touching balls (d =
    // 2R) give 1, and d = 4R gives 30 / 90, or one third, so far balls are aimed at more slowly.
    // Raising d to at least 2R keeps the argument of asin within its domain.
    angleRate = std::clamp(2.0f / std::numbers::pi_v<float> * std::asin(2.0f * R / std::max(d, 2.0f * R)),
                           0.0f, 1.0f);
    targetNormal = GamePhysics::SafeNormalize(center - from);
}

void CueController::resetAngleRate() {
    // A rate of 1 with a zero normal is the mark for "no ball ahead", which updateAnim and
    // LittleRotate both test.
    angleRate = 1.0f;
    targetNormal = glm::vec3(0.0f);
}

void CueController::SetGuideVisible(bool visible) {
    SetActive(startLine.Get(), visible);
    SetActive(endLine.Get(), visible);
    SetActive(hitLine.Get(), visible);
    SetActive(circleLine.Get(), visible);
}

// [SECTION] Line colours.

void CueController::SetRingColors(engine::render::Color first, engine::render::Color second) {
    engine::GameObject* ring = circleLine.Get();
    if (ring == nullptr)
        return;
    const engine::render::Color colors[] = {first, second};
    // Colours go to the ring's first two children by position, so the order of the children
    // matters. A child without a sprite is passed over.
    for (std::size_t i = 0; i < 2 && i < ring->GetTransform().ChildCount(); ++i)
        if (auto* sprite = ring->GetTransform().GetChild(i).GetGameObject().GetComponent<GuideSprite>())
            sprite->color = colors[i];
}

void CueController::initLinePropColor() {
    ShowLine* start = startLine.Get();
    ShowLine* end = endLine.Get();
    ShowLine* objectLine = hitLine.Get();
    if (isLoneLine) {
        if (start != nullptr)
            start->SetColor(prop101Color.WithAlpha(0.6f), 0.0f);
        // The opaque colour is written back to the field, which is why the start strip above asks
        // for 0.6 explicitly: a second call would otherwise find alpha 1.
        prop101Color = prop101Color.WithAlpha(1.0f);
        if (end != nullptr)
            end->SetColor(prop101Color, 0.0f);
        if (objectLine != nullptr)
            objectLine->SetColor(prop101Color, 0.0f);
        SetRingColors(prop101Color, prop101Color);
        return;
    }
    if (start != nullptr)
        start->SetColor(defaultLineColor, 0.0f);
    if (end != nullptr)
        end->SetColor(defaultLineColor, 0.0f);
    if (objectLine != nullptr) {
        // The number is -1 until a ball has been met, and then there is no ball colour to use.
        if (hitLineNumber <= 0)
            objectLine->SetColor(defaultLineColor, 0.0f);
        else
            objectLine->SetColor(
                TableEffects::Instance().GetColorByBillardNumber(hitLineNumber),
                mixed_rate_lst[static_cast<std::size_t>(TableEffects::BillardColorIndex(hitLineNumber))]);
    }
    SetRingColors(circleDefaultColor, engine::render::Color::White());
}

void CueController::activeHitLine(std::int32_t number) {
    ShowLine* line = hitLine.Get();
    if (line == nullptr)
        return;
    SetActive(line, true);
    // While the prop is on, the line keeps the prop colour and the number is not recorded.
    // Otherwise the colour is set again only when the aim passes to another ball.
    if (isLoneLine || number == hitLineNumber)
        return;
    hitLineNumber = number;
    // The array access is unchecked, so the colour index has to stay within the nine entries of
    // mixed_rate_lst.
    line->SetColor(TableEffects::Instance().GetColorByBillardNumber(number),
                   mixed_rate_lst[static_cast<std::size_t>(TableEffects::BillardColorIndex(number))]);
}

// [SECTION] Drawing.

void CueController::DrawGuide(engine::render::Renderer& renderer, const engine::render::Camera& camera,
                              engine::render::TextureCache* textures) const {
    for (const ShowLine* strip : {startLine.Get(), endLine.Get(), hitLine.Get()})
        if (strip != nullptr)
            strip->Draw(renderer, camera, textures);
    const engine::GameObject* ring = circleLine.Get();
    if (ring == nullptr)
        return;
    for (const GuideSprite* sprite : ring->GetComponentsInChildren<GuideSprite>())
        sprite->Draw(renderer, camera, textures);
    for (const CircleLineRenderer* loop : ring->GetComponentsInChildren<CircleLineRenderer>())
        loop->Draw(renderer, camera);
}

} // namespace game
