#pragma once
// CarSpecific: the detailed, pooled part of one car model: its door and body animators, how long
// getting out takes, the brake lights and the engine, gear-shift and brake sounds.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/prelude.h"
#include "framework/pool/i_initable.h"
#include "vehicles/vehicle_specific.h"

namespace engine {
class Animator;
}

namespace vc {

class CarSpecific : public VehicleSpecific, public IInitable {
public:
    static constexpr std::string_view LeftDoorOpenTrigger = "LeftOpen";
    static constexpr std::string_view RightDoorOpenTrigger = "RightOpen";
    static constexpr std::string_view EnterInCarAnimatorBool = "EnterInCar";
    static constexpr std::string_view CloseDoorTrigger = "CloseDoor";
    static constexpr std::string_view OutVehicleTrigger = "outvehicle";

    Ref<Animator> CarAnimator, DoorAnim;
    float GetOutAnimationTime = 3.0f;
    float PitchOffset = 0.0f;
    std::vector<Ref<GameObject>> Taillights;
    AudioClipPtr GearShiftSound;
    std::vector<AudioClipPtr> EngineSounds;
    AudioClipPtr BrakeSound;

    void Init() override;
    // Back in the pool: the doors stand again as the template has them.
    void DeInit() override;

private:
    Ref<GameObject> template_;
};

}  // namespace vc
