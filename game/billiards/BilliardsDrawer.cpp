#include "game/billiards/BilliardsDrawer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/billiards/BillardView.h"
#include "game/billiards/TableView.h"

#include <vector>

namespace game {

namespace {

engine::World* RunningWorld() {
    engine::Engine* engine = engine::Engine::TryCurrent();
    return engine != nullptr ? &engine->GetWorld() : nullptr;
}

} // namespace

void DrawTables(const ViewContext& view) {
    engine::World* world = RunningWorld();
    if (world == nullptr)
        return;
    for (TableView* table : world->FindObjectsOfType<TableView>())
        if (table->IsActiveAndEnabled())
            table->Draw(view);
}

void DrawBalls(const ViewContext& view) {
    engine::World* world = RunningWorld();
    if (world == nullptr)
        return;
    std::vector<BillardView*> balls = world->FindObjectsOfType<BillardView>();
    std::erase_if(balls, [](const BillardView* ball) { return !ball->IsActiveAndEnabled(); });
    for (const BillardView* ball : balls)
        ball->DrawShadow(view);
    for (const BillardView* ball : balls)
        ball->Draw(view);
}

void DrawBilliards(const ViewContext& view) {
    DrawTables(view);
    DrawBalls(view);
}

} // namespace game
