#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <span>

namespace engine {

/// Handle of a body in a PhysicsWorld: slot index plus generation; generation 0 is null.
struct BodyId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(const BodyId&, const BodyId&) = default;
};

/// Handle of a collider in a PhysicsWorld: slot index plus generation; generation 0 is null.
struct ColliderId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    [[nodiscard]] bool IsNull() const { return generation == 0; }
    friend bool operator==(const ColliderId&, const ColliderId&) = default;
};

/// How a body moves: not at all, by transform writes, or by the velocity the game sets.
enum class BodyType { Static, Kinematic, Dynamic };

/// Collision layers are 0..15; a mask has one bit per layer.
inline constexpr int kLayerCount = 16;
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFu;

/// The mask bit of one layer.
[[nodiscard]] constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

/// One point of a contact, in world space (x-z plane, y up).
struct ContactPoint {
    glm::vec3 point{0.0f};   ///< midway between the two surfaces
    glm::vec3 normal{0.0f};  ///< unit, from the other body toward the receiver, y = 0
    float separation = 0.0f; ///< gap between the surfaces; negative while they overlap
};

/// Stage of a contact between two colliders.
enum class ContactEvent { Begin, Persist, End };

class PhysicsListener;

/// A contact as one of its two bodies sees it.
struct ContactReport {
    ContactEvent event = ContactEvent::Begin;
    BodyId body;         ///< the receiver
    ColliderId collider; ///< the receiver's collider
    BodyId otherBody;
    ColliderId otherCollider;
    std::uint32_t pointCount = 0; ///< 0 for End, else 1 or 2 (deepest first)
    std::array<ContactPoint, 2> points{};

    [[nodiscard]] std::span<const ContactPoint> Points() const { return {points.data(), pointCount}; }
};

/// Stage of an overlap between a trigger and another collider.
enum class TriggerEvent { Enter, Stay };

/// A trigger overlap as one of its two bodies sees it.
struct TriggerReport {
    TriggerEvent event = TriggerEvent::Enter;
    BodyId body;         ///< the receiver
    ColliderId collider; ///< the receiver's collider
    BodyId otherBody;
    ColliderId otherCollider;
};

/// Receives the reports of a body after each step; the world may be changed from inside a callback.
class PhysicsListener {
public:
    virtual ~PhysicsListener() = default;
    virtual void OnContact(const ContactReport& report) { (void)report; }
    virtual void OnTrigger(const TriggerReport& report) { (void)report; }
};

/// Settings of a new body.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// Continuous collision against every other body (balls).
    bool bullet = false;
    /// Free for the owner: a handle, an index.
    std::uint64_t userTag = 0;
    /// Receives this body's contact and trigger reports; not owned, may be null.
    PhysicsListener* listener = nullptr;
};

/// Settings of a circle collider (a ball, a trigger sphere seen from above).
struct CircleDef {
    glm::vec3 center{0.0f}; ///< offset from the body, y ignored
    float radius = 0.5f;
    int layer = 0;
    bool isTrigger = false;
};

/// A mesh as positions plus triangle indices.
struct MeshDef {
    std::span<const glm::vec3> positions; ///< offsets from the body
    std::span<const std::uint32_t> indices;
    int layer = 0;
};

/// The first thing a ray or circle cast meets.
struct CastHit {
    glm::vec3 point{0.0f};  ///< contact point on the surface met, at the cast's height
    glm::vec3 normal{0.0f}; ///< unit surface normal there, toward the caster, y = 0
    float distance = 0.0f;  ///< travel of the ray origin or circle centre, in the plane
    BodyId body;
    ColliderId collider;
    int layer = 0;
};

/// A ray or circle cast in the x-z plane.
struct CastQuery {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f}; ///< only x and z count; too short a direction meets nothing
    float maxDistance = 1.0f;
    LayerMask layerMask = kAllLayers;
    bool includeTriggers = false;
    BodyId excludeBody{}; ///< null excludes nothing
};

} // namespace engine
