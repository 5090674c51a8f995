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
#include "game/records/BillardGroupData.h"
#include "game/records/BillardInitData.h"
#include "tests/game/billiards/SimTestSupport.h"
#include "tests/support/BitHash.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace billardtest {

using testsupport::BitHash;

/// A game flow that serves one table, counts the shot reports, answers the player's time and the prop
/// locks it is given, and records the shots the slider asks for.
class RecordingFlow : public game::ShotFlow {
public:
    RecordingFlow() { Install(this); }
    ~RecordingFlow() override { Install(nullptr); }
    RecordingFlow(const RecordingFlow&) = delete;
    RecordingFlow& operator=(const RecordingFlow&) = delete;

    [[nodiscard]] game::Table* CurrentTable() const override { return table; }
    void EndMove() override { ++endMoves; }
    [[nodiscard]] bool IsPlayerTime() const override { return playerTime; }
    void StepStart(float power) override { stepStarts.push_back(power); }
    [[nodiscard]] game::GameState CurrentState() const override { return state; }
    [[nodiscard]] bool IsPropLockUse(int propId) const override {
        return std::find(props.begin(), props.end(), propId) != props.end();
    }

    game::Table* table = nullptr;
    int endMoves = 0;
    bool playerTime = true;
    game::GameState state = game::GameState::Player;
    std::vector<int> props;
    std::vector<float> stepStarts;
};

/// The ball set with its end-of-shot steps in reach of tests and benches.
class OpenController : public game::BillardController {
public:
    using game::BillardController::EndMove;
    using game::BillardController::fixIfBallOutOfTable;
};

/// A whole ball set on a shipped table: its own engine (1/60 s frames, 0.02 s fixed steps), the physics
/// world stepped by the engine, the ball templates, a controller with its pools, and a flow serving the
/// table. Shared by the ball-set tests and benches.
class BillardTable {
public:
    explicit BillardTable(int tableId = 1) {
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
        controller = object->AddComponent<OpenController>();
        controller->SetWorld(&world);
        controller->SetRandom(&random);
        object->SetActive(true);
    }
    ~BillardTable() {
        world.Detach();
        engine.reset();
    }
    BillardTable(const BillardTable&) = delete;
    BillardTable& operator=(const BillardTable&) = delete;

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

    /// The cue ball at (0, 0, -0.5) and goal balls 1 to 15 in a triangle whose apex stands at (0, 0, 0.3),
    /// a hair more than the legal spacing apart.
    void Rack() {
        const float gap = 2.0f * game::GamePhysics::R() + 0.002f;
        game::BillardGroupData rack;
        int number = 1;
        for (int row = 0; row < 5; ++row)
            for (int i = 0; i <= row; ++i)
                rack.initDatas.push_back(
                    {number++,
                     std::vector<float>{(static_cast<float>(i) - 0.5f * row) * gap, 0.0f,
                                        kApexZ + static_cast<float>(row) * gap * 0.8660254f},
                     std::nullopt});
        controller->SetCueBillard({0, std::vector<float>{0.0f, 0.0f, kCueZ}, std::nullopt});
        controller->SetGoalGroup(rack);
    }
    /// Breaks the rack: the cue ball driven slightly off-centre into the apex ball, with the first-hit fix
    /// placing it at the exact contact.
    void Break(glm::vec3 velocity = {-0.08f, 0.0f, 4.4f}) {
        const glm::vec3 from{0.0f, 0.0f, kCueZ};
        const glm::vec3 apex{0.0f, 0.0f, kApexZ};
        // The first point along the line at two radii from the apex ball's centre.
        const glm::vec3 d = glm::normalize(velocity);
        const glm::vec3 m = from - apex;
        const float b = glm::dot(m, d);
        const float r2 = 4.0f * game::GamePhysics::R() * game::GamePhysics::R();
        const float along = -b - std::sqrt(b * b - (glm::dot(m, m) - r2));
        controller->InitRecord();
        controller->StartMove(game::BillardPhysicsData({}, {}, velocity, {}), true, from + d * along);
    }

    /// FNV-1a over the bits of every ball's position and velocity.
    [[nodiscard]] std::uint64_t Hash() const {
        BitHash h;
        for (const auto& ref : controller->allBillardLst)
            if (const game::Billard* ball = ref.Get()) {
                h.Mix(ball->GetTransform().Position());
                h.Mix(ball->physics()->velocity());
            }
        return h.Value();
    }
    /// FNV-1a over the bits of every record of the running shot, ball by ball.
    [[nodiscard]] std::uint64_t RecordHash() const {
        BitHash h;
        for (const auto& list : controller->billardRecordDic) {
            h.Mix(static_cast<float>(list.records.size()));
            for (const game::BillardRecordData& record : list.records) {
                h.Mix(record.isActive ? 1.0f : 0.0f);
                h.Mix(record.physicsData.position());
                h.Mix(record.physicsData.velocity());
                h.Mix(record.physicsData.angularVelocity());
                h.Mix(record.physicsData.angular());
            }
        }
        return h.Value();
    }

    static constexpr float kCueZ = -0.5f;
    static constexpr float kApexZ = 0.3f;

    RecordingFlow flow;
    game::BillardWorld world;
    game::GameRandom random{7};
    std::unique_ptr<engine::Engine> engine;
    OpenController* controller = nullptr;
    bool templatesReady = false;
};

} // namespace billardtest
