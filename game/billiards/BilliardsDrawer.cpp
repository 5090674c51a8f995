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
    // Every shadow before any ball. The software renderer draws ball by ball, as plain copies; the
    // others draw each kind of part of all the balls in one call.
    if (view.renderer.Software()) {
        for (const BillardView* ball : balls)
            ball->DrawShadow(view);
        for (const BillardView* ball : balls)
            ball->Draw(view);
        return;
    }
    BallBatch batch;
    for (const BillardView* ball : balls)
        ball->AddShadow(view, batch);
    batch.DrawShadows(view.renderer);
    for (const BillardView* ball : balls)
        ball->AddBall(view, batch);
    batch.DrawBalls(view.renderer);
}

void DrawBilliards(const ViewContext& view) {
    DrawTables(view);
    DrawBalls(view);
}

} // namespace game
