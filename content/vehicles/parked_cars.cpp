#include "content/vehicles/parked_cars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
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

// A parked car placed for the quest set: model index (0 Universal, 1 Jeep), the quest point it waits
// by, and how far along the kerb from the point it prefers to stand.
struct QuestCar {
    int model = 0;
    Vector3 point;
    float along = 0.0f;
};

// The steal tasks send the player to these points to find a car: a Universal by each, a Jeep by the
// second.
constexpr std::array<QuestCar, kQuestCarCount> kQuestCars{{
    {0, {-292.76f, 2.21f, -1.62f}, 7.0f},
    {0, {-292.76f, 2.21f, -26.15f}, -7.0f},
    {1, {-292.76f, 2.21f, -26.15f}, 7.0f},
}};

// No closer than this to another parked car.
constexpr float kQuestCarGap = 7.0f;

bool IsJeep(std::size_t spot, std::size_t nearest) {
    return spot != nearest && spot % 3 == 2;
}

float FlatDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The kerb of the street nearest `point`, on the point's side: where its parked cars stand.
struct KerbLine {
    Vector3 from, forward, right;
    float length = 0.0f, offset = 0.0f, at = 0.0f;  // `at`: the point's distance along it
};

bool NearestKerb(const CityLayout& layout, Vector3 point, KerbLine& out) {
    float best = Mathf::Infinity;
    for (const CityStreet& street : layout.streets) {
        const Vector3 along{street.to.x - street.from.x, 0.0f, street.to.z - street.from.z};
        const float length = along.Magnitude();
        if (length < 1.0f) continue;
        const Vector3 forward = along / length;
        const Vector3 toPoint{point.x - street.from.x, 0.0f, point.z - street.from.z};
        const float at = std::clamp(Vector3::Dot(toPoint, forward), 0.0f, length);
        const Vector3 closest = street.from + forward * at;
        const float d = FlatDistance(closest, point);
        if (d >= best) continue;
        best = d;
        // Traffic on the point's side runs the way that keeps the point on its right.
        const Vector3 right{forward.z, 0.0f, -forward.x};
        const bool onRight = Vector3::Dot(toPoint, right) >= 0.0f;
        out.forward = onRight ? forward : -forward;
        out.right = onRight ? right : -right;
        out.from = {street.from.x, CityLayout::kRoadY, street.from.z};
        if (!onRight) out.from = {street.to.x, CityLayout::kRoadY, street.to.z};
        out.length = length;
        out.at = onRight ? at : length - at;
        out.offset = std::max(street.halfWidth - 1.2f, street.spacer + CityLayout::kLaneWidth * 0.5f);
    }
    return best < Mathf::Infinity;
}

// The quest cars' spots: at the kerb beside their points, moved along it until clear of the city's
// parked cars and of each other.
std::vector<std::pair<CityParkingSpot, int>> QuestCarSpots(const CityLayout& layout) {
    std::vector<std::pair<CityParkingSpot, int>> spots;
    for (const QuestCar& car : kQuestCars) {
        KerbLine kerb;
        if (!NearestKerb(layout, car.point, kerb)) continue;
        const float yaw = std::atan2(kerb.forward.x, kerb.forward.z) * Mathf::Rad2Deg;
        for (float step : {1.0f, 1.5f, 2.0f, 2.5f, 3.0f}) {
            const float at = std::clamp(kerb.at + car.along * step, 0.0f, kerb.length);
            const Vector3 p = kerb.from + kerb.forward * at + kerb.right * kerb.offset;
            bool clear = true;
            for (const CityParkingSpot& s : layout.parkingSpots)
                clear = clear && FlatDistance(s.position, p) >= kQuestCarGap;
            for (const auto& [s, model] : spots) clear = clear && FlatDistance(s.position, p) >= kQuestCarGap;
            if (!clear) continue;
            spots.push_back({{p, yaw}, car.model});
            break;
        }
    }
    return spots;
}

// The most cars of each model (Universal, Jeep) standing in one block of sectors.
std::array<int, 2> BusiestBlock(const CityLayout& layout, std::size_t nearest,
                                const std::vector<std::pair<CityParkingSpot, int>>& questCars) {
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
    for (const auto& [spot, model] : questCars) {
        const int x = static_cast<int>(std::floor((spot.position.x - left) / CityLayout::kSectorSize));
        const int z = static_cast<int>(std::floor((spot.position.z - bottom) / CityLayout::kSectorSize));
        if (x < 0 || z < 0 || x >= n || z >= n) continue;
        ++perSector[static_cast<std::size_t>(z * n + x)][static_cast<std::size_t>(model)];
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

    const std::vector<std::pair<CityParkingSpot, int>> questCars = QuestCarSpots(layout);
    const std::array<int, 2> most = BusiestBlock(layout, nearest, questCars);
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
    for (std::size_t i = 0; i < questCars.size(); ++i) {
        const auto& [spot, model] = questCars[i];
        GameObject* marker = GameObject::Create("QuestCar_" + std::to_string(i + 1), parked.markers);
        marker->transform().SetPosition(spot.position);
        marker->transform().SetRotation(Quaternion::Euler(0.0f, spot.yaw, 0.0f));
        marker->AddComponent<ObjectRespawner>()->ObjectPrefab =
            models[static_cast<std::size_t>(model)]->gameObject();
        marker->SetActive(false);
    }
    return parked;
}

}  // namespace vc
