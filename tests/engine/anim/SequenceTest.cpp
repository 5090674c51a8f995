/*
 * Runs timelines of scale and move tweens, intervals and callbacks for whole frames of 1/60 s,
 * then compares the transform and a log of strings with values worked out by hand. Every test
 * starts with a new object at scale 1 and an empty log, so the log's order is the order in which
 * callbacks ran. Looping, killing and completing go through AsTween(), which treats the whole
 * timeline as one tween.
 */
#include "engine/anim/Tween.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr float kTolerance = 1e-3f;

class SequenceTest : public testsupport::EngineFixture {
protected:
    Transform& t = GameObject::Create("fly")->GetTransform();
    std::vector<std::string> calls;

    float ScaleX() const { return t.LocalScale().x; }
    Tween ScaleTo(float end, float duration) {
        return Tweens::ScaleAxis(t, 0, end, duration).SetEase(Ease::Linear);
    }
};

TEST_F(SequenceTest, AppendedTweensRunOneAfterAnotherFromWhereTheLastEnded) {
    Sequence s = Tweens::MakeSequence(&t.GetGameObject());
    // The scale goes 1 to 2.4, then 2.4 to 2.0, then 2.0 to 2.2: a start value read while building
    // would be 1 for all three.
    s.Append(ScaleTo(2.4f, 0.2f)).Append(ScaleTo(2.0f, 0.1f)).Append(ScaleTo(2.2f, 0.1f));
    EXPECT_NEAR(s.Duration(), 0.4f, kTolerance);
    Frames(6); // 0.1 s
    EXPECT_NEAR(ScaleX(), 1.7f, kTolerance);
    Frames(9); // 0.25 s: half of the second
    EXPECT_NEAR(ScaleX(), 2.2f, kTolerance);
    Frames(10);
    EXPECT_NEAR(ScaleX(), 2.2f, kTolerance);
    EXPECT_FALSE(s.AsTween().IsActive());
}

TEST_F(SequenceTest, JoinInsertAndCallbacksKeepTheirPlaces) {
    float other = 0.0f;
    Sequence s = Tweens::MakeSequence();
    // Join shares the scale's start at 0; InsertCallback and Insert take absolute times and here
    // leave the end at 0.2 s. The interval moves the end to 0.3 s, where "end" runs.
    s.Append(ScaleTo(2.0f, 0.2f))
        .Join(Tweens::Value(nullptr, 0.0f, 1.0f, 0.2f, [&](float v) { other = v; }).SetEase(Ease::Linear))
        .InsertCallback(0.1f, [&] { calls.push_back("at 0.1"); })
        .AppendInterval(0.1f)
        .AppendCallback([&] { calls.push_back("end"); })
        .Insert(0.05f, Tweens::MoveLocalY(t, 4.0f, 0.1f).SetEase(Ease::Linear));
    s.AsTween().OnComplete([&] { calls.push_back("complete"); });
    Frames(6);
    EXPECT_NEAR(ScaleX(), 1.5f, kTolerance);
    EXPECT_NEAR(other, 0.5f, kTolerance);
    // The move began at 0.05 s, so at 0.1 s it is half done: 4 / 2 = 2.
    EXPECT_NEAR(t.LocalPosition().y, 2.0f, kTolerance);
    EXPECT_THAT(calls, ElementsAre("at 0.1"));
    Frames(20);
    EXPECT_THAT(calls, ElementsAre("at 0.1", "end", "complete"));
}

TEST_F(SequenceTest, KillStopsTheWholeTimelineCompleteRunsItToTheEnd) {
    Sequence killed = Tweens::MakeSequence();
    killed.Append(ScaleTo(3.0f, 0.2f)).AppendCallback([&] { calls.push_back("never"); });
    Frames(6);
    killed.AsTween().Kill();
    Frames(30);
    EXPECT_NEAR(ScaleX(), 2.0f, kTolerance);

    Sequence completed = Tweens::MakeSequence();
    completed.Append(ScaleTo(1.0f, 0.2f))
        .Append(Tweens::MoveLocalX(t, 5.0f, 0.2f).OnComplete([&] { calls.push_back("moved"); }))
        .AppendCallback([&] { calls.push_back("cue"); });
    completed.AsTween().Complete();
    // No frame has run since Complete(): end values and callbacks, nested ones included, are
    // applied in timeline order before it returns.
    EXPECT_EQ(ScaleX(), 1.0f);
    EXPECT_EQ(t.LocalPosition().x, 5.0f);
    EXPECT_THAT(calls, ElementsAre("moved", "cue"));
}

TEST_F(SequenceTest, LoopedSequenceReplaysItsCallbacks) {
    Sequence s = Tweens::MakeSequence();
    s.Append(ScaleTo(2.0f, 0.1f)).AppendCallback([&] { calls.push_back("pass"); });
    s.AsTween().SetLoops(3);
    Frames(30);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SequenceTest, AnItemWhoseTargetIsGoneIsSkippedQuietly) {
    GameObject* doomed = GameObject::Create("doomed");
    Sequence s = Tweens::MakeSequence();
    s.Append(Tweens::MoveLocalX(doomed->GetTransform(), 5.0f, 0.1f).OnComplete([&] {
         calls.push_back("doomed");
     })).Join(ScaleTo(2.0f, 0.2f));
    Frames(2);
    Destroy(doomed);
    Frames(20);
    EXPECT_TRUE(calls.empty());
    // The joined scale still finishes after its neighbour has lost its target.
    EXPECT_EQ(ScaleX(), 2.0f);
}

} // namespace
} // namespace engine
