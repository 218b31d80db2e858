#pragma once
// PickUpManager: drops pickups at a point. The pickups are marker objects for now (a named object
// at the point), so the loot a death leaves can be seen and counted; the last drops are kept as
// requests (kind and place).
#include <cstddef>
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PickUpManager : public GameBehaviour {
public:
    enum class HealthPackType : int { Random = -1, Small = 0, Medium = 1, Large = 2 };
    enum class PickupKind : int { Money = 0, HealthPack = 1, Bullets = 2, Energy = 3 };
    struct DropRequest {
        PickupKind Kind = PickupKind::Money;
        Vector3 Position;
    };
    // How many of the latest requests are kept.
    static constexpr std::size_t kKeptRequests = 32;

    // The scene's pickup manager; looked up in the scene when unset; null without one.
    static PickUpManager* Instance() { return instance_.GetOrFind(); }

    GameObject* GenerateMoneyOnPoint(Vector3 position);
    GameObject* GenerateHealthPackOnPoint(Vector3 position, HealthPackType healthPackType);
    // bulletsType: the ammunition kind's number.
    GameObject* GenerateBulletsOnPoint(Vector3 position, int bulletsType);
    GameObject* GenerateEnergyOnPoint(Vector3 position);

    int DroppedCount() const { return dropped_; }
    // The latest drops, oldest first.
    const std::vector<DropRequest>& DropRequests() const { return requests_; }

protected:
    void Awake() override { instance_.Keep(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    GameObject* Drop(PickupKind kind, std::string name, Vector3 position);

    static inline SceneInstance<PickUpManager> instance_;
    int dropped_ = 0;
    std::vector<DropRequest> requests_;
};

}  // namespace vc
