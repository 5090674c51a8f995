#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/PocketShape.h"

#include <glm/vec3.hpp>

#include <functional>
#include <vector>

namespace game {

class Billard;
class BillardWorld;

/// One pocket: a trigger sphere with a mouth. It decides whether a ball in the sphere drops, steers a
/// cue ball heading for the mouth, animates a dropped ball inside the pocket and reports the drop.
class PocketTrigger : public engine::Component, public engine::PhysicsListener {
public:
    using Callback = std::function<void(int pocketId, Billard& ball)>;

    int id = 0;
    float pocketRange = 90.0f;
    glm::vec3 leftRangePoint{0.0f};
    glm::vec3 rightRangePoint{0.0f};
    float _radius = 0.05f;

    /// Creates the trigger body at the object's pose, with the collider radius in the object's units.
    void Initialize(BillardWorld& world, float colliderRadius);

    [[nodiscard]] int Id() const { return id; }
    [[nodiscard]] float Radius() const { return _radius; }
    [[nodiscard]] glm::vec3 position() const;
    /// The axis into the pocket; the mouth faces the other way ("foward": the design's spelling of forward).
    [[nodiscard]] glm::vec3 foward() const;
    [[nodiscard]] float angle() const { return pocketRange; }
    [[nodiscard]] PocketShape Shape() const;
    [[nodiscard]] engine::ColliderId TriggerCollider() const { return m_collider; }

    void AddListener(Callback callback) { m_callbacks.push_back(std::move(callback)); }
    void callbackPocket(Billard& ball);
    /// Recomputes radius and mouth edge points from the object's pose.
    void initRangePoints();
    /// The potting rule for a ball that entered (triggerReduceWhite) or stays in the sphere.
    void checkPocket(BillardPhysics& ball, bool triggerReduceWhite);
    /// Drops the ball: freeze, report, animate, sound.
    void pocketAction(BillardPhysics& ball, glm::vec3 velocity);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTrigger(const engine::TriggerReport& report) override;

private:
    engine::Routine pocketAnimation(engine::Ref<BillardPhysics> ball, PocketShape shape, PocketPath path,
                                    glm::vec3 spinDegrees);

    BillardWorld* m_world = nullptr;
    engine::BodyId m_body;
    engine::ColliderId m_collider;
    float m_colliderRadius = 0.05f;
    std::vector<Callback> m_callbacks;
    std::vector<engine::Ref<BillardPhysics>> m_animating;
};

} // namespace game
