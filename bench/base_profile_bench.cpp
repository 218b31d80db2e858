// Save profile costs: one stored int with its flush (goal: median at most 0.1 ms), one read, and an
// array of 100 ints stored (101 flushes) and read back. Runs against a preference store in a temporary
// folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/data_folder.h"
#include "engine/storage/player_prefs.h"
#include "framework/save/base_profile.h"

namespace {

// Gives one benchmark a preference store in a folder of its own. Declared first in each benchmark,
// it is set up before any value is stored and torn down after the timed loop, outside the timing.
class TempStore {
public:
    TempStore() : folder_(std::filesystem::temp_directory_path() / "vc-profile-bench") {
        // Closed before the folder goes and the path changes, so a store opened earlier is not
        // carried into this run.
        engine::PlayerPrefs::Close();
        std::filesystem::remove_all(folder_);
        engine::DataFolder::SetPath(folder_.string());
    }
    ~TempStore() {
        engine::PlayerPrefs::Close();
        engine::DataFolder::SetPath("");
        std::filesystem::remove_all(folder_);
    }

private:
    std::filesystem::path folder_;
};

void BM_StoreValueIntWithFlush(benchmark::State& state) {
    TempStore store;
    int value = 0;
    // The increment comes first, so the passes store 1, 2, 3 and so on, never the value just
    // written.
    for (auto _ : state) vc::BaseProfile::StoreValue(++value, "BenchInt");
}
BENCHMARK(BM_StoreValueIntWithFlush);

void BM_ResolveValueInt(benchmark::State& state) {
    TempStore store;
    vc::BaseProfile::StoreValue(42, "BenchInt");
    // DoNotOptimize keeps the unused result alive, so the compiler cannot drop the read being
    // timed.
    for (auto _ : state) benchmark::DoNotOptimize(vc::BaseProfile::ResolveValue("BenchInt", 0));
}
BENCHMARK(BM_ResolveValueInt);

void BM_StoreArrayOf100Ints(benchmark::State& state) {
    TempStore store;
    std::vector<int> values(100);
    for (int i = 0; i < 100; ++i) values[static_cast<size_t>(i)] = i * 7;
    // Every pass writes the same 0, 7, ... 693, so later passes overwrite equal values.
    for (auto _ : state) vc::BaseProfile::StoreArray(values, "BenchArray");
}
BENCHMARK(BM_StoreArrayOf100Ints);

void BM_ResolveArrayOf100Ints(benchmark::State& state) {
    TempStore store;
    std::vector<int> values(100);
    for (int i = 0; i < 100; ++i) values[static_cast<size_t>(i)] = i * 7;
    // Stored once before the loop, which leaves only the reading timed.
    vc::BaseProfile::StoreArray(values, "BenchArray");
    for (auto _ : state) benchmark::DoNotOptimize(vc::BaseProfile::ResolveArray<int>("BenchArray"));
}
BENCHMARK(BM_ResolveArrayOf100Ints);

}  // namespace
