#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/physics/PlanarGeometry.h"

#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

// [SECTION] Constants and slots
// [SECTION] Bodies
// [SECTION] Colliders
// [SECTION] Stepping
// [SECTION] Contacts and triggers
// [SECTION] Casts

namespace engine {

namespace {

// [SECTION] Constants and slots

// The library's tolerances are compiled for objects of about a metre: lengths are multiplied by this on the
// way in, so a 0.03-unit ball is a 0.24 m ball there. A power of two keeps the round trip exact.
constexpr float kScale = 8.0f;
constexpr float kInvScale = 1.0f / kScale;
// Skin of the library's chain edges, in our units: a ball this close to a cushion touches it.
constexpr float kEdgeSkin = b2_polygonRadius * kInvScale;
// Outline points closer than this are merged (the library rejects shorter chain edges).
constexpr float kWeldDistance = 2.0f * b2_linearSlop * kInvScale;
// Travel per sub-step the library holds without losing contacts (5 units/s at 0.02 s for 0.03 balls),
// and the most sub-steps a step takes before speeds are clamped.
constexpr float kSafeTravel = 1.6f;
constexpr int kMaxSubSteps = 4;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A ray starting this close to a cushion edge meets it at distance 0.
constexpr float kEdgeStartTolerance = 1e-4f;
// Contact points of one pair closer than this are one point.
constexpr float kPointMergeDistance = 1e-4f;
constexpr float kMinDirection = 1e-5f;

b2Vec2 ToLib(glm::vec2 v) {
    return b2Vec2(v.x * kScale, v.y * kScale);
}
glm::vec2 FromLib(const b2Vec2& v) {
    return glm::vec2(v.x * kInvScale, v.y * kInvScale);
}
glm::vec2 Planar(glm::vec3 v) {
    return glm::vec2(v.x, v.z);
}
glm::vec3 Spatial(glm::vec2 v, float y) {
    return glm::vec3(v.x, y, v.y);
}

std::uint32_t NextGeneration(std::uint32_t generation) {
    return generation + 1 == 0 ? 1 : generation + 1;
}

enum class Shape { Circle, Chain, Pieces };

struct BodySlot {
    std::uint32_t generation = 0;
    bool alive = false;
    b2Body* lib = nullptr;
    BodyType type = BodyType::Dynamic;
    float height = 0.0f;
    float verticalSpeed = 0.0f;
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 angularVelocity{0.0f};
    std::uint64_t userTag = 0;
    PhysicsListener* listener = nullptr;
    std::vector<std::uint32_t> colliders;
    float largestRadius = 0.0f;
    bool offPlane = false;
    // Position and velocity at the start of the current step.
    glm::vec2 stepStart{0.0f};
    glm::vec2 stepVelocity{0.0f};
};

struct ColliderSlot {
    std::uint32_t generation = 0;
    bool alive = false;
    std::uint32_t body = 0;
    Shape shape = Shape::Circle;
    int layer = 0;
    bool trigger = false;
    bool enabled = true;
    std::vector<b2Fixture*> fixtures;
    glm::vec2 center{0.0f};
    float radius = 0.0f;
    // Chain: closed outline relative to the body, wound so that its edges face inward; normals[i] is the
    // front of the edge vertices[i] -> vertices[i + 1].
    std::vector<glm::vec2> vertices;
    std::vector<glm::vec2> normals;
    glm::vec2 boundsMin{0.0f};
    glm::vec2 boundsMax{0.0f};
};

// Two colliders, lower index first.
struct PairKey {
    std::uint32_t a = 0;
    std::uint32_t b = 0;

    [[nodiscard]] std::uint64_t Packed() const { return (std::uint64_t(a) << 32) | b; }
    friend bool operator<(const PairKey& x, const PairKey& y) { return x.Packed() < y.Packed(); }
    friend bool operator==(const PairKey& x, const PairKey& y) { return x.Packed() == y.Packed(); }
};

PairKey MakeKey(std::uint32_t x, std::uint32_t y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

bool Contains(const std::vector<PairKey>& sorted, PairKey key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

void SortUnique(std::vector<PairKey>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

std::uint32_t ColliderIndexOf(b2Fixture* fixture) {
    return static_cast<std::uint32_t>(fixture->GetUserData().pointer);
}

// Notes which non-sensor pairs touched at any moment of a step (also at times of impact inside it).
class TouchRecorder final : public b2ContactListener {
public:
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override {
        (void)oldManifold;
        touched.push_back(
            MakeKey(ColliderIndexOf(contact->GetFixtureA()), ColliderIndexOf(contact->GetFixtureB())));
    }
    std::vector<PairKey> touched;
};

struct Candidate {
    PairKey key;
    std::uint32_t childA = 0;
    std::uint32_t childB = 0;
    friend bool operator<(const Candidate& x, const Candidate& y) {
        if (!(x.key == y.key))
            return x.key < y.key;
        return x.childA != y.childA ? x.childA < y.childA : x.childB < y.childB;
    }
};

// A gap or touch between a circle and the other collider of a pair; the normal points toward the circle and
// the point lies on the other collider's surface.
struct PairPoint {
    float separation = 0.0f;
    glm::vec2 normal{0.0f};
    glm::vec2 point{0.0f};
};

// A contact that starts this step, before the check against earlier touches of its bodies.
struct PendingBegin {
    PairKey key;
    PairPoint point;
    bool circleIsA = true;
    float t = 0.0f;
    bool predictedOnly = false;
    std::uint32_t bodyA = 0;
    std::uint32_t bodyB = 0;
};

} // namespace

struct PhysicsWorld::Impl {
    explicit Impl(PhysicsWorldDef d) : settings(d), world(b2Vec2(0.0f, 0.0f)) {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(true);
        world.SetContactListener(&recorder);
    }

    PhysicsWorldDef settings;
    TouchRecorder recorder;
    b2World world;
    std::vector<BodySlot> bodies;
    std::vector<std::uint32_t> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<std::uint32_t> freeColliders;
    std::vector<PairKey> contacts; // pairs in contact after the last step, sorted
    std::vector<PairKey> triggers; // trigger first, then the other collider; sorted
    std::vector<PairKey> triggerHits;
    // Scratch lists of the contact derivation, kept between steps so a step allocates nothing.
    std::vector<Candidate> scratchCandidates;
    std::vector<PairKey> scratchNow;
    std::vector<PendingBegin> scratchBegins;
    std::vector<PairPoint> scratchGaps;
    std::vector<ContactReport> pendingContacts; // reports of the last step, not yet delivered
    std::vector<TriggerReport> pendingTriggers;
    bool stepping = false;   // inside the library's step and the derivation of reports
    bool delivering = false; // inside the listeners' callbacks
    bool warnedClamp = false;

    BodySlot* Find(BodyId id) {
        if (id.IsNull() || id.index >= bodies.size())
            return nullptr;
        BodySlot& slot = bodies[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    const BodySlot* Find(BodyId id) const { return const_cast<Impl*>(this)->Find(id); }
    ColliderSlot* Find(ColliderId id) {
        if (id.IsNull() || id.index >= colliders.size())
            return nullptr;
        ColliderSlot& slot = colliders[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    const ColliderSlot* Find(ColliderId id) const { return const_cast<Impl*>(this)->Find(id); }
    BodyId IdOf(std::uint32_t index) const { return BodyId{index, bodies[index].generation}; }
    ColliderId ColliderIdOf(std::uint32_t index) const {
        return ColliderId{index, colliders[index].generation};
    }

    static glm::vec2 PlanarPosition(const BodySlot& body) { return FromLib(body.lib->GetPosition()); }
    static bool IsMoving(const BodySlot& body) {
        return body.type != BodyType::Static && body.lib->IsAwake();
    }

    void UpdatePlane(BodySlot& body);
    void ApplyFilter(ColliderSlot& collider);
    void DropPairs(std::uint32_t colliderIndex);
    void RecomputeRadius(BodySlot& body);
    ColliderSlot& NewCollider(std::uint32_t bodyIndex, Shape shape, int layer, ColliderId& id);
    Result<ColliderId> AddChain(std::uint32_t bodyIndex, std::vector<glm::vec2> outline, int layer);
    Result<ColliderId> AddPieces(std::uint32_t bodyIndex, const MeshDef& def);

    int PrepareStep(float dt);
    void SyncBodies(float dt);
    void CollectTriggerHits();
    // A contact pair seen as a circle against another collider.
    struct PairView {
        const ColliderSlot* circle = nullptr; // null: the pair makes no contacts
        const ColliderSlot* other = nullptr;
        const BodySlot* circleBody = nullptr;
        const BodySlot* otherBody = nullptr;
        bool circleIsA = true;
        std::span<const Candidate> group; // the library's contacts of the pair, one per chain edge
    };
    void GatherCandidates(std::vector<Candidate>& out);
    [[nodiscard]] PairView ViewOf(PairKey key, std::span<const Candidate> group) const;
    /// The pair's points in contact at the end of the step, deepest first, into gaps.
    void EndGaps(const PairView& pair, std::vector<PairPoint>& gaps) const;
    [[nodiscard]] std::optional<planar::Touch> FirstTouch(const PairView& pair, float dt) const;
    void Emit(std::vector<ContactReport>& out, PairKey key, ContactEvent event,
              std::span<const PairPoint> points, bool circleIsA) const;
    void AcceptBegins(const std::vector<PendingBegin>& begins, std::vector<PairKey>& now,
                      std::vector<ContactReport>& out) const;
    void DeriveContacts(float dt, std::vector<ContactReport>& out);
    void DeriveTriggers(std::vector<TriggerReport>& out);
    void Deliver(std::vector<ContactReport>& contactReports, std::vector<TriggerReport>& triggerReports);

    std::optional<CastHit> Cast(const CastQuery& query, float radius) const;
};

// [SECTION] Bodies

PhysicsWorld::PhysicsWorld(PhysicsWorldDef def) : m_impl(std::make_unique<Impl>(def)) {}

PhysicsWorld::~PhysicsWorld() = default;

BodyId PhysicsWorld::CreateBody(const BodyDef& def) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "bodies are created between steps");
    std::uint32_t index = 0;
    if (!w.freeBodies.empty()) {
        index = w.freeBodies.back();
        w.freeBodies.pop_back();
    } else {
        index = static_cast<std::uint32_t>(w.bodies.size());
        w.bodies.emplace_back();
    }
    BodySlot& slot = w.bodies[index];
    const std::uint32_t generation = NextGeneration(slot.generation);
    slot = BodySlot{};
    slot.generation = generation;
    slot.alive = true;
    slot.type = def.type;
    slot.height = def.position.y;
    slot.rotation = glm::normalize(def.rotation);
    slot.userTag = def.userTag;
    slot.listener = def.listener;

    b2BodyDef bd;
    bd.type = def.type == BodyType::Static      ? b2_staticBody
              : def.type == BodyType::Kinematic ? b2_kinematicBody
                                                : b2_dynamicBody;
    bd.position = ToLib(Planar(def.position));
    // The library keeps one scalar spin and clamps it per step; the full spin lives here instead.
    bd.fixedRotation = true;
    bd.bullet = def.bullet;
    bd.allowSleep = false;
    bd.linearDamping = 0.0f;
    bd.angularDamping = 0.0f;
    bd.gravityScale = 0.0f;
    bd.userData.pointer = index;
    slot.lib = w.world.CreateBody(&bd);
    return w.IdOf(index);
}

void PhysicsWorld::DestroyBody(BodyId id) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "bodies are destroyed between steps");
    BodySlot* body = w.Find(id);
    if (!body)
        return;
    for (std::uint32_t c : body->colliders) {
        w.DropPairs(c);
        ColliderSlot& collider = w.colliders[c];
        collider.alive = false;
        collider.fixtures.clear();
        w.freeColliders.push_back(c);
    }
    w.world.DestroyBody(body->lib);
    body->lib = nullptr;
    body->alive = false;
    body->colliders.clear();
    w.freeBodies.push_back(id.index);
}

bool PhysicsWorld::IsAlive(BodyId body) const {
    return m_impl->Find(body) != nullptr;
}

BodyType PhysicsWorld::Type(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->type : BodyType::Static;
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodySlot* body = m_impl->Find(id);
    const BodyType wanted = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    if (!body || body->type == BodyType::Static || body->type == wanted)
        return;
    body->type = kinematic ? BodyType::Kinematic : BodyType::Dynamic;
    // A kinematic body follows transform writes only: the library would keep moving it by its velocity.
    body->lib->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    body->lib->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    body->verticalSpeed = 0.0f;
    body->angularVelocity = glm::vec3(0.0f);
}

void PhysicsWorld::SetBullet(BodyId id, bool bullet) {
    if (BodySlot* body = m_impl->Find(id))
        body->lib->SetBullet(bullet);
}

bool PhysicsWorld::IsBullet(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body && body->lib->IsBullet();
}

glm::vec3 PhysicsWorld::Position(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? Spatial(Impl::PlanarPosition(*body), body->height) : glm::vec3(0.0f);
}

void PhysicsWorld::SetPosition(BodyId id, glm::vec3 position) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "bodies are moved between steps");
    BodySlot* body = w.Find(id);
    if (!body)
        return;
    body->lib->SetTransform(ToLib(Planar(position)), 0.0f);
    body->height = position.y;
    w.UpdatePlane(*body);
}

glm::quat PhysicsWorld::Rotation(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->rotation : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

void PhysicsWorld::SetRotation(BodyId id, glm::quat rotation) {
    if (BodySlot* body = m_impl->Find(id))
        body->rotation = glm::normalize(rotation);
}

glm::vec3 PhysicsWorld::Velocity(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    if (!body || body->type != BodyType::Dynamic)
        return glm::vec3(0.0f);
    return Spatial(FromLib(body->lib->GetLinearVelocity()), body->verticalSpeed);
}

void PhysicsWorld::SetVelocity(BodyId id, glm::vec3 velocity) {
    BodySlot* body = m_impl->Find(id);
    if (!body || body->type != BodyType::Dynamic)
        return;
    body->lib->SetLinearVelocity(ToLib(Planar(velocity)));
    body->verticalSpeed = velocity.y;
    if (velocity.y != 0.0f)
        body->lib->SetAwake(true);
}

glm::vec3 PhysicsWorld::AngularVelocity(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->angularVelocity : glm::vec3(0.0f);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, glm::vec3 angularVelocity) {
    BodySlot* body = m_impl->Find(id);
    if (!body || body->type != BodyType::Dynamic)
        return;
    body->angularVelocity = angularVelocity;
    if (angularVelocity != glm::vec3(0.0f))
        body->lib->SetAwake(true);
}

void PhysicsWorld::Sleep(BodyId id) {
    BodySlot* body = m_impl->Find(id);
    if (!body || body->type == BodyType::Static)
        return;
    body->lib->SetAwake(false); // also zeroes the library's velocity
    body->verticalSpeed = 0.0f;
    body->angularVelocity = glm::vec3(0.0f);
}

void PhysicsWorld::WakeUp(BodyId id) {
    if (BodySlot* body = m_impl->Find(id))
        body->lib->SetAwake(true);
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body && body->type != BodyType::Static && !body->lib->IsAwake();
}

std::uint64_t PhysicsWorld::UserTag(BodyId id) const {
    const BodySlot* body = m_impl->Find(id);
    return body ? body->userTag : 0;
}

void PhysicsWorld::SetUserTag(BodyId id, std::uint64_t tag) {
    if (BodySlot* body = m_impl->Find(id))
        body->userTag = tag;
}

void PhysicsWorld::SetListener(BodyId id, PhysicsListener* listener) {
    if (BodySlot* body = m_impl->Find(id))
        body->listener = listener;
}

std::size_t PhysicsWorld::BodyCount() const {
    return m_impl->bodies.size() - m_impl->freeBodies.size();
}

void PhysicsWorld::Impl::UpdatePlane(BodySlot& body) {
    // A body with no circle (a table) never leaves the plane.
    const bool off = body.largestRadius > 0.0f &&
                     std::fabs(body.height - settings.planeHeight) > 2.0f * body.largestRadius;
    if (off == body.offPlane)
        return;
    body.offPlane = off;
    for (std::uint32_t c : body.colliders)
        ApplyFilter(colliders[c]);
}

// [SECTION] Colliders

void PhysicsWorld::Impl::ApplyFilter(ColliderSlot& collider) {
    // Switched off by masks: disabling the fixture's body would stop the body as well.
    const bool on = collider.enabled && !bodies[collider.body].offPlane && collider.shape != Shape::Pieces;
    b2Filter filter;
    filter.categoryBits = on ? static_cast<uint16>(LayerBit(collider.layer)) : uint16{0};
    filter.maskBits = on ? static_cast<uint16>(kAllLayers) : uint16{0};
    for (b2Fixture* fixture : collider.fixtures)
        fixture->SetFilterData(filter);
}

void PhysicsWorld::Impl::DropPairs(std::uint32_t c) {
    auto involves = [c](const PairKey& k) { return k.a == c || k.b == c; };
    std::erase_if(contacts, involves);
    std::erase_if(triggers, involves);
}

void PhysicsWorld::Impl::RecomputeRadius(BodySlot& body) {
    body.largestRadius = 0.0f;
    for (std::uint32_t c : body.colliders)
        if (colliders[c].shape == Shape::Circle)
            body.largestRadius = std::max(body.largestRadius, colliders[c].radius);
    UpdatePlane(body);
}

ColliderSlot& PhysicsWorld::Impl::NewCollider(std::uint32_t bodyIndex, Shape shape, int layer,
                                              ColliderId& id) {
    ENGINE_ASSERT(layer >= 0 && layer < kLayerCount, "collider layers are 0..15");
    std::uint32_t index = 0;
    if (!freeColliders.empty()) {
        index = freeColliders.back();
        freeColliders.pop_back();
    } else {
        index = static_cast<std::uint32_t>(colliders.size());
        colliders.emplace_back();
    }
    ColliderSlot& slot = colliders[index];
    const std::uint32_t generation = NextGeneration(slot.generation);
    slot = ColliderSlot{};
    slot.generation = generation;
    slot.alive = true;
    slot.body = bodyIndex;
    slot.shape = shape;
    slot.layer = std::clamp(layer, 0, kLayerCount - 1);
    bodies[bodyIndex].colliders.push_back(index);
    id = ColliderIdOf(index);
    return slot;
}

namespace {

b2FixtureDef FixtureDef(const b2Shape* shape, std::uint32_t colliderIndex, float density) {
    b2FixtureDef fd;
    fd.shape = shape;
    fd.density = density;
    fd.friction = 0.0f;
    fd.restitution = 0.0f;
    fd.userData.pointer = colliderIndex;
    return fd;
}

// Drops points that follow too closely on the previous one (groups of an outline meet at repeated nodes).
std::vector<glm::vec2> Weld(std::vector<glm::vec2> points) {
    std::vector<glm::vec2> out;
    for (glm::vec2 p : points)
        if (out.empty() || glm::distance(out.back(), p) > kWeldDistance)
            out.push_back(p);
    while (out.size() > 1 && glm::distance(out.back(), out.front()) <= kWeldDistance)
        out.pop_back();
    return out;
}

double TwiceSignedArea(const std::vector<glm::vec2>& loop) {
    double area = 0.0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec2 p = loop[i];
        const glm::vec2 q = loop[(i + 1) % loop.size()];
        area += double(p.x) * double(q.y) - double(q.x) * double(p.y);
    }
    return area;
}

} // namespace

ColliderId PhysicsWorld::AddCircle(BodyId bodyId, const CircleDef& def) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "colliders are added between steps");
    ENGINE_ASSERT(def.radius > 0.0f, "a circle needs a positive radius");
    BodySlot* body = w.Find(bodyId);
    if (!body)
        return {};
    ColliderId id;
    ColliderSlot& collider = w.NewCollider(bodyId.index, Shape::Circle, def.layer, id);
    collider.trigger = def.isTrigger;
    collider.center = Planar(def.center);
    collider.radius = std::max(def.radius, kWeldDistance);

    b2CircleShape shape;
    shape.m_p = ToLib(collider.center);
    shape.m_radius = collider.radius * kScale;
    b2FixtureDef fd = FixtureDef(&shape, id.index, 1.0f);
    fd.isSensor = def.isTrigger;
    collider.fixtures.push_back(body->lib->CreateFixture(&fd));
    w.ApplyFilter(collider);
    w.RecomputeRadius(*body);
    return id;
}

Result<ColliderId> PhysicsWorld::AddOutline(BodyId bodyId, std::span<const glm::vec3> outline, int layer) {
    Impl& w = *m_impl;
    if (!w.Find(bodyId))
        return Error{"no such body"};
    std::vector<glm::vec2> points;
    points.reserve(outline.size());
    for (glm::vec3 p : outline)
        points.push_back(Planar(p));
    return w.AddChain(bodyId.index, std::move(points), layer);
}

Result<ColliderId> PhysicsWorld::Impl::AddChain(std::uint32_t bodyIndex, std::vector<glm::vec2> outline,
                                                int layer) {
    ENGINE_ASSERT(!stepping, "colliders are added between steps");
    BodySlot& body = bodies[bodyIndex];
    if (body.type == BodyType::Dynamic)
        return Error{"a cushion outline needs a static or kinematic body"};
    std::vector<glm::vec2> loop = Weld(std::move(outline));
    if (loop.size() < 3)
        return Error{"an outline needs at least 3 distinct points"};
    const double area = TwiceSignedArea(loop);
    if (std::fabs(area) <= double(kWeldDistance) * double(kWeldDistance))
        return Error{"the outline encloses no area"};
    // The library's chain edges collide on their right side only; clockwise (seen from above, x right,
    // z up) puts that side inside the outline, where the balls are.
    if (area > 0.0)
        std::reverse(loop.begin(), loop.end());

    ColliderId id;
    ColliderSlot& collider = NewCollider(bodyIndex, Shape::Chain, layer, id);
    collider.vertices = loop;
    collider.boundsMin = collider.boundsMax = loop.front();
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const glm::vec2 e = loop[(i + 1) % loop.size()] - loop[i];
        collider.normals.push_back(glm::normalize(glm::vec2(e.y, -e.x)));
        collider.boundsMin = glm::min(collider.boundsMin, loop[i]);
        collider.boundsMax = glm::max(collider.boundsMax, loop[i]);
    }
    std::vector<b2Vec2> libPoints;
    for (glm::vec2 p : loop)
        libPoints.push_back(ToLib(p));
    b2ChainShape shape;
    shape.CreateLoop(libPoints.data(), static_cast<int32>(libPoints.size()));
    b2FixtureDef fd = FixtureDef(&shape, id.index, 0.0f);
    collider.fixtures.push_back(body.lib->CreateFixture(&fd));
    ApplyFilter(collider);
    return id;
}

Result<ColliderId> PhysicsWorld::Impl::AddPieces(std::uint32_t bodyIndex, const MeshDef& def) {
    BodySlot& body = bodies[bodyIndex];
    if (def.indices.size() < 3 || def.indices.size() % 3 != 0)
        return Error{"a flat mesh needs whole triangles"};
    for (std::uint32_t index : def.indices)
        if (index >= def.positions.size())
            return Error{"a triangle index is out of range"};
    ColliderId id;
    ColliderSlot& collider = NewCollider(bodyIndex, Shape::Pieces, def.layer, id);
    for (std::size_t i = 0; i + 2 < def.indices.size(); i += 3) {
        const glm::vec2 a = Planar(def.positions[def.indices[i]]);
        const glm::vec2 b = Planar(def.positions[def.indices[i + 1]]);
        const glm::vec2 c = Planar(def.positions[def.indices[i + 2]]);
        const glm::vec2 ab = b - a, ac = c - a;
        const float cross = ab.x * ac.y - ab.y * ac.x;
        // Slivers and repeated points make no convex piece.
        if (std::fabs(cross) <= kWeldDistance * kWeldDistance || glm::distance(a, b) <= kWeldDistance ||
            glm::distance(a, c) <= kWeldDistance || glm::distance(b, c) <= kWeldDistance)
            continue;
        const b2Vec2 points[3] = {ToLib(a), ToLib(b), ToLib(c)};
        b2PolygonShape shape;
        shape.Set(points, 3);
        b2FixtureDef fd = FixtureDef(&shape, id.index, 0.0f);
        collider.fixtures.push_back(body.lib->CreateFixture(&fd));
    }
    // The table area lies under every ball: it stays out of every collision and cast.
    ApplyFilter(collider);
    return id;
}

Result<ColliderId> PhysicsWorld::AddMesh(BodyId bodyId, const MeshDef& def) {
    Impl& w = *m_impl;
    if (!w.Find(bodyId))
        return Error{"no such body"};
    const auto& p = def.positions;
    if (p.size() < 3)
        return Error{"a mesh needs at least 3 vertices"};
    bool strip = p.size() % 2 == 0 && p.size() >= 6;
    bool flat = true;
    for (std::size_t i = 0; i < p.size(); ++i) {
        flat = flat && std::fabs(p[i].y - p[0].y) <= kWeldDistance;
        if (strip && i % 2 == 0)
            strip = glm::distance(Planar(p[i]), Planar(p[i + 1])) <= kWeldDistance &&
                    std::fabs(p[i + 1].y - p[i].y) > kWeldDistance;
    }
    if (strip) {
        std::vector<glm::vec2> footprint;
        for (std::size_t i = 0; i < p.size(); i += 2)
            footprint.push_back(Planar(p[i]));
        return w.AddChain(bodyId.index, std::move(footprint), def.layer);
    }
    if (flat)
        return w.AddPieces(bodyId.index, def);
    return Error{"the mesh is neither a vertical wall strip nor flat"};
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping, "colliders are removed between steps");
    ColliderSlot* collider = w.Find(id);
    if (!collider)
        return;
    BodySlot& body = w.bodies[collider->body];
    for (b2Fixture* fixture : collider->fixtures)
        body.lib->DestroyFixture(fixture);
    collider->fixtures.clear();
    collider->alive = false;
    std::erase(body.colliders, id.index);
    w.DropPairs(id.index);
    w.freeColliders.push_back(id.index);
    w.RecomputeRadius(body);
}

bool PhysicsWorld::IsAlive(ColliderId collider) const {
    return m_impl->Find(collider) != nullptr;
}

void PhysicsWorld::SetColliderEnabled(ColliderId id, bool enabled) {
    ColliderSlot* collider = m_impl->Find(id);
    if (!collider || collider->enabled == enabled)
        return;
    collider->enabled = enabled;
    m_impl->ApplyFilter(*collider);
}

bool PhysicsWorld::IsColliderEnabled(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider && collider->enabled;
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider ? m_impl->IdOf(collider->body) : BodyId{};
}

int PhysicsWorld::Layer(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider ? collider->layer : 0;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    return collider && collider->trigger;
}

std::span<const glm::vec2> PhysicsWorld::ChainVertices(ColliderId id) const {
    const ColliderSlot* collider = m_impl->Find(id);
    if (!collider)
        return {};
    return collider->vertices;
}

// [SECTION] Stepping

void PhysicsWorld::Step(float dt) {
    Simulate(dt);
    DeliverReports();
}

void PhysicsWorld::Simulate(float dt) {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping && !w.delivering, "a step runs from outside the step and its reports");
    w.pendingContacts.clear();
    w.pendingTriggers.clear();
    if (!(dt > 0.0f) || !std::isfinite(dt))
        return;
    w.stepping = true;
    const int subSteps = w.PrepareStep(dt);
    w.recorder.touched.clear();
    w.triggerHits.clear();
    for (int i = 0; i < subSteps; ++i) {
        w.world.Step(dt / float(subSteps), kVelocityIterations, kPositionIterations);
        w.CollectTriggerHits();
    }
    SortUnique(w.recorder.touched);
    SortUnique(w.triggerHits);
    w.SyncBodies(dt);
    w.DeriveContacts(dt, w.pendingContacts);
    w.DeriveTriggers(w.pendingTriggers);
    w.stepping = false;
}

void PhysicsWorld::DeliverReports() {
    Impl& w = *m_impl;
    ENGINE_ASSERT(!w.stepping && !w.delivering, "reports are delivered once, outside the step");
    std::vector<ContactReport> contactReports = std::move(w.pendingContacts);
    std::vector<TriggerReport> triggerReports = std::move(w.pendingTriggers);
    w.pendingContacts.clear();
    w.pendingTriggers.clear();
    w.delivering = true;
    w.Deliver(contactReports, triggerReports);
    w.delivering = false;
}

int PhysicsWorld::Impl::PrepareStep(float dt) {
    float fastest = 0.0f;
    for (BodySlot& body : bodies) {
        if (!body.alive)
            continue;
        body.stepStart = PlanarPosition(body);
        body.stepVelocity =
            body.type == BodyType::Dynamic ? FromLib(body.lib->GetLinearVelocity()) : glm::vec2(0.0f);
        fastest = std::max(fastest, glm::length(body.stepVelocity));
    }
    const float travel = fastest * dt * kScale;
    const int subSteps = std::clamp(int(std::ceil(travel / kSafeTravel)), 1, kMaxSubSteps);
    const float limit = kSafeTravel * float(kMaxSubSteps) / (dt * kScale);
    if (fastest <= limit)
        return subSteps;
    if (!warnedClamp)
        Log::Warning("Physics speed {:.3f} units/s is above what the world holds; clamped to {:.3f}", fastest,
                     limit);
    warnedClamp = true;
    for (BodySlot& body : bodies) {
        const float speed = body.alive ? glm::length(body.stepVelocity) : 0.0f;
        if (speed <= limit)
            continue;
        body.stepVelocity *= limit / speed;
        body.lib->SetLinearVelocity(ToLib(body.stepVelocity));
    }
    return subSteps;
}

void PhysicsWorld::Impl::SyncBodies(float dt) {
    for (BodySlot& body : bodies) {
        if (!body.alive || !IsMoving(body))
            continue;
        if (body.verticalSpeed != 0.0f) {
            body.height += body.verticalSpeed * dt;
            UpdatePlane(body);
        }
        const float spin = glm::length(body.angularVelocity);
        if (spin > 0.0f) {
            const glm::quat turn = glm::angleAxis(spin * dt, body.angularVelocity / spin);
            body.rotation = glm::normalize(turn * body.rotation);
        }
    }
}

// [SECTION] Contacts and triggers

void PhysicsWorld::Impl::GatherCandidates(std::vector<Candidate>& out) {
    for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor())
            continue;
        std::uint32_t ia = ColliderIndexOf(fa), ib = ColliderIndexOf(fb);
        std::uint32_t ca = std::uint32_t(c->GetChildIndexA()), cb = std::uint32_t(c->GetChildIndexB());
        if (ib < ia) {
            std::swap(ia, ib);
            std::swap(ca, cb);
        }
        out.push_back({PairKey{ia, ib}, ca, cb});
    }
    // The library's list order is an implementation detail; reports follow collider order.
    std::sort(out.begin(), out.end());
}

void PhysicsWorld::Impl::EndGaps(const PairView& pair, std::vector<PairPoint>& gaps) const {
    const glm::vec2 centre = PlanarPosition(*pair.circleBody) + pair.circle->center;
    const glm::vec2 otherAt = PlanarPosition(*pair.otherBody);
    gaps.clear();
    if (pair.other->shape == Shape::Circle) {
        const auto gap = planar::CircleCircleGap(centre, pair.circle->radius, otherAt + pair.other->center,
                                                 pair.other->radius);
        if (gap.separation <= 0.0f)
            gaps.push_back({gap.separation, gap.normal, gap.point});
        return;
    }
    const auto& v = pair.other->vertices;
    for (const Candidate& cand : pair.group) {
        const std::uint32_t edge = pair.circleIsA ? cand.childB : cand.childA;
        const auto gap = planar::CircleEdgeGap(centre, pair.circle->radius, otherAt + v[edge],
                                               otherAt + v[(edge + 1) % v.size()], pair.other->normals[edge]);
        if (gap && gap->separation <= kEdgeSkin)
            gaps.push_back({gap->separation, gap->normal, gap->point});
    }
    // Deepest first; ties keep the edge order.
    std::stable_sort(gaps.begin(), gaps.end(),
                     [](const PairPoint& x, const PairPoint& y) { return x.separation < y.separation; });
}

std::optional<planar::Touch> PhysicsWorld::Impl::FirstTouch(const PairView& pair, float dt) const {
    // Where the pair first met along this step's motion, not where the library left the bodies: a fast
    // ball moves several radii in a step and the end positions tilt the line of centres.
    const glm::vec2 start = pair.circleBody->stepStart + pair.circle->center;
    const glm::vec2 relative = pair.circleBody->stepVelocity - pair.otherBody->stepVelocity;
    const glm::vec2 otherStart = pair.otherBody->stepStart;
    const float radius = pair.circle->radius;
    if (pair.other->shape == Shape::Circle) {
        auto touch = planar::SweepCircleCircle(start, relative, radius, otherStart + pair.other->center,
                                               pair.other->radius, dt, planar::StartOverlap::Touch);
        if (touch)
            touch->point += pair.otherBody->stepVelocity * touch->t;
        return touch;
    }
    std::optional<planar::Touch> best;
    const auto& v = pair.other->vertices;
    for (const Candidate& cand : pair.group) {
        const std::uint32_t edge = pair.circleIsA ? cand.childB : cand.childA;
        const auto touch = planar::SweepCircleEdge(
            start, relative, radius, otherStart + v[edge], otherStart + v[(edge + 1) % v.size()],
            pair.other->normals[edge], dt, planar::StartOverlap::Touch, kEdgeSkin);
        if (touch && (!best || touch->t < best->t))
            best = touch;
    }
    if (best) // the touch point moves with the other body
        best->point += pair.otherBody->stepVelocity * best->t;
    return best;
}

void PhysicsWorld::Impl::Emit(std::vector<ContactReport>& out, PairKey key, ContactEvent event,
                              std::span<const PairPoint> points, bool circleIsA) const {
    const std::uint32_t circle = circleIsA ? key.a : key.b;
    const std::uint32_t other = circleIsA ? key.b : key.a;
    const float height = bodies[colliders[circle].body].height;
    for (int side = 0; side < 2; ++side) {
        const std::uint32_t self = side == 0 ? circle : other;
        const std::uint32_t them = side == 0 ? other : circle;
        ContactReport report;
        report.event = event;
        report.body = IdOf(colliders[self].body);
        report.collider = ColliderIdOf(self);
        report.otherBody = IdOf(colliders[them].body);
        report.otherCollider = ColliderIdOf(them);
        report.pointCount = std::uint32_t(std::min(points.size(), report.points.size()));
        for (std::uint32_t i = 0; i < report.pointCount; ++i) {
            const PairPoint& p = points[i];
            const glm::vec2 n = side == 0 ? p.normal : -p.normal;
            const glm::vec2 mid = p.point + p.normal * (p.separation * 0.5f);
            report.points[i] = ContactPoint{Spatial(mid, height), Spatial(n, 0.0f), p.separation};
        }
        out.push_back(report);
    }
}

void PhysicsWorld::Impl::DeriveContacts(float dt, std::vector<ContactReport>& out) {
    std::vector<Candidate>& candidates = scratchCandidates;
    candidates.clear();
    GatherCandidates(candidates);
    std::vector<PairKey>& now = scratchNow;
    now.clear();
    std::vector<PendingBegin>& begins = scratchBegins;
    begins.clear();
    std::vector<PairPoint>& gaps = scratchGaps;
    for (std::size_t first = 0; first < candidates.size();) {
        std::size_t last = first;
        while (last < candidates.size() && candidates[last].key == candidates[first].key)
            ++last;
        const PairKey key = candidates[first].key;
        const PairView pair =
            ViewOf(key, std::span<const Candidate>(candidates.data() + first, last - first));
        first = last;
        if (!pair.circle)
            continue;
        const bool was = Contains(contacts, key);
        // Pairs of resting bodies keep their state and report nothing, as if frozen.
        if (!IsMoving(*pair.circleBody) && !IsMoving(*pair.otherBody)) {
            if (was)
                now.push_back(key);
            continue;
        }
        EndGaps(pair, gaps);
        if (was) {
            if (gaps.empty())
                continue;
            now.push_back(key);
            // One report per pair: the deepest point, and a second one only when it lies elsewhere.
            const bool second =
                gaps.size() > 1 && glm::distance(gaps[0].point, gaps[1].point) > kPointMergeDistance;
            Emit(out, key, ContactEvent::Persist, std::span<const PairPoint>(gaps.data(), second ? 2 : 1),
                 pair.circleIsA);
            continue;
        }
        const std::optional<planar::Touch> touch = FirstTouch(pair, dt);
        const bool libraryTouched = Contains(recorder.touched, key);
        if (!touch && gaps.empty())
            continue; // apart at the end and never met along the motion: nothing sound to report
        PendingBegin begin{key,
                           {},
                           pair.circleIsA,
                           touch ? touch->t : dt,
                           gaps.empty() && !libraryTouched,
                           pair.circle->body,
                           pair.other->body};
        if (touch) {
            const glm::vec2 start = pair.circleBody->stepStart + pair.circle->center;
            const float startGap = glm::dot(start - touch->point, touch->normal) - pair.circle->radius;
            begin.point =
                PairPoint{touch->t > 0.0f ? 0.0f : std::min(0.0f, startGap), touch->normal, touch->point};
        } else {
            begin.point = gaps.front();
        }
        begins.push_back(begin);
    }
    AcceptBegins(begins, now, out);
    std::sort(now.begin(), now.end());

    // Pairs that touched after the previous step and are apart now.
    for (const PairKey& key : contacts)
        if (!std::binary_search(now.begin(), now.end(), key))
            Emit(out, key, ContactEvent::End, {}, colliders[key.a].shape == Shape::Circle);
    contacts.swap(now);
}

void PhysicsWorld::Impl::AcceptBegins(const std::vector<PendingBegin>& begins, std::vector<PairKey>& now,
                                      std::vector<ContactReport>& out) const {
    for (const PendingBegin& b : begins) {
        // A touch that only the motion predicts (a graze inside the library's tolerance) is kept unless
        // the same body met something earlier in the step, which may have turned it away.
        if (b.predictedOnly) {
            const bool turned = std::any_of(begins.begin(), begins.end(), [&](const PendingBegin& o) {
                const bool shares =
                    o.bodyA == b.bodyA || o.bodyA == b.bodyB || o.bodyB == b.bodyA || o.bodyB == b.bodyB;
                return &o != &b && shares && o.t < b.t;
            });
            if (turned)
                continue;
        }
        now.push_back(b.key);
        Emit(out, b.key, ContactEvent::Begin, std::span<const PairPoint>(&b.point, 1), b.circleIsA);
    }
}

PhysicsWorld::Impl::PairView PhysicsWorld::Impl::ViewOf(PairKey key, std::span<const Candidate> group) const {
    const ColliderSlot& a = colliders[key.a];
    const ColliderSlot& b = colliders[key.b];
    PairView view;
    view.circleIsA = a.shape == Shape::Circle;
    const ColliderSlot& circle = view.circleIsA ? a : b;
    const ColliderSlot& other = view.circleIsA ? b : a;
    // Only circles against circles and cushion chains make contacts; the table area collides with nothing.
    if (circle.shape != Shape::Circle || other.shape == Shape::Pieces)
        return view;
    view.circle = &circle;
    view.other = &other;
    view.circleBody = &bodies[circle.body];
    view.otherBody = &bodies[other.body];
    view.group = group;
    return view;
}

void PhysicsWorld::Impl::CollectTriggerHits() {
    for (std::uint32_t t = 0; t < colliders.size(); ++t) {
        const ColliderSlot& trigger = colliders[t];
        if (!trigger.alive || !trigger.trigger || !trigger.enabled || bodies[trigger.body].offPlane)
            continue;
        const BodySlot& triggerBody = bodies[trigger.body];
        const glm::vec2 centre = PlanarPosition(triggerBody) + trigger.center;
        for (std::uint32_t o = 0; o < colliders.size(); ++o) {
            const ColliderSlot& other = colliders[o];
            if (!other.alive || other.trigger || other.shape != Shape::Circle || !other.enabled ||
                other.body == trigger.body)
                continue;
            const BodySlot& otherBody = bodies[other.body];
            if (otherBody.offPlane || (!IsMoving(triggerBody) && !IsMoving(otherBody)))
                continue;
            const glm::vec2 d = PlanarPosition(otherBody) + other.center - centre;
            const float reach = trigger.radius + other.radius;
            if (glm::dot(d, d) < reach * reach)
                triggerHits.push_back(PairKey{t, o});
        }
    }
}

void PhysicsWorld::Impl::DeriveTriggers(std::vector<TriggerReport>& out) {
    std::vector<PairKey> now = triggerHits;
    // Resting pairs keep their overlap without reports.
    for (const PairKey& key : triggers) {
        const BodySlot& tb = bodies[colliders[key.a].body];
        const BodySlot& ob = bodies[colliders[key.b].body];
        const bool usable =
            colliders[key.a].enabled && colliders[key.b].enabled && !tb.offPlane && !ob.offPlane;
        if (usable && !IsMoving(tb) && !IsMoving(ob))
            now.push_back(key);
    }
    SortUnique(now);
    for (const PairKey& key : triggerHits) {
        const TriggerEvent event = Contains(triggers, key) ? TriggerEvent::Stay : TriggerEvent::Enter;
        for (int side = 0; side < 2; ++side) {
            const std::uint32_t self = side == 0 ? key.a : key.b;
            const std::uint32_t them = side == 0 ? key.b : key.a;
            out.push_back(TriggerReport{event, IdOf(colliders[self].body), ColliderIdOf(self),
                                        IdOf(colliders[them].body), ColliderIdOf(them)});
        }
    }
    triggers = std::move(now);
}

void PhysicsWorld::Impl::Deliver(std::vector<ContactReport>& contactReports,
                                 std::vector<TriggerReport>& triggerReports) {
    auto order = [](const auto& x, const auto& y) {
        auto rank = [](const auto& r) {
            return std::tuple(r.body.index, r.otherBody.index, r.collider.index, r.otherCollider.index);
        };
        return rank(x) < rank(y);
    };
    std::stable_sort(triggerReports.begin(), triggerReports.end(), order);
    std::stable_sort(contactReports.begin(), contactReports.end(), order);
    // Listeners may change the world; reports for bodies destroyed meanwhile are dropped.
    for (const TriggerReport& report : triggerReports) {
        const BodySlot* body = Find(report.body);
        if (body && body->listener && Find(report.collider))
            body->listener->OnTrigger(report);
    }
    for (const ContactReport& report : contactReports) {
        const BodySlot* body = Find(report.body);
        if (body && body->listener && Find(report.collider))
            body->listener->OnContact(report);
    }
}

// [SECTION] Casts

std::optional<CastHit> PhysicsWorld::RayCast(const CastQuery& query) const {
    return m_impl->Cast(query, 0.0f);
}

std::optional<CastHit> PhysicsWorld::CircleCast(const CastQuery& query, float radius) const {
    return m_impl->Cast(query, std::max(radius, 0.0f));
}

namespace {

// One cast in the plane: unit direction d from o, shortened to each hit it meets.
struct Sweep {
    glm::vec2 o{0.0f};
    glm::vec2 d{0.0f};
    glm::vec2 across{0.0f};
    float radius = 0.0f;
    float reach = 0.0f;
    std::optional<planar::Touch> touch;
    std::uint32_t collider = 0;

    void Take(const std::optional<planar::Touch>& t, std::uint32_t index) {
        if (!t || (touch && t->t >= reach))
            return; // ties keep the earlier collider
        touch = t;
        reach = t->t;
        collider = index;
    }
};

// Cushion edges of a chain; most are thrown out by a few dot products before the exact test.
void SweepChain(Sweep& sweep, const ColliderSlot& chain, glm::vec2 at, std::uint32_t index) {
    const float pad = sweep.radius + kEdgeStartTolerance;
    const glm::vec2 castMin = glm::min(sweep.o, sweep.o + sweep.d * sweep.reach) - pad;
    const glm::vec2 castMax = glm::max(sweep.o, sweep.o + sweep.d * sweep.reach) + pad;
    if (glm::any(glm::lessThan(castMax, at + chain.boundsMin)) ||
        glm::any(glm::greaterThan(castMin, at + chain.boundsMax)))
        return;
    const std::size_t n = chain.vertices.size();
    for (std::size_t e = 0; e < n; ++e) {
        const glm::vec2 a = at + chain.vertices[e];
        const glm::vec2 b = at + chain.vertices[(e + 1) % n];
        // Both ends on one side of the swept band, or both before its start or past its reach.
        const float sa = glm::dot(a - sweep.o, sweep.across), sb = glm::dot(b - sweep.o, sweep.across);
        const float ta = glm::dot(a - sweep.o, sweep.d), tb = glm::dot(b - sweep.o, sweep.d);
        if ((sa > pad && sb > pad) || (sa < -pad && sb < -pad) || (ta < -pad && tb < -pad) ||
            (ta > sweep.reach + pad && tb > sweep.reach + pad))
            continue;
        sweep.Take(planar::SweepCircleEdge(sweep.o, sweep.d, sweep.radius, a, b, chain.normals[e],
                                           sweep.reach, planar::StartOverlap::TouchIfApproaching,
                                           kEdgeStartTolerance),
                   index);
    }
}

} // namespace

std::optional<CastHit> PhysicsWorld::Impl::Cast(const CastQuery& query, float radius) const {
    const glm::vec2 dir = Planar(query.direction);
    const float length = glm::length(dir);
    if (length <= kMinDirection || !(query.maxDistance >= 0.0f))
        return std::nullopt;
    Sweep sweep;
    sweep.o = Planar(query.origin);
    sweep.d = dir / length;
    sweep.across = glm::vec2(-sweep.d.y, sweep.d.x);
    sweep.radius = radius;
    sweep.reach = query.maxDistance;
    // Rays starting inside a circle leave it unseen; a circle already touching one meets it when heading in.
    const planar::StartOverlap circleMode =
        radius > 0.0f ? planar::StartOverlap::TouchIfApproaching : planar::StartOverlap::Ignore;
    for (std::uint32_t i = 0; i < colliders.size(); ++i) {
        const ColliderSlot& c = colliders[i];
        if (!c.alive || !c.enabled || c.shape == Shape::Pieces || (c.trigger && !query.includeTriggers) ||
            (LayerBit(c.layer) & query.layerMask) == 0)
            continue;
        const BodySlot& body = bodies[c.body];
        if (body.offPlane || IdOf(c.body) == query.excludeBody)
            continue;
        const glm::vec2 at = PlanarPosition(body);
        if (c.shape == Shape::Circle)
            sweep.Take(planar::SweepCircleCircle(sweep.o, sweep.d, radius, at + c.center, c.radius,
                                                 sweep.reach, circleMode),
                       i);
        else
            SweepChain(sweep, c, at, i);
    }
    if (!sweep.touch)
        return std::nullopt;
    const ColliderSlot& c = colliders[sweep.collider];
    return CastHit{Spatial(sweep.touch->point, query.origin.y),
                   Spatial(sweep.touch->normal, 0.0f),
                   sweep.touch->t,
                   IdOf(c.body),
                   ColliderIdOf(sweep.collider),
                   c.layer};
}

} // namespace engine
