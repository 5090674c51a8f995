/*
 * Carries a level's settings and markers between a record and the authoring scene. InitData copies
 * a record's settings into the fields, while GenerateData reads the fields and markers back into a
 * new record. The goal groups must be stored in that record before the goal rule is worked out,
 * because the rule is read from the record's own ball sequence.
 */
#include "apps/levelc/authoring/LevelGenerator.h"

#include "apps/levelc/authoring/BillardGroupGeneretor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace levelc {
namespace {

// The groups under a parent object, in child order, each refreshed from its markers.
std::vector<game::BillardGroupData> CollectGroups(const engine::GameObject& parent) {
    std::vector<game::BillardGroupData> groups;
    const engine::Transform& transform = parent.GetTransform();
    for (std::size_t i = 0; i < transform.ChildCount(); ++i) {
        auto* generator = transform.GetChild(i).GetGameObject().GetComponent<BillardGroupGeneretor>();
        if (generator == nullptr)
            continue;
        // LoadLayout fills in just the dependNumber and hangs the balls under the group as
        // markers, so the list has to be refreshed before it is copied.
        generator->UpdateList();
        if (generator->groupData)
            groups.push_back(*generator->groupData);
    }
    return groups;
}

// An empty reference counts as no children; GenerateData then leaves that group list of the record
// unset.
bool HasChildren(const engine::Ref<engine::GameObject>& parent) {
    return parent && parent->GetTransform().ChildCount() > 0;
}

} // namespace

const char* GoalTypeName(game::GoalType type) {
    switch (type) {
    case game::GoalType::Normal:
        return "Normal";
    case game::GoalType::Sequentially:
        return "Sequentially";
    case game::GoalType::Target:
        return "Target";
    }
    return "Unknown";
}

void LevelGenerator::InitData(const game::LevelData& record, engine::Ref<BillardSample> cue,
                              engine::Ref<engine::GameObject> goals,
                              engine::Ref<engine::GameObject> obstacles) {
    // The goal rule shrinks to a yes or no here, since GenerateData finds the exact rule again
    // from the ball numbers. The star needs are left as they are, and the groups' dependNumber
    // values must already be in their typed form on the group objects.
    levelData = record;
    levelId = record.Id();
    tableId = record.TableId();
    tableSkin = record.TableSkin();
    gameMode = record.GameMode();
    levelType = record.LevelType();
    cueNumber = record.CueNumber();
    firstGoalPocketId = record.FirstGoalPocketId();
    goalDependCueNumber = record.GoalDependCueNumber();
    obstacleDependCueNumber = record.ObstacleDependCueNumber();
    needGoalBillard = record.GoalType() != game::GoalType::Normal;
    cueBillard = cue;
    goalTrans = goals;
    obstacleTrans = obstacles;
}

game::LevelData LevelGenerator::GenerateData() {
    game::LevelData data;
    data.SetId(levelId);
    data.SetTableId(tableId);
    data.SetTableSkin(tableSkin);
    data.SetGameMode(gameMode);
    data.SetLevelType(levelType);
    data.SetCueNumber(cueNumber);

    // Without a cue marker the record's cue data stays unset. The cue ball is written with number
    // 0 whatever its marker says.
    if (BillardSample* cue = cueBillard.Get()) {
        const engine::Transform& transform = cue->GetGameObject().GetTransform();
        const glm::vec3 position = transform.Position();
        const glm::vec3 target = transform.Forward();
        game::BillardInitData ball;
        ball.number = 0;
        ball.positionArray = std::vector<float>{position.x, position.y, position.z};
        ball.targetArray = std::vector<float>{target.x, target.y, target.z};
        data.SetCueBillardData(std::move(ball));
    }

    data.SetFirstGoalPocketId(firstGoalPocketId);
    data.SetGoalDependCueNumber(goalDependCueNumber);

    if (HasChildren(goalTrans)) {
        engine::Log::Info("try getGoalDatas {}", goalTrans->GetTransform().ChildCount());
        std::vector<game::BillardGroupData> groups = CollectGroups(*goalTrans.Get());
        // Turns "may still be on the table" into "potted by then". Groups of 3, 2 and 4 balls
        // typed 0, 1 and 2 become 0 - 0 = 0, 3 - 1 = 2 and 5 - 2 = 3. The groups are copies, so
        // the typed numbers on the scene objects stay as they were.
        if (!goalDependCueNumber) {
            std::int32_t ballsBefore = 0;
            for (game::BillardGroupData& group : groups) {
                group.dependNumber = ballsBefore - group.dependNumber;
                ballsBefore += static_cast<std::int32_t>(group.initDatas.size());
            }
        }
        engine::Log::Info("getGoalDatas {}", groups.size());
        if (groups.empty())
            engine::Log::Error("goal group no data, please check it !!!!");
        data.SetGoalGroupDatas(std::move(groups));
    }

    // Balls numbered 5, 5, 5 make a Target level and 1, 2, 3 a Sequentially one; a single ball
    // counts as Target. With no sequence the error is logged and the rule stays Normal.
    game::GoalType goalType = game::GoalType::Normal;
    if (needGoalBillard) {
        const auto sequence = data.GetBillardSequence();
        if (!sequence || sequence->empty()) {
            engine::Log::Error("goal sequence no data error!!!");
        } else {
            bool shared = true;
            for (const game::BillardInitData& ball : *sequence)
                shared = shared && ball.number == sequence->front().number;
            goalType = shared ? game::GoalType::Target : game::GoalType::Sequentially;
        }
    }
    data.SetGoalType(goalType);
    engine::Log::Info("GoalType {}", GoalTypeName(goalType));

    data.SetObstacleDependCueNumber(obstacleDependCueNumber);
    if (HasChildren(obstacleTrans)) {
        engine::Log::Info("try getObstacleDatas {}", obstacleTrans->GetTransform().ChildCount());
        // Obstacle groups keep their dependNumber as typed, with no conversion like that of the
        // goal groups.
        std::vector<game::BillardGroupData> groups = CollectGroups(*obstacleTrans.Get());
        engine::Log::Info("end getObstacleDatas {}", groups.size());
        data.SetObstacleGroupDatas(std::move(groups));
    }

    levelData = data;
    return data;
}

} // namespace levelc
