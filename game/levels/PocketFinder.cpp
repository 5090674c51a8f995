/*
 * Tests each candidate ball once, at construction, for a direct shot into one pocket, then answers
 * random draws from the stored result. For each ball, Analyse finds an aim point at the pocket and
 * the cue ball centre needed at contact, and drops the ball when the cut is too wide or either of
 * two casts fails. What passes goes into two parallel lists and a running weight, which later ball
 * movement does not update. The distance-based draw reads current positions instead.
 */
#include "game/levels/PocketFinder.h"

#include "engine/physics/PhysicsWorld.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/GameRandom.h"
#include "game/billiards/PocketTrigger.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace game {

namespace {

glm::vec3 PositionOf(const Billard& ball) {
    const BillardPhysics* body = ball.physics();
    return body != nullptr ? body->position() : ball.GetTransform().Position();
}

// A ball without physics gives a default BodyId, which then serves as the cast's exclusion or
// comparison value.
engine::BodyId BodyOf(const Billard& ball) {
    const BillardPhysics* body = ball.physics();
    return body != nullptr ? body->Body() : engine::BodyId{};
}

} // namespace

PocketFinder::PocketFinder(PocketTrigger& pocketTrigger, Billard& cueBall,
                           const std::vector<engine::Ref<Billard>>& candidates,
                           const engine::PhysicsWorld& world)
    : pocket(&pocketTrigger), white(&cueBall), targets(candidates) {
    Analyse(world);
}

glm::vec3 PocketFinder::Unit(const glm::vec3& v) {
    const float length = glm::length(v);
    return length < kMinLength ? glm::vec3(0.0f) : v / length;
}

void PocketFinder::Analyse(const engine::PhysicsWorld& world) {
    // The two cast helpers dereference pocket and white without a check and rely on this one.
    const PocketTrigger* p = pocket.Get();
    const Billard* cue = white.Get();
    if (p == nullptr || cue == nullptr)
        return;
    const float R = GamePhysics::R();
    const glm::vec3 C = p->position();
    const float r = p->Radius();
    const glm::vec3 mouth = C - p->foward() * r;
    const glm::vec3 W = PositionOf(*cue);
    for (const engine::Ref<Billard>& ref : targets) {
        const Billard* ball = ref.Get();
        if (ball == nullptr)
            continue;
        const glm::vec3 T = PositionOf(*ball);
        // A ball already at the pocket aims half a radius beyond itself toward the centre; any other
        // aims at the mouth.
        const float d = glm::distance(C, T);
        // Inside r + R the aim point lies 0.5 R from the ball, so L stays below R and the ball
        // path cast further down is skipped. The kMinLength test avoids dividing by zero at the
        // pocket's centre.
        glm::vec3 A = mouth;
        if (d <= r + R)
            A = d < kMinLength ? T : T + 0.5f * R * (C - T) / d;
        const glm::vec3 n = Unit(T - A);
        const float L = glm::distance(T, A);
        // Two touching balls have centres 2R apart, so G is the cue ball's centre at contact,
        // behind the target as seen from A. With R = 0.5, T at x = 0 and A at x = 3, n is -x and G
        // is x = -1; a cue ball at x = -4 gives cut = 1.
        const glm::vec3 G = T + 2.0f * R * n;
        const glm::vec3 m = Unit(W - G);
        const float Lw = glm::distance(W, G);
        const float cut = glm::dot(n, m);
        // Zero means a right-angle cut, or a zero vector from Unit when points coincide; a
        // negative value would need contact from the far side.
        if (cut <= 0.0f)
            continue;
        if (L > R && !BallPathClear(world, *ball, T, -n, L))
            continue;
        // The centre travels Lw to reach contact; the extra R keeps the touch from falling just
        // beyond the cast's end.
        if (!CuePathReaches(world, *ball, W, -m, Lw + R))
            continue;
        // Both lists grow together, so CanShootNumber bounds an index into either.
        canShootLst.push_back(ref);
        canShootTargetLst.push_back(-m);
        Weights += cut;
    }
}

bool PocketFinder::BallPathClear(const engine::PhysicsWorld& world, const Billard& ball, glm::vec3 from,
                                 glm::vec3 direction, float length) const {
    engine::CastQuery query;
    query.origin = from;
    query.direction = direction;
    query.maxDistance = length;
    // The goal of this cast is itself a trigger, so triggers must count. Hitting anything else, or
    // nothing, means the path fails.
    query.includeTriggers = true;
    query.excludeBody = BodyOf(ball);
    const auto hit = world.CircleCast(query, kBallPathRadii * GamePhysics::R());
    return hit && hit->collider == pocket->TriggerCollider();
}

bool PocketFinder::CuePathReaches(const engine::PhysicsWorld& world, const Billard& ball, glm::vec3 from,
                                  glm::vec3 direction, float length) const {
    engine::CastQuery query;
    query.origin = from;
    query.direction = direction;
    query.maxDistance = length;
    // Pocket triggers are masked out so that a pocket beside the path does not hide the target
    // ball.
    query.layerMask = engine::kAllLayers & ~engine::LayerBit(BillardWorld::kPocketLayer);
    query.includeTriggers = true;
    query.excludeBody = BodyOf(*white.Get());
    const auto hit = world.CircleCast(query, GamePhysics::R());
    return hit && hit->body == BodyOf(ball);
}

Billard* PocketFinder::GetRandomTargetBillard(GameRandom& random) const {
    if (canShootLst.empty())
        return nullptr;
    return canShootLst[static_cast<std::size_t>(random.RangeInt(0, CanShootNumber()))].Get();
}

glm::vec3 PocketFinder::GetRandomTargetByDistance(float minDistance, float maxDistance,
                                                  GameRandom& random) const {
    const Billard* ball = GetRandomTargetBillard(random);
    const Billard* cue = white.Get();
    if (ball == nullptr || cue == nullptr)
        return glm::vec3(0.0f);
    // A point uniformly inside the unit circle, by rejection.
    float px = 0.0f;
    float pz = 0.0f;
    do {
        px = random.Range(-1.0f, 1.0f);
        pz = random.Range(-1.0f, 1.0f);
    } while (px * px + pz * pz > 1.0f);
    // The disc point is scaled by s, so the offset is at most s long: px = 0.6, pz = 0 and s = 0.5
    // move the spot 0.3 along x.
    const float s = random.Range(minDistance, maxDistance);
    const glm::vec3 B = PositionOf(*ball);
    const glm::vec3 W = PositionOf(*cue);
    return {B.x + px * s - W.x, B.y - W.y, B.z + pz * s - W.z};
}

glm::vec3 PocketFinder::GetRandomTarget(GameRandom& random) const {
    if (canShootTargetLst.empty())
        return glm::vec3(0.0f);
    return canShootTargetLst[static_cast<std::size_t>(random.RangeInt(0, CanShootNumber()))];
}

} // namespace game
