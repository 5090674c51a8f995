/*
 * Runs the engine frame by frame on a simulated clock and compares the results with sums worked
 * out by hand: fixed steps, time limits, hook order, scene loading, shared assets and templates. A
 * frame lasts 1/60 s unless a test changes the clock, while the fixed step is 0.02 s. The
 * accumulator between the two decides in which frames a fixed step falls.
 */
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace engine {
namespace {

using ::testing::ElementsAre;

class FrameLoopTest : public testsupport::EngineFixture {};

// Inside FixedUpdate the time calls must answer for the fixed step and not for the frame, so the
// delta is 0.02 although the frame lasts 1/60 s.
class FixedCounter : public Component {
public:
    int steps = 0;
    double lastFixedTime = 0;

protected:
    void FixedUpdate() override {
        ++steps;
        lastFixedTime = Time::GameTimeDouble();
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    }
};

TEST_F(FrameLoopTest, FixedStepsFollowTheAccumulator) {
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    Frames(60); // one simulated second at 60 frames per second
    // One second holds 1 / 0.02 = 50 steps; the margin of one covers rounding in the accumulator
    // at the last frame.
    EXPECT_NEAR(counter->steps, 50, 1);
    // Fixed time has already moved on when FixedUpdate runs, so step 1 reads 0.02 and step 50
    // reads 1.0.
    EXPECT_NEAR(counter->lastFixedTime, counter->steps * 0.02f, 1e-6);
}

TEST_F(FrameLoopTest, LongFramesAreCappedInSteps) {
    auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
    GetClock().SetFrameTime(2.0); // a two-second hitch
    Frames(1);
    // Without the cap, 2 s would need 100 steps in this one frame.
    EXPECT_LE(counter->steps, GetEngine().Settings().maxFixedStepsPerFrame);
    EXPECT_NEAR(GetEngine().Time().frameDeltaTime, GetEngine().Settings().maximumDeltaTime, 1e-6);
}

TEST_F(FrameLoopTest, SimulatedClocksAdvanceByTheFrameTime) {
    Frames(120);
    const TimeState& t = GetEngine().Time();
    EXPECT_EQ(t.frameCount, 120);
    EXPECT_NEAR(t.realtime, 2.0, 1e-9);
    EXPECT_EQ(Time::UnixNow(), static_cast<std::int64_t>(kStartUnix) + 2);
    GetEngine().SetTimeScale(0);
    Frames(60);
    // Scale 0 holds frameTime at the 2 s already run, while realtime gains another second. The
    // reference t shows the state after these frames too.
    EXPECT_NEAR(t.frameTime, 2.0, 1e-9);
    EXPECT_NEAR(t.realtime, 3.0, 1e-9);
}

TEST_F(FrameLoopTest, HooksRunInFrameOrder) {
    std::vector<std::string> order;
    Engine& e = GetEngine();
    e.AddHook(Phase::EndOfFrame, [&] { order.push_back("end"); });
    e.AddHook(Phase::Render, [&] { order.push_back("render"); });
    e.AddHook(Phase::AfterUpdate, [&] { order.push_back("after update"); });
    e.AddHook(Phase::FixedStep, [&] { order.push_back("fixed"); });
    e.AddHook(Phase::Input, [&] { order.push_back("input"); });
    Frames(2);
    // The hooks were added in reverse, so the order of adding can't produce this list. Frame 1 has
    // gathered 0.0167 s, less than a step, so it has no "fixed"; frame 2 reaches 0.0333 s, which
    // pays for one step and leaves 0.0133 s.
    EXPECT_THAT(order, ElementsAre("input", "after update", "render", "end", "input", "fixed", "after update",
                                   "render", "end"));
}

TEST(EngineSettingsTest, FixedStepMustBeAWholeMultipleOfAHundredth) {
    // 0.015 is one and a half hundredths and 0.005 is half of one. Zero and negative steps are
    // refused as well, so the step must also be positive.
    const std::pair<float, bool> cases[] = {{0.02f, true},   {0.01f, true}, {0.05f, true},   {0.1f, true},
                                            {0.015f, false}, {0.0f, false}, {-0.02f, false}, {0.005f, false}};
    for (auto [step, ok] : cases) {
        EngineSettings settings;
        settings.fixedDeltaTime = step;
        EXPECT_EQ(settings.Validate().Ok(), ok) << step;
    }
}

TEST_F(FrameLoopTest, AsyncSceneLoadHoldsAtNinetyPercentUntilAllowed) {
    World& world = GetEngine().GetWorld();
    GameObject* old = GameObject::Create("old");
    Ref<GameObject> oldRef(old);
    GameObject* kept = GameObject::Create("kept");
    kept->DontDestroyOnLoad();
    world.RegisterScene("MainScene", [](SceneLoad& load) {
        // The step captures i by value because it runs after this loop has ended.
        for (int i = 0; i < 4; ++i)
            load.AddStep([i] { GameObject::Create("part" + std::to_string(i)); });
    });
    auto op = world.LoadSceneAsync("MainScene");
    ASSERT_TRUE(op);
    op->SetAllowSceneActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 7; ++i) {
        Frames(1);
        progress.push_back(op->Progress());
    }
    const auto near = [](float v) { return ::testing::FloatNear(v, 1e-6f); };
    // The four steps share the first 0.9 of the progress: one done gives 0.9 / 4 = 0.225, two give
    // 0.45. The first frame finishes no step, and from the fifth on the value waits at 0.9 for
    // permission to activate.
    EXPECT_THAT(progress, ElementsAre(near(0), near(0.225f), near(0.45f), near(0.675f), near(0.9f),
                                      near(0.9f), near(0.9f)));
    EXPECT_EQ(GameObject::Find("part0"), nullptr) << "not active before activation";
    EXPECT_TRUE(oldRef.IsAlive());

    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_NE(GameObject::Find("part3"), nullptr);
    EXPECT_FALSE(oldRef.IsAlive());
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_EQ(world.ActiveScene().Name(), "MainScene");
}

TEST_F(FrameLoopTest, UnknownSceneIsRefusedWithAnError) {
    testsupport::LogCapture log;
    EXPECT_EQ(GetEngine().GetWorld().LoadSceneAsync("Nope"), nullptr);
    EXPECT_TRUE(log.Contains("Nope"));
}

class CountingAsset : public DataAsset {
public:
    // Counters owned by the test; while a pointer is null, its call goes uncounted.
    int* enabled = nullptr;
    int* disabled = nullptr;

protected:
    void OnEnable() override {
        if (enabled)
            ++*enabled;
    }
    void OnDisable() override {
        if (disabled)
            ++*disabled;
    }
};

TEST_F(FrameLoopTest, DataAssetsAreSharedByNameAndDisabledOnUnload) {
    Assets& assets = GetEngine().GetAssets();
    int disabled = 0;
    auto& a = assets.Get<CountingAsset>("Channel/Coins");
    a.disabled = &disabled;
    EXPECT_EQ(&assets.Get<CountingAsset>("Channel/Coins"), &a);
    assets.Unload("Channel/Coins");
    EXPECT_EQ(disabled, 1);
    EXPECT_EQ(assets.Find("Channel/Coins"), nullptr);
}

class OtherAsset : public DataAsset {};

TEST_F(FrameLoopTest, AnAssetNameHeldByAnotherTypeStopsTheRunInEveryBuild) {
    // The first type to ask for a name claims it. The failing request below runs in the death
    // test's child process, so this process carries on.
    GetEngine().GetAssets().Get<CountingAsset>("Channel/Coins");
    // Not a debug-only check: a release build would otherwise go on with a null reference.
    EXPECT_DEATH(GetEngine().GetAssets().Get<OtherAsset>("Channel/Coins"),
                 "Asset 'Channel/Coins' is already held by an asset of another type");
}

TEST_F(FrameLoopTest, TemplatesBuildANewTreeEachTime) {
    Templates::Register("Table/test_table", [](GameObject* parent) {
        GameObject* root = GameObject::Create("table", parent);
        GameObject::Create("pocket", root);
        return root;
    });
    GameObject* a = Templates::Instantiate("Table/test_table");
    GameObject* b = Templates::Instantiate("Table/test_table");
    EXPECT_NE(a, b);
    EXPECT_NE(a->GetTransform().Find("pocket"), nullptr);
    testsupport::LogCapture log;
    EXPECT_EQ(Templates::Instantiate("Table/none"), nullptr);
    EXPECT_TRUE(log.Contains("Table/none"));
    Templates::Clear();
}

} // namespace
} // namespace engine
