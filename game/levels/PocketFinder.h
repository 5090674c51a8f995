#pragma once

#include "engine/core/Object.h"
#include "game/billiards/Billard.h"
#include "game/billiards/PocketTrigger.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class PhysicsWorld;
}

namespace game {

class GameRandom;

/// The shots one pocket offers: which goal balls the cue ball can send into it with a direct cut, where
/// the cue ball must be at contact for each, and the pocket's weight (the sum of the cuts' cosines, 1 for
/// a straight shot). Built for one aim choice and discarded.
class PocketFinder {
public:
    /// Below this length a vector has no direction (its unit vector is zero).
    static constexpr float kMinLength = 1e-5f;
    /// The ball path's cast is a sphere of this many ball radii.
    static constexpr float kBallPathRadii = 0.25f;

    /// Analyses the pocket at once against the candidates (kept by reference, not copied; they must
    /// outlive the finder), casting in the world the balls and pockets live in.
    PocketFinder(PocketTrigger& pocket, Billard& white, const std::vector<engine::Ref<Billard>>& targets,
                 const engine::PhysicsWorld& world);

    engine::Ref<PocketTrigger> pocket;
    engine::Ref<Billard> white;
    const std::vector<engine::Ref<Billard>>& targets;
    /// The shootable candidates in candidate order, and for each (same index) the unit direction from the
    /// cue ball to where it must be at contact.
    std::vector<engine::Ref<Billard>> canShootLst;
    std::vector<glm::vec3> canShootTargetLst;
    /// Sum of the cosines of the shootable cuts; 0 when none.
    float Weights = 0.0f;

    [[nodiscard]] int CanShootNumber() const { return static_cast<int>(canShootLst.size()); }
    [[nodiscard]] int CantShootNumber() const { return static_cast<int>(targets.size()) - CanShootNumber(); }

    /// A shootable ball drawn uniformly; null when there is none.
    [[nodiscard]] Billard* GetRandomTargetBillard(GameRandom& random) const;
    /// An aim vector from the cue ball to a random spot of the table plane up to a random distance in
    /// [minDistance, maxDistance] from a random shootable ball (not normalised); zero when there is none.
    [[nodiscard]] glm::vec3 GetRandomTargetByDistance(float minDistance, float maxDistance,
                                                      GameRandom& random) const;
    /// A contact direction of a shootable ball drawn uniformly; zero when there is none.
    [[nodiscard]] glm::vec3 GetRandomTarget(GameRandom& random) const;

    /// The unit vector, or zero when shorter than kMinLength.
    [[nodiscard]] static glm::vec3 Unit(const glm::vec3& v);

private:
    void Analyse(const engine::PhysicsWorld& world);
    [[nodiscard]] bool BallPathClear(const engine::PhysicsWorld& world, const Billard& ball, glm::vec3 from,
                                     glm::vec3 direction, float length) const;
    [[nodiscard]] bool CuePathReaches(const engine::PhysicsWorld& world, const Billard& ball, glm::vec3 from,
                                      glm::vec3 direction, float length) const;
};

} // namespace game
