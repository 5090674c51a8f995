// The planar physics layer against the library it wraps, on the same scene: 16 moving balls in a
// six-pocket table outline, velocities set before every step and bounced on contact; and the guide's
// circle cast across the whole table.
#include "engine/physics/PhysicsWorld.h"
#include "tests/support/PhysicsScenes.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <vector>

namespace {

using scenes::kBallRadius;
using scenes::kStep;

// The library alone, at the length scale the layer uses, on the same table with its pocket triggers, driven
// the same way.
class RawTable {
public:
    static constexpr float kScale = 8.0f;

    RawTable() : m_world(b2Vec2(0.0f, 0.0f)) {
        m_world.SetAllowSleeping(false);
        b2BodyDef tableDef;
        b2Body* table = m_world.CreateBody(&tableDef);
        std::vector<b2Vec2> loop;
        for (glm::vec3 p : scenes::SixPocketOutline(scenes::Mouths::Narrow))
            loop.emplace_back(p.x * kScale, p.z * kScale);
        b2ChainShape chain;
        chain.CreateLoop(loop.data(), static_cast<int32>(loop.size()));
        table->CreateFixture(&chain, 0.0f);
        // The six pocket triggers of the layer's scene, as sensors.
        for (glm::vec2 p : scenes::PocketCentres()) {
            b2CircleShape pocket;
            pocket.m_p.Set(p.x * kScale, p.y * kScale);
            pocket.m_radius = scenes::kPocketRadius * kScale;
            b2FixtureDef fd;
            fd.shape = &pocket;
            fd.isSensor = true;
            table->CreateFixture(&fd);
        }

        const auto positions = scenes::RackPositions();
        const auto speeds = scenes::ScatterVelocities(positions.size(), 7);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            def.bullet = true;
            def.fixedRotation = true;
            def.allowSleep = false;
            def.position.Set(positions[i].x * kScale, positions[i].y * kScale);
            def.userData.pointer = i;
            b2Body* ball = m_world.CreateBody(&def);
            b2CircleShape circle;
            circle.m_radius = kBallRadius * kScale;
            b2FixtureDef fd;
            fd.shape = &circle;
            fd.density = 1.0f;
            fd.friction = 0.0f;
            fd.restitution = 0.0f;
            ball->CreateFixture(&fd);
            m_balls.push_back(ball);
            m_velocities.emplace_back(speeds[i].x * kScale, speeds[i].y * kScale);
        }
    }

    void Step() {
        for (std::size_t i = 0; i < m_balls.size(); ++i)
            m_balls[i]->SetLinearVelocity(m_velocities[i]);
        m_world.Step(kStep, 8, 3);
        // Bounce what touches the way the scene's listener does: normal parts exchanged between balls,
        // mirrored at the cushion.
        for (b2Contact* c = m_world.GetContactList(); c; c = c->GetNext()) {
            if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
                continue;
            b2WorldManifold manifold;
            c->GetWorldManifold(&manifold);
            b2Body* a = c->GetFixtureA()->GetBody();
            b2Body* b = c->GetFixtureB()->GetBody();
            const b2Vec2 n = manifold.normal; // from a toward b
            if (a->GetType() != b2_dynamicBody || b->GetType() != b2_dynamicBody) {
                b2Body* ball = a->GetType() == b2_dynamicBody ? a : b;
                const b2Vec2 toBall = ball == b ? n : -n;
                b2Vec2& v = m_velocities[ball->GetUserData().pointer];
                const float vn = b2Dot(v, toBall);
                if (vn < 0.0f)
                    v -= 2.0f * vn * toBall;
                continue;
            }
            b2Vec2& va = m_velocities[a->GetUserData().pointer];
            b2Vec2& vb = m_velocities[b->GetUserData().pointer];
            const float closing = b2Dot(va, n) - b2Dot(vb, n);
            if (closing <= 0.0f)
                continue;
            va -= closing * n;
            vb += closing * n;
        }
    }

private:
    b2World m_world;
    std::vector<b2Body*> m_balls;
    std::vector<b2Vec2> m_velocities;
};

void BM_RawLibraryStep16Moving(benchmark::State& state) {
    RawTable table;
    for (auto _ : state)
        table.Step();
}
BENCHMARK(BM_RawLibraryStep16Moving);

void BM_PhysicsLayerStep16Moving(benchmark::State& state) {
    scenes::TableScene scene(true, scenes::Mouths::Narrow);
    scene.AddRack(7);
    for (auto _ : state)
        scene.Step();
}
BENCHMARK(BM_PhysicsLayerStep16Moving);

void BM_CircleCast(benchmark::State& state) {
    // A racked table; the cast runs from one corner to the far cushion past every ball.
    scenes::TableScene scene(true, scenes::Mouths::Narrow);
    scene.AddRack(7);
    for (engine::BodyId ball : scene.balls)
        scene.world.Sleep(ball);
    const engine::CastQuery query{.origin = {-0.42f, 0.0f, -0.82f},
                                  .direction = glm::normalize(glm::vec3(0.84f, 0.0f, 1.64f)),
                                  .maxDistance = 2.2f,
                                  .layerMask = engine::LayerBit(scenes::kBallLayer) |
                                               engine::LayerBit(scenes::kCushionLayer),
                                  .excludeBody = scene.balls[0]};
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.world.CircleCast(query, kBallRadius));
}
BENCHMARK(BM_CircleCast);

} // namespace
