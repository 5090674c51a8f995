// Writing the local save of a well-advanced player: 200 keys, encoded (JSON, mask, Base64) and written to a
// temporary file renamed over the save, with and without the flush to disk.

#include "game/foundation/BitsList.h"
#include "game/foundation/LocalSaveCodec.h"
#include "game/foundation/StarBits.h"

#include "engine/platform/AtomicFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Times three stages of saving: encoding alone, encoding with a plain stream write and rename, and
// encoding with the engine's atomic write. All three encode the same dictionary inside the timed
// loop, so the differences between them show the cost of the file work.
constexpr int kKeyCount = 200;
constexpr const char* kKey = "Pocket#Rail-Glide;Masse+Bank=Follow/Stun";

game::SaveDictionary MakeSave() {
    game::BitsList<game::StarBits> stars;
    for (int level = 0; level < 1000; ++level)
        stars.Add(game::StarBits(level % 5));
    game::SaveDictionary save = game::SaveDictionary::object();
    save["NormalLevelStars"] = stars.ToBase64String();
    // The star entry already counts toward the size, so this adds key_0 to key_198. The values
    // rotate through small integers, 64-bit integers and text: key_3 holds 21 and key_5 a string.
    for (int i = 0; save.size() < kKeyCount; ++i) {
        const std::string key = "key_" + std::to_string(i);
        if (i % 3 == 0)
            save[key] = i * 7;
        else if (i % 3 == 1)
            save[key] = std::int64_t{1'767'225'600} + i;
        else
            save[key] = "text value " + std::to_string(i);
    }
    save["data_version"] = 4321;
    return save;
}

std::filesystem::path BenchFile() {
    // The process id keeps benchmark runs going on at the same time from writing to each other's
    // file.
    return std::filesystem::temp_directory_path() / ("save-bench-" + std::to_string(::getpid()) + ".bytes");
}

void BM_SaveEncode(benchmark::State& state) {
    const game::SaveDictionary save = MakeSave();
    for (auto _ : state) {
        auto text = game::LocalSaveCodec::Encode(save, kKey);
        benchmark::DoNotOptimize(text);
    }
    state.counters["bytes"] = static_cast<double>(game::LocalSaveCodec::Encode(save, kKey).Value().size());
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveWriteWithoutFlush(benchmark::State& state) {
    const game::SaveDictionary save = MakeSave();
    const std::filesystem::path path = BenchFile();
    // The temporary file sits beside the target, so the rename stays within one folder and
    // replaces the old save.
    const std::filesystem::path temp = path.string() + ".tmp";
    for (auto _ : state) {
        auto text = game::LocalSaveCodec::Encode(save, kKey);
        {
            // The inner scope closes the stream before the rename. Otherwise text still in its
            // buffer could be missing from the file when it takes the save's name.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            out << text.Value();
        }
        std::filesystem::rename(temp, path);
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveWriteWithoutFlush)->Unit(benchmark::kMicrosecond);

void BM_SaveWriteWithFlush(benchmark::State& state) {
    const game::SaveDictionary save = MakeSave();
    const std::filesystem::path path = BenchFile();
    for (auto _ : state) {
        auto text = game::LocalSaveCodec::Encode(save, kKey);
        // A failed write is reported as an error, so it cannot pass for a fast result.
        if (!engine::WriteFileAtomic(path, text.Value()).Ok())
            state.SkipWithError("the atomic write failed");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SaveWriteWithFlush)->Unit(benchmark::kMicrosecond);

} // namespace
