/*
 * Turns the ball list and the table into a BillardSpotView and lets PositionCheck decide from it
 * which spots are legal. Spots builds the view; FreeSpotNear answers for a single point and moves
 * nothing, while MoveIllegalBalls walks the resting balls and re-places the offenders. A ball's
 * index in the list is also its index in the view. The view is a snapshot, so it has to be rebuilt
 * once a ball has moved.
 */
#include "game/billiards/BillardPlacement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/PositionCheck.h"
#include "game/billiards/Table.h"

#include <fmt/format.h>

namespace game {
namespace {

bool IsActive(const Billard& ball) {
    return ball.GetGameObject().ActiveInHierarchy();
}

} // namespace

glm::vec3 BillardPlacement::ToVector3(const std::optional<std::vector<float>>& array) {
    // One value alone counts as missing: {5} gives the origin, while {5, 2} gives (5, 2, 0).
    // Values after the third are ignored.
    if (!array || array->size() < 2)
        return glm::vec3(0.0f);
    if (array->size() == 2)
        return {(*array)[0], (*array)[1], 0.0f};
    return {(*array)[0], (*array)[1], (*array)[2]};
}

std::string BillardPlacement::Fixed3(glm::vec3 v) {
    return fmt::format("({:.3f}, {:.3f}, {:.3f})", v.x, v.y, v.z);
}

BillardSpotView BillardPlacement::Spots(const Table* table, const std::vector<engine::Ref<Billard>>& balls) {
    BillardSpotView view;
    if (table != nullptr) {
        // This points into the table, so the view must not be used after the table is gone.
        view.bounds = &table->tableBounds;
        for (const PocketTrigger* pocket : table->pockets)
            if (pocket != nullptr)
                view.pockets.push_back({pocket->position(), pocket->foward(), pocket->Radius()});
    }
    view.balls.reserve(balls.size());
    for (const engine::Ref<Billard>& ref : balls) {
        const Billard* ball = ref.Get();
        if (ball == nullptr) {
            // A dead reference still takes a slot; skipping it would shift the later balls and
            // break the index that MoveIllegalBalls passes to PositionCheck.
            view.balls.push_back({});
            continue;
        }
        const bool onTable = IsActive(*ball) && ball->PhysicsState() != BillardState::pocketed;
        view.balls.push_back({ball->GetTransform().Position(), onTable, ball->number});
    }
    return view;
}

glm::vec3 BillardPlacement::FreeSpotNear(const BillardSpotView& view, glm::vec3 position, int number) {
    if (view.bounds == nullptr) {
        engine::Log::Error("Ball {} placed at {} unchecked: no table in play", number, Fixed3(position));
        return position;
    }
    const SpotSearch search = PositionCheck::GetFixedBillardPosition(view.Scene(), position);
    // A failed search still returns search.position, so the log entry is the only sign of failure
    // the caller gets.
    if (!search.found)
        engine::Log::Error("No legal spot on the table for ball {} near {}; it stays at {}", number,
                           Fixed3(position), Fixed3(search.position));
    return search.position;
}

void BillardPlacement::MoveIllegalBalls(const Table* table, const std::vector<engine::Ref<Billard>>& balls,
                                        GameRandom& random) {
    for (std::size_t i = 0; i < balls.size(); ++i) {
        Billard* ball = balls[i].Get();
        // Requiring the stationary state also leaves out pocketed balls and those still moving.
        if (ball == nullptr || ball->PhysicsState() != BillardState::stationary || !IsActive(*ball))
            continue;
        // Each ball is tested against the balls already moved before it.
        const BillardSpotView view = Spots(table, balls);
        if (view.bounds == nullptr)
            return;
        const glm::vec3 position = ball->GetTransform().Position();
        const int index = static_cast<int>(i);
        if (!PositionCheck::IsTrulyIllegalBillard(view.Scene(), index, position))
            continue;
        engine::Log::Warning("球 {} ({}) 不是合法范围，位置: {}", ball->GetGameObject().Name(), ball->number,
                             Fixed3(position));
        const SpotSearch search =
            PositionCheck::GetFixedBillardPositionExcept(view.Scene(), position, index, 0);
        if (!search.found)
            engine::Log::Error("No legal spot on the table for ball {}; it stays at {}", ball->number,
                               Fixed3(search.position));
        // This runs after a failed search too, so the ball is then set down again at
        // search.position.
        ball->InitPosition(search.position, true, &random);
    }
}

} // namespace game
