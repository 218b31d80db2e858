#pragma once
// CityLayout: everything the city generator decides, as plain data: streets, the vehicle and sidewalk
// graphs, crossings, buildings, ramps, water and the named sites other systems look up. The scene
// builder and the road-map tool both work from it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prelude.h"

namespace vc {

// A point of a road graph and its links (indices into the same graph).
struct CityGraphLink {
    int to = -1;
    float spacer = 0.0f;
    bool operator==(const CityGraphLink&) const = default;
};

struct CityGraphPoint {
    Vector3 position;
    int lineCount = 1;
    float speedLimit = 0.0f;  // km/h; the largest float for none
    std::vector<CityGraphLink> links;
    bool operator==(const CityGraphPoint&) const = default;
};

struct CityGraph {
    std::vector<CityGraphPoint> points;
    bool operator==(const CityGraph&) const = default;
};

// One street piece between two crossroads (or a crossroad and a bend).
struct CityStreet {
    Vector3 from;
    Vector3 to;
    int lanes = 1;          // per direction
    float speedLimit = 0;   // km/h; the largest float for none
    float spacer = 0;       // median half width
    float halfWidth = 0;    // centre line to kerb
    bool arterial = false;
    bool operator==(const CityStreet&) const = default;
};

// A pedestrian crossing over one arm of a crossroad, kerb to kerb.
struct CityCrossing {
    Vector3 from;
    Vector3 to;
    int vehiclePoint = -1;  // the crossroad's point in the vehicle graph
    bool operator==(const CityCrossing&) const = default;
};

// One light pack, at the kerb on the right of the traffic it faces, before the crossroad. The two
// directions of a crossroad start their cycles opposite each other.
struct CityTrafficLight {
    Vector3 position;
    float yaw = 0;          // faces the oncoming traffic
    int vehiclePoint = -1;  // the crossroad's point in the vehicle graph
    bool redFirst = false;
    bool operator==(const CityTrafficLight&) const = default;
};

// A box in the world: buildings, sloped ramp decks, piers. Rotation is yaw then pitch, degrees.
struct CityBox {
    std::string name;
    Vector3 center;
    Vector3 size;
    float yaw = 0;
    float pitch = 0;
    bool operator==(const CityBox&) const = default;
};

// A named place later systems find by name (hospital, garage, metro, spawn markers, ...).
struct CitySite {
    std::string name;
    Vector3 position;
    float yaw = 0;
    bool operator==(const CitySite&) const = default;
};

// A kerbside spot where a parked car stands, facing along its lane's traffic.
struct CityParkingSpot {
    Vector3 position;
    float yaw = 0.0f;
    bool operator==(const CityParkingSpot&) const = default;
};

struct CityArea {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    bool operator==(const CityArea&) const = default;
};

struct CityLayout {
    // Flat city: the road surface, the sidewalk top (level with the road: the ground collider is one
    // flat box per district) and the water surface.
    static constexpr float kRoadY = 2.3f;
    static constexpr float kSidewalkY = 2.3f;
    static constexpr float kWaterY = 1.6f;
    static constexpr float kLaneWidth = 3.0f;
    static constexpr float kSidewalkWidth = 3.0f;
    // The sector grid that covers the city (scene settings of the sector manager).
    static constexpr Vector3 kSectorGridCenter{-40.0f, 0.0f, 325.0f};
    static constexpr int kSectorLineCount = 15;
    static constexpr float kSectorSize = 100.0f;

    std::uint64_t seed = 0;
    std::vector<CityStreet> streets;
    CityGraph vehicleGraph;
    CityGraph sidewalkGraph;
    // Vehicle-graph points where three or more streets meet.
    std::vector<int> crossroads;
    std::vector<CityCrossing> crossings;
    // Light packs at the crossroads of the main streets.
    std::vector<CityTrafficLight> trafficLights;
    std::vector<CityBox> buildings;
    std::vector<CityBox> ramps;  // jump ramps, decks and landings
    std::vector<CityBox> piers;
    std::vector<CitySite> sites;
    // Drawn after everything else, so they never move the rest of the city.
    std::vector<CityParkingSpot> parkingSpots;
    std::vector<CityArea> land;  // ground at road level
    CityArea water;
    CityArea shore;

    const CitySite* FindSite(std::string_view name) const {
        for (const CitySite& s : sites)
            if (s.name == name) return &s;
        return nullptr;
    }
    bool operator==(const CityLayout&) const = default;
};

}  // namespace vc
