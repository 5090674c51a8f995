/*
 * Rebuilds a group's ball list from the BillardSample markers among its direct children, replacing
 * the former list as a whole; without group data it does nothing.
 */
#include "apps/levelc/authoring/BillardGroupGeneretor.h"

#include "apps/levelc/authoring/BillardSample.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace levelc {

void BillardGroupGeneretor::UpdateList() {
    if (!groupData)
        return;
    const engine::GameObject& group = GetGameObject();
    const engine::Transform& transform = group.GetTransform();
    std::vector<game::BillardInitData> balls;
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        const engine::Transform& child = transform.GetChild(i);
        // Children without a marker are skipped but still counted, so the index logged below is
        // the child's, not the ball's.
        const auto* sample = child.GetGameObject().GetComponent<BillardSample>();
        if (sample == nullptr)
            continue;
        glm::vec3 position = child.Position();
        glm::vec3 target = child.Forward();
        // A ball off the plane is reported yet kept, with y flattened to 0. The direction is not
        // rescaled: (0, 0.6, 0.8) becomes (0, 0, 0.8).
        if (position.y != 0.0f || target.y != 0.0f) {
            engine::Log::Error("set ball position/target not right with y = 0 : {} {}", group.Name(), i);
            position.y = 0.0f;
            target.y = 0.0f;
        }
        game::BillardInitData ball;
        ball.number = sample->number;
        ball.positionArray = std::vector<float>{position.x, position.y, position.z};
        ball.targetArray = std::vector<float>{target.x, target.y, target.z};
        balls.push_back(std::move(ball));
    }
    groupData->initDatas = std::move(balls);
    engine::Log::Info("fresh group {} data {}", group.Name(), groupData->initDatas.size());
}

} // namespace levelc
