/*
 * The Generate methods choose a kind and an object name, then end in Drop, which creates the
 * marker, counts it and records the request.
 */
#include "world/pick_up_manager.h"

#include <random>

namespace vc {

GameObject* PickUpManager::GenerateMoneyOnPoint(Vector3 position) {
    return Drop(PickupKind::Money, "MoneyPickUp", position);
}

GameObject* PickUpManager::GenerateHealthPackOnPoint(Vector3 position, HealthPackType healthPackType) {
    static constexpr const char* kNames[] = {"HealthPackSmall", "HealthPackMedium", "HealthPackLarge"};
    int kind = static_cast<int>(healthPackType);
    // Random (-1) and values outside 0 to 2 draw a size here, so the index into kNames stays in
    // range.
    if (kind < 0 || kind > 2) {
        static std::minstd_rand sizes(7);
        kind = static_cast<int>(sizes() % 3);
    }
    return Drop(PickupKind::HealthPack, kNames[kind], position);
}

GameObject* PickUpManager::GenerateBulletsOnPoint(Vector3 position, int bulletsType) {
    return Drop(PickupKind::Bullets, "BulletsPickUp" + std::to_string(bulletsType), position);
}

GameObject* PickUpManager::GenerateEnergyOnPoint(Vector3 position) {
    return Drop(PickupKind::Energy, "EnergyPickUp", position);
}

GameObject* PickUpManager::Drop(PickupKind kind, std::string name, Vector3 position) {
    GameObject* marker = GameObject::Create(std::move(name));
    marker->transform().SetPosition(position);
    ++dropped_;
    // The oldest request makes room first: after 40 drops, DroppedCount is 40 while the last 32
    // requests remain.
    if (requests_.size() >= kKeptRequests) requests_.erase(requests_.begin());
    requests_.push_back({kind, position});
    return marker;
}

}  // namespace vc
