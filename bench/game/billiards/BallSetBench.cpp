// The ball set on the classic six-pocket table: one end-of-shot pass over 16 resting balls (illegal-spot
// checks and the searches that move the offenders) and the hardest spot search on a crowded table.
// Logging is off, as the game switches it off at start-up, and the warnings of moved balls are dropped
// rather than written to the terminal.
#include "engine/core/Log.h"
#include "game/billiards/PocketTrigger.h"
#include "game/billiards/PositionCheck.h"
#include "game/billiards/SpotScene.h"
#include "tests/game/billiards/BillardTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace {

void QuietLog() {
    engine::Log::SetEnabled(false);
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
}

// Sixteen resting balls as a break may leave them: a 4 x 4 scatter of legal spots, then one ball sunk
// 1 R into its neighbour, one almost on top of another, one deep in a corner pocket's mouth and one a
// radius beyond the side cushion; one more leans 1.5 R into a neighbour, within the tolerance.
std::vector<glm::vec3> EndOfShotSpots(const game::Table& table) {
    const float r = game::GamePhysics::R();
    std::vector<glm::vec3> spots;
    for (float z : {-0.6f, -0.2f, 0.2f, 0.6f})
        for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
            spots.push_back({x, 0.0f, z});
    spots[5] = spots[4] + glm::vec3(1.0f * r, 0.0f, 0.0f);
    spots[9] = spots[8] + glm::vec3(0.3f * r, 0.0f, 0.2f * r);
    spots[11] = spots[10] + glm::vec3(1.5f * r, 0.0f, 0.0f);
    const game::PocketTrigger* corner = table.GetPocketById(1);
    spots[14] = corner->position() - corner->foward() * (corner->Radius() - 0.9f * r);
    spots[15] = {0.44f + r, 0.0f, 0.4f};
    return spots;
}

void BM_EndOfShot16(benchmark::State& state) {
    QuietLog();
    billardtest::BillardTable t;
    t.Rack();
    game::BillardController& c = *t.controller;
    const std::vector<glm::vec3> spots = EndOfShotSpots(*t.flow.table);
    auto place = [&] {
        for (std::size_t i = 0; i < spots.size(); ++i)
            c.allBillardLst[i]->InitPosition(spots[i], false);
        c.InitRecord();
        c.isBillardsMoving = true;
    };
    for (auto _ : state) {
        state.PauseTiming();
        place();
        state.ResumeTiming();
        t.controller->EndMove();
    }
    int moved = 0;
    for (std::size_t i = 0; i < spots.size(); ++i)
        moved += c.allBillardLst[i]->GetTransform().Position() != spots[i] ? 1 : 0;
    state.counters["moved"] = moved;
}
BENCHMARK(BM_EndOfShot16)->Unit(benchmark::kMicrosecond);

// Sixteen balls of a hex patch pressed into a pocket's mouth, a little over the spacing apart and listed
// in a shuffled order, with a spot wanted in the pocket itself: every candidate at the pocket's edge is
// taken, so the passes walk from ball to ball round the patch until they give up, and the scan of the
// table runs. Seed 164348 gives the longest walk (32 passes) of the first 200,000 seeded layouts.
class CrowdedPocket {
public:
    CrowdedPocket(const game::Table& table, std::uint64_t seed) {
        for (const game::PocketTrigger* pocket : table.pockets)
            pockets.push_back({pocket->position(), pocket->foward(), pocket->Radius()});
        bounds = &table.tableBounds;
        game::GameRandom random(seed);
        const float r = game::GamePhysics::R();
        const float gap = game::PositionCheck::kSpacingRadii * r * (1.0f + 0.02f * random.Range(0.0f, 1.0f));
        const game::SpotPocket& mouth = pockets[static_cast<std::size_t>(random.RangeInt(0, 6))];
        const glm::vec3 origin =
            mouth.position - mouth.foward * (mouth.radius + random.Range(0.0f, 3.0f * r));
        std::vector<glm::vec3> patch;
        for (int row = -2; row <= 2; ++row)
            for (int i = -2; i <= 2; ++i)
                patch.push_back(origin +
                                glm::vec3(gap * (static_cast<float>(i) + 0.5f * static_cast<float>(row)),
                                          0.0f, gap * 0.8660254f * static_cast<float>(row)));
        std::sort(patch.begin(), patch.end(), [&](glm::vec3 a, glm::vec3 b) {
            return glm::distance(a, origin) < glm::distance(b, origin);
        });
        const game::SpotScene empty{bounds, pockets, {}};
        for (std::size_t k = 0; k < patch.size() && balls.size() < 16; ++k)
            if (bounds->Contains(patch[k]) && game::PositionCheck::GetOverLapPocket(empty, patch[k]) < 0)
                balls.push_back({patch[k], true, static_cast<int>(k) + 1});
        for (std::size_t k = balls.size(); k > 1; --k)
            std::swap(balls[k - 1], balls[static_cast<std::size_t>(random.RangeInt(0, static_cast<int>(k)))]);
        wanted = mouth.position + glm::vec3(random.Range(-r, r), 0.0f, random.Range(-r, r));
    }
    [[nodiscard]] game::SpotScene Scene() const { return {bounds, pockets, balls}; }

    const game::TableBounds* bounds = nullptr;
    std::vector<game::SpotPocket> pockets;
    std::vector<game::SpotBillard> balls;
    glm::vec3 wanted{0.0f};
};

void BM_SpotSearchCrowded(benchmark::State& state) {
    QuietLog();
    billardtest::BillardTable t;
    const CrowdedPocket crowded(*t.flow.table, 164348);
    game::SpotSearch search;
    for (auto _ : state) {
        search = game::PositionCheck::GetFixedBillardPosition(crowded.Scene(), crowded.wanted);
        benchmark::DoNotOptimize(search);
    }
    state.counters["found"] = search.found ? 1 : 0;
    state.counters["passes"] = search.cycles;
    state.counters["scanned"] = search.scanned ? 1 : 0;
}
BENCHMARK(BM_SpotSearchCrowded)->Unit(benchmark::kMicrosecond);

} // namespace
