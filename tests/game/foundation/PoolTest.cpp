/*
 * Covers the generic component pool with a minimal component and a factory that counts what it
 * makes. Prewarm fills Available, Request takes from it and falls back to the factory when it runs
 * out, and Return parks items inactive under a root object named after the pool. SetUp binds the
 * factory before each test, since the pool makes its items through it.
 */
#include "game/foundation/ComponentPoolSO.h"
#include "game/foundation/FactorySO.h"

#include "engine/core/Assets.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using engine::Ref;

class Token : public engine::Component {};

class TokenFactorySO : public FactorySO<Ref<Token>> {
public:
    // Counts Create calls from Prewarm and Request alike, which shows whether stock was reused.
    int made = 0;
    Ref<Token> Create() override {
        ++made;
        return engine::GameObject::Create("Token")->AddComponent<Token>();
    }
};

// Has the same product type as TokenFactorySO but is a different class, so only a run-time check
// can turn it away.
class OtherFactorySO : public FactorySO<Ref<Token>> {
public:
    Ref<Token> Create() override { return nullptr; }
};

class TokenPoolSO : public FactoryBoundPoolSO<Token, TokenFactorySO> {};

class PoolTest : public testsupport::EngineFixture {
protected:
    engine::Assets& assets = GetEngine().GetAssets();
    TokenFactorySO& factory = assets.Get<TokenFactorySO>("TokenFactory");
    TokenPoolSO& pool = assets.Get<TokenPoolSO>("TokenPool");

    void SetUp() override { pool.SetFactory(&factory); }
};

TEST_F(PoolTest, SecondPrewarmWarnsAndAddsNothing) {
    testsupport::LogCapture log;
    pool.Prewarm(3);
    pool.Prewarm(3);
    EXPECT_EQ(pool.Available.size(), 3u);
    EXPECT_TRUE(log.Contains("Pool TokenPool has already been prewarmed."));
    // Exactly one warning, so the first Prewarm has to be silent.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(PoolTest, PrewarmZeroStillMarksThePool) {
    pool.Prewarm(0);
    // The flag records that Prewarm ran, not that there is stock, so an empty pool can count as
    // prewarmed.
    EXPECT_TRUE(pool.HasBeenPrewarmed);
    EXPECT_TRUE(pool.Available.empty());
}

TEST_F(PoolTest, RequestBeyondTheStockMakesMoreAndAllComeBack) {
    pool.Prewarm(10);
    auto items = pool.Request(12);
    // Ten come from Prewarm and two more are made on request. All 12 are kept on return, so the
    // stock may grow past its prewarmed size.
    EXPECT_EQ(factory.made, 12);
    pool.Return(items);
    EXPECT_EQ(pool.Available.size(), 12u);
}

TEST_F(PoolTest, LastReturnedIsNextHandedOut) {
    auto a = pool.Request();
    auto b = pool.Request();
    pool.Return(a);
    pool.Return(b);
    // Returned as a, then b, so b comes out first and a second.
    EXPECT_EQ(pool.Request(), b);
    EXPECT_EQ(pool.Request(), a);
}

TEST_F(PoolTest, ParkedItemsAreInactiveUnderTheRootNamedAfterThePool) {
    auto item = pool.Request();
    EXPECT_TRUE(item->GetGameObject().ActiveSelf());
    pool.Return(item);
    EXPECT_FALSE(item->GetGameObject().ActiveSelf());
    EXPECT_EQ(item->GetTransform().Parent(), &pool.PoolRoot());
    EXPECT_EQ(pool.PoolRoot().GetGameObject().Name(), "TokenPool");
}

TEST_F(PoolTest, SetParentHangsTheRootUnderIt) {
    engine::GameObject* holder = engine::GameObject::Create("BallHolder");
    pool.SetParent(&holder->GetTransform());
    EXPECT_EQ(pool.PoolRoot().Parent(), &holder->GetTransform());
}

TEST_F(PoolTest, DisableEmptiesThePoolAndDestroysTheRootWithItsItems) {
    pool.Prewarm(2);
    auto parked = pool.Available.front();
    auto out = pool.Request();
    // Puts the handed-out item back under the root by hand, so that destroying the root has to
    // take it along.
    out->GetTransform().SetParent(&pool.PoolRoot());
    // Taken before the unload, because the pool must not be asked for its root afterwards. A Ref
    // can still be asked whether its object lives.
    Ref<engine::GameObject> root(&pool.PoolRoot().GetGameObject());
    assets.Unload("TokenPool");
    // Lets a frame pass so that the destruction takes effect before the checks.
    Frames(1);
    EXPECT_FALSE(root.IsAlive());
    EXPECT_FALSE(parked.IsAlive());
    EXPECT_FALSE(out.IsAlive()) << "a handed-out item still under the root goes with it";
}

TEST_F(PoolTest, ItemDestroyedBehindThePoolsBackIsNeverHandedOut) {
    auto a = pool.Request();
    pool.Return(a);
    // The pool's stock still refers to this item after it is destroyed. The next Request has to
    // skip the dead entry and make a new token.
    engine::Destroy(&a->GetGameObject());
    Frames(1);
    auto b = pool.Request();
    EXPECT_TRUE(b.IsAlive());
    EXPECT_NE(b, a);
}

TEST_F(PoolTest, FactoryOfAnotherClassLeavesThePoolWithoutOne) {
    OtherFactorySO& other = assets.Get<OtherFactorySO>("OtherFactory");
    pool.SetFactory(&other);
    // SetUp had already bound a valid factory. The refused one clears that binding instead of
    // leaving it in place.
    EXPECT_EQ(pool.Factory(), nullptr);
}

} // namespace
} // namespace game
