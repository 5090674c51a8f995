/*
 * Contrasts two kinds of singleton component. LifecycleSingleton keeps per-type state: it removes
 * a duplicate's component, runs its hooks once and answers null after its instance is destroyed.
 * Singleton instead settles the matter when Instance() is called: it adopts a single placed copy,
 * replaces several with a fresh one, or creates one if there is none. Destruction takes effect
 * with a frame, so the tests run one before checking what is left.
 */
#include "game/foundation/LifecycleSingleton.h"
#include "game/foundation/Singleton.h"

#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace game {
namespace {

struct HookCounts {
    int awakened = 0;
    int started = 0;
    int destroyed = 0;
};
// Global, so the counts can still be read after the component that raised them is gone.
HookCounts g_hooks;

class AbVariant : public LifecycleSingleton<AbVariant> {
protected:
    void SingletonAwakened() override { ++g_hooks.awakened; }
    void SingletonStarted() override { ++g_hooks.started; }
    void SingletonDestroyed() override { ++g_hooks.destroyed; }
};

class SafeArea : public Singleton<SafeArea> {};

// A neighbour on the duplicate's object, there to show that it is left alone.
class Other : public engine::Component {};

class SingletonTest : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        // The singleton's state belongs to the type and outlives each test's engine. Without this
        // reset, a test that destroys the instance would leave Instance() answering null in the
        // next one.
        AbVariant::ResetForTests();
        g_hooks = {};
    }
};

TEST_F(SingletonTest, InstanceIsCreatedOnDemandAndSurvivesSceneLoads) {
    AbVariant* instance = AbVariant::Instance();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetGameObject().Name(), "__AbVariant (Singleton)");
    EXPECT_EQ(instance->GetGameObject().GetScene(), &GetEngine().GetWorld().PersistentScene());
    EXPECT_EQ(AbVariant::Instance(), instance);
    // Awakening is done by the time Instance() returns, while the started state is checked only
    // after a frame has run.
    EXPECT_TRUE(AbVariant::IsAwakened());
    Frames(1);
    EXPECT_TRUE(AbVariant::IsStarted());
    EXPECT_EQ(g_hooks.awakened, 1);
    EXPECT_EQ(g_hooks.started, 1);
}

TEST_F(SingletonTest, DuplicateLosesOnlyItsComponent) {
    AbVariant* first = AbVariant::Instance();
    engine::GameObject* dupObject = engine::GameObject::Create("scene copy");
    dupObject->AddComponent<Other>();
    // Held in a Ref, so its life can be checked after the component is destroyed.
    engine::Ref<AbVariant> dup(dupObject->AddComponent<AbVariant>());
    Frames(1);
    EXPECT_FALSE(dup.IsAlive());
    EXPECT_NE(engine::GameObject::Find("scene copy"), nullptr);
    EXPECT_NE(dupObject->GetComponent<Other>(), nullptr);
    EXPECT_EQ(AbVariant::Instance(), first);
    // The duplicate must not run the hooks either, so both counts stay at one.
    EXPECT_EQ(g_hooks.awakened, 1);
    EXPECT_EQ(g_hooks.started, 1);
}

TEST_F(SingletonTest, AfterDestructionInstanceAnswersNullUntilANewOneRegisters) {
    AbVariant* first = AbVariant::Instance();
    engine::Destroy(&first->GetGameObject());
    Frames(1);
    EXPECT_TRUE(AbVariant::IsDestroyed());
    EXPECT_EQ(g_hooks.destroyed, 1);
    // Asking for the instance after its destruction must not bring it back, for example while
    // other objects are shutting down. Only a component added explicitly, as below, takes the
    // place again.
    EXPECT_EQ(AbVariant::Instance(), nullptr);
    EXPECT_EQ(engine::GameObject::Find("__AbVariant (Singleton)"), nullptr) << "nothing created";

    AbVariant* later = engine::GameObject::Create("later")->AddComponent<AbVariant>();
    Frames(1);
    EXPECT_EQ(AbVariant::Instance(), later);
    // The later component becomes the instance, but its awakened and started hooks are skipped
    // because they already ran for this type. Setup done in those hooks is not repeated for it.
    EXPECT_EQ(g_hooks.awakened, 1) << "hooks run once per type for the whole run";
    EXPECT_EQ(g_hooks.started, 1);
}

TEST_F(SingletonTest, TraceLinesOnlyWhenSwitchedOn) {
    testsupport::LogCapture log;
    AbVariant* instance = AbVariant::Instance();
    instance->PrintLog("hello {}", 1);
    // PrintTrace is off at first, so the call leaves no line at all.
    EXPECT_TRUE(log.Lines().empty());
    instance->PrintTrace = true;
    instance->PrintWarn("hello {}", 2);
    ASSERT_EQ(log.Lines().size(), 1u);
    // Even PrintWarn logs at Info level, so a search for warnings will not find these lines. The
    // class name appears in capitals.
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.Lines()[0].text, "<b>[0][ABVARIANT] hello 2 </b>");
}

TEST_F(SingletonTest, PlainSingletonAdoptsTheOnePlacedCopy) {
    engine::GameObject* placed = engine::GameObject::Create("placed");
    SafeArea* copy = placed->AddComponent<SafeArea>();
    EXPECT_EQ(SafeArea::Instance(), copy);
    // Adoption renames the whole object after the class, so code looking for it by its old name no
    // longer finds it.
    EXPECT_EQ(placed->Name(), "SafeArea");
    EXPECT_EQ(placed->GetScene(), &GetEngine().GetWorld().ActiveScene()) << "stays bound to its scene";
}

TEST_F(SingletonTest, PlainSingletonRepairsSeveralCopiesByDestroyingThemAll) {
    testsupport::LogCapture log;
    // Refs to the objects rather than the components, because here each copy's whole GameObject is
    // destroyed, unlike the duplicate of a LifecycleSingleton.
    engine::Ref<engine::GameObject> a(engine::GameObject::Create("a"));
    engine::Ref<engine::GameObject> b(engine::GameObject::Create("b"));
    a->AddComponent<SafeArea>();
    b->AddComponent<SafeArea>();
    SafeArea* fresh = SafeArea::Instance();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(
        "Class SafeArea exists multiple times in violation of singleton pattern. Destroying all copies"));
    Frames(1);
    EXPECT_FALSE(a.IsAlive());
    EXPECT_FALSE(b.IsAlive());
    // Once the old copies are gone, the replacement is still the instance and no second repair
    // takes place.
    EXPECT_EQ(SafeArea::Instance(), fresh);
    EXPECT_EQ(fresh->GetGameObject().Name(), "SafeArea");
    // The replacement lives in the persistent scene, whereas an adopted copy stays in the scene it
    // was placed in.
    EXPECT_EQ(fresh->GetGameObject().GetScene(), &GetEngine().GetWorld().PersistentScene());
}

TEST_F(SingletonTest, PlainSingletonCreatesOneWhenNoneIsPlaced) {
    SafeArea* created = SafeArea::Instance();
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject().Name(), "SafeArea");
}

} // namespace
} // namespace game
