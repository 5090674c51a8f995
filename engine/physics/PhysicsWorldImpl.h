#pragma once

// The inside of PhysicsWorld, shared by its sources only: the library's scale, the slots behind the ids,
// the pair keys of contacts and triggers, and the world's state. Nothing outside engine/physics includes it.

#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PlanarGeometry.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {

namespace physics_world {

// The library's tolerances are compiled for objects of about a metre: lengths are multiplied by this on the
// way in, so a 0.03-unit ball is a 0.24 m ball there. A power of two keeps the round trip exact.
inline constexpr float kScale = 8.0f;
inline constexpr float kInvScale = 1.0f / kScale;
// Skin of the library's chain edges, in our units: a ball this close to a cushion touches it.
inline constexpr float kEdgeSkin = b2_polygonRadius * kInvScale;
// Outline points closer than this are merged (the library rejects shorter chain edges).
inline constexpr float kWeldDistance = 2.0f * b2_linearSlop * kInvScale;

inline b2Vec2 ToLib(glm::vec2 v) {
    return b2Vec2(v.x * kScale, v.y * kScale);
}
inline glm::vec2 FromLib(const b2Vec2& v) {
    return glm::vec2(v.x * kInvScale, v.y * kInvScale);
}
inline glm::vec2 Planar(glm::vec3 v) {
    return glm::vec2(v.x, v.z);
}
inline glm::vec3 Spatial(glm::vec2 v, float y) {
    return glm::vec3(v.x, y, v.y);
}

inline std::uint32_t NextGeneration(std::uint32_t generation) {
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
    bool disabled = false;
    /// Off the play plane or switched off: out of every contact, trigger and cast.
    [[nodiscard]] bool Out() const { return offPlane || disabled; }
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

inline PairKey MakeKey(std::uint32_t x, std::uint32_t y) {
    return x < y ? PairKey{x, y} : PairKey{y, x};
}

inline bool Contains(const std::vector<PairKey>& sorted, PairKey key) {
    return std::binary_search(sorted.begin(), sorted.end(), key);
}

inline void SortUnique(std::vector<PairKey>& keys) {
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
}

inline std::uint32_t ColliderIndexOf(b2Fixture* fixture) {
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

} // namespace physics_world

struct PhysicsWorld::Impl {
    using BodySlot = physics_world::BodySlot;
    using Candidate = physics_world::Candidate;
    using ColliderSlot = physics_world::ColliderSlot;
    using PairKey = physics_world::PairKey;
    using PairPoint = physics_world::PairPoint;
    using PendingBegin = physics_world::PendingBegin;
    using Shape = physics_world::Shape;

    explicit Impl(PhysicsWorldDef d) : settings(d), world(b2Vec2(0.0f, 0.0f)) {
        world.SetAllowSleeping(false);
        world.SetContinuousPhysics(true);
        world.SetContactListener(&recorder);
    }

    PhysicsWorldDef settings;
    physics_world::TouchRecorder recorder;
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

    static glm::vec2 PlanarPosition(const BodySlot& body) {
        return physics_world::FromLib(body.lib->GetPosition());
    }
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
        PairKey key;
        const ColliderSlot* circle = nullptr; // null: the pair makes no contacts
        const ColliderSlot* other = nullptr;
        const BodySlot* circleBody = nullptr;
        const BodySlot* otherBody = nullptr;
        bool circleIsA = true;
        std::span<const Candidate> group; // the library's contacts of the pair, one per chain edge
    };
    void GatherCandidates(std::vector<Candidate>& out);
    /// The next run of candidates of one pair, from first on; first moves past it.
    [[nodiscard]] static std::span<const Candidate> NextGroup(std::span<const Candidate> candidates,
                                                              std::size_t& first);
    /// The pair of a group (a non-empty run of one pair's candidates).
    [[nodiscard]] PairView ViewOf(std::span<const Candidate> group) const;
    /// The pair's points in contact at the end of the step, deepest first, into gaps.
    void EndGaps(const PairView& pair, std::vector<PairPoint>& gaps) const;
    [[nodiscard]] std::optional<planar::Touch> FirstTouch(const PairView& pair, float dt) const;
    void Emit(std::vector<ContactReport>& out, PairKey key, ContactEvent event,
              std::span<const PairPoint> points, bool circleIsA) const;
    /// A pair that touched after the last step: still touching, it stays in now with a Persist report.
    void PersistContact(const PairView& pair, std::span<const PairPoint> gaps, std::vector<PairKey>& now,
                        std::vector<ContactReport>& out) const;
    /// A pair that did not touch after the last step: where it began touching in this one, if it did.
    [[nodiscard]] std::optional<PendingBegin> BeginOf(const PairView& pair, std::span<const PairPoint> gaps,
                                                      float dt) const;
    /// Begin reports for the begins that stand, whose pairs join now.
    void AcceptBegins(const std::vector<PendingBegin>& begins, std::vector<PairKey>& now,
                      std::vector<ContactReport>& out) const;
    /// End reports for the pairs in contact after the last step that are missing from now (sorted).
    void EndContacts(const std::vector<PairKey>& now, std::vector<ContactReport>& out) const;
    /// The contact reports of a step: for each pair of the library's contacts, persist or begin, then end.
    void DeriveContacts(float dt, std::vector<ContactReport>& out);
    void DeriveTriggers(std::vector<TriggerReport>& out);
    void Deliver(std::vector<ContactReport>& contactReports, std::vector<TriggerReport>& triggerReports);

    std::optional<CastHit> Cast(const CastQuery& query, float radius) const;
};

} // namespace engine
