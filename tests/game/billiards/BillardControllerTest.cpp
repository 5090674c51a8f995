/*
 * Plays table scenarios through a BillardController and checks the balls, their recorded positions
 * and the callbacks that result. Shot tests place balls, open the records with InitRecord or the
 * table's Strike, and advance frames until the shot ends. Undo tests also save the ball list
 * before the shot and hand it to StepBack, which walks the same records backward. PottingTest
 * builds on the plain fixture with a shot that sinks a ball, and the break test plays a full rack
 * on two tables in turn to compare hashes. The last test needs no table and checks a level's ball
 * numbers alone.
 */
#include "game/billiards/BillardController.h"

#include "game/billiards/BillardShadow.h"
#include "game/billiards/BillardSkin.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/PositionCheck.h"
#include "game/records/BillardGroupData.h"
#include "game/records/LevelData.h"
#include "tests/game/billiards/BillardTable.h"
#include "tests/support/LogCapture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace game {
namespace {

using billardtest::BillardTable;
using testsupport::BitHash;

// The position travels as a float vector in x, y, z order, and the optional third field stays
// empty, so a test ball carries just a number and a spot.
BillardInitData Ball(int number, glm::vec3 p) {
    return {number, std::vector<float>{p.x, p.y, p.z}, std::nullopt};
}

// The order of the list becomes the order of the group, which the tests rely on when they index
// goalBillardLst.
BillardGroupData Group(std::initializer_list<BillardInitData> balls) {
    BillardGroupData group;
    group.initDatas = balls;
    return group;
}

// Asks the physics world rather than the ball, so the answer is what the simulation itself works
// with.
bool ColliderOn(BillardTable& t, const Billard& ball) {
    return t.world.Physics().IsColliderEnabled(ball.physics()->Collider());
}

// Every ball on its record `index`, bit for bit in x and z (balls off the table in that record aside).
void ExpectShowsRecord(const BillardController& c, std::size_t index, int frame) {
    // A ball whose list is shorter than `index` is skipped without a failure, so callers keep the
    // index inside the shot's recorded length for the check to mean anything.
    for (const BillardController::RecordList& list : c.billardRecordDic) {
        const Billard* ball = list.ball.Get();
        if (ball == nullptr || index >= list.records.size() || !list.records[index].isActive)
            continue;
        const glm::vec3 want = list.records[index].physicsData.position();
        const glm::vec3 p = ball->GetTransform().Position();
        // Exact float comparison on purpose: a rewound ball has to stand on the recorded
        // coordinates, not close to them. The height y is not compared.
        EXPECT_TRUE(p.x == want.x && p.z == want.z)
            << "ball " << ball->number << " frame " << frame << " should show record " << index;
    }
}

// googletest builds a new fixture object for each test, so balls, records and flow counters start
// afresh every time.
class BallSetTest : public ::testing::Test {
protected:
    // A fatal assertion here keeps the test body from running, so the tests can use the table
    // without checking it again.
    void SetUp() override {
        ASSERT_TRUE(t.templatesReady);
        ASSERT_NE(t.flow.table, nullptr);
    }
    // Must stay declared before `c`: members are initialised in declaration order, and `c` is
    // bound through `t.controller`.
    BillardTable t;
    BillardController& c = *t.controller;
    // Ball radius. Two balls touch when their centres are 2 * R apart, which is how the tests
    // below work out contact points.
    const float R = GamePhysics::R();
};

TEST_F(BallSetTest, CueBallStandsExactlyOnItsRecordAndObjectBallsOnLegalSpots) {
    // Counted before any ball is placed, while both pools still hold exactly their prewarmed
    // items.
    for (const char* root : {"_billard_pool", "_billard_shadow_pool"}) {
        const engine::GameObject* pool = engine::GameObject::Find(root);
        ASSERT_NE(pool, nullptr) << root;
        // The pool parks its items under its own root object, hung beneath.
        ASSERT_EQ(pool->GetTransform().ChildCount(), 1u) << root;
        EXPECT_EQ(pool->GetTransform().GetChild(0).ChildCount(),
                  static_cast<std::size_t>(BillardController::kPrewarmCount))
            << root;
    }
    const glm::vec3 cueSpot{0.1f, 0.0f, -0.5f};
    Billard* cue = c.SetCueBillard(Ball(0, cueSpot));
    // The groups go in after the cue ball because its spot decides where ball 1 may stand: the cue
    // ball keeps its place and the object ball gives way.
    c.SetGoalGroup(Group({Ball(1, cueSpot), Ball(2, {0.494f, 0, 0})})); // on the cue ball; in a pocket
    c.SetObstacleGroup(Group({Ball(9, {-0.2f, 0, 0.3f})}));

    ASSERT_EQ(c.allBillardLst.size(), 4u);
    EXPECT_EQ(c.GetWhitBillard(), cue);
    EXPECT_EQ(cue->GetTransform().Position(), cueSpot);
    Billard* onCue = c.goalBillardLst.at(0).Get();
    Billard* inPocket = c.goalBillardLst.at(1).Get();
    Billard* obstacle = c.obstacleBillardLst.at(0).Get();
    // Coincident with the cue ball: moved along the forward axis to the spacing.
    EXPECT_NEAR(onCue->GetTransform().Position().x, cueSpot.x, 1e-6f);
    EXPECT_NEAR(onCue->GetTransform().Position().z, cueSpot.z + PositionCheck::kSpacingRadii * R, 1e-5f);
    // Where the ball moves out of the pocket is left open; the test demands just that the new spot
    // passes the legality check against the table as it now stands.
    const BillardController::SpotView view = c.Spots();
    EXPECT_TRUE(PositionCheck::IsLegalBillard(view.Scene(), 2, inPocket->GetTransform().Position()));
    EXPECT_EQ(obstacle->GetTransform().Position(), glm::vec3(-0.2f, 0, 0.3f));

    // allBillardLst keeps the order of placement, cue ball first, then the goal group, then the
    // obstacle, so entry i of both tables below describes ball i of that list.
    const BillardNormalType roles[] = {BillardNormalType::Cue, BillardNormalType::Goal,
                                       BillardNormalType::Goal, BillardNormalType::Obstacle};
    const int numbers[] = {0, 1, 2, 9};
    for (std::size_t i = 0; i < 4; ++i) {
        const Billard* ball = c.allBillardLst[i].Get();
        EXPECT_EQ(ball->NormalType(), roles[i]);
        EXPECT_EQ(ball->Number(), numbers[i]);
        EXPECT_EQ(ball->skin->Mat(), "Billard/ball_" + std::to_string(numbers[i]));
        ASSERT_NE(ball->shadow.Get(), nullptr);
        EXPECT_EQ(ball->shadow->Following(), &ball->GetGameObject());
        EXPECT_TRUE(ColliderOn(t, *ball));
    }
}

TEST_F(BallSetTest, FirstControllerStaysTheInstanceAndADestroyedOneIsNeverAnswered) {
    ASSERT_EQ(BillardController::Instance(), &c);
    // The object is inactive while the component is added, so the world is already set when
    // activation brings the controller to life.
    engine::GameObject* later = engine::GameObject::Create("BillardController (2)");
    later->SetActive(false);
    auto* second = later->AddComponent<BillardController>();
    second->SetWorld(&t.world);
    later->SetActive(true);
    t.Frames(1);
    EXPECT_EQ(BillardController::Instance(), &c); // the later copy is left alone, not the instance
    EXPECT_TRUE(second->GetGameObject().ActiveSelf());
    engine::Destroy(&c.GetGameObject());
    t.Frames(1);
    // The second controller still exists at this point, yet it does not move up: once the instance
    // is destroyed the answer is null.
    EXPECT_EQ(BillardController::Instance(), nullptr);
}

TEST_F(BallSetTest, TapFindsTheNearestRestingObjectBallStrictlyInRange) {
    c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    Billard* a = c.SetGoalBillard(1, {0.2f, 0, 0});
    Billard* b = c.SetGoalBillard(2, {-0.2f, 0, 0});
    struct Case {
        glm::vec3 tap;
        // Measured in ball radii. A tap 2 * R away from ball a misses at rate 2.0 and finds it at
        // 2.01.
        float rangeRate;
        Billard* expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 10.0f, a},             // equal distances: the ball placed first
        {{0, 0, -0.5f}, 1.0f, nullptr},    // the cue ball never counts
        {{0.2f, 0, 2 * R}, 2.0f, nullptr}, // exactly at the range is out
        {{0.2f, 0, 2 * R}, 2.01f, a},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.GetHittedBillard(k.tap, k.rangeRate), k.expected) << k.tap.x << " " << k.rangeRate;
    // No frame runs after the strike, so the strike alone takes a out of the search. Ball b, at
    // the same distance of 0.2, then becomes the answer.
    a->physics()->CueStrike({0, 0, 0.5f}, {});
    EXPECT_EQ(c.GetHittedBillard({0, 0, 0}, 10.0f), b); // a moving ball is not tapped
}

TEST_F(BallSetTest, CollisionHistoryAnswersTheShotQueries) {
    Billard* cue = c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    Billard* a = c.SetGoalBillard(1, {0.2f, 0, 0});
    Billard* b = c.SetGoalBillard(2, {-0.2f, 0, 0});
    // Writes a ball's contact history by hand, oldest first, after clearing the previous one. A
    // nullptr entry stands for a cushion. No physics runs in this test, so the lists hold exactly
    // what is given here.
    auto hits = [](Billard* ball, std::initializer_list<Billard*> seq) {
        ball->ResetHits();
        for (Billard* other : seq)
            ball->OnContactBegin(other != nullptr ? &other->GetGameObject() : nullptr);
    };
    // One consistent story seen from three balls: the cue ball meets a cushion, then a, then b.
    // Ball a goes on to hit b before the cue ball does, and b ends at a cushion.
    hits(cue, {nullptr, a, b});
    hits(a, {cue, b});
    hits(b, {a, cue, nullptr});
    EXPECT_EQ(cue->GetFirstHitBillard(), a);
    EXPECT_TRUE(a->IsCueBillardCushionShot());  // the cue ball met a cushion just before a
    EXPECT_FALSE(b->IsCueBillardCushionShot()); // b was not the first
    EXPECT_FALSE(a->IsComboShot());             // a was the cue ball's first contact
    EXPECT_TRUE(b->IsLastCueBillardHit());      // after a cushion, the second entry counts
    // The cushion that closes b's list is passed over here as well, so the cue ball is still
    // found.
    EXPECT_EQ(b->GetLastHitedCueBillard(), cue);
    EXPECT_FALSE(a->IsLastCueBillardHit());

    // The same first contact without a cushion ahead of it no longer counts as a cushion shot.
    hits(cue, {a});
    EXPECT_FALSE(a->IsCueBillardCushionShot());
    // The same two contacts in either order: with a last, b was sunk by way of another ball and
    // counts as a combo; with the cue ball last it does not.
    hits(b, {cue, a});
    EXPECT_TRUE(b->IsComboShot());
    hits(b, {a, cue});
    EXPECT_FALSE(b->IsComboShot());
    c.ResetBillardHits();
    EXPECT_TRUE(cue->GetHitLst().empty());
    EXPECT_EQ(cue->GetFirstHitBillard(), nullptr);
}

TEST_F(BallSetTest, RecycleEndsTheFirstHitFixAndLeavesTheNextCueBallAlone) {
    Billard* old = c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    c.InitRecord();
    // The flag turns on the first-hit fix and the last argument is the contact point to reach. It
    // lies 1.1 from the start at a speed of 1.0, so the fix is still pending after three frames,
    // as the assertion below confirms.
    c.StartMove(BillardPhysicsData({}, {}, {0, 0, 1.0f}, {}), true, {0, 0, 0.6f});
    t.Frames(3);
    ASSERT_TRUE(c.needFixFirstHit);
    c.Recycle();
    EXPECT_FALSE(c.needFixFirstHit);
    EXPECT_FALSE(c.fixedStatus.has_value());
    EXPECT_TRUE(c.allBillardLst.empty());
    // The rolling ball rests in its pool instead of drifting off through the world.
    EXPECT_EQ(t.world.Physics().Velocity(old->physics()->Body()), glm::vec3(0.0f));
    EXPECT_FALSE(c.isBillardsMoving);

    const glm::vec3 next{0.2f, 0, -0.3f};
    Billard* cue = c.SetCueBillard(Ball(0, next));
    // A leftover of the old shot would need frames to show itself, by dragging the new ball toward
    // the old contact point or by leaving its collider off.
    t.Frames(60);
    EXPECT_EQ(cue->GetTransform().Position(), next);
    EXPECT_TRUE(ColliderOn(t, *cue));
}

TEST_F(BallSetTest, SoftShotDyingShortOfItsContactKeepsItsPlaceAndGetsItsColliderBack) {
    Billard* cue = c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    Billard* goal = c.SetGoalBillard(1, {0, 0, 0.3f});
    // Centre of the cue ball at the moment it touches the goal ball: 2 * R short of 0.3 on the
    // line of travel.
    const glm::vec3 contact{0, 0, 0.3f - 2 * R};
    c.InitRecord();
    c.StartMove(BillardPhysicsData({}, {}, {0, 0, 0.1f}, {}), true, contact);
    // Resting short of the contact ends the fix at once, not only with the shot.
    bool fixRanAtRest = false;
    // The frame limit turns a shot that does not end into a failed assertion below instead of an
    // endless loop.
    for (int i = 0; i < 600 && c.isBillardsMoving; ++i) {
        t.Frames(1);
        // fixedStatus is an optional that is read here just while needFixFirstHit is true; the &&
        // keeps it from being dereferenced once the fix is over and it may be empty.
        fixRanAtRest |= c.needFixFirstHit && c.fixedStatus->state() == BillardState::stationary;
    }
    EXPECT_FALSE(fixRanAtRest);
    ASSERT_FALSE(c.isBillardsMoving);
    EXPECT_EQ(t.flow.endMoves, 1);
    EXPECT_FALSE(c.needFixFirstHit);
    EXPECT_TRUE(ColliderOn(t, *cue));
    // More than a full radius short of the contact, which shows that ending the fix did not carry
    // the ball on to its target point.
    EXPECT_LT(cue->GetTransform().Position().z, contact.z - R);
    EXPECT_EQ(goal->GetTransform().Position(), glm::vec3(0, 0, 0.3f));
}

TEST_F(BallSetTest, FirstHitFixPassesThroughEverythingAndStartsTheContactExactly) {
    Billard* cue = c.SetCueBillard(Ball(0, {0, 0, -0.6f}));
    Billard* goal = c.SetGoalBillard(1, {0, 0, 0.2f});
    // Stands on the straight path between the start at -0.6 and the contact, so an ordinary shot
    // would run into it.
    Billard* between = c.SetObstacleBillard(2, {0, 0, -0.3f});
    const glm::vec3 contact{0, 0, 0.2f - 2 * R};
    // Watch the cue ball after the fix's fixed step and before the physics step.
    t.world.Detach();
    bool watching = true;
    // A spot far off the table. If the hook below does not capture anything, this value makes the
    // comparison with the contact fail.
    glm::vec3 whenFixed{99.0f};
    // Detaching the world, adding this hook and attaching again puts the hook ahead of the physics
    // step. No frame may run before StartMove: needFixFirstHit is what the hook waits on, and
    // while it is still false the starting spot would be captured.
    t.engine->AddHook(engine::Phase::FixedStep, [&] {
        if (watching && !c.needFixFirstHit) {
            whenFixed = cue->GetTransform().Position();
            watching = false;
        }
    });
    t.world.Attach(*t.engine);
    c.InitRecord();
    c.StartMove(BillardPhysicsData({}, {}, {0, 0, 1.5f}, {}), true, contact);
    ASSERT_TRUE(t.RunShot());
    // Exact equality: the ball is set on the contact point itself, not on the nearest spot a whole
    // step would have reached.
    EXPECT_EQ(whenFixed, contact);
    EXPECT_EQ(cue->GetFirstHitBillard(), goal);
    EXPECT_EQ(between->GetTransform().Position(), glm::vec3(0, 0, -0.3f));
    EXPECT_TRUE(between->GetHitLst().empty());
    // The goal ball has rolled on, so the real collision took place after the fix handed the ball
    // back to the physics.
    EXPECT_GT(goal->GetTransform().Position().z, 0.2f);
}

// A goal ball rolling into the right-hand middle pocket while the cue ball rests.
class PottingTest : public BallSetTest {
protected:
    // Sets up the three balls and starts the shot but runs no frames, so each test decides how far
    // to let the drop go.
    void Pot() {
        cue = c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
        const PocketTrigger* pocket = t.flow.table->GetPocketById(4);
        ASSERT_NE(pocket, nullptr);
        // foward() points into the pocket, so stepping back along it by the pocket's radius plus 3
        // * R puts the ball on the table in front of the mouth, with a straight run in.
        const glm::vec3 start = pocket->position() - pocket->foward() * (pocket->Radius() + 3 * R);
        goal = c.SetGoalBillard(1, start);
        resting = c.SetGoalBillard(2, {-0.2f, 0, 0.4f});
        t.flow.table->SetPocketListener([this](int, Billard&) { ++drops; });
        // Taken before the shot starts, because this is the list that StepBack brings the table
        // back to.
        preList = c.GetAllBillardLst();
        c.InitRecord();
        // The shot is started with zero velocity and without a first-hit point. It opens the run,
        // and the push on the goal ball in the next line supplies all the motion.
        c.StartMove(BillardPhysicsData({}, {}, {}, {}), false, {});
        goal->physics()->CueStrike(pocket->foward() * 0.6f, {});
    }
    Billard* cue = nullptr;
    Billard* goal = nullptr;
    Billard* resting = nullptr;
    std::vector<engine::Ref<Billard>> preList;
    int drops = 0;
};

TEST_F(PottingTest, PottedBallKeepsTheShotRunningUntilItsAnimationEnds) {
    Pot();
    // Proves that the branch in the loop was reached; without it the expectations inside could be
    // skipped and the test would still pass.
    bool sawAnimatingAlone = false;
    for (int i = 0; i < 600 && c.isBillardsMoving; ++i) {
        t.Frames(1);
        // Pocketed but still active means the drop animation is playing. With the cue ball at
        // rest, the animation is what must hold the shot open and delay EndMove.
        if (goal->PhysicsState() == BillardState::pocketed && goal->GetGameObject().ActiveSelf() &&
            cue->PhysicsState() == BillardState::stationary) {
            sawAnimatingAlone = true;
            EXPECT_TRUE(c.isBillardsMoving);
            EXPECT_EQ(t.flow.endMoves, 0);
        }
    }
    EXPECT_TRUE(sawAnimatingAlone);
    EXPECT_EQ(t.flow.endMoves, 1);
    EXPECT_EQ(drops, 1);
    EXPECT_FALSE(goal->GetGameObject().ActiveSelf());
    // The closing record marks the ball as off the table, which is the flag ExpectShowsRecord uses
    // to leave such balls out.
    EXPECT_FALSE(c.RecordsOf(goal)->back().isActive);
}

TEST_F(PottingTest, PottedBallsSentBackReturnNearTheirShotStartButTheCueBallStays) {
    Pot();
    ASSERT_TRUE(t.RunShot());
    ASSERT_EQ(goal->PhysicsState(), BillardState::pocketed);
    const glm::vec3 goalStart = c.RecordsOf(goal)->front().physicsData.position();
    // Stands for a ball with no way back: RecordsOf has no list for it, so there is no start
    // position to return it to.
    Billard* wave = c.SetGoalBillard(3, {0.2f, 0, -0.2f}); // placed after the shot began: no record
    const glm::vec3 cueAt = cue->GetTransform().Position();
    testsupport::LogCapture log;
    // One ball of each kind: the resting cue ball, a potted ball with records and a ball without
    // records. Just the middle one may move.
    c.ReturnPocketedBillardLst(
        {engine::Ref<Billard>(cue), engine::Ref<Billard>(goal), engine::Ref<Billard>(wave)});
    // The number logged is the length of the list passed in, 3, and not the number of balls that
    // were put back.
    EXPECT_TRUE(log.Contains("ReturnPocketedBillardLst 3"));
    EXPECT_TRUE(log.Contains("billardRecordDic can not find billard " + wave->GetGameObject().Name()));
    EXPECT_EQ(cue->GetTransform().Position(), cueAt);
    EXPECT_EQ(wave->GetTransform().Position(), glm::vec3(0.2f, 0, -0.2f));
    EXPECT_EQ(goal->PhysicsState(), BillardState::stationary);
    EXPECT_TRUE(goal->GetGameObject().ActiveSelf());
    EXPECT_EQ(goal->GetTransform().Position(), goalStart); // its start is free again
}

TEST_F(PottingTest, LeavingTheTableMidDropLeavesTheNextLevelsBallsAlone) {
    Pot();
    // Stops at the first frame in which the ball counts as pocketed, so that Recycle below comes
    // while the drop is still being played.
    for (int i = 0; i < 600 && goal->PhysicsState() != BillardState::pocketed; ++i)
        t.Frames(1);
    ASSERT_EQ(goal->PhysicsState(), BillardState::pocketed);
    ASSERT_TRUE(goal->GetGameObject().ActiveSelf()); // still dropping
    c.Recycle();
    // The next level takes the same balls from the pool.
    std::vector<Billard*> next;
    // The balls land at x = -0.3, 0 and 0.3 for n = 1, 2 and 3.
    for (int n = 1; n <= 3; ++n)
        next.push_back(c.SetGoalBillard(n, {-0.3f + 0.3f * static_cast<float>(n - 1), 0, 0.5f}));
    // The scenario is worth something only if the pool hands out the very ball that was dropping,
    // so this is asserted first.
    ASSERT_NE(std::find(next.begin(), next.end(), goal), next.end());
    // Long enough for a surviving drop animation to show: it would move the reused ball or switch
    // it off.
    t.Frames(120);
    for (std::size_t i = 0; i < next.size(); ++i) {
        EXPECT_TRUE(next[i]->GetGameObject().ActiveSelf()) << i;
        // Repeats the arithmetic of the placement, with i equal to n - 1, so that comparing floats
        // exactly is fair.
        EXPECT_EQ(next[i]->GetTransform().Position(),
                  glm::vec3(-0.3f + 0.3f * static_cast<float>(i), 0, 0.5f))
            << i;
        EXPECT_EQ(next[i]->PhysicsState(), BillardState::stationary) << i;
    }
}

TEST_F(PottingTest, UndoRewindsOneRecordPerFrameAndRestoresEveryBallExactly) {
    Pot();
    ASSERT_TRUE(t.RunShot());
    ASSERT_EQ(drops, 1);
    // Not part of preList, so the undo has to take it off the table and out of allBillardLst,
    // which goes back to three balls.
    Billard* wave = c.SetGoalBillard(3, {0.2f, 0, -0.2f}); // placed after the shot
    const std::vector<BillardRecordData> cueRecords = *c.RecordsOf(cue);
    const std::size_t n = cueRecords.size();
    int called = 0;
    int framesUntilCalled = 0;
    // Counts the calls rather than setting a flag, so a callback that runs twice is noticed too.
    c.StepBack(preList, [&] { ++called; });
    EXPECT_FALSE(wave->GetGameObject().ActiveSelf());
    EXPECT_EQ(c.allBillardLst.size(), 3u);
    t.Frames(1);
    // The rewind starts with the final record itself: frame 1 shows record n - 1 and frame 2 shows
    // n - 2.
    ExpectShowsRecord(c, n - 1, 1);
    t.Frames(1);
    ExpectShowsRecord(c, n - 2, 2);
    EXPECT_FALSE(ColliderOn(t, *goal)); // rewinding balls meet nothing
    while (called == 0 && framesUntilCalled < 10000) {
        t.Frames(1);
        ++framesUntilCalled;
        // Record by record back to the shot's start, one per frame.
        if (framesUntilCalled + 2 <= static_cast<int>(n))
            ExpectShowsRecord(c, n - 2 - static_cast<std::size_t>(framesUntilCalled), framesUntilCalled + 2);
    }
    EXPECT_EQ(called, 1);
    // In total the undo takes n frames for the records, one more, and then the settling frames
    // before the callback runs.
    EXPECT_EQ(framesUntilCalled + 2, static_cast<int>(n) + 1 + BillardController::kStepBackSettleFrames);
    EXPECT_EQ(drops, 1); // nothing potted on the way back
    for (Billard* ball : {cue, goal, resting}) {
        const BillardRecordData& start = c.RecordsOf(ball)->front();
        const glm::vec3 p = ball->GetTransform().Position();
        EXPECT_EQ(p.x, start.physicsData.position().x) << ball->number;
        EXPECT_EQ(p.z, start.physicsData.position().z) << ball->number;
        EXPECT_EQ(ball->PhysicsState(), BillardState::stationary);
        EXPECT_TRUE(ball->GetGameObject().ActiveSelf());
        EXPECT_TRUE(ColliderOn(t, *ball));
        // A fresh tilt, not the recorded one.
        EXPECT_NE(ball->GetTransform().EulerAngles(), start.physicsData.angular() * 57.29578f);
    }
    EXPECT_EQ(c.GetWhitBillard(), cue);
    // The goal list is back in its order before the shot, without the ball added later.
    ASSERT_EQ(c.goalBillardLst.size(), 2u);
    EXPECT_EQ(c.goalBillardLst[0].Get(), goal);
    EXPECT_EQ(c.goalBillardLst[1].Get(), resting);
}

TEST_F(BallSetTest, BallPottedBeforeTheShotStaysPottedThroughItsUndo) {
    Billard* cue = c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    Billard* goal = c.SetGoalBillard(1, {0.2f, 0, 0.2f});
    Billard* earlier = c.SetGoalBillard(2, {-0.2f, 0, 0.2f});
    // Leaves the ball as a finished pot does: in the pocketed state and with its object switched
    // off.
    earlier->physics()->OutPocket();
    earlier->GetGameObject().SetActive(false);
    const std::vector<engine::Ref<Billard>> preList = c.GetAllBillardLst();
    t.Strike({0, 0, 0.8f});
    // A ball already pocketed when the shot begins gets no record list, so the rewind has nothing
    // to show for it and must leave it as it is.
    EXPECT_EQ(c.RecordsOf(earlier), nullptr);
    ASSERT_TRUE(t.RunShot());
    bool done = false;
    c.StepBack(preList, [&] { done = true; });
    for (int i = 0; i < 1000 && !done; ++i)
        t.Frames(1);
    ASSERT_TRUE(done);
    EXPECT_EQ(earlier->PhysicsState(), BillardState::pocketed);
    EXPECT_FALSE(earlier->GetGameObject().ActiveSelf());
    EXPECT_EQ(cue->GetTransform().Position(), glm::vec3(0, 0, -0.5f));
    // The potted ball keeps its place in the goal list even though it is off the table, because
    // preList contained it.
    ASSERT_EQ(c.goalBillardLst.size(), 2u);
    EXPECT_EQ(c.goalBillardLst[0].Get(), goal);
    EXPECT_EQ(c.goalBillardLst[1].Get(), earlier);
}

TEST_F(BallSetTest, ShotEndMovesOnlyBallsSunkBeyondTheToleranceOneAfterAnother) {
    c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    const glm::vec3 keptAt{0.2f, 0, 0};
    const glm::vec3 toleratedAt{0.2f + 1.5f * R, 0, 0}; // 1.5 R from its neighbour: within the tolerance
    const glm::vec3 underAt{-0.2f + 1.0f * R, 0, 0};
    // SetGoalBillard puts a ball exactly where it is told, unlike the group placement in the first
    // test, which is how overlapping balls get onto the table here.
    c.SetGoalBillard(1, keptAt);
    Billard* tolerated = c.SetGoalBillard(2, toleratedAt);
    Billard* sunk = c.SetGoalBillard(3, {-0.2f, 0, 0}); // 1 R from the next ball: moved
    Billard* under = c.SetGoalBillard(4, underAt);
    c.InitRecord();
    testsupport::LogCapture log;
    // No shot is played. The flag is raised by hand so that EndMove can run its end-of-shot work
    // on balls that already overlap.
    c.isBillardsMoving = true;
    t.controller->EndMove();

    EXPECT_FALSE(c.isBillardsMoving);
    EXPECT_EQ(t.flow.endMoves, 1);
    EXPECT_EQ(tolerated->GetTransform().Position(), toleratedAt);
    // The moved ball still rules out spots near its old place, so it goes a quarter turn round its
    // neighbour; the neighbour, tested after it, is then clear and stays.
    const glm::vec3 moved = sunk->GetTransform().Position();
    EXPECT_NEAR(moved.x, underAt.x, 1e-5f);
    EXPECT_NEAR(moved.z, PositionCheck::kSpacingRadii * R, 1e-5f);
    EXPECT_EQ(under->GetTransform().Position(), underAt);
    EXPECT_EQ(sunk->PhysicsState(), BillardState::stationary);
    // The message carries the ball's number and the spot it was moved away from, to three
    // decimals.
    EXPECT_TRUE(log.Contains("(3) 不是合法范围，位置: (-0.200, 0.000, 0.000)"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    // The last record holds the table as the balls were left.
    ASSERT_EQ(c.RecordsOf(sunk)->size(), 2u);
    EXPECT_EQ(c.RecordsOf(sunk)->back().physicsData.position(), moved);
}

TEST_F(BallSetTest, ShotEndingInItsFirstTenthHasTwoRecords) {
    Billard* cue = c.SetCueBillard(Ball(0, {0, 0, -0.5f}));
    t.Strike({0, 0, 0.01f});
    ASSERT_TRUE(t.RunShot(6));
    // One record from the start and one from the end of the shot; so short a shot reaches no
    // recording moment in between.
    EXPECT_EQ(c.RecordsOf(cue)->size(), 2u);
}

TEST_F(BallSetTest, PottedCueBallReturnsNearWhereTheShotBegan) {
    const glm::vec3 start{0.1f, 0, -0.5f};
    Billard* cue = c.SetCueBillard(Ball(0, start));
    Billard* blocker = c.SetGoalBillard(1, {0.4f, 0, 0.4f});
    t.Strike({0, 0, 0.5f});
    ASSERT_TRUE(t.RunShot());
    EXPECT_FALSE(c.CheckCueBillardPocked()); // not potted: nothing happens
    // Pot it by hand and block its old spot.
    cue->physics()->OutPocket();
    cue->GetGameObject().SetActive(false);
    // With another ball on the start spot, the cue ball cannot go back there and has to take a
    // place beside it.
    blocker->InitPosition(start, false);
    ASSERT_TRUE(c.CheckCueBillardPocked());
    EXPECT_TRUE(cue->GetGameObject().ActiveSelf());
    EXPECT_EQ(cue->PhysicsState(), BillardState::stationary);
    // The free spot found lies one ball spacing away from the blocker, which now stands exactly on
    // `start`.
    EXPECT_NEAR(glm::distance(cue->GetTransform().Position(), start), PositionCheck::kSpacingRadii * R,
                1e-4f);
}

// What one scripted break leaves behind: the hash of every record and the hash after every fixed step.
struct BreakRun {
    std::uint64_t records = 0;
    std::size_t recordsPerBall = 0;
    // Kept per step instead of folded into one value, so a mismatch shows at which step the two
    // runs part.
    std::vector<std::uint64_t> stepHashes;
    BitHash stepPositions; // every ball's position after every fixed step
    std::vector<engine::Ref<Billard>> preList;
    int drops = 0;
};

// Returns nothing and fills `run` because googletest's ASSERT macros can be used only in functions
// returning void.
void RunBreak(BillardTable& t, BreakRun& run) {
    ASSERT_TRUE(t.templatesReady);
    ASSERT_NE(t.flow.table, nullptr);
    t.Rack();
    ASSERT_EQ(t.controller->allBillardLst.size(), 16u);
    // The listener stays in place after this function returns, so the caller can tell from `drops`
    // whether the undo pots a ball on its way back.
    t.flow.table->SetPocketListener([&run](int, Billard&) { ++run.drops; });
    run.preList = t.controller->GetAllBillardLst();
    // Runs after each fixed step, which is finer than the records, and is removed once the shot
    // ends so that the hashes cover the break alone.
    const int hook = t.world.AddAfterStep([&] {
        run.stepHashes.push_back(t.Hash());
        for (const engine::Ref<Billard>& ref : t.controller->allBillardLst)
            run.stepPositions.Mix(ref->GetTransform().Position());
    });
    t.Break();
    ASSERT_TRUE(t.RunShot());
    t.world.RemoveAfterStep(hook);
    run.records = t.RecordHash();
    run.recordsPerBall = t.controller->RecordsOf(t.controller->GetWhitBillard())->size();
}

// The recorded spot of the ball that matches where it stands, bit for bit in x and z, or -1.
int RecordShown(const BillardController& c, const Billard& ball) {
    // Searches from the oldest record, so a ball that did not move, or that came back to an
    // earlier spot, gives the first match. A result of 0 therefore means it stands on its starting
    // spot. The ball must have a record list.
    const std::vector<BillardRecordData>& records = *c.RecordsOf(&ball);
    const glm::vec3 p = ball.GetTransform().Position();
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i].physicsData.position().x == p.x && records[i].physicsData.position().z == p.z)
            return static_cast<int>(i);
    return -1;
}

// The break and its undo as the shipped physics plays them, pinned so that a drift shows even when it
// repeats run after run. To renew on purpose after changing the physics settings or the model, run this
// test and copy the values its failure messages print.
constexpr std::uint64_t kBreakStepPositionsHash = 0xb027617d21addaa4ULL;
constexpr std::uint64_t kBreakRecordsHash = 0xf76967acd52063bbULL;
// Covers the full positions, height included, in allBillardLst order once the undo has finished.
constexpr std::uint64_t kRestoredRackHash = 0x9111e7ba75350acdULL;

TEST(BreakDeterminismTest, ScriptedBreakRepeatsBitForBitAndItsUndoRestoresTheRack) {
    BreakRun first;
    {
        // The inner scope destroys the first table before the second is built, so the second run
        // does not share a scene with it. The results live outside, ready for the comparison.
        BillardTable a;
        RunBreak(a, first);
    }
    BillardTable t;
    BreakRun second;
    RunBreak(t, second);
    SCOPED_TRACE(fmt::format("16-ball break: {} fixed steps, {} records per ball, {} potted",
                             second.stepHashes.size(), second.recordsPerBall, second.drops));
    // Two empty runs would also compare equal, so a minimum length is demanded before the hashes
    // are compared.
    EXPECT_GT(second.stepHashes.size(), 50u);
    EXPECT_EQ(first.stepHashes, second.stepHashes);
    EXPECT_EQ(first.recordsPerBall, second.recordsPerBall);
    EXPECT_EQ(first.records, second.records);
    EXPECT_EQ(first.drops, second.drops);
    EXPECT_EQ(second.stepPositions.Value(), kBreakStepPositionsHash)
        << fmt::format("per-step positions now hash to {:#x}", second.stepPositions.Value());
    EXPECT_EQ(second.records, kBreakRecordsHash) << fmt::format("records now hash to {:#x}", second.records);

    // Undo: every frame of the rewind shows each ball at one of its own recorded spots, untouched by the
    // balls and pockets it passes, and the end leaves every ball on its rack spot.
    BillardController& c = *t.controller;
    // Clears the contacts of the break itself. After that, an empty list in each frame proves that
    // the rewinding balls touch nothing.
    c.ResetBillardHits();
    bool done = false;
    c.StepBack(second.preList, [&] { done = true; });
    for (int frame = 0; frame < 1000 && !done; ++frame) {
        t.Frames(1);
        // Backward, one record per frame: the last record first, the shot's start last.
        if (static_cast<std::size_t>(frame) < second.recordsPerBall)
            ExpectShowsRecord(c, second.recordsPerBall - 1 - static_cast<std::size_t>(frame), frame);
        for (const engine::Ref<Billard>& ref : c.allBillardLst) {
            const Billard& ball = *ref.Get();
            EXPECT_TRUE(ball.GetHitLst().empty()) << "ball " << ball.number << " frame " << frame;
            // A ball that is switched off is not shown on the table at that moment, so its
            // position is not held against the records.
            if (ball.GetGameObject().ActiveSelf()) {
                EXPECT_GE(RecordShown(c, ball), 0) << "ball " << ball.number << " frame " << frame;
            }
        }
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(second.drops, first.drops);
    BitHash rack;
    for (const engine::Ref<Billard>& ref : c.allBillardLst) {
        const Billard& ball = *ref.Get();
        rack.Mix(ball.GetTransform().Position());
        EXPECT_EQ(RecordShown(c, ball), 0) << "ball " << ball.number;
        EXPECT_EQ(ball.PhysicsState(), BillardState::stationary) << "ball " << ball.number;
        EXPECT_TRUE(ball.GetGameObject().ActiveSelf()) << "ball " << ball.number;
    }
    EXPECT_EQ(rack.Value(), kRestoredRackHash)
        << fmt::format("the restored rack now hashes to {:#x}", rack.Value());
}

TEST(BallNumberCheckTest, LevelWithABallOutOfRangeIsRefusedNamingFileAndBall) {
    struct Case {
        int cue;
        int goal;
        int obstacle;
        const char* named; // null: the level loads
    };
    // The first row takes numbers from both ends of the object balls' range, 1 and 15. Each of the
    // others spoils a single number, so the message can be tied to one ball.
    const Case cases[] = {
        {0, 15, 1, nullptr},
        {0, 16, 1, "ball 1 of goal group 0 has ball number 16"},
        {0, 0, 1, "ball 1 of goal group 0 has ball number 0"}, // an object ball cannot be the cue ball
        {0, 3, -1, "ball 0 of obstacle group 0 has ball number -1"},
        {99, 3, 1, "the cue ball has ball number 99"},
    };
    for (const Case& k : cases) {
        LevelData level;
        level.SetCueBillardData(Ball(k.cue, {}));
        // The ball under test comes second, after a valid one. The messages count from zero, so it
        // is called ball 1 of group 0, while the lone obstacle is ball 0.
        BillardGroupData goals = Group({Ball(3, {}), Ball(k.goal, {})});
        level.SetGoalGroupDatas(std::vector<BillardGroupData>{goals});
        level.SetObstacleGroupDatas(std::vector<BillardGroupData>{Group({Ball(k.obstacle, {})})});
        const engine::Status status = BillardController::CheckBallNumbers(level, "Level/level_1_7");
        ASSERT_EQ(status.Ok(), k.named == nullptr) << k.goal << " " << k.obstacle;
        if (k.named != nullptr) {
            // The file and the ball are looked for separately, so the wording around them may
            // change without breaking the test.
            EXPECT_NE(status.ErrorMessage().find("'Level/level_1_7'"), std::string::npos)
                << status.ErrorMessage();
            EXPECT_NE(status.ErrorMessage().find(k.named), std::string::npos) << status.ErrorMessage();
        }
    }
}

} // namespace
} // namespace game
