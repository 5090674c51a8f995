/*
 * Pins down the order in which components receive their lifecycle calls, and how handles, lookups
 * and transforms behave as objects are switched off, destroyed or given a new parent. A recording
 * component writes each call it gets into a shared journal, and the tests run frames and compare
 * the lines. Clearing the journal between stages keeps the calls made by setup out of the next
 * comparison.
 */
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using testsupport::Journal;

// Overrides each lifecycle call and notes it as "tag.step", so one journal can tell several
// components apart. The journal is held by reference and must outlive the calls.
class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string tag) : m_journal(journal), m_tag(std::move(tag)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* step) { m_journal.Add(m_tag + "." + step); }
    Journal& m_journal;
    std::string m_tag;
};

// Counts only Update; has no FixedUpdate or LateUpdate of its own.
class UpdateCounter : public Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

class LifecycleTest : public testsupport::EngineFixture {
protected:
    Journal journal;
};

TEST_F(LifecycleTest, AwakeThenOnEnableAtOnceAndStartBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("ball");
    go->AddComponent<Recorder>(journal, "a");
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake", "a.OnEnable"));
    journal.Clear();

    // The first simulated frame (1/60 s) is shorter than the 0.02 s step: no fixed step yet.
    Frames(1);
    EXPECT_THAT(journal.lines, ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    journal.Clear();
    Frames(1);
    // The accumulator now holds 2/60 = 0.0333 s, enough for one step of 0.02 s, and the fixed step
    // comes before Update. Start is not repeated.
    EXPECT_THAT(journal.lines, ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, StartRunsOnceAcrossDisableAndEnable) {
    GameObject* go = GameObject::Create("ball");
    auto* r = go->AddComponent<Recorder>(journal, "a");
    Frames(1);
    journal.Clear();
    r->SetEnabled(false);
    r->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    Frames(1);
    // Switching the component and switching its object each give one OnDisable and OnEnable pair,
    // at once and without a frame. The frame that follows has no second Start; its FixedUpdate is
    // there because this is frame 2.
    EXPECT_THAT(journal.lines, ElementsAre("a.OnDisable", "a.OnEnable", "a.OnDisable", "a.OnEnable",
                                           "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
    GameObject* go = GameObject::Create("hidden");
    // The object is switched off before the component is added, so even Awake is held back until
    // activation rather than only OnEnable.
    go->SetActive(false);
    go->AddComponent<Recorder>(journal, "a");
    Frames(2);
    EXPECT_TRUE(journal.lines.empty());
    go->SetActive(true);
    EXPECT_THAT(journal.lines, ElementsAre("a.Awake", "a.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsChildren) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(journal, "c");
    journal.Clear();
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    // The child keeps its own flag and is inactive just through its parent, so activating the
    // parent again needs no change to the child.
    EXPECT_TRUE(child->ActiveSelf());
    Frames(2);
    // The component was disabled before its first frame, so two frames add neither Start nor
    // Update.
    EXPECT_THAT(journal.lines, ElementsAre("c.OnDisable"));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* go = GameObject::Create("ball");
    go->AddComponent<Recorder>(journal, "a");
    Ref<GameObject> ref(go);
    Frames(1);
    journal.Clear();

    Destroy(go);
    EXPECT_TRUE(ref.IsAlive()) << "still there until the frame ends";
    // Calling the end of the frame directly, without running a frame, keeps Update lines out of
    // the journal, so just the two teardown calls remain, OnDisable first.
    GetEngine().GetWorld().EndOfFrame();
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_THAT(journal.lines, ElementsAre("a.OnDisable", "a.OnDestroy"));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* go = GameObject::Create("ball");
    auto* r = go->AddComponent<Recorder>(journal, "a");
    Ref<Recorder> ref(r);
    Destroy(r);
    Frames(1);
    EXPECT_FALSE(ref.IsAlive());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("ball"), nullptr);
}

TEST_F(LifecycleTest, ComponentsWithoutAStepAreDroppedFromItsList) {
    GameObject* go = GameObject::Create("counter");
    auto* counter = go->AddComponent<UpdateCounter>();
    // Ten frames cover 0.167 s and so include fixed steps as well. Leaving the lists of the steps
    // it lacks must not cost the component its Update calls.
    Frames(10);
    EXPECT_EQ(counter->updates, 10);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    class Spawner : public Component {
    public:
        explicit Spawner(Journal& j) : m_journal(j) {}

    protected:
        void Update() override {
            if (m_spawned)
                return;
            // Without this flag each later Update would add one more Recorder and the second
            // frame's lines would not match.
            m_spawned = true;
            GetGameObject().AddComponent<Recorder>(m_journal, "late");
        }

    private:
        Journal& m_journal;
        bool m_spawned = false;
    };
    GameObject::Create("spawner")->AddComponent<Spawner>(journal);
    Frames(1);
    // Awake and OnEnable run inside AddComponent. The LateUpdate stage of this same frame still
    // follows, yet the new component takes no part in it before its Start.
    EXPECT_THAT(journal.lines, ElementsAre("late.Awake", "late.OnEnable"));
    journal.Clear();
    Frames(1);
    EXPECT_THAT(journal.lines,
                ElementsAre("late.Start", "late.FixedUpdate", "late.Update", "late.LateUpdate"));
}

TEST_F(LifecycleTest, FindByNameAndTypeSeeOnlyActiveObjectsUnlessAsked) {
    GameObject* table = GameObject::Create("table");
    GameObject* pocket = GameObject::Create("pocket", table);
    pocket->AddComponent<UpdateCounter>();
    EXPECT_EQ(GameObject::Find("pocket"), pocket);
    table->SetActive(false);
    // The pocket's own flag is still on; an inactive parent is enough to hide it from a search.
    // Passing true to the type searches below includes inactive objects.
    EXPECT_EQ(GameObject::Find("pocket"), nullptr);
    World& world = GetEngine().GetWorld();
    EXPECT_EQ(world.FindObjectOfType<UpdateCounter>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<UpdateCounter>(true), nullptr);
    EXPECT_EQ(table->GetComponentInChildren<UpdateCounter>(true), pocket->GetComponent<UpdateCounter>());
}

TEST_F(LifecycleTest, HandlesReportADestroyedTargetEvenAfterItsSlotIsReused) {
    GameObject* first = GameObject::Create("first");
    Ref<GameObject> stale(first);
    Destroy(first);
    Frames(1);
    GameObject* second = GameObject::Create("second");
    // The new object took the freed slot, so only the generation tells the two apart.
    ASSERT_EQ(second->Id().index, stale.Id().index) << "the slot was not reused: nothing below tests reuse";
    EXPECT_NE(second->Id().generation, stale.Id().generation);
    EXPECT_FALSE(stale.IsAlive());
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(second).IsAlive());
    // A handle that was never set is null, which is a different state from one whose target has
    // been destroyed.
    EXPECT_TRUE(Ref<GameObject>().IsNull());
}

TEST_F(LifecycleTest, DestroyingAParentTakesChildrenAndTheirHandles) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* r = child->AddComponent<Recorder>(journal, "c");
    Ref<Recorder> component(r);
    Destroy(parent);
    Frames(1);
    EXPECT_FALSE(component.IsAlive());
    // The child was never passed to Destroy itself, yet its component still gets the full
    // teardown, with OnDestroy last.
    EXPECT_EQ(journal.lines.back(), "c.OnDestroy");
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPosition) {
    GameObject* a = GameObject::Create("a");
    a->GetTransform().SetPosition({1, 0, 2});
    a->GetTransform().SetEulerAngles({0, 90, 0});
    GameObject* b = GameObject::Create("b");
    b->GetTransform().SetPosition({3, 0, 3});
    // The local position has to be recomputed here. The world offset from a is (2, 0, 1), which
    // under a's yaw of 90 degrees becomes the local position (-1, 0, 2). Keeping (3, 0, 3) as a
    // local position would put b at (4, 0, -1) in the world.
    b->GetTransform().SetParent(&a->GetTransform());
    const glm::vec3 p = b->GetTransform().Position();
    EXPECT_NEAR(p.x, 3, 1e-5);
    EXPECT_NEAR(p.z, 3, 1e-5);
    EXPECT_EQ(a->GetTransform().ChildCount(), 1u);
    EXPECT_EQ(a->GetTransform().Find("b"), &b->GetTransform());
}

TEST_F(LifecycleTest, EulerAnglesRoundTripAndYawTurnsForwardTowardRight) {
    Transform& t = GameObject::Create("cue")->GetTransform();
    t.SetEulerAngles({10, 90, 0});
    const glm::vec3 e = t.EulerAngles();
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 90, 1e-3);
    // The pitch is cleared before testing the direction: with 10 degrees left in, the x part of
    // forward would be cos(10) = 0.985 and not 1.
    t.SetEulerAngles({0, 90, 0});
    EXPECT_NEAR(t.Forward().x, 1, 1e-6);
    EXPECT_NEAR(t.Forward().z, 0, 1e-6);
}

} // namespace
} // namespace engine
