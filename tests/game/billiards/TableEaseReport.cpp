// A measuring tool for ranking the tables, not a check: run it with
//   build/debug/tests/test_game_billiards --gtest_also_run_disabled_tests --gtest_filter='TableEaseReport.*'
// For each table it puts a cue ball and an object ball on random spots of the cloth (a fixed seed), and for
// each pocket with a clear straight line and a cut of at most 60 degrees plays the ghost-ball shot through
// the real simulation, its aim off by a random error. It prints the straight chances per placement, the
// share of them potted and the pots per placement: the fewer, the harder the table.
#include "game/billiards/PocketTrigger.h"
#include "tests/game/billiards/BillardTable.h"
#include "tests/game/billiards/ShippedTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdio>
#include <random>

namespace game {
namespace {

constexpr int kPlacements = 300;
constexpr float kAimErrors[] = {0.75f, 1.5f}; // degrees either way, uniform
constexpr float kSpeed = 2.0f;

struct Ease {
    int placements = 0;
    int chances = 0;
    int pots = 0;
};

Ease Measure(int tableId, float aimError) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> ux(-0.5f, 0.5f);
    std::uniform_real_distribution<float> uz(-0.9f, 0.9f);
    std::uniform_real_distribution<float> error(-aimError, aimError);
    const float r = GamePhysics::R();
    Ease ease;
    while (ease.placements < kPlacements) {
        billardtest::BillardTable layout(tableId);
        const Table& table = *layout.flow.table;
        // A spot on the cloth clear of the cushions and the pockets.
        const auto spot = [&] {
            for (;;) {
                const glm::vec3 p{ux(rng), 0.0f, uz(rng)};
                if (!table.bounds().Contains(p) || table.bounds().ClosestPoint(p).distance < 2.5f * r)
                    continue;
                bool nearPocket = false;
                for (const PocketTrigger* pocket : table.Pockets())
                    nearPocket |= glm::distance(pocket->position(), p) < pocket->Radius() + 2.0f * r;
                if (!nearPocket)
                    return p;
            }
        };
        const glm::vec3 cueAt = spot();
        const glm::vec3 ballAt = spot();
        if (glm::distance(cueAt, ballAt) < 5.0f * r)
            continue;
        ++ease.placements;
        for (const PocketTrigger* pocket : table.Pockets()) {
            const glm::vec3 toPocket = glm::normalize(pocket->position() - ballAt);
            const glm::vec3 ghost = ballAt - toPocket * 2.0f * r;
            const glm::vec3 aim = glm::normalize(ghost - cueAt);
            if (glm::dot(aim, toPocket) < 0.5f)
                continue;
            bool clear = true;
            for (int k = 1; k < 10 && clear; ++k) {
                const float s = static_cast<float>(k) / 10.0f;
                const glm::vec3 ballPath = ballAt + (pocket->position() - ballAt) * s;
                clear = (table.bounds().Contains(ballPath) ||
                         glm::distance(ballPath, pocket->position()) <= pocket->Radius()) &&
                        table.bounds().Contains(cueAt + (ghost - cueAt) * s);
            }
            if (!clear)
                continue;
            ++ease.chances;
            billardtest::BillardTable shot(tableId);
            shot.controller->SetCueBillard({0, std::vector<float>{cueAt.x, 0.0f, cueAt.z}, std::nullopt});
            shot.controller->SetGoalBillard(1, ballAt);
            bool potted = false;
            const int want = pocket->Id();
            shot.flow.table->SetPocketListener(
                [&](int pocketId, Billard& ball) { potted |= pocketId == want && ball.number == 1; });
            shot.Strike(glm::angleAxis(glm::radians(error(rng)), glm::vec3(0, 1, 0)) * aim * kSpeed);
            (void)shot.RunShot();
            ease.pots += potted ? 1 : 0;
        }
    }
    return ease;
}

TEST(TableEaseReport, DISABLED_PrintsStraightPotRatesPerTable) {
    std::printf("table | aim error | chances per placement | potted | pots per placement\n");
    for (const int id : billardtest::ShippedTableIds())
        for (const float aimError : kAimErrors) {
            const Ease ease = Measure(id, aimError);
            std::printf("%5d | %9.2f | %21.2f | %6.2f | %18.2f\n", id, aimError,
                        static_cast<float>(ease.chances) / static_cast<float>(ease.placements),
                        ease.chances > 0 ? static_cast<float>(ease.pots) / static_cast<float>(ease.chances)
                                         : 0.0f,
                        static_cast<float>(ease.pots) / static_cast<float>(ease.placements));
        }
}

} // namespace
} // namespace game
