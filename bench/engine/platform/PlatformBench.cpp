#include "engine/platform/AtomicFile.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Preferences.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

/// A scratch folder for one benchmark, removed afterwards.
struct Scratch {
    Scratch()
        : path(std::filesystem::temp_directory_path() / ("billiards-bench-" + engine::crypto::NewGuid())) {
        std::filesystem::create_directories(path);
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

/// One save-sized atomic write: temporary file, flush to disk, rename, folder sync.
void BM_AtomicWrite(benchmark::State& state) {
    Scratch scratch;
    const std::string text(static_cast<std::size_t>(state.range(0)), 'A');
    for (auto _ : state) {
        engine::Status status = engine::WriteFileAtomic(scratch.path / "user_data.bytes", text);
        benchmark::DoNotOptimize(status);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_AtomicWrite)->Arg(4 * 1024)->Arg(64 * 1024)->Unit(benchmark::kMicrosecond);

/// A frame's worth of preference changes made durable by one flush.
void BM_PreferencesFlush(benchmark::State& state) {
    Scratch scratch;
    auto prefs = std::move(engine::Preferences::Open(scratch.path / "prefs.db").Value());
    int round = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            prefs->SetInt("key_" + std::to_string(i), round);
        ++round;
        engine::Status status = prefs->Flush();
        benchmark::DoNotOptimize(status);
    }
}
BENCHMARK(BM_PreferencesFlush)->Arg(1)->Arg(32)->Unit(benchmark::kMicrosecond);

/// The per-frame network pump with nothing in flight (the common case).
void BM_HttpPumpIdle(benchmark::State& state) {
    engine::HttpClient client;
    for (auto _ : state)
        client.Pump();
}
BENCHMARK(BM_HttpPumpIdle);

} // namespace
