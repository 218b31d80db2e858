#pragma once
// PlayerInteractionsManager: the player's vehicle interactions; so far whether the player is bound
// to a vehicle, which many parts of the game read, and the player's transform.
#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class PlayerInteractionsManager : public GameBehaviour {
public:
    // The first one created; null once it is destroyed.
    static PlayerInteractionsManager* Instance() { return instance_; }

    // The player is bound to a vehicle.
    bool inVehicle = false;

    // The player's transform (the camera and the effects read where the player is).
    Ref<Transform> Player;

protected:
    void Awake() override { instance_.KeepFirst(this); }
    void OnDestroy() override { instance_.Forget(this); }

private:
    static inline SceneInstance<PlayerInteractionsManager> instance_;
};

}  // namespace vc
