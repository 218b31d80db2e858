// vantage_roadmaps [--out FOLDER] [--seed N]: generates the city and writes SerializedMapForVehicle.json
// and SerializedMapForPedestrian.json (into content/data unless told otherwise).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "content/city/city_generator.h"
#include "content/city/city_road_maps.h"

int main(int argc, char** argv) {
    std::string folder = vc::CityRoadMaps::BundledFolder();
    std::uint64_t seed = vc::CityGenerator::kDefaultSeed;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // An option counts only when a value follows it, so a trailing "--out" or "--seed" ends in
        // the usage text with exit code 2. A repeated option takes its last value.
        if (arg == "--out" && i + 1 < argc) {
            folder = argv[++i];
        } else if (arg == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            std::fprintf(stderr, "usage: vantage_roadmaps [--out FOLDER] [--seed N]\n");
            return 2;
        }
    }
    // One layout feeds both files and the counts printed below, so the vehicle and pedestrian maps
    // describe the same city.
    const vc::CityLayout layout = vc::CityGenerator::Generate(seed);
    // A failed write exits with 1, which a calling script can tell from the 2 for bad arguments.
    if (!vc::CityRoadMaps::WriteAll(layout, folder)) return 1;
    std::printf("wrote %zu road points and %zu sidewalk points to %s\n", layout.vehicleGraph.points.size(),
                layout.sidewalkGraph.points.size(), folder.c_str());
    return 0;
}
