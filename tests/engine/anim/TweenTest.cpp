/*
 * Drives tweens through an engine that advances 1/60 s a frame and compares the animated value
 * with the figure its duration, delay, ease and loops should give. Most timing tests animate the
 * fixture's plain float through a getter and a setter with no target object; the later ones move
 * real transforms and use the target to kill, complete or count tweens. Where a test needs a tween
 * to be over, it runs at least a frame more than the duration, so rounding in the summed time
 * cannot decide the result.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

class TweenTest : public testsupport::EngineFixture {
protected:
    float value = 0.0f;
    // The getter supplies the start value, so a test sets value before the tween starts to choose
    // where it runs from. The null target means no object's life is tied to the tween.
    Tween FloatTo(float end, float duration) {
        return Tweens::To<float>(
            nullptr, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    static void ExpectVec(glm::vec3 actual, glm::vec3 expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
        EXPECT_NEAR(actual.z, expected.z, kTolerance);
    }
};

// [SECTION] Timing: one table of a 0 -> 10 float tween's settings and its value after whole frames (1/60 s).

struct TimingCase {
    const char* name;
    float duration = 1.0f;
    // An empty optional makes the test skip SetEase altogether, which is different from passing
    // some ease: it shows what a tween does when nobody chooses one.
    std::optional<Ease> ease = Ease::Linear; // nullopt: the default ease
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    // When set, duration is read as units per second: 20 over a distance of 10 gives a run of 0.5
    // s.
    bool speedBased = false;
    int frames = 30;
    float expected = 0.0f;
};

// The expected value is 10 times the eased progress. Out-back at one half gives 1 - 2.70158 / 8 +
// 1.70158 / 4 = 1.0876975, hence 10.876975. For endless yoyo, 195 frames are 3.25 s: the fourth
// pass runs backwards and is a quarter done, so 7.5. Fields left out keep the defaults above.
const TimingCase kTimingCases[] = {
    {.name = "linear half way", .expected = 5.0f},
    {.name = "default ease is out-quad", .ease = std::nullopt, .expected = 7.5f},
    {.name = "in-quad", .ease = Ease::InQuad, .expected = 2.5f},
    {.name = "out-back overshoots", .ease = Ease::OutBack, .expected = 10.876975f},
    {.name = "past the end holds the end", .frames = 61, .expected = 10.0f},
    {.name = "zero duration ends at once", .duration = 0.0f, .frames = 1, .expected = 10.0f},
    {.name = "waits out its delay", .delay = 0.5f, .frames = 29, .expected = 0.0f},
    {.name = "runs after its delay", .delay = 0.5f, .frames = 60, .expected = 5.0f},
    {.name = "restart loop, second pass", .loops = 2, .frames = 90, .expected = 5.0f},
    {.name = "yoyo runs back", .loops = 2, .loopType = LoopType::Yoyo, .frames = 75, .expected = 7.5f},
    {.name = "yoyo of two ends at the start", .loops = 2, .loopType = LoopType::Yoyo, .frames = 130},
    {.name = "yoyo of three ends at the end",
     .loops = 3,
     .loopType = LoopType::Yoyo,
     .frames = 190,
     .expected = 10.0f},
    {.name = "endless restart", .loops = -1, .frames = 150, .expected = 5.0f},
    {.name = "endless yoyo", .loops = -1, .loopType = LoopType::Yoyo, .frames = 195, .expected = 7.5f},
    {.name = "speed 20/s covers 10 in 0.5 s",
     .duration = 20.0f,
     .speedBased = true,
     .frames = 15,
     .expected = 5.0f},
    {.name = "speed-based ends", .duration = 20.0f, .speedBased = true, .frames = 31, .expected = 10.0f},
};

TEST_F(TweenTest, TimingTable) {
    for (const TimingCase& c : kTimingCases) {
        // The tween reads its start from value, so the last case's result must not leak into this
        // one.
        value = 0.0f;
        Tween t = FloatTo(10.0f, c.duration)
                      .SetDelay(c.delay)
                      .SetLoops(c.loops, c.loopType)
                      .SetSpeedBased(c.speedBased);
        if (c.ease)
            t.SetEase(*c.ease);
        Frames(c.frames);
        EXPECT_NEAR(value, c.expected, kTolerance) << c.name;
        // Endless cases, and those checked half way, would otherwise go on writing value during
        // the next case.
        t.Kill();
    }
}

TEST_F(TweenTest, CurveGivenAsKeysShapesTheProgress) {
    // The curve maps progress to a factor between start and end. It peaks at half time and falls
    // back to 0, so the tween finishes at its start value, 0, and not at 10.
    FloatTo(10.0f, 1.0f).SetEase(Curve({{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}}));
    Frames(15);
    EXPECT_NEAR(value, 5.0f, kTolerance);
    Frames(15);
    EXPECT_NEAR(value, 10.0f, kTolerance);
    Frames(31);
    EXPECT_NEAR(value, 0.0f, kTolerance); // the curve's end, not the tween's
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEndsAndRelativeEndsAreOffsets) {
    FloatTo(10.0f, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    Frames(10);
    value = 6.0f; // moved by someone else while the tween waits
    Frames(35);
    // 45 frames are 0.75 s, so the tween is 0.25 s into its 0.5 s. Half way from 6 to 10 is 8; a
    // start read at creation would give 5.
    EXPECT_NEAR(value, 8.0f, kTolerance);
    // The first tween ends at 1.0 s and this reaches 1.25 s, so it no longer writes value when the
    // next line sets it.
    Frames(30);
    value = 3.0f;
    FloatTo(-100.0f, 0.25f).SetRelative();
    Frames(16);
    // A relative end is added to the start: 3 - 100 = -97.
    EXPECT_EQ(value, -97.0f);
}

TEST_F(TweenTest, PausedTweenHoldsAndResumes) {
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(15);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Frames(30);
    // 15 frames gave a quarter of 10. The 30 paused frames add nothing, and the 15 after Play()
    // bring it to one half.
    EXPECT_NEAR(value, 2.5f, kTolerance);
    t.Play();
    Frames(15);
    EXPECT_NEAR(value, 5.0f, kTolerance);
}

// [SECTION] Time sources

/// Notes the value as Update and LateUpdate see it.
class PhaseProbe : public Component {
public:
    // Has to be set before the first frame, since both hooks dereference it.
    const float* watched = nullptr;
    // -1 lies outside the tween's 0 to 10, so a hook that never ran cannot pass for one that saw
    // 0.
    float inUpdate = -1.0f;
    float inLateUpdate = -1.0f;

protected:
    void Update() override { inUpdate = *watched; }
    void LateUpdate() override { inLateUpdate = *watched; }
};

TEST_F(TweenTest, TweensStepAfterUpdateAndBeforeLateUpdate) {
    auto* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
    probe->watched = &value;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(1);
    // Update still sees the old value in the very frame in which LateUpdate sees the first step,
    // 10 / 60.
    EXPECT_EQ(probe->inUpdate, 0.0f);
    EXPECT_NEAR(probe->inLateUpdate, 10.0f / 60.0f, kTolerance);
}

TEST_F(TweenTest, ScaledTimeFollowsTheTimeScaleUnscaledDoesNot) {
    float unscaled = 0.0f;
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To<float>(
        nullptr, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetUnscaled();
    GetEngine().SetTimeScale(0.5f);
    Frames(30);
    // At half speed 30 frames count as 0.25 s for the scaled tween and 0.5 s for the unscaled one.
    // At scale 0 the first stands still while the second gains another 0.1 s, from 5 to 6.
    EXPECT_NEAR(value, 2.5f, kTolerance);
    EXPECT_NEAR(unscaled, 5.0f, kTolerance);
    GetEngine().SetTimeScale(0.0f);
    Frames(6);
    EXPECT_NEAR(value, 2.5f, kTolerance);
    EXPECT_NEAR(unscaled, 6.0f, kTolerance);
}

// [SECTION] Callbacks, kill and complete

TEST_F(TweenTest, CallbacksRunInOrderAndCompleteOnce) {
    std::vector<std::string> calls;
    FloatTo(10.0f, 0.05f)
        .SetDelay(0.02f)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnComplete([&] { calls.push_back("complete"); });
    // One frame is about 0.0167 s, less than the 0.02 s delay, so not even the start callback may
    // have run.
    Frames(1);
    EXPECT_TRUE(calls.empty());
    Frames(10);
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls.front(), "start");
    EXPECT_EQ(calls.back(), "complete");
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "complete"), 1);
}

TEST_F(TweenTest, KillStopsWhereItIsWithoutCallingBack) {
    bool completed = false;
    Tween t = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Frames(30);
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Frames(60);
    EXPECT_NEAR(value, 5.0f, kTolerance);
    EXPECT_FALSE(completed);
    t.SetEase(Ease::InQuad).Kill(); // a stale handle does nothing
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndCallsBack) {
    int completed = 0;
    // With a 5 s delay the tween is still waiting after two frames; Complete() skips the rest of
    // the delay as well as the run.
    Tween t = FloatTo(10.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completed; });
    Frames(2);
    t.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(completed, 1);
    // The tween is over, so a second Complete() on the same handle must not call back again.
    t.Complete();
    Frames(2);
    EXPECT_EQ(completed, 1);

    value = 3.0f;
    FloatTo(10.0f, 1.0f).SetLoops(2, LoopType::Yoyo).Complete();
    EXPECT_EQ(value, 3.0f); // an even yoyo ends where it began
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    Tweens::MoveLocalX(a->GetTransform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::Scale(a->GetTransform(), 2.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocalX(b->GetTransform(), 10.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // The count covers both of a's tweens, the move and the scale. The object's id and its
    // transform name the same target, as the CountOf check shows.
    EXPECT_EQ(Tweens::Kill(a->Id()), 2);
    EXPECT_EQ(Tweens::CountOf(a->GetTransform()), 0);
    Frames(15);
    EXPECT_NEAR(a->GetTransform().LocalPosition().x, 5.0f, kTolerance);
    // b ran on undisturbed: 45 frames are 0.75 s, so 7.5.
    EXPECT_NEAR(b->GetTransform().LocalPosition().x, 7.5f, kTolerance);
    EXPECT_EQ(Tweens::Complete(b->GetTransform()), 1);
    EXPECT_EQ(b->GetTransform().LocalPosition().x, 10.0f);
}

TEST_F(TweenTest, CallbacksMayKillAndChainTweens) {
    // Declared before the callback that captures it by reference, and assigned before the first
    // frame, so the handle is valid when the third update kills it from inside its own step.
    Tween self;
    int updates = 0;
    self = FloatTo(10.0f, 1.0f).OnUpdate([&] {
        if (++updates == 3)
            self.Kill();
    });
    float chained = 0.0f;
    // The second tween is created while the system is finishing the first. Each takes 3 frames, so
    // 20 are ample for both.
    Tweens::Value(nullptr, 0.0f, 1.0f, 0.05f, [](float) {}).OnComplete([&] {
        Tweens::Value(nullptr, 0.0f, 4.0f, 0.05f, [&](float v) { chained = v; });
    });
    Frames(20);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(chained, 4.0f);
    // Neither the tween that killed itself nor the finished pair may stay behind in the system.
    EXPECT_EQ(AnimationSystem::Of(GetEngine()).Tweens().ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsQuietly) {
    GameObject* go = GameObject::Create("dies");
    int calls = 0;
    Tween t = Tweens::MoveLocalX(go->GetTransform(), 10.0f, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    Frames(2);
    const int before = calls;
    Destroy(go);
    Frames(1); // marked: the tween stops now, the object goes at the end of the frame
    Frames(60);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(t.IsActive());
    t.Complete(); // nothing to jump: the target is gone
    EXPECT_EQ(calls, before);
}

// [SECTION] What tweens move

TEST_F(TweenTest, WorldAndLocalMovesAndSingleAxes) {
    GameObject* parent = GameObject::Create("parent");
    parent->GetTransform().SetPosition({100.0f, 0.0f, 0.0f});
    GameObject* child = GameObject::Create("child", parent);
    Transform& t = child->GetTransform();
    // Move takes world positions: the child starts at its parent's x of 100 and is half way to 110
    // after 30 frames, which is 5 in local terms.
    Tweens::Move(t, {110.0f, 0.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    ExpectVec(t.Position(), {105.0f, 0.0f, 0.0f});
    // Ends the world move half way; left running, it would fight the local move over the same
    // position.
    Tweens::Kill(t);
    Tweens::MoveLocal(t, {0.0f, 4.0f, 0.0f}, 0.5f).SetEase(Ease::Linear);
    Frames(31);
    ExpectVec(t.LocalPosition(), {0.0f, 4.0f, 0.0f});
    // Separate axes with their own eases compose: x and z bend the path.
    Tweens::MoveX(t, 100.0f + 10.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocalZ(t, 10.0f, 1.0f).SetEase(Ease::InQuad);
    Frames(30);
    // World x 110 is local 10 under this parent, so half way is 5. In-quad z gives 10 * 0.25 =
    // 2.5, and y keeps the 4 that neither tween touches.
    ExpectVec(t.LocalPosition(), {5.0f, 4.0f, 2.5f});
}

TEST_F(TweenTest, LinearPathAtEvenSpeed) {
    Transform& t = GameObject::Create("star")->GetTransform();
    // The path starts at the object's own position, the origin, and is 2 units long. Even speed
    // means 0.5 units after a quarter of the time and 1.5 after three quarters, which is half way
    // up the second leg.
    Tweens::Path(t, {{1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}}, 1.0f, 10).SetEase(Ease::Linear);
    Frames(15);
    ExpectVec(t.Position(), {0.5f, 0.0f, 0.0f});
    Frames(30);
    ExpectVec(t.Position(), {1.0f, 0.5f, 0.0f});
    Frames(16);
    ExpectVec(t.Position(), {1.0f, 1.0f, 0.0f});
}

TEST_F(TweenTest, ScaleAndOneScaleAxis) {
    Transform& t = GameObject::Create("s")->GetTransform();
    t.SetLocalScale(glm::vec3(0.6f));
    Tweens::Scale(t, 1.0f, 0.25f).SetEase(Ease::OutBack);
    Frames(16);
    ExpectVec(t.LocalScale(), glm::vec3(1.0f));
    Tweens::ScaleAxis(t, 0, 2.1f, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    // x goes from 1.0 to 2.1, so half way is 1.55; the other axes must stay as they are.
    ExpectVec(t.LocalScale(), {1.55f, 1.0f, 1.0f});
}

TEST_F(TweenTest, RotationBeyond360TurnsThroughTheAnglesFastTakesTheShortWay) {
    Transform& spun = GameObject::Create("spun")->GetTransform();
    Transform& fast = GameObject::Create("fast")->GetTransform();
    // Beyond360 interpolates the angles themselves, giving two full turns. The default mode goes
    // to the nearest equal orientation, and 720 degrees is the same as 0, so the other object does
    // not move.
    Tweens::RotateLocal(spun, {0.0f, 0.0f, 720.0f}, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
    Tweens::RotateLocal(fast, {0.0f, 0.0f, 720.0f}, 1.0f).SetEase(Ease::Linear);
    Frames(15); // a quarter: 180 degrees
    ExpectVec(spun.Up(), {0.0f, -1.0f, 0.0f});
    ExpectVec(fast.Up(), {0.0f, 1.0f, 0.0f});
    Frames(8); // about 276 degrees: on past the half turn
    // 23 frames give 23 / 60 * 720 = 276 degrees, where Up().x is -sin(276), about 0.995. Taking
    // the short way at any point would not get here.
    EXPECT_GT(spun.Up().x, 0.99f);

    Transform& turned = GameObject::Create("turned")->GetTransform();
    Tweens::Rotate(turned, {0.0f, 0.0f, 270.0f}, 0.8f, RotateMode::Beyond360)
        .SetEase(Ease::Linear)
        .SetRelative();
    // 0.8 s is 48 frames; one more makes sure the turn has ended.
    Frames(49);
    ExpectVec(turned.Up(), {1.0f, 0.0f, 0.0f}); // 270 degrees counter-clockwise about z
}

TEST_F(TweenTest, IntegerCountsAndColours) {
    int count = 0;
    std::vector<int> shown;
    Tweens::To<int>(
        nullptr, [&] { return count; }, [&](int v) { count = v; }, 4, 0.4f)
        .SetEase(Ease::Linear)
        .OnUpdate([&] { shown.push_back(count); });
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 0.0f);
    Tweens::To<glm::vec4>(
        nullptr, [&] { return colour; }, [&](glm::vec4 c) { colour = c; }, glm::vec4(0.0f, 0.0f, 0.0f, 0.7f),
        0.2f)
        .SetEase(Ease::Linear);
    Frames(6);
    EXPECT_NEAR(colour.a, 0.35f, kTolerance);
    EXPECT_NEAR(colour.r, 0.5f, kTolerance);
    Frames(30);
    EXPECT_EQ(count, 4);
    // After one frame the exact value is 4 / 24, about 0.17, which must show as 0. The count may
    // then repeat a number but not step back.
    EXPECT_EQ(shown.front(), 0);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

// [SECTION] Shakes

std::vector<glm::vec3> ShakePath(Transform& t, std::uint32_t seed, ShakeSettings settings, int frames) {
    // A tween left on t would go on writing the position that is recorded below.
    Tweens::Kill(t);
    t.SetLocalPosition(glm::vec3(0.0f));
    // Seeded on every call, before the shake is made, so that a path depends on the seed and the
    // settings and not on shakes run earlier.
    AnimationSystem::Of(Engine::Current()).Tweens().SetShakeSeed(seed);
    Tweens::ShakePosition(t, 0.3f, settings);
    std::vector<glm::vec3> path;
    for (int i = 0; i < frames; ++i) {
        // Frames are stepped one at a time so that the position can be noted after each; the
        // engine under test must be the current one.
        Engine::Current().Frame();
        path.push_back(t.LocalPosition());
    }
    return path;
}

TEST_F(TweenTest, ShakesAreRepeatableBoundedAndReturnHome) {
    Transform& t = GameObject::Create("lock")->GetTransform();
    const ShakeSettings s{
        .strength = {8.0f, 8.0f, 0.0f}, .vibrato = 20, .randomness = 90.0f, .fadeOut = false};
    // The shake lasts 0.3 s, or 18 frames. Recording 20 includes the return to the start position,
    // which the last check relies on.
    const auto first = ShakePath(t, 7, s, 20);
    const auto again = ShakePath(t, 7, s, 20);
    const auto other = ShakePath(t, 8, s, 20);
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
    for (const glm::vec3& p : first) {
        EXPECT_LE(std::abs(p.x), 8.0f + kTolerance);
        EXPECT_LE(std::abs(p.y), 8.0f + kTolerance);
        // Zero strength on an axis must leave it exactly at rest, so no tolerance here.
        EXPECT_EQ(p.z, 0.0f);
    }
    ExpectVec(first.back(), glm::vec3(0.0f));
}

TEST_F(TweenTest, ShakeFadesOutAndSnaps) {
    Transform& t = GameObject::Create("lock")->GetTransform();
    const ShakeSettings s{.strength = {5.0f, 5.0f, 0.0f}, .vibrato = 20, .snapping = true, .fadeOut = true};
    const auto path = ShakePath(t, 3, s, 20);
    // Largest distance from home in the first 6 frames (0.1 s) and in all later ones. With fading
    // on, the later peak must be smaller.
    float early = 0.0f;
    float late = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_EQ(path[i].x, std::round(path[i].x));
        EXPECT_EQ(path[i].y, std::round(path[i].y));
        (i < 6 ? early : late) = std::max(i < 6 ? early : late, glm::length(path[i]));
    }
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(late, early);
}

} // namespace
} // namespace engine
