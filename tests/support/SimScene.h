/*
 * Sets up billiard scenes whose balls and physics world can be advanced one fixed step at a time
 * and compared by hash. Construction installs the physics settings; a test then builds a table
 * into a world, adds balls to that same world and steps both together. The static overloads take a
 * world and its ball list as a pair, so a second pair can run through the same code without
 * touching the first.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "game/billiards/Billard.h"
#include "game/billiards/BillardPhysics.h"
#include "game/billiards/BillardWorld.h"
#include "game/billiards/GamePhysics.h"
#include "game/billiards/Table.h"
#include "game/billiards/TableData.h"
#include "tests/support/BitHash.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace simtest {

/// A ball whose fixed step the test can run by hand.
class SteppedBillard : public game::BillardPhysics {
public:
    using game::BillardPhysics::FixedUpdate;
    using game::BillardPhysics::OnContact;
};

/// The shipped physics on an engine with the 0.02 s step; the world is stepped by hand or by frames.
class SimScene : public testsupport::EngineFixture {
protected:
    SimScene() : EngineFixture(engine::EngineSettings{}) {
        auto shipped = game::GamePhysics::LoadSettingsAsset();
        EXPECT_TRUE(shipped.Ok()) << shipped.ErrorMessage();
        // A failed EXPECT_TRUE doesn't stop the constructor, so a failed load still installs
        // default settings. The 0.02f has to match the step length passed in Step.
        game::GamePhysics::Install(shipped.Ok() ? shipped.Value() : game::GamePhysics{}, 0.02f);
    }
    void TearDown() override {
        // The world is a member and outlives the base TearDown, so it is detached first.
        world.Detach();
        EngineFixture::TearDown();
    }

    game::Table* BuildTable(int id) {
        auto data = game::TableData::Load(id);
        EXPECT_TRUE(data.Ok()) << data.ErrorMessage();
        // EXPECT_TRUE only records the failure; this return keeps Value() from being read on a
        // failed load. Callers get null and must check for it.
        if (!data.Ok())
            return nullptr;
        auto table = game::Table::Build(data.Value(), world);
        EXPECT_TRUE(table.Ok()) << table.ErrorMessage();
        return table.Ok() ? table.Value() : nullptr;
    }
    /// A closed rectangle (no pockets) with the classic table's cushion lines.
    game::Table* BuildClosedTable(game::BillardWorld& into) {
        game::TableData data;
        data.id = 99;
        // The corners follow the outline in order, one single-point group each, giving a rectangle
        // 0.88 wide (x) and 1.76 long (z).
        for (glm::vec3 corner : {glm::vec3(-0.44f, 0, -0.88f), glm::vec3(-0.44f, 0, 0.88f),
                                 glm::vec3(0.44f, 0, 0.88f), glm::vec3(0.44f, 0, -0.88f)}) {
            game::KLOVBezier::BezierGroup group;
            group.m_Controlpoints = {{corner, 0}};
            data.groups.push_back(group);
        }
        auto table = game::Table::Build(data, into);
        EXPECT_TRUE(table.Ok()) << table.ErrorMessage();
        return table.Ok() ? table.Value() : nullptr;
    }
    SteppedBillard* AddBall(int number, glm::vec3 position) {
        return AddBall(world, balls, number, position);
    }
    static SteppedBillard* AddBall(game::BillardWorld& into, std::vector<SteppedBillard*>& list, int number,
                                   glm::vec3 position) {
        engine::GameObject* object = engine::GameObject::Create("ball_" + std::to_string(number));
        object->GetTransform().SetPosition(position);
        object->AddComponent<game::Billard>()->Init(number, number == 0 ? game::BillardNormalType::Cue
                                                                        : game::BillardNormalType::Goal);
        auto* ball = object->AddComponent<SteppedBillard>();
        ball->Initialize(into);
        ball->InitPosition(position, false);
        // The order of adding is also the order of stepping and hashing, so scenes to be compared
        // must add their balls alike.
        list.push_back(ball);
        return ball;
    }
    /// One fixed step by hand: every ball's step, then the physics step.
    void Step() { Step(world, balls); }
    static void Step(game::BillardWorld& in, const std::vector<SteppedBillard*>& list) {
        for (SteppedBillard* ball : list)
            ball->FixedUpdate();
        in.Step(0.02f);
    }
    // Pocketed balls count as at rest, and an empty list gives false.
    [[nodiscard]] bool AnyMoving() const {
        for (const SteppedBillard* ball : balls) {
            if (ball->state() != game::BillardState::stationary &&
                ball->state() != game::BillardState::pocketed)
                return true;
        }
        return false;
    }
    /// FNV-1a over the bits of every ball's position and velocity.
    [[nodiscard]] static std::uint64_t Hash(game::BillardWorld& in,
                                            const std::vector<SteppedBillard*>& list) {
        // Bits are compared without tolerance: even 0.0 and -0.0 give different hashes.
        testsupport::BitHash h;
        for (SteppedBillard* ball : list) {
            h.Mix(ball->position());
            h.Mix(in.Physics().Velocity(ball->Body()));
        }
        return h.Value();
    }

    game::BillardWorld world;
    std::vector<SteppedBillard*> balls;
    // BuildTable, AnyMoving and the short forms of AddBall and Step use only the first pair; this
    // one has to be passed explicitly.
    game::BillardWorld replayWorld;
    std::vector<SteppedBillard*> replayBalls;
};

} // namespace simtest
