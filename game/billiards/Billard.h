#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/billiards/BillardNormalType.h"
#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardState.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class BillardPhysics;
class BillardSkin;
class BillardWorld;
class GameRandom;

/// One ball: its number (0 is the cue ball), its role, its look, its shadow and the history of what it
/// touched since the last reset.
class Billard : public engine::Component {
public:
    /// Looks indexed by ball number (resource paths), from the ball template.
    std::vector<std::string> mats;
    /// The visible mesh (a child of the ball's object), or null.
    BillardSkin* skin = nullptr;
    /// The shadow attached while the ball is out of its pool.
    engine::Ref<BillardShadow> shadow;
    std::int32_t number = 0;
    BillardNormalType normalType = BillardNormalType::Goal;
    /// Every object touched since the last reset, in contact order, repeats included; a null entry is a
    /// collider that belongs to no object (a cushion).
    std::vector<engine::Ref<engine::GameObject>> hitLst;
    engine::Ref<engine::GameObject> lastHit;
    /// The first ball touched since the last reset (a Billard), or null.
    engine::Ref<engine::Component> firstHitBillard;
    bool isInitialized = false;

    /// Gives the ball its physics world and sets its body up (once); the factory calls it on creation.
    void Setup(BillardWorld& world);
    /// Stores number and role, shows the number's look, makes the body dynamic with its collider on.
    void Init(std::int32_t ballNumber, BillardNormalType type);
    /// Puts the ball at rest at the position, tilted at random about x and z when asked.
    void InitPosition(glm::vec3 position, bool ranRoatation, GameRandom* random = nullptr);
    void ChangeKinematic(bool isKinematic);
    void ChangeColliderEnable(bool isEnable);
    /// Attaches a shadow (destroying one already attached, with an error) and shows it following the ball.
    void SetShadow(BillardShadow* billardShadow);
    /// Detaches the shadow and hands it back; null when the ball had none.
    BillardShadow* ReturnShadow();
    /// Forgets the collision history.
    void ResetHits();
    void Recycle() { ResetHits(); }

    [[nodiscard]] std::int32_t Number() const { return number; }
    [[nodiscard]] BillardNormalType NormalType() const { return normalType; }
    /// The ball's physics component on the same object, or null.
    [[nodiscard]] BillardPhysics* physics() const;
    /// The motion state kept by the physics component (stationary without one).
    [[nodiscard]] BillardState PhysicsState() const;
    [[nodiscard]] Billard* GetFirstHitBillard() const;
    [[nodiscard]] const std::vector<engine::Ref<engine::GameObject>>& GetHitLst() const { return hitLst; }

    /// A contact of this ball began with the object (null: a collider of no object).
    void OnContactBegin(engine::GameObject* other);

    /// The latest ball touched (or, after a cushion, the one before) is the cue ball.
    [[nodiscard]] bool IsLastCueBillardHit() const;
    /// That cue ball, or null ("Hited": the design's spelling of hit).
    [[nodiscard]] Billard* GetLastHitedCueBillard() const;
    /// This ball was not the cue ball's first contact and its latest contact is not the cue ball.
    [[nodiscard]] bool IsComboShot() const;
    /// This ball was the cue ball's first contact and the cue ball met a cushion just before reaching it.
    [[nodiscard]] bool IsCueBillardCushionShot() const;

private:
    [[nodiscard]] Billard* LastTakenBillard() const;

    BillardWorld* m_world = nullptr;
};

} // namespace game
