/*
 * Sets up a world in which a test can build, park and drive cars. SetUp lays the ground, then
 * makes the pool and the two templates; BuildCar reads those templates, so it can run only after
 * SetUp. BuildCar assembles the object tree first, adds the car component and then fills its
 * fields, while DriveCar starts a drive and hands back the controller that the car bound. The raw
 * pointers kept here own nothing and serve only as long as the world of the current test stands.
 */
#pragma once
// A small test car on ray-cast wheels standing on a flat plane: a 1200 kg body, four wheels, the front
// pair steering, a health child, a substrate and a low-detail model; with the pool, a car controller
// template (engine and brake sources, a sound set, scratch sparks) and a car specific part template
// (an animator with the door parameters, two taillights, engine, gear and brake clips).
#include <memory>
#include <string>
#include <vector>

#include "content/physics_layers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "framework/pool/pool_manager.h"
#include "support/headless_world.h"
#include "support/virtual_controls.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_specific.h"
#include "vehicles/drivable_car.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_sound.h"
#include "vehicles/vehicle_status.h"

namespace vc {

// The animator parameters a car's door and body animators answer to.
inline std::shared_ptr<const AnimatorController> CarDoorAnimatorController() {
    auto controller = std::make_shared<AnimatorController>("CarDoors");
    controller->AddState("Idle");
    controller->AddParameter(CarSpecific::EnterInCarAnimatorBool, AnimatorControllerParameterType::Bool);
    for (std::string_view trigger : {CarSpecific::LeftDoorOpenTrigger, CarSpecific::RightDoorOpenTrigger,
                                     CarSpecific::CloseDoorTrigger, CarSpecific::OutVehicleTrigger})
        controller->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    return controller;
}

// The controls are a protected base, so a derived test calls SetAxis and its like directly, while
// code outside the fixture cannot reach them.
class CarWorld : public HeadlessWorld, protected VirtualControls {
protected:
    static constexpr float kWheelRadius = 0.35f;
    // Where the root rests: the wheels' tops of travel 0.55 m over the ground.
    static constexpr float kRideHeight = 0.55f;

    void SetUp() override {
        HeadlessWorld::SetUp();
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 m high and centred half a metre down, so its top face lies at y = 0 and
        // heights in the tests count from the ground.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        // Both templates must exist before the first BuildCar, which dereferences
        // controllerTemplate to reach its game object.
        controllerTemplate = BuildControllerTemplate();
        specificTemplate = BuildSpecificTemplate();
    }

    void TearDown() override {
        // Input goes first, so that an axis a test left held does not outlast the world it
        // steered.
        VirtualControls::Clear();
        HeadlessWorld::TearDown();
    }

    // Half a second of a quiet tone.
    static AudioClipPtr TestClip(const char* name) {
        return AudioClip::Create(name, 8000, std::vector<float>(4000, 0.1f));
    }

    static CarController* BuildControllerTemplate() {
        GameObject* root = GameObject::CreateTemplate("TestCarController");
        auto* controller = root->AddComponent<CarController>();
        controller->EngineAudioSource = GameObject::Create("Engine", root)->AddComponent<AudioSource>();
        controller->BrakeAudioSource = GameObject::Create("Brake", root)->AddComponent<AudioSource>();
        controller->vehicleSound = root->AddComponent<VehicleSound>();
        // Unlike the two audio sources, the sparks are not a child of the root but a template of
        // their own.
        controller->ScratchParticles = GameObject::CreateTemplate("ScratchSparks");
        return controller;
    }

    static CarSpecific* BuildSpecificTemplate() {
        GameObject* root = GameObject::CreateTemplate("TestCarSpecific");
        auto* specific = root->AddComponent<CarSpecific>();
        GameObject* body = GameObject::Create("BodyAnimator", root);
        specific->CarAnimator = body->AddComponent<Animator>();
        specific->CarAnimator->SetController(CarDoorAnimatorController());
        // The door has to stay the first child of the animator's object: the pool test finds it
        // with GetChild(0), both in the part and in this template.
        GameObject::Create("Door", body)->transform().SetLocalPosition({-0.9f, 0.5f, 0.4f});
        specific->DoorAnim = GameObject::Create("DoorAnimator", root)->AddComponent<Animator>();
        specific->DoorAnim->SetController(CarDoorAnimatorController());
        for (const char* name : {"EngineLow", "EngineMid", "EngineHigh"})
            specific->EngineSounds.push_back(TestClip(name));
        specific->GearShiftSound = TestClip("GearClick");
        specific->BrakeSound = TestClip("BrakeLoop");
        for (const char* name : {"TaillightLeft", "TaillightRight"}) {
            GameObject* light = GameObject::Create(name, root);
            // The taillights start switched off, so a lit one means that something turned it on.
            light->SetActive(false);
            specific->Taillights.emplace_back(light);
        }
        return specific;
    }

    // A car with its root at 'position' + the ride height, facing +Z.
    template <class Car = DrivableCar>
    Car* BuildCar(Vector3 position, float maxSpeed = 100.0f, bool withSteering = true) {
        // Car can be DrivableCar or a type derived from it, such as DrivableCarForTransformer; it
        // must offer the fields filled in at the end.
        GameObject* root = GameObject::Create("TestCar");
        // Callers give the point on the ground: {10, 0, 0} puts the root at {10, 0.55, 0}.
        root->transform().SetPosition(position + Vector3{0.0f, kRideHeight, 0.0f});
        auto* body = root->AddComponent<Rigidbody>();
        body->SetMass(1200.0f);
        // Steering has to be on the root before the car component, because a car without it logs
        // its warning while BuildCar is still running.
        SteeringWheels* steering = withSteering ? root->AddComponent<SteeringWheels>() : nullptr;

        GameObject* hull = GameObject::Create("Body", root);
        auto* box = hull->AddComponent<BoxCollider>();
        // Centred 0.5 m up and 0.8 m high, the hull spans 0.1 to 0.9 m above the root. At ride
        // height that is 0.65 to 1.45 m over the ground, so the wheels carry the car and not the
        // hull.
        box->SetCenter({0.0f, 0.5f, 0.0f});
        box->SetSize({1.8f, 0.8f, 4.0f});
        auto* status = hull->AddComponent<VehicleStatus>();
        status->MainCollider = box;

        GameObject* wheelsRoot = GameObject::Create("Wheels", root);
        // The front pair comes first. The loop below picks the steering wheels by index, so
        // reordering these spots would make the wrong wheels steer.
        const Vector3 spots[] = {
            {-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel" + std::to_string(i), wheelsRoot);
            w->transform().SetLocalPosition(spots[i]);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = kWheelRadius;
            if (i < 2 && steering != nullptr) steering->Wheels.emplace_back(wheel);
        }
        GameObject* substrate = GameObject::Create("Substrate", root);
        substrate->AddComponent<BoxCollider>()->SetSize({1.6f, 0.1f, 3.6f});
        // The slab is 0.1 m thick and centred 0.5 m below the root, so its underside is 0.55 m
        // down, just at ground level when the root is at ride height.
        substrate->transform().SetLocalPosition({0.0f, -0.5f, 0.0f});
        substrate->SetActive(false);
        GameObject* model = GameObject::Create("SimpleModel", root);

        // Whatever the car does while it is being added can find the body, steering, hull and
        // wheels, but not yet the fields below. Keep the tree above this line and let no step run
        // before the fields are set.
        auto* car = root->AddComponent<Car>();
        car->VehicleSubstrateColider = substrate;
        car->Wheels = wheelsRoot;
        car->SimpleModel = model;
        car->VehicleControllerPrefab = controllerTemplate->gameObject();
        car->VehicleSpecificPrefab = specificTemplate;
        car->MaxSpeed = maxSpeed;
        car->vehStatus = status;
        car->SoundsPrefab = root->AddComponent<VehicleSound>();
        return car;
    }

    // The car's bound controller after Drive without a player.
    CarController* DriveCar(DrivableCar* car) {
        car->Drive(nullptr);
        // The result is null when Drive bound no controller or one of another type, so a test
        // should check it before use.
        return dynamic_cast<CarController*>(car->controller.get());
    }

    // Takes a snapshot of raw pointers in the car's own wheel order; it does not follow later
    // changes to the car's list.
    static std::vector<WheelCollider*> WheelsOf(const DrivableCar* car) {
        std::vector<WheelCollider*> out;
        for (const Ref<WheelCollider>& wheel : car->wheels) out.push_back(wheel.get());
        return out;
    }

    // Steps until every wheel of the car has settled on the ground.
    void Settle(float seconds = 1.0f) { StepSeconds(seconds); }

    PoolManager* pool = nullptr;
    CarController* controllerTemplate = nullptr;
    CarSpecific* specificTemplate = nullptr;
};

}  // namespace vc
