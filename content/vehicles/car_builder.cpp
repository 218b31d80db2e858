#include "content/vehicles/car_builder.h"

#include <string>
#include <vector>

#include "characters/sensors/water_sensor.h"
#include "content/physics_layers.h"
#include "content/sound_clips.h"
#include "content/vehicles/car_effects.h"
#include "content/vehicles/car_looks.h"
#include "content/vehicles/car_models.h"
#include "content/vehicles/car_parts.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_specific.h"
#include "vehicles/drivable_car.h"
#include "vehicles/simple_wheel_controller.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_source.h"
#include "vehicles/vehicle_sound.h"
#include "vehicles/vehicle_status.h"

namespace vc {

namespace {

constexpr float kExitDistance = 2.0f;  // from the car's middle to where the driver stands
constexpr float kRollingDrag = 0.15f;

// What every car shares: the controller, the smoke, the sparks and the blast.
struct SharedParts {
    GameObject* controller = nullptr;
    std::vector<VehicleStatus::Smoke> smokes;
    GameObject* explosion = nullptr;
};

GameObject* Child(GameObject& parent, const char* name, Vector3 at = Vector3::zero()) {
    GameObject* child = GameObject::Create(name, &parent);
    child->set_layer(parent.layer());
    child->transform().SetLocalPosition(at);
    return child;
}

float RoofHeight(const CarModelSpec& spec) { return spec.clearance + spec.bodySize.y + spec.cabinSize.y; }

// The hull: its box takes the hits and gives the body its inertia.
VehicleStatus* AddBody(GameObject& root, const CarModelSpec& spec, const SharedParts& shared) {
    GameObject* body = Child(root, "Body");
    const float height = spec.bodySize.y + spec.cabinSize.y;
    auto* box = body->AddComponent<BoxCollider>();
    box->SetSize({spec.bodySize.x, height, spec.bodySize.z});
    box->SetCenter({0.0f, spec.clearance + height * 0.5f, 0.0f});
    auto* status = body->AddComponent<VehicleStatus>();
    status->Health.Max = spec.health;
    status->Health.Current = spec.health;
    status->MainCollider = box;
    status->CarSmokes = shared.smokes;
    // The smoke rises from under the bonnet.
    status->SmokePoint = Child(root, "SmokePoint", {0.0f, spec.clearance + spec.bodySize.y, spec.bodySize.z * 0.35f});
    status->DestroyReplace = BuildWreckTemplate(spec);
    status->Explosion = shared.explosion;
    return status;
}

// The box others find the car by: a little bigger than the hull, clear of the road.
void AddSource(GameObject& root, const CarModelSpec& spec) {
    GameObject* object = Child(root, "VehicleSource");
    auto* box = object->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    const float bottom = spec.clearance * 0.5f;
    const float top = RoofHeight(spec) + 0.1f;
    box->SetSize({spec.bodySize.x + 0.2f, top - bottom, spec.bodySize.z + 0.2f});
    box->SetCenter({0.0f, (top + bottom) * 0.5f, 0.0f});
    auto* source = object->AddComponent<VehicleSource>();
    source->sourceCollider = box;
}

// A parked car rests on this box, its bottom where the tyres touch the road.
GameObject* AddSubstrate(GameObject& root, const CarModelSpec& spec) {
    GameObject* object = Child(root, "Substrate");
    auto* box = object->AddComponent<BoxCollider>();
    const float height = spec.clearance + 0.1f;
    box->SetSize({spec.track, height, spec.frontAxle - spec.rearAxle});
    box->SetCenter({0.0f, height * 0.5f, (spec.frontAxle + spec.rearAxle) * 0.5f});
    return object;
}

// Four ray-cast wheels, each at its top of travel with its tyre model under it; off until driven.
std::vector<WheelCollider*> AddWheels(GameObject& root, const CarModelSpec& spec, GameObject*& wheelsObject) {
    wheelsObject = Child(root, "Wheels");
    const char* kNames[] = {"WheelFrontLeft", "WheelFrontRight", "WheelRearLeft", "WheelRearRight"};
    const int groundMask = ~((1 << Layers::Character) | (1 << Layers::SmallDynamic));
    std::vector<WheelCollider*> wheels;
    const std::vector<Vector3> centres = WheelCentres(spec);
    for (std::size_t i = 0; i < centres.size(); ++i) {
        GameObject* object =
            Child(*wheelsObject, kNames[i], {centres[i].x, WheelTopOfTravel(spec), centres[i].z});
        auto* wheel = object->AddComponent<WheelCollider>();
        wheel->radius = spec.wheelRadius;
        wheel->suspensionDistance = spec.suspension;
        wheel->spring = spec.spring;
        wheel->damper = spec.damper;
        wheel->groundMask = groundMask;
        wheel->mass = 20.0f;
        // The model follows the wheel's pose each frame; the controller finds it as the first child.
        GameObject* model = Child(*object, "WheelModel", {0.0f, spec.wheelRadius - WheelTopOfTravel(spec), 0.0f});
        DrawWheel(*model, spec);
        auto* visual = object->AddComponent<SimpleWheelController>();
        visual->Wheel = wheel;
        visual->WheelModel = &model->transform();
        wheels.push_back(wheel);
    }
    wheelsObject->SetActive(false);
    return wheels;
}

// What a parked car shows that the detailed part replaces while driven: the closed doors and the
// wheels standing still.
GameObject* AddSimpleModel(GameObject& root, const CarModelSpec& spec) {
    GameObject* model = Child(root, "SimpleModel");
    for (const float side : {-1.0f, 1.0f}) DrawCarDoor(*model, spec, side);
    for (const Vector3& centre : WheelCentres(spec)) DrawWheel(*Child(*model, "Wheel", centre), spec);
    return model;
}

// The seat, the door points (0 and 3 on the left, the -x side; 1 and 2 on the right) and where
// the driver jumps out.
void AddPoints(GameObject& root, DrivableCar& car, const CarModelSpec& spec) {
    const float seatY = spec.clearance + spec.bodySize.y - 0.15f;
    const float doorZ = spec.cabinOffset + spec.cabinSize.z * 0.2f;
    const float halfWidth = spec.bodySize.x * 0.5f;
    GameObject* points = Child(root, "Points");
    DrivableVehicle::VehiclePointsContainer& p = car.VehiclePoints;
    p.CenterOfMass = &Child(*points, "CenterOfMass", {0.0f, spec.clearance + 0.2f, 0.1f})->transform();
    p.DriverPosition = &Child(*points, "DriverPosition", {-0.4f, seatY, doorZ})->transform();
    p.TrafficDriverPosition = &Child(*points, "TrafficDriverPosition", {-0.4f, seatY, doorZ})->transform();
    const struct {
        const char* name;
        float x, z;
    } kDoors[] = {
        {"DoorLeft", -(halfWidth + 0.6f), doorZ},
        {"DoorRight", halfWidth + 0.6f, doorZ},
        {"DoorRightRear", halfWidth + 0.6f, doorZ - 1.0f},
        {"DoorLeftFromDriver", -(halfWidth + 0.9f), doorZ + 0.3f},
    };
    for (const auto& door : kDoors)
        p.EnterFromPositions.push_back(&Child(*points, door.name, {door.x, 0.05f, door.z})->transform());
    p.JumpOutPosition = &Child(*points, "JumpOutPosition", {-(halfWidth + 0.8f), 0.3f, doorZ})->transform();
    car.SitPosition = p.DriverPosition;
}

// The probe that tells the car how deep it stands in water, at the height of the seats.
void AddWaterSensor(GameObject& root, DrivableCar& car, const CarModelSpec& spec) {
    GameObject* object = Child(root, "WaterSensor", {0.0f, spec.clearance + spec.bodySize.y * 0.5f, 0.0f});
    object->set_layer(Layers::NPCWaterProbe);
    auto* probe = object->AddComponent<SphereCollider>();
    probe->SetRadius(0.3f);
    probe->SetIsTrigger(true);
    car.WaterSensor = object->AddComponent<WaterSensor>();
}

DrivableCar* BuildCar(const CarModelSpec& spec, const SharedParts& shared) {
    GameObject* root = GameObject::CreateTemplate(std::string(spec.label));
    root->set_layer(Layers::BigDynamic);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(spec.mass);
    // Rolling and air resistance: a car left to roll slows down, yet still reaches its top speed.
    body->SetDrag(kRollingDrag);
    body->SetAngularDrag(0.5f);
    body->SetInterpolation(RigidbodyInterpolation::Interpolate);

    auto* car = root->AddComponent<DrivableCar>();
    car->VehicleControllerPrefab = shared.controller;
    car->VehicleSpecificPrefab = BuildCarSpecificTemplate(spec);
    car->MaxSpeed = spec.maxSpeed;
    car->ExitLeftMinDistance = kExitDistance;
    car->ExitRightMinDistance = kExitDistance;
    auto* sound = root->AddComponent<VehicleSound>();
    sound->GearShiftSound = SoundClips::Get("CarGearShift");
    sound->EngineSounds = CarEngineSounds();
    car->SoundsPrefab = sound;

    car->vehStatus = AddBody(*root, spec, shared);
    AddSource(*root, spec);
    car->VehicleSubstrateColider = AddSubstrate(*root, spec);
    GameObject* wheelsObject = nullptr;
    const std::vector<WheelCollider*> wheels = AddWheels(*root, spec, wheelsObject);
    car->Wheels = wheelsObject;
    auto* steering = root->AddComponent<SteeringWheels>();
    steering->Wheels = {wheels[0], wheels[1]};

    GameObject* model = Child(*root, "Model");
    car->BodyMaterials = CarPaints(spec);
    for (MeshRenderer* renderer : DrawCarBody(*model, spec, car->BodyMaterials.front()))
        car->BodyRenderers.push_back(renderer);
    car->Tuning = true;
    car->SimpleModel = AddSimpleModel(*root, spec);
    AddPoints(*root, *car, spec);
    AddWaterSensor(*root, *car, spec);
    return car;
}

}  // namespace

CarTemplates BuildCarTemplates(GameObject* parent) {
    SharedParts shared;
    shared.controller = BuildCarControllerTemplate(BuildScratchSparksTemplate())->gameObject();
    shared.smokes = BuildSmokeTemplates();
    shared.explosion = BuildExplosionTemplate();
    BuildExplosionSfx(parent);
    CarTemplates templates;
    templates.universal = BuildCar(kCarModels[0], shared);
    templates.jeep = BuildCar(kCarModels[1], shared);
    templates.explosion = shared.explosion;
    return templates;
}

}  // namespace vc
