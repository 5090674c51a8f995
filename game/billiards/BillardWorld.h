#pragma once

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/billiards/OutlineRayCaster.h"

#include <functional>
#include <memory>
#include <vector>

namespace game {

/// The table's physics: one planar world, stepped once per fixed step after every FixedUpdate, with
/// the simulation's collision layers. It must outlive the balls and tables built on it.
class BillardWorld {
public:
    static constexpr int kPocketLayer = 9;
    static constexpr int kCushionLayer = 10;
    static constexpr int kBallLayer = 11;
    /// The table-area fan lies under every ball; it sits on a layer nothing collides with.
    static constexpr int kTableAreaLayer = 12;

    BillardWorld();
    ~BillardWorld();
    BillardWorld(const BillardWorld&) = delete;
    BillardWorld& operator=(const BillardWorld&) = delete;

    /// Steps this world in the engine's fixed steps until detached or destroyed.
    void Attach(engine::Engine& engine);
    void Detach();
    /// One physics step of dt seconds, then the reports, then the after-step work.
    void Step(float dt);
    /// Work run after every step (transform sync of the balls); returns an id for RemoveAfterStep.
    int AddAfterStep(std::function<void()> work);
    void RemoveAfterStep(int id);

    [[nodiscard]] engine::PhysicsWorld& Physics() { return *m_world; }
    /// A ray caster over pockets and cushions for the outline queries.
    [[nodiscard]] OutlineRayCaster MakeOutlineRayCaster();

private:
    struct AfterStep {
        int id;
        std::function<void()> work;
    };

    std::unique_ptr<engine::PhysicsWorld> m_world;
    engine::Engine* m_engine = nullptr;
    engine::HookId m_hook = 0;
    std::vector<AfterStep> m_afterStep;
    int m_nextId = 1;
};

} // namespace game
