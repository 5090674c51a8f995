/*
 * Works only on the lists its caller passes in and keeps no state of its own. Start seeds one list
 * per ball, Append lengthens them all in step while the shot runs, and a replay goes BeginReplay,
 * then ShowFrame for each index, then RestoreStart. That last call is needed because BeginReplay
 * leaves the colliders off. Angles are stored in radians and turned back to degrees for display.
 */
#include "game/billiards/ShotRecords.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/GameRandom.h"

#include <algorithm>

namespace game {
namespace {

constexpr float kDegToRad = 0.017453292f;
constexpr float kRadToDeg = 57.29578f;

} // namespace

// Euler angles come from the transform in degrees and are stored in radians: 90 becomes about
// 1.571, and ShowFrame turns it back into 90. A ball without a physics body records zero
// velocities.
BillardRecordData ShotRecords::RecordOf(const Billard& ball) {
    BillardRecordData record;
    record.isActive = ball.GetGameObject().ActiveInHierarchy();
    const engine::Transform& t = ball.GetTransform();
    const BillardPhysics* body = ball.physics();
    record.physicsData.SetData(t.Position(), t.EulerAngles() * kDegToRad,
                               body != nullptr ? body->velocity() : glm::vec3(0.0f),
                               body != nullptr ? body->angularVelocity() : glm::vec3(0.0f));
    return record;
}

// Seeding each list with one record matters later: Append copies the last record of a lost ball,
// and RestoreStart reads the first one.
ShotRecords::Lists ShotRecords::Start(const std::vector<engine::Ref<Billard>>& balls) {
    Lists lists;
    for (const engine::Ref<Billard>& ref : balls) {
        const Billard* ball = ref.Get();
        if (ball == nullptr || ball->PhysicsState() == BillardState::pocketed)
            continue;
        lists.push_back({ref, {RecordOf(*ball)}});
    }
    return lists;
}

void ShotRecords::Append(Lists& lists) {
    for (BillardRecordList& list : lists) {
        if (const Billard* ball = list.ball.Get()) {
            list.records.push_back(RecordOf(*ball));
        } else {
            // A ball gone from the table keeps its list as long as the others, inactive.
            BillardRecordData gone = list.records.back();
            // Only the flag changes, so the copy keeps the last known position and ShowFrame skips
            // it.
            gone.isActive = false;
            list.records.push_back(gone);
        }
    }
}

// The null test is needed because a list whose ball is gone also yields null and would otherwise
// match a null argument.
const std::vector<BillardRecordData>* ShotRecords::Find(const Lists& lists, const Billard* ball) {
    for (const BillardRecordList& list : lists)
        if (ball != nullptr && list.ball.Get() == ball)
            return &list.records;
    return nullptr;
}

std::size_t ShotRecords::Longest(const Lists& lists) {
    std::size_t longest = 0;
    for (const BillardRecordList& list : lists)
        longest = std::max(longest, list.records.size());
    return longest;
}

void ShotRecords::BeginReplay(Lists& lists) {
    for (BillardRecordList& list : lists)
        if (Billard* ball = list.ball.Get()) {
            ball->ChangeKinematic(false);
            ball->ChangeColliderEnable(false);
        }
}

// A ball with no active record at this index is left as it is, not hidden. When indices run
// backward, a ball potted during the shot therefore reappears at the last record in which it was
// active.
void ShotRecords::ShowFrame(Lists& lists, std::size_t index) {
    for (BillardRecordList& list : lists) {
        Billard* ball = list.ball.Get();
        if (ball == nullptr || index >= list.records.size() || !list.records[index].isActive)
            continue;
        const BillardPhysicsData& data = list.records[index].physicsData;
        ball->GetGameObject().SetActive(true);
        if (BillardPhysics* body = ball->physics())
            body->MoveTo(data.position(), data.angular() * kRadToDeg);
        else
            ball->GetTransform().SetPosition(data.position());
    }
}

// The collider comes back even for a ball whose first record is inactive, since BeginReplay
// switched it off for every ball still alive.
void ShotRecords::RestoreStart(Lists& lists, GameRandom& random) {
    for (BillardRecordList& list : lists) {
        Billard* ball = list.ball.Get();
        if (ball == nullptr)
            continue;
        if (!list.records.empty() && list.records.front().isActive) {
            ball->GetGameObject().SetActive(true);
            ball->ChangeKinematic(false);
            ball->InitPosition(list.records.front().physicsData.position(), true, &random);
        }
        ball->ChangeColliderEnable(true);
    }
}

} // namespace game
