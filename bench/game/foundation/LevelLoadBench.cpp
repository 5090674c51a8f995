// Loading one Normal group file: decipher the packaged text, parse the JSON and read its forty records.

#include "game/foundation/GameDataEncryption.h"
#include "game/records/JsonFields.h"
#include "game/records/LevelData.h"

#include <benchmark/benchmark.h>

namespace {

using Json = nlohmann::ordered_json;

// Times the way from packaged text to level records, entirely in memory, so no disk access is
// measured. A group of forty levels is built as JSON, dumped and enciphered once before timing;
// each iteration then deciphers, parses and converts it. This helper makes the ball record shared
// by the cue, goal and obstacle entries.
Json Ball(int number, float x, float z) {
    return Json{{"number", number}, {"positionArray", {x, 0.0f, z}}, {"targetArray", {0.0f, 0.0f, 1.0f}}};
}

// Forty levels shaped like authored ones: two goal waves and an obstacle group of a few balls each.
std::string GroupFile() {
    Json list = Json::array();
    for (int i = 0; i < 40; ++i) {
        Json goals = Json::array();
        // Wave 0 gets balls 1 to 4 and wave 1 gets 5 to 8. With cue ball 0 and obstacles 9 and 10,
        // a level holds eleven balls with no number repeated.
        for (int wave = 0; wave < 2; ++wave) {
            Json balls = Json::array();
            for (int b = 0; b < 4; ++b)
                balls.push_back(Ball(1 + wave * 4 + b, 0.137f * b - 0.2f, 0.311f * wave + 0.05f * i));
            goals.push_back(Json{{"dependNumber", wave * 2}, {"initDatas", balls}});
        }
        // Json::array forces a list around the single group. The two balls in braces also become
        // an array, because they are objects and not key and value pairs.
        Json obstacles = Json::array(
            {Json{{"dependNumber", 0}, {"initDatas", {Ball(9, 0.4f, -0.3f), Ball(10, -0.4f, 0.2f)}}}});
        // The remainders spread the variants over the group: i = 7 gives Id 8, TableId 2 and
        // LevelType 1.
        list.push_back(Json{{"Id", i + 1},
                            {"TableId", 1 + i % 6},
                            {"TableSkin", 1},
                            {"GameMode", 0},
                            {"LevelType", i % 3},
                            {"CueNumber", 6},
                            {"GoalType", 0},
                            {"FirstGoalPocketId", -1},
                            {"NeedGoalPocket", false},
                            {"CueBillardData", Ball(0, 0.0f, -1.1f)},
                            {"GoalDependCueNumber", false},
                            {"GoalGroupDatas", goals},
                            {"ObstacleDependCueNumber", false},
                            {"ObstacleGroupDatas", obstacles}});
    }
    // XOR undoes itself, so the benchmark deciphers with this same call.
    return game::GameDataEncryption::XorToString(list.dump());
}

void BM_DecipherAndParseGroupOf40(benchmark::State& state) {
    const std::string packaged = GroupFile();
    for (auto _ : state) {
        auto json = game::jsonfields::Parse(game::GameDataEncryption::XorToString(packaged));
        auto levels = game::LevelData::ListFromJson(json.Value());
        benchmark::DoNotOptimize(levels);
    }
    // Throughput is counted in packaged bytes, not in the size of the resulting records.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * packaged.size()));
    state.counters["file_bytes"] = static_cast<double>(packaged.size());
}
BENCHMARK(BM_DecipherAndParseGroupOf40)->Unit(benchmark::kMicrosecond);

} // namespace
