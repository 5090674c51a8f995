/*
 * Wraps one physics world and lets the engine's fixed step drive it. Attach hooks Step in; each
 * Step advances the world first and then runs the registered work in the order it was added, so
 * that work sees the new positions.
 */
#include "game/billiards/BillardWorld.h"

#include <algorithm>

namespace game {

BillardWorld::BillardWorld() : m_world(std::make_unique<engine::PhysicsWorld>()) {}

BillardWorld::~BillardWorld() {
    Detach();
}

void BillardWorld::Attach(engine::Engine& engine) {
    // Dropping the earlier hook first keeps a second Attach from stepping the world twice per
    // fixed step.
    Detach();
    m_engine = &engine;
    m_hook = engine.AddHook(engine::Phase::FixedStep, [this] { Step(m_engine->Time().fixedDeltaTime); });
}

void BillardWorld::Detach() {
    // The stored pointer is only compared until it matches the current engine, because that engine
    // may already be gone.
    if (m_engine != nullptr && engine::Engine::TryCurrent() == m_engine)
        m_engine->RemoveHook(m_hook);
    m_engine = nullptr;
    m_hook = 0;
}

void BillardWorld::Step(float dt) {
    m_world->Step(dt);
    for (std::size_t i = 0; i < m_afterStep.size(); ++i)
        m_afterStep[i].work();
}

int BillardWorld::AddAfterStep(std::function<void()> work) {
    m_afterStep.push_back({m_nextId, std::move(work)});
    // Ids count up from 1 and are not reused after a removal.
    return m_nextId++;
}

void BillardWorld::RemoveAfterStep(int id) {
    std::erase_if(m_afterStep, [id](const AfterStep& a) { return a.id == id; });
}

OutlineRayCaster BillardWorld::MakeOutlineRayCaster() {
    // The caster captures this object, so it must not be called after the world is destroyed.
    return [this](glm::vec3 origin, glm::vec3 direction, float maxDistance,
                  std::uint32_t mask) -> std::optional<OutlineRayHit> {
        engine::CastQuery query;
        query.origin = origin;
        query.direction = direction;
        query.maxDistance = maxDistance;
        query.layerMask = mask;
        query.includeTriggers = true;
        const std::optional<engine::CastHit> hit = m_world->RayCast(query);
        if (!hit)
            return std::nullopt;
        return OutlineRayHit{hit->point, hit->layer == kPocketLayer};
    };
}

} // namespace game
