#pragma once
// VehicleDoorController: a door animator for animation events and interface bindings.
#include <string_view>

#include "engine/prelude.h"

namespace engine {
class Animator;
}

namespace vc {

class VehicleDoorController : public GameBehaviour {
public:
    static constexpr std::string_view OutVehicleTrigger = "outvehicle";
    static constexpr float RestartDelay = 0.5f;

    // The first one that woke.
    static VehicleDoorController* Instance() { return instance.get(); }

    Ref<Animator> anim;

    void DoorAnim();
    // Stops the animator for a moment and lets it run again.
    void PlayAnim();

protected:
    void Awake() override;
    void Start() override;

private:
    static inline Ref<VehicleDoorController> instance;
};

}  // namespace vc
