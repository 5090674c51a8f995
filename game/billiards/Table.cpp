/*
 * Turns a parsed table record into a live scene object and keeps its physics body in step with
 * that object. Build works in a fixed order: the border generator needs the path, and the
 * colliders need the generator's meshes. Afterwards the enable, disable and destroy hooks reach
 * the body through m_world, and a drop travels from a pocket's listener through pocketEvent to
 * pocketCallback.
 */
#include "game/billiards/Table.h"

#include "engine/core/GameObject.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/TableData.h"
#include "game/billiards/TableView.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {
namespace {

// Only x and z count, so a tilted forward still gives an upright rotation. For example, (1, 0, 0)
// gives atan2(1, 0), a quarter turn that takes +z onto +x.
glm::quat FacingAlong(glm::vec3 forward) {
    const glm::vec3 f = glm::normalize(glm::vec3(forward.x, 0.0f, forward.z));
    // Yaw about +y that turns (0, 0, 1) onto f.
    return glm::angleAxis(std::atan2(f.x, f.z), glm::vec3(0, 1, 0));
}

} // namespace

engine::Result<Table*> Table::Build(const TableData& data, BillardWorld& world, engine::GameObject* parent) {
    const std::string path = TableData::PathOf(data.id);
    engine::GameObject* root = engine::GameObject::Create(fmt::format("table_{}", data.id), parent);
    Table* table = root->AddComponent<Table>();
    table->id = data.id;
    table->m_world = &world;
    table->m_path->axisNormal.Type = data.axis;
    table->m_path->BezierGroups = data.groups;
    table->m_path->freshPath();
    // The bounds and the border generator keep raw pointers to the path; they stay valid because
    // m_path holds it on the heap for as long as the table lives.
    table->tableBounds = TableBounds(table->m_path.get());
    table->tableBounds.rayCaster = world.MakeOutlineRayCaster();

    table->m_border.bezierPath = table->m_path.get();
    table->m_border.borderWidth = data.borderWidth;
    table->m_border.position = root->GetTransform().Position();
    if (engine::Status built = table->m_border.GeneratePathByMeshInPlayMode(); !built)
        return engine::Error{fmt::format("Failed to build table '{}': {}", path, built.ErrorMessage())};

    engine::BodyDef def;
    def.type = engine::BodyType::Static;
    table->m_body = world.Physics().CreateBody(def);
    // Cushions and table area share one body but sit on different layers, so one SetBodyEnabled
    // call switches both.
    const MeshData& strip = table->m_border.generateMesh;
    engine::Result<engine::ColliderId> cushions =
        world.Physics().AddMesh(table->m_body, {strip.positions, strip.indices, BillardWorld::kCushionLayer});
    if (!cushions)
        return engine::Error{fmt::format("Failed to build table '{}': {}", path, cushions.ErrorMessage())};
    const MeshData& fan = table->m_border.planeMesh;
    engine::Result<engine::ColliderId> area =
        world.Physics().AddMesh(table->m_body, {fan.positions, fan.indices, BillardWorld::kTableAreaLayer});
    if (!area)
        return engine::Error{fmt::format("Failed to build table '{}': {}", path, area.ErrorMessage())};

    for (const TablePocketData& pocketData : data.pockets) {
        engine::GameObject* pocketObject =
            engine::GameObject::Create(fmt::format("pocket_{}", pocketData.id), root);
        pocketObject->GetTransform().SetPosition(pocketData.position);
        pocketObject->GetTransform().SetRotation(FacingAlong(pocketData.forward));
        PocketTrigger* pocket = pocketObject->AddComponent<PocketTrigger>();
        pocket->id = pocketData.id;
        pocket->pocketRange = pocketData.range;
        pocket->Initialize(world, pocketData.radius);
        table->pockets.push_back(pocket);
    }
    table->initListener();
    // m_world is null until Build sets it, and OnEnable does nothing before then, so the body
    // takes its first state from the hierarchy here. Under a hidden parent it starts disabled.
    world.Physics().SetBodyEnabled(table->m_body, root->ActiveInHierarchy());
    root->AddComponent<TableView>()->levelTextPosition = data.levelTextPosition;
    return table;
}

void Table::OnEnable() {
    if (m_world != nullptr)
        m_world->Physics().SetBodyEnabled(m_body, true);
}

void Table::OnDisable() {
    if (m_world != nullptr)
        m_world->Physics().SetBodyEnabled(m_body, false);
}

void Table::OnDestroy() {
    if (m_world != nullptr && m_world->Physics().IsAlive(m_body))
        m_world->Physics().DestroyBody(m_body);
    // With m_world cleared, a later OnEnable or OnDisable stops at its null check instead of using
    // a destroyed body.
    m_world = nullptr;
}

void Table::SetLevel(int levelId) {
    levelText = std::to_string(levelId);
}

PocketTrigger* Table::GetPocketById(int pocketId) const {
    for (PocketTrigger* pocket : pockets) {
        if (pocket != nullptr && pocket->Id() == pocketId)
            return pocket;
    }
    return nullptr;
}

void Table::pocketEvent(int pocketId, Billard& ball) {
    // Drops reported while no callback is set are ignored; calling an empty std::function would
    // throw.
    if (pocketCallback)
        pocketCallback(pocketId, ball);
}

void Table::initListener() {
    // The listener holds a Ref instead of a raw this, and drops the report when Get gives null.
    const engine::Ref<Table> self(this);
    for (PocketTrigger* pocket : pockets) {
        pocket->AddListener([self](int pocketId, Billard& ball) {
            if (Table* table = self.Get())
                table->pocketEvent(pocketId, ball);
        });
    }
}

} // namespace game
