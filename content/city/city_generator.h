#pragma once
// CityGenerator: builds the city's layout from a seed. The street plan is a fixed lattice laid through
// the places the story needs (the streets run past every quest target, the jump lots stay open); the
// seed decides the side streets' lanes, limits and closures and every building. The same seed gives
// the same city on every run and machine.
#include <cstdint>

#include "content/city/city_layout.h"

namespace vc {

class CityGenerator {
public:
    static constexpr std::uint64_t kDefaultSeed = 20260415;
    // Longest link of the vehicle graph; short enough that every place beside a road is within a
    // few metres of a road point.
    static constexpr float kVehicleStep = 25.0f;
    static constexpr float kSidewalkStep = 40.0f;
    static constexpr int kSidewalkLanes = 3;
    static constexpr int kSpawnMarkers = 40;
    // Parked cars: along every kerb about this far apart (m), none this near a crossroad.
    static constexpr float kParkingSpacing = 40.0f;
    static constexpr float kParkingCrossroadClearance = 15.0f;
    // Closest two parked cars stand (centre to centre), and the gap between car side and kerb.
    static constexpr float kParkingMinGap = 8.0f;
    static constexpr float kParkingKerbGap = 1.2f;
    // The car beside the start leaves the player this much room, centre to centre (m).
    static constexpr float kParkingStartClearance = 2.0f;

    static CityLayout Generate(std::uint64_t seed = kDefaultSeed);
};

}  // namespace vc
