/*
 * Takes particle systems through a pool's full cycle: made by a factory, handed out active,
 * played, and returned inactive under the pool's root. Factory and pool are assets of the
 * fixture's engine, and the pool has to be given its factory before it can be filled.
 */
#include "game/foundation/ParticlePoolSO.h"

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

class ParticlePoolTest : public testsupport::EngineFixture {
protected:
    engine::Assets& assets = GetEngine().GetAssets();
    ParticleFactorySO& factory = assets.Get<ParticleFactorySO>("ParticleFactory");
    ParticlePoolSO& pool = assets.Get<ParticlePoolSO>("LocalPoolTester");
};

TEST_F(ParticlePoolTest, FactoryMakesAParticleSystemObject) {
    engine::ParticleSystem* ps = factory.Create().Get();
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(ps->GetGameObject().Name(), "ParticleSystem");
}

TEST_F(ParticlePoolTest, PooledSystemsPlayOutAndComeBackParked) {
    pool.SetFactory(&factory);
    pool.Prewarm(5);
    ASSERT_EQ(pool.Available.size(), 5u);
    auto items = pool.Request(2);
    engine::ParticleSystem& ps = *items[0].Get();
    EXPECT_TRUE(ps.GetGameObject().ActiveSelf());
    // One burst of 4 particles at time 0, each living 0.1 s. The 0.4 s run below outlasts both the
    // 0.2 s duration and the last particle, so the count must reach 0.
    ps.settings = {.duration = 0.2f, .playOnAwake = false, .startLifetime = 0.1f, .bursts = {{0.0f, 4}}};
    ps.Play();
    RunSeconds(0.2);
    ps.Stop();
    RunSeconds(0.2);
    EXPECT_EQ(ps.ParticleCount(), 0);
    pool.Return(items);
    EXPECT_FALSE(ps.GetGameObject().ActiveSelf());
    EXPECT_EQ(ps.GetTransform().Parent(), &pool.PoolRoot());
    EXPECT_EQ(pool.Request().Get(), items[1].Get()); // last in, first out
}

TEST_F(ParticlePoolTest, FactoryOfAnotherClassIsNotTaken) {
    // Makes the same product type as the real factory, so SetFactory accepts the argument at
    // compile time and the class has to be told apart at run time.
    class Other : public FactorySO<engine::Ref<engine::ParticleSystem>> {
    public:
        engine::Ref<engine::ParticleSystem> Create() override { return nullptr; }
    } other;
    pool.SetFactory(&other);
    EXPECT_EQ(pool.Factory(), nullptr);
}

} // namespace
} // namespace game
