#pragma once
// PickUpManager: drops pickups at a point. The pickups are marker objects for now (a named object
// at the point), so the loot a death leaves can be seen and counted.
#include <string>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PickUpManager : public GameBehaviour {
public:
    enum class HealthPackType : int { Random = -1, Small = 0, Medium = 1, Large = 2 };

    // The scene's pickup manager; looked up in the scene when unset; null without one.
    static PickUpManager* Instance() { return instance_.GetOrFind(); }

    GameObject* GenerateMoneyOnPoint(Vector3 position);
    GameObject* GenerateHealthPackOnPoint(Vector3 position, HealthPackType healthPackType);
    // bulletsType: the ammunition kind's number.
    GameObject* GenerateBulletsOnPoint(Vector3 position, int bulletsType);

    int DroppedCount() const { return dropped_; }

protected:
    void Awake() override { instance_.Keep(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    GameObject* Drop(std::string name, Vector3 position);

    static inline SceneInstance<PickUpManager> instance_;
    int dropped_ = 0;
};

}  // namespace vc
