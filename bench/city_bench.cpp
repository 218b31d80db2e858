// Loading the city's road maps as the game scene does: file text, parse, graph.
#include <benchmark/benchmark.h>

#include <string>

#include "content/city/city_road_maps.h"
#include "engine/storage/text_file.h"
#include "world/roads/road_map.h"

namespace {

// Times one road map load per iteration, from disk to parsed map. The path is built once before
// the loop, while the text buffer and the map are made afresh inside it, so no iteration reuses
// the memory of the last. A missing or unreadable map marks the run as failed and returns, so no
// point count is reported.
void LoadMap(benchmark::State& state, std::string_view file) {
    const std::string path = vc::CityRoadMaps::BundledFolder() + "/" + std::string(file);
    size_t points = 0;
    for (auto _ : state) {
        std::string text;
        if (!engine::TextFile::ReadAll(path, text)) {
            state.SkipWithError("road map missing");
            return;
        }
        vc::RoadMap map;
        std::string error;
        if (!vc::RoadMap::Read(text, path, map, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        points = map.size();
        benchmark::DoNotOptimize(map.points().data());
    }
    // The size from the last iteration, as each one overwrites it.
    state.counters["points"] = static_cast<double>(points);
}

void BM_LoadVehicleRoadMap(benchmark::State& state) { LoadMap(state, vc::CityRoadMaps::kVehicleFile); }
void BM_LoadPedestrianRoadMap(benchmark::State& state) { LoadMap(state, vc::CityRoadMaps::kPedestrianFile); }

}  // namespace

BENCHMARK(BM_LoadVehicleRoadMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPedestrianRoadMap)->Unit(benchmark::kMillisecond);
