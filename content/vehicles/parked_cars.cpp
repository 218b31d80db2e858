#include "content/vehicles/parked_cars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "content/city/city_layout.h"
#include "content/vehicles/car_builder.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/drivable_car.h"
#include "world/object_respawner.h"

namespace vc {

namespace {

// Active sectors form a 3 x 3 block; a fast camera adds the block ahead, so the pools keep a
// quarter more.
constexpr int kBlock = 1;
constexpr float kMargin = 1.25f;

bool IsJeep(std::size_t spot, std::size_t nearest) {
    return spot != nearest && spot % 3 == 2;
}

// The most cars of each model (Universal, Jeep) standing in one block of sectors.
std::array<int, 2> BusiestBlock(const CityLayout& layout, std::size_t nearest) {
    constexpr int n = CityLayout::kSectorLineCount;
    const float left = CityLayout::kSectorGridCenter.x - CityLayout::kSectorSize * n * 0.5f;
    const float bottom = CityLayout::kSectorGridCenter.z - CityLayout::kSectorSize * n * 0.5f;
    std::vector<std::array<int, 2>> perSector(static_cast<std::size_t>(n * n), {0, 0});
    for (std::size_t i = 0; i < layout.parkingSpots.size(); ++i) {
        const Vector3 p = layout.parkingSpots[i].position;
        const int x = static_cast<int>(std::floor((p.x - left) / CityLayout::kSectorSize));
        const int z = static_cast<int>(std::floor((p.z - bottom) / CityLayout::kSectorSize));
        if (x < 0 || z < 0 || x >= n || z >= n) continue;
        ++perSector[static_cast<std::size_t>(z * n + x)][IsJeep(i, nearest) ? 1 : 0];
    }
    std::array<int, 2> most{0, 0};
    for (int z = 0; z < n; ++z) {
        for (int x = 0; x < n; ++x) {
            std::array<int, 2> block{0, 0};
            for (int dz = -kBlock; dz <= kBlock; ++dz)
                for (int dx = -kBlock; dx <= kBlock; ++dx) {
                    if (x + dx < 0 || z + dz < 0 || x + dx >= n || z + dz >= n) continue;
                    const auto& here = perSector[static_cast<std::size_t>((z + dz) * n + x + dx)];
                    block[0] += here[0];
                    block[1] += here[1];
                }
            most[0] = std::max(most[0], block[0]);
            most[1] = std::max(most[1], block[1]);
        }
    }
    return most;
}

}  // namespace

ParkedCars BuildParkedCars(GameObject& parent, const CityLayout& layout, const CarTemplates& cars,
                           Vector3 start, PoolManager& pool) {
    ParkedCars parked;
    std::size_t nearest = 0;
    float nearestDistance = Mathf::Infinity;
    for (std::size_t i = 0; i < layout.parkingSpots.size(); ++i) {
        const float d = Vector3::Distance(layout.parkingSpots[i].position, start);
        if (d < nearestDistance) {
            nearestDistance = d;
            nearest = i;
        }
    }
    parked.nearestToStart = layout.parkingSpots.empty() ? 0.0f : nearestDistance;

    const std::array<int, 2> most = BusiestBlock(layout, nearest);
    const std::array<DrivableCar*, 2> models{cars.universal, cars.jeep};
    for (std::size_t m = 0; m < models.size(); ++m)
        pool.InitPoolingPrefab(models[m]->gameObject(), static_cast<int>(std::ceil(most[m] * kMargin)) + 1);

    parked.markers = GameObject::Create("ParkingSpots", &parent);
    for (std::size_t i = 0; i < layout.parkingSpots.size(); ++i) {
        const CityParkingSpot& spot = layout.parkingSpots[i];
        GameObject* marker = GameObject::Create("ParkingSpot_" + std::to_string(i + 1), parked.markers);
        marker->transform().SetPosition(spot.position);
        marker->transform().SetRotation(Quaternion::Euler(0.0f, spot.yaw, 0.0f));
        marker->AddComponent<ObjectRespawner>()->ObjectPrefab =
            models[IsJeep(i, nearest) ? 1 : 0]->gameObject();
        // The stash shows the markers of the active sectors; a shown marker places its car.
        marker->SetActive(false);
    }
    return parked;
}

}  // namespace vc
