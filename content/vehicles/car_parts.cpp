/*
 * Builds the two templates a car is completed with: the controller with its looping sounds, and a
 * model's specific part with its measures, doors, driver's place and brake lights. The doors
 * borrow the humanoid animation system: a trigger moves DoorController to an open state, that
 * state's DoorSwing turns an upper arm bone, and DoorAvatar ties the bone to the hinge DrawCarDoor
 * made. The bone, the hinge name and the swing's sign therefore have to agree for each side.
 */
#include "content/vehicles/car_parts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "content/sound_clips.h"
#include "content/vehicles/car_looks.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/avatar.h"
#include "engine/anim/procedural_clip.h"
#include "engine/audio/audio_source.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_specific.h"
#include "vehicles/vehicle_sound.h"

namespace vc {

namespace {

// In degrees, reached halfway through the swing.
constexpr float kDoorOpenAngle = 65.0f;

// A door swinging out on its front hinge and back shut over one play. The doors are the avatar's
// two upper arms: only those two bones are named.
class DoorSwing final : public ProceduralClip {
public:
    // 'outward' is the sign of the turn about y: +1 for the left door, -1 for the right. The
    // clip's length is the same constant as the open states' length.
    DoorSwing(HumanBone door, float outward)
        : ProceduralClip(kGetOutAnimationTime, false), door_(door), outward_(outward) {}
    void Sample(const Animator&, float phase, HumanPose& pose, ClipMotion&) const override {
        // Half a sine wave opens and shuts the door in one play: phase 0 gives 0 degrees, 0.25
        // about 46, 0.5 the full 65 and 1 gives 0 again. Without the clamp a phase past 1 would
        // turn the sine negative and push the door into the cabin.
        const float open = std::sin(Mathf::PI * std::clamp(phase, 0.0f, 1.0f));
        // Writes its own bone and leaves the other door's entry in the pose alone.
        pose[door_] = Quaternion::Euler(0.0f, outward_ * kDoorOpenAngle * open, 0.0f);
    }

private:
    HumanBone door_;
    float outward_;
};

std::shared_ptr<const Avatar> DoorAvatar() {
    // Built once and shared by every specific part; both models can use it because their hinges
    // have the same names.
    static const std::shared_ptr<const Avatar> avatar = [] {
        std::array<std::string, kHumanBoneCount> names;
        names[static_cast<std::size_t>(HumanBone::LeftUpperArm)] = kLeftDoorName;
        names[static_cast<std::size_t>(HumanBone::RightUpperArm)] = kRightDoorName;
        return std::make_shared<const Avatar>(names);
    }();
    return avatar;
}

// The door animator's parameters: which door opens, whether the driver is getting in, and the
// close and get-out triggers.
std::shared_ptr<const AnimatorController> DoorController() {
    // Also built once. It is assembled through a non-const pointer and handed out as const, so
    // states and transitions have to be added inside this lambda.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto c = std::make_shared<AnimatorController>("CarDoors");
        using Type = AnimatorControllerParameterType;
        c->AddParameter(CarSpecific::LeftDoorOpenTrigger, Type::Trigger);
        c->AddParameter(CarSpecific::RightDoorOpenTrigger, Type::Trigger);
        c->AddParameter(CarSpecific::EnterInCarAnimatorBool, Type::Bool);
        c->AddParameter(CarSpecific::CloseDoorTrigger, Type::Trigger);
        c->AddParameter(CarSpecific::OutVehicleTrigger, Type::Trigger);
        const int closed = c->AddState("Closed");
        const int left = c->AddState("LeftOpen", kGetOutAnimationTime);
        const int right = c->AddState("RightOpen", kGetOutAnimationTime);
        // The left door is on the -x side: it swings out turning toward -x.
        c->SetClip(left, std::make_shared<DoorSwing>(HumanBone::LeftUpperArm, 1.0f));
        // The panel hangs toward -z from its hinge, so a negative turn about y carries it toward
        // +x, away from the car.
        c->SetClip(right, std::make_shared<DoorSwing>(HumanBone::RightUpperArm, -1.0f));
        // Starting from any state lets a door open even while the other one is still swinging.
        c->AddAnyStateTransition(
            left, {{AnimatorConditionMode::If, std::string(CarSpecific::LeftDoorOpenTrigger)}});
        c->AddAnyStateTransition(
            right, {{AnimatorConditionMode::If, std::string(CarSpecific::RightDoorOpenTrigger)}});
        // The way back has no condition, just the exit time. By then the sine has brought the door
        // shut, so the change to Closed makes no visible jump.
        for (const int open : {left, right}) {
            AnimatorStateTransition& back = c->AddTransition(open, closed);
            back.hasExitTime = true;
        }
        // Cuts a swing short, whichever door is open.
        c->AddAnyStateTransition(closed,
                                 {{AnimatorConditionMode::If, std::string(CarSpecific::CloseDoorTrigger)}});
        return std::shared_ptr<const AnimatorController>(std::move(c));
    }();
    return controller;
}

// Sets how the source loops and carries, but no clip; that is left to whoever plays it.
AudioSource* AddLoopSource(GameObject& parent, const char* name) {
    auto* source = GameObject::Create(name, &parent)->AddComponent<AudioSource>();
    source->loop = true;
    source->spatialBlend = 1.0f;
    source->minDistance = 4.0f;
    source->maxDistance = 80.0f;
    return source;
}

}  // namespace

// Ordered from low to high. Both templates below fill their lists from here, so the order and
// count stay the same in each.
std::vector<AudioClipPtr> CarEngineSounds() {
    return {SoundClips::Get("CarEngineLow"), SoundClips::Get("CarEngineMiddle"),
            SoundClips::Get("CarEngineHigh")};
}

CarController* BuildCarControllerTemplate(GameObject* sparks) {
    GameObject* object = GameObject::CreateTemplate("CarController");
    auto* controller = object->AddComponent<CarController>();
    controller->VehicleType = VehicleType::Car;
    // Engine and brake have a source each, so that both loops can sound at the same time.
    controller->EngineAudioSource = AddLoopSource(*object, "EngineSound");
    controller->BrakeAudioSource = AddLoopSource(*object, "BrakeSound");
    controller->ScratchParticles = sparks;
    // A stopped car holds its place on a slope.
    controller->standartFrictionMaterial = PhysicMaterial{.dynamicFriction = 0.6f, .staticFriction = 0.9f};
    auto* sound = object->AddComponent<VehicleSound>();
    sound->GearShiftSound = SoundClips::Get("CarGearShift");
    sound->EngineSounds = CarEngineSounds();
    controller->vehicleSound = sound;
    return controller;
}

CarSpecific* BuildCarSpecificTemplate(const CarModelSpec& spec) {
    GameObject* object = GameObject::CreateTemplate(std::string(spec.label) + "Specific");
    auto* specific = object->AddComponent<CarSpecific>();
    specific->Name = spec.name;
    // These limits come from the hull and cabin alone. The bumpers reach 10 cm further at each
    // end, so the drawn Universal is 4.6 long against a MaxLength of 4.4.
    specific->MaxLength = spec.bodySize.z;
    specific->MaxHeight = spec.clearance + spec.bodySize.y + spec.cabinSize.y;
    specific->MaxWidth = spec.bodySize.x;
    // Left of the middle, level with the top of the lower body: y = 0.28 + 0.68 = 0.96 in the
    // Universal and 0.42 + 0.85 = 1.27 in the Jeep.
    specific->PlayerDriverStatusPosition = {-0.4f, spec.clearance + spec.bodySize.y, 0.1f};
    specific->DriverStatusPosition = specific->PlayerDriverStatusPosition;
    specific->GetOutAnimationTime = kGetOutAnimationTime;
    specific->PitchOffset = spec.pitchOffset;
    specific->GearShiftSound = SoundClips::Get("CarGearShift");
    specific->EngineSounds = CarEngineSounds();
    specific->BrakeSound = SoundClips::Get("CarBrake");

    // The body animator swings the doors; the door animator takes the close and get-out triggers.
    GameObject* doors = GameObject::Create("Doors", object);
    // The hinges are made before the animator is given its avatar, so the objects it names already
    // exist.
    for (const float side : {-1.0f, 1.0f}) DrawCarDoor(*doors, spec, side);
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(DoorController());
    animator->SetAvatar(DoorAvatar());
    specific->CarAnimator = animator;
    // Runs the same state graph as the body animator but is given no avatar, so the bone names are
    // tied to the hinges through the other one.
    auto* doorAnimator = doors->AddComponent<Animator>();
    doorAnimator->SetController(DoorController());
    specific->DoorAnim = doorAnimator;

    // The rider skeleton the player's seat binds to, at the driver's place.
    GameObject* rider = GameObject::Create("PlayerSkeleton", object);
    // Reads the position set above, so that assignment has to stay ahead of this block.
    rider->transform().SetLocalPosition(specific->PlayerDriverStatusPosition);
    GameObject::Create("metarig", rider);
    GameObject::Create("mixamorig:Hips", rider);
    specific->PlayerOnlySkeleton = &rider->transform();

    for (GameObject* light : DrawTaillights(*object, spec)) {
        // The lights are drawn glowing and start switched off, so the unlit lamps of DrawCarBody
        // show until these are activated.
        light->SetActive(false);
        specific->Taillights.push_back(light);
    }
    return specific;
}

}  // namespace vc
