/*
 * Plays small hand-built clips on a game object with one child and checks poses, events and
 * playback state after a known number of frames. A frame is 1/60 s, so 30 frames bring a
 * one-second clip to its middle. Most tests share the Slide clip, while the fixture's EventLog
 * sits on the same object as the animator and keeps the events in the order they arrive.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// Leaves room for the rounding that builds up when many 1/60 s steps are added.
constexpr float kTolerance = 1e-3f;

/// Notes every event it receives as "function:int:text".
class EventLog : public Component, public AnimationEventReceiver {
public:
    std::vector<std::string> seen;
    void OnAnimationEvent(const AnimationEvent& e) override {
        seen.push_back(e.functionName + ":" + std::to_string(e.intParameter) + ":" + e.stringParameter);
    }
};

// Builds a one-second clip: x runs from 0 to 10 on the object itself, which the empty path names,
// and the child's y scale from 1 to 3. The events are listed latest first on purpose of order: a
// test that sees Begin before Multi and End shows they are raised by time, not by position in the
// list.
AnimationClip Slide(std::string name, bool loop = false) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.loop = loop;
    clip.tracks.push_back({"", "localPosition.x", Curve::Line(0.0f, 0.0f, 1.0f, 10.0f)});
    clip.tracks.push_back({"child", "localScale.y", Curve::Line(0.0f, 1.0f, 1.0f, 3.0f)});
    clip.events.push_back({.time = 1.0f, .functionName = "End", .stringParameter = "done"});
    clip.events.push_back({.time = 0.5f, .functionName = "Multi", .intParameter = 3});
    clip.events.push_back({.time = 0.0f, .functionName = "Begin"});
    return clip;
}

class AnimatorTest : public testsupport::EngineFixture {
protected:
    // Must stay declared ahead of the other members, whose initialisers run in declaration order
    // and use it.
    GameObject* go = GameObject::Create("anim");
    GameObject* child = GameObject::Create("child", go);
    Animator* animator = go->AddComponent<Animator>();
    EventLog* log = go->AddComponent<EventLog>();

    float X() const { return go->GetTransform().LocalPosition().x; }
};

TEST_F(AnimatorTest, PlaysKeysOnItselfAndChildrenAndRaisesEventsOnce) {
    animator->AddClip(Slide("Lives"));
    animator->Play("Lives");
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, kTolerance);
    EXPECT_NEAR(child->GetTransform().LocalScale().y, 2.0f, kTolerance);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Begin:0:", "Multi:3:"}));
    // 70 frames in all, past the end of the clip: x holds its last value and End is raised once.
    Frames(40);
    EXPECT_NEAR(X(), 10.0f, kTolerance);
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Begin:0:", "Multi:3:", "End:0:done"}));
}

TEST_F(AnimatorTest, StartsAtANormalisedTime) {
    animator->AddClip(Slide("Lives"));
    animator->Play("Lives", 1.0f); // the last frame: re-posed, no event replayed
    Frames(1);
    EXPECT_NEAR(X(), 10.0f, kTolerance);
    // Starts at x = 2.5, and one frame adds 10/60. Begin at 0 is skipped, and Multi at 0.5 s isn't
    // reached, so the log stays empty.
    animator->Play("Lives", 0.25f);
    Frames(1);
    EXPECT_NEAR(X(), 2.5f + 10.0f / 60.0f, kTolerance);
    EXPECT_TRUE(log->seen.empty());
}

TEST_F(AnimatorTest, SpeedZeroFreezesAndOneManualUpdatePoses) {
    animator->AddClip(Slide("Hand_animation"));
    // An x that no key gives, so reading 0 afterwards proves that the clip wrote the pose.
    go->GetTransform().SetLocalPosition({7.0f, 0.0f, 0.0f});
    animator->Play("Hand_animation");
    // A step of zero length poses the first frame without moving time on. It comes before the
    // speed is set to zero, after which frames write nothing.
    animator->Update(0.0f);
    animator->SetSpeed(0.0f);
    EXPECT_EQ(X(), 0.0f); // posed at the first frame at once
    go->GetTransform().SetLocalPosition({4.0f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(X(), 4.0f); // frozen: nothing written over what others set
    // Time stood still while frozen, so 30 more frames lead from 0 to 5 and not to 10.
    animator->SetSpeed(1.0f);
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, kTolerance);
}

TEST_F(AnimatorTest, SpeedIsTweenable) {
    animator->AddClip(Slide("Coin", true));
    animator->Play("Coin");
    Tweens::To<float>(
        animator, [this] { return animator->Speed(); }, [this](float s) { animator->SetSpeed(s); }, 0.5f,
        0.25f)
        .SetEase(Ease::InQuart);
    // The tween lasts 0.25 s, or 15 frames, and the extra frame lets it finish. The exact
    // comparison holds because the end value is then set as given.
    Frames(16);
    EXPECT_EQ(animator->Speed(), 0.5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysThroughAPausedGame) {
    animator->AddClip(Slide("Lives"));
    animator->useUnscaledTime = true;
    animator->Play("Lives");
    // Stops scaled time altogether; x can reach 5 only through unscaled time.
    GetEngine().SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(X(), 5.0f, kTolerance);
}

TEST_F(AnimatorTest, LoopingClipRaisesItsEventsEveryPass) {
    AnimationClip clip = Slide("Spin", true);
    // Replaces the clip's three events with one, so the size of the log is the number of passes
    // that reached 0.5 s.
    clip.events = {{.time = 0.5f, .functionName = "Tick"}};
    animator->AddClip(std::move(clip));
    animator->Play("Spin");
    Frames(159); // 2.65 s: past the third pass's event
    // Raised at 0.5, 1.5 and 2.5 s. The normalised time keeps counting whole passes, giving 2.65,
    // while the pose uses the fraction: 0.65 * 10 = 6.5.
    EXPECT_EQ(log->seen.size(), 3u);
    EXPECT_NEAR(animator->NormalizedTime(), 2.65f, kTolerance);
    EXPECT_NEAR(X(), 6.5f, kTolerance);
}

TEST_F(AnimatorTest, AnEventMayPlayAnotherState) {
    animator->AddClip(Slide("First"));
    AnimationClip second = Slide("Second");
    // Without events of its own, the second clip can't add to the log, so what is in there came
    // from First.
    second.events.clear();
    animator->AddClip(std::move(second));
    // Play is called from inside the callback, while the animator is still raising First's events,
    // so the animator must cope with its state changing at that point.
    animator->onEvent.Add([this](const AnimationEvent& e) {
        if (e.functionName == "Multi")
            animator->Play("Second");
    });
    animator->Play("First");
    Frames(61);
    EXPECT_EQ(animator->CurrentState(), "Second");
    EXPECT_EQ(log->seen, (std::vector<std::string>{"Begin:0:", "Multi:3:"})); // First's end never came
}

TEST_F(AnimatorTest, ClipLengthsAndUnknownStates) {
    animator->AddClip(Slide("Lives"));
    AnimationClip fixed;
    fixed.name = "Fixed";
    fixed.length = 2.7f;
    animator->AddClip(std::move(fixed));
    EXPECT_EQ(animator->ClipLength("Lives"), 1.0f);
    EXPECT_EQ(animator->ClipLength("Fixed"), 2.7f);
    // Set up just before the unknown name is used. The two errors counted are one from ClipLength
    // and one from Play.
    testsupport::LogCapture capture;
    EXPECT_EQ(animator->ClipLength("Nope"), 0.0f);
    animator->Play("Nope");
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    EXPECT_EQ(animator->CurrentState(), "");
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotStepAndBoundPropertiesAreWritten) {
    float alpha = 0.0f;
    AnimationClip fade;
    fade.name = "Fade";
    fade.tracks.push_back({"child", "alpha", Curve::Line(0.0f, 0.0f, 1.0f, 1.0f)});
    animator->AddClip(std::move(fade));
    // Links the track's property name to a setter, through which the animated value reaches the
    // local variable.
    animator->BindProperty("child", "alpha", [&](float a) { alpha = a; });
    animator->Play("Fade");
    Frames(30);
    EXPECT_NEAR(alpha, 0.5f, kTolerance);
    animator->SetEnabled(false);
    Frames(15);
    EXPECT_NEAR(alpha, 0.5f, kTolerance);
    animator->SetEnabled(true);
    Frames(15);
    // 0.5 plus 15 frames of 1/60 s: the time spent disabled isn't made up afterwards.
    EXPECT_NEAR(alpha, 0.75f, kTolerance);
}

} // namespace
} // namespace engine
