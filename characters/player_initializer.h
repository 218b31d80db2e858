#pragma once
// PlayerInitializer: initialises a character's parts in their fixed order: the locomotion
// controller, the weapon controller, the player, the water sensor.
#include "engine/prelude.h"

namespace vc {

class AnimationController;
class Player;
class SurfaceSensor;
class WeaponController;

class PlayerInitializer : public GameBehaviour {
public:
    // Missing ones are found on the character (the sensor among its children) when it initialises.
    Ref<AnimationController> PlayerAm;
    Ref<WeaponController> PlayerWc;
    Ref<Player> PlayerStatus;
    Ref<SurfaceSensor> WaterSensor;

    // Runs at once on a character that has had its first frame; on one built this frame it waits
    // for that frame, when the camera and the managers around it are awake.
    void Initialaize();
    bool initialized() const { return initialized_; }

protected:
    void Start() override;

private:
    void Run();

    bool started_ = false;
    bool pending_ = false;
    bool initialized_ = false;
};

}  // namespace vc
