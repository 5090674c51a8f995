#pragma once

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardController.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardTemplates.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/ShotFlow.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableData.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace balltest {

/// A game flow that serves one table and counts the shot reports.
class RecordingFlow : public game::ShotFlow {
public:
    RecordingFlow() { Install(this); }
    ~RecordingFlow() override { Install(nullptr); }
    RecordingFlow(const RecordingFlow&) = delete;
    RecordingFlow& operator=(const RecordingFlow&) = delete;

    [[nodiscard]] game::Table* CurrentTable() const override { return table; }
    void EndMove() override { ++endMoves; }

    game::Table* table = nullptr;
    int endMoves = 0;
};

/// A whole ball set on a shipped table: its own engine (1/60 s frames, 0.02 s fixed steps), the physics
/// world stepped by the engine, the ball templates, a controller with its pools, and a flow serving the
/// table. Shared by the ball-set tests and benches.
class BallTable {
public:
    explicit BallTable(int tableId = 1) {
        auto shipped = game::GamePhysics::LoadSettingsAsset();
        game::GamePhysics::Install(shipped.Ok() ? shipped.Value() : game::GamePhysics{}, 0.02f);
        engine = std::make_unique<engine::Engine>(engine::EngineSettings{},
                                                  std::make_unique<engine::SimulatedClock>(1'767'225'600.0));
        world.Attach(*engine);
        templatesReady = game::BillardTemplates::Register().Ok();
        if (auto data = game::TableData::Load(tableId); data.Ok())
            if (auto built = game::Table::Build(data.Value(), world); built.Ok())
                flow.table = built.Value();
        engine::GameObject* object = engine::GameObject::Create("BillardController");
        object->SetActive(false);
        controller = object->AddComponent<game::BillardController>();
        controller->SetWorld(&world);
        controller->SetRandom(&random);
        object->SetActive(true);
    }
    ~BallTable() {
        world.Detach();
        engine.reset();
    }
    BallTable(const BallTable&) = delete;
    BallTable& operator=(const BallTable&) = delete;

    void Frames(int count) { engine->RunFrames(count); }
    /// Frames until the shot has ended; false when it is still running after maxFrames.
    bool RunShot(int maxFrames = 3000) {
        for (int i = 0; i < maxFrames && controller->isBillardsMoving; ++i)
            engine->Frame();
        return !controller->isBillardsMoving;
    }
    /// Strikes the cue ball with a velocity (no spin, no first-hit fix), after starting the records.
    void Strike(glm::vec3 velocity) {
        controller->InitRecord();
        controller->StartMove(game::BillardPhysicsData({}, {}, velocity, {}), false, {});
    }

    /// FNV-1a over the bits of every ball's position and velocity.
    [[nodiscard]] std::uint64_t Hash() const {
        std::uint64_t h = 1469598103934665603ULL;
        auto mix = [&h](glm::vec3 v) {
            for (int i = 0; i < 3; ++i) {
                std::uint32_t bits = 0;
                std::memcpy(&bits, &v[i], sizeof bits);
                for (int b = 0; b < 4; ++b) {
                    h ^= (bits >> (8 * b)) & 0xFFu;
                    h *= 1099511628211ULL;
                }
            }
        };
        for (const auto& ref : controller->allBillardLst)
            if (const game::Billard* ball = ref.Get()) {
                mix(ball->GetTransform().Position());
                mix(ball->physics()->velocity());
            }
        return h;
    }

    RecordingFlow flow;
    game::BillardWorld world;
    game::GameRandom random{7};
    std::unique_ptr<engine::Engine> engine;
    game::BillardController* controller = nullptr;
    bool templatesReady = false;
};

} // namespace balltest
