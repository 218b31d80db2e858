#pragma once
// The parked cars of the city: a respawn marker on every parking spot of the layout, inactive until
// the stash shows it with its sector, placing a pooled car of its model. The spot nearest the start
// always has a Universal; every third other one a Jeep. Beside the points where the steal quests send
// the player to find a car wait a Universal each and a Jeep ("QuestCar_N" markers). The pools hold
// from the start as many cars as the busiest block of active sectors shows, so walking or driving
// about never grows them.
#include <cstddef>

#include "engine/prelude.h"

namespace vc {

struct CarTemplates;
struct CityLayout;
class PoolManager;

// The cars waiting by the steal quests' points, after the layout's spots.
inline constexpr std::size_t kQuestCarCount = 3;

struct ParkedCars {
    GameObject* markers = nullptr;  // "ParkingSpots", one "ParkingSpot_N" child per spot, then "QuestCar_N"
    float nearestToStart = 0.0f;    // metres from the start to the nearest spot; 0 without spots
};

ParkedCars BuildParkedCars(GameObject& parent, const CityLayout& layout, const CarTemplates& cars,
                           Vector3 start, PoolManager& pool);

}  // namespace vc
