#pragma once
// Small test vehicles of every kind, built the way the game's vehicle templates are: a root on the
// "BigDynamic" layer with a Rigidbody, a BoxCollider standing on the root's origin and the kind's
// component; door points under "Points" (EnterFromPositions), the driver's seat point, a jump-out
// point; a VehicleController template of the kind with a VehicleSpecific template whose PlayerSkeleton
// holds the seated rig; a water sensor; optionally a dummy driver. A bicycle adds its rider rig
// ("Rider/metarig", posed by the "Rider" animator), a motorbike its handlebar IK points, a helicopter
// its additional obstacles (hidden). A motorbike or bicycle stands on two wheels, its rotations about
// X and Z frozen as when parked. Make one inside a HeadlessWorld test (the current Runtime);
// the scene's PoolManager is made when missing, so Drive can bind the controller.
//
//   auto* bike = MakeTestVehicle<DrivableMotorcycle>({.position = {0, 0, 5}, .doorPoints = 2});
#include <cmath>
#include <string>
#include <type_traits>

#include "characters/sensors/water_sensor.h"
#include "content/physics_layers.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/nav/nav_mesh_obstacle.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/wheel_collider.h"
#include "framework/controls/vehicle_type.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/drivable_bike.h"
#include "vehicles/drivable_car.h"
#include "vehicles/drivable_helicopter.h"
#include "vehicles/drivable_mech.h"
#include "vehicles/drivable_motorcycle.h"
#include "vehicles/drivable_tank.h"
#include "vehicles/dummy_driver.h"
#include "vehicles/motorcicle_hands_position_controller.h"
#include "vehicles/simple_wheel_controller.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_controller.h"
#include "vehicles/vehicle_specific.h"

namespace vc {

struct TestVehicleOptions {
    // The root's pose; the box's bottom is at the root's origin.
    Vector3 position{};
    Quaternion rotation = Quaternion::identity();
    Transform* parent = nullptr;
    // Default: "Test" + the kind's name ("TestMotorbike").
    std::string name{};
    // EnterFromPositions entries, "Door0" to "Door3" (see TestDoorPoint), then more at the back.
    int doorPoints = 4;
    // VehicleControllerPrefab and VehicleSpecificPrefab; without, Drive binds nothing.
    bool controller = true;
    // The PlayerSkeleton's children: "metarig" (the seated rig: hips, spine and bent legs) and,
    // beside it, "mixamorig:Hips" (the same bones, for a lookup by the hips' name).
    bool seatMetarig = true, seatHips = true;
    VehicleList model = VehicleList::Universal;
    bool hasRadio = true;
    bool waterSensor = true;
    // A "DummyDriver" child, set as the vehicle's DummyDriver.
    bool dummyDriver = false;
    bool driverDead = false;
    // Wheels with a SimpleWheelController each; -1: the kind's own (two on motorbikes and bicycles,
    // none on the others, whose boxes rest on the ground).
    int wheels = -1;
    // DrivableCar.
    bool carEnterAnimation = true, carExitAnimation = true;
    // DrivableBike: "Rider" with the animator and "metarig" under it.
    bool bikeRig = true;
    // DrivableHelicopter.
    bool grounded = true;
    int additionalObstacles = 2;
};

// Size and mass of each kind's box.
struct TestVehicleBody {
    Vector3 size;
    float mass = 1000.0f;
};

inline TestVehicleBody TestBodyOf(VehicleType type) {
    switch (type) {
        case VehicleType::Motorbike:
            return {{0.6f, 1.1f, 2.0f}, 200.0f};
        case VehicleType::Bicycle:
            return {{0.4f, 1.0f, 1.6f}, 30.0f};
        case VehicleType::Tank:
            return {{3.2f, 2.2f, 6.0f}, 20000.0f};
        case VehicleType::Copter:
            return {{2.0f, 2.4f, 8.0f}, 2000.0f};
        case VehicleType::Mech:
            return {{2.0f, 4.0f, 2.0f}, 5000.0f};
        default:
            return {{1.8f, 1.3f, 4.0f}, 1200.0f};
    }
}

// Door point i's local position: 0 left, 1 right, 2 right rear, 3 left and forward (where the
// player stands to pull a driver out); more step back along the left side.
inline Vector3 TestDoorPoint(int index, const TestVehicleBody& body) {
    const float side = body.size.x / 2.0f + 0.6f;
    switch (index) {
        case 0:
            return {-side, 0.0f, 0.0f};
        case 1:
            return {side, 0.0f, 0.0f};
        case 2:
            return {side, 0.0f, -1.0f};
        case 3:
            return {-side - 0.3f, 0.0f, 0.5f};
        default:
            return {-side, 0.0f, -1.0f - static_cast<float>(index)};
    }
}

// The scene's pool, made when missing.
inline PoolManager* EnsureTestPool() {
    try {
        return PoolManager::Instance();
    } catch (const NotInitializedError&) {
        return GameObject::Create("PoolManager")->AddComponent<PoolManager>();
    }
}

// A water volume (a trigger box on "Water"): a water sensor inside it reports InWater after the
// next physics step.
inline GameObject* MakeTestWater(Vector3 centre, Vector3 size) {
    RegisterPhysicsLayers();
    GameObject* water = GameObject::Create("Water");
    water->set_layer(Layers::Water);
    water->transform().SetPosition(centre);
    auto* box = water->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return water;
}

namespace test_vehicle_detail {

inline GameObject* Child(GameObject* parent, const std::string& name, Vector3 local) {
    GameObject* child = GameObject::Create(name, parent);
    child->transform().SetLocalPosition(local);
    return child;
}

// A seated rig: the hips with the spine and both legs bent forward at the hips and knees.
inline GameObject* AddSeatedHips(GameObject* parent) {
    GameObject* hips = Child(parent, "mixamorig:Hips", {0.0f, 0.0f, 0.0f});
    hips->transform().SetLocalRotation(Quaternion::Euler(-10.0f, 0.0f, 0.0f));
    Child(hips, "mixamorig:Spine", {0.0f, 0.1f, 0.0f});
    for (const char* side : {"Left", "Right"}) {
        const float x = side[0] == 'L' ? -0.1f : 0.1f;
        GameObject* upLeg = Child(hips, std::string("mixamorig:") + side + "UpLeg", {x, -0.05f, 0.0f});
        upLeg->transform().SetLocalRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
        GameObject* leg = Child(upLeg, std::string("mixamorig:") + side + "Leg", {0.0f, -0.45f, 0.0f});
        leg->transform().SetLocalRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    }
    return hips;
}

inline std::shared_ptr<const AnimatorController> RiderAnimatorController() {
    auto controller = std::make_shared<AnimatorController>("TestRider");
    controller->AddState("Ride");
    return controller;
}

}  // namespace test_vehicle_detail

// The seat rig a controller's specific part carries: its PlayerSkeleton, or null.
inline Transform* TestSeatSkeleton(const DrivableVehicle& vehicle) {
    const VehicleSpecific* specific = vehicle.VehicleSpecificPrefab.get();
    return specific != nullptr ? specific->PlayerSkeleton() : nullptr;
}

// The kind a vehicle class is, read before its component exists.
template <class T>
constexpr VehicleType TestVehicleTypeOf() {
    if constexpr (std::is_base_of_v<DrivableMotorcycle, T>)
        return VehicleType::Motorbike;
    else if constexpr (std::is_base_of_v<DrivableBike, T>)
        return VehicleType::Bicycle;
    else if constexpr (std::is_base_of_v<DrivableTank, T>)
        return VehicleType::Tank;
    else if constexpr (std::is_base_of_v<DrivableHelicopter, T>)
        return VehicleType::Copter;
    else if constexpr (std::is_base_of_v<DrivableMech, T>)
        return VehicleType::Mech;
    else
        return VehicleType::Car;
}

template <class T>
T* MakeTestVehicle(const TestVehicleOptions& options = {}) {
    static_assert(std::is_base_of_v<DrivableVehicle, T>, "a test vehicle is a DrivableVehicle");
    using test_vehicle_detail::Child;
    RegisterPhysicsLayers();
    EnsureTestPool();
    constexpr VehicleType type = TestVehicleTypeOf<T>();
    const TestVehicleBody shape = TestBodyOf(type);

    GameObject* root = GameObject::Create(
        options.name.empty() ? "Test" + std::string(kVehicleTypeMembers.Name(type)) : options.name);
    root->set_layer(Layers::BigDynamic);
    if (options.parent != nullptr) root->transform().SetParent(options.parent, false);
    root->transform().SetPosition(options.position);
    root->transform().SetRotation(options.rotation);
    auto* body = root->AddComponent<Rigidbody>();
    body->SetMass(shape.mass);
    auto* box = root->AddComponent<BoxCollider>();
    box->SetSize(shape.size);
    box->SetCenter({0.0f, shape.size.y / 2.0f, 0.0f});
    if constexpr (std::is_base_of_v<DrivableCar, T>) root->AddComponent<SteeringWheels>();

    // Everything under the root is in place before the kind's component wakes (a car gathers its
    // wheels then).
    GameObject* points = Child(root, "Points", Vector3::zero());
    GameObject* seat = Child(points, "DriverPosition", {-0.4f, 0.6f, 0.0f});
    GameObject* jumpOut = Child(points, "JumpOutPosition", {-3.0f, 0.3f, 0.0f});
    WaterSensor* sensor = nullptr;
    if (options.waterSensor) {
        GameObject* sensorObject = Child(root, "WaterSensor", {0.0f, 0.5f, 0.0f});
        sensorObject->set_layer(Layers::NPCWaterProbe);
        auto* probe = sensorObject->AddComponent<SphereCollider>();
        probe->SetRadius(0.3f);
        probe->SetIsTrigger(true);
        sensor = sensorObject->AddComponent<WaterSensor>();
    }
    const bool twoWheeler = type == VehicleType::Motorbike || type == VehicleType::Bicycle;
    // Parked two-wheelers stand upright.
    if (twoWheeler)
        body->SetConstraints(RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ);
    const int wheelCount = options.wheels >= 0 ? options.wheels : (twoWheeler ? 2 : 0);
    GameObject* wheelsRoot = wheelCount > 0 ? Child(root, "Wheels", Vector3::zero()) : nullptr;
    for (int i = 0; i < wheelCount; ++i) {
        const float along =
            wheelCount == 1 ? 0.0f : shape.size.z * (0.4f - 0.8f * static_cast<float>(i) / (wheelCount - 1));
        GameObject* w = Child(wheelsRoot, "Wheel" + std::to_string(i), {0.0f, 0.45f, along});
        auto* wheel = w->AddComponent<WheelCollider>();
        wheel->radius = 0.3f;
        wheel->suspensionDistance = 0.2f;
        // Springs for the body's weight: 0.1 m of travel carries it, just clear of the ground, and
        // the damper is critical, so a light bicycle settles instead of bouncing away.
        const float carried = shape.mass / static_cast<float>(wheelCount);
        wheel->spring = carried * 9.81f / 0.1f;
        wheel->damper = 2.0f * std::sqrt(wheel->spring * carried);
        Child(w, "WheelModel", Vector3::zero());
        w->AddComponent<SimpleWheelController>();
    }

    T* vehicle = root->AddComponent<T>();
    vehicle->boxSource = box;
    vehicle->WaterSensor = sensor;
    vehicle->Wheels = wheelsRoot;

    DrivableVehicle::VehiclePointsContainer& p = vehicle->VehiclePoints;
    for (int i = 0; i < options.doorPoints; ++i)
        p.EnterFromPositions.push_back(
            &Child(points, "Door" + std::to_string(i), TestDoorPoint(i, shape))->transform());
    p.DriverPosition = &seat->transform();
    p.JumpOutPosition = &jumpOut->transform();
    vehicle->SitPosition = p.DriverPosition;

    if (options.controller) {
        GameObject* controllerRoot = GameObject::CreateTemplate(root->name() + "Controller");
        controllerRoot->AddComponent<VehicleController>()->VehicleType = type;
        vehicle->VehicleControllerPrefab = controllerRoot;

        GameObject* specificRoot = GameObject::CreateTemplate(root->name() + "Specific");
        auto* specific = specificRoot->AddComponent<VehicleSpecific>();
        specific->Name = options.model;
        specific->HasRadio = options.hasRadio;
        GameObject* skeleton = Child(specificRoot, "PlayerSkeleton", {-0.4f, 0.6f, 0.0f});
        specific->Skeleton = &skeleton->transform();
        if (options.seatMetarig)
            test_vehicle_detail::AddSeatedHips(Child(skeleton, "metarig", Vector3::zero()));
        if (options.seatHips) test_vehicle_detail::AddSeatedHips(skeleton);
        if (type == VehicleType::Motorbike) {
            auto* hands = specificRoot->AddComponent<MotorcicleHandsPositionController>();
            hands->leftIkPoint = &Child(specificRoot, "LeftIkPoint", {-0.3f, 1.0f, 0.6f})->transform();
            hands->rightIkPoint = &Child(specificRoot, "RightIkPoint", {0.3f, 1.0f, 0.6f})->transform();
        }
        vehicle->VehicleSpecificPrefab = specific;
    }

    if (options.dummyDriver) {
        GameObject* driverObject = Child(root, "DummyDriver", p.DriverPosition->localPosition());
        auto* driver = driverObject->AddComponent<DummyDriver>();
        driver->DriverDead = options.driverDead;
        vehicle->DummyDriver = driver;
    }

    if constexpr (std::is_base_of_v<DrivableCar, T>) {
        vehicle->HasEnterAnim = options.carEnterAnimation;
        vehicle->HasExitAnim = options.carExitAnimation;
    }
    if constexpr (std::is_base_of_v<DrivableBike, T>) {
        if (options.bikeRig) {
            GameObject* rider = Child(root, "Rider", {0.0f, 0.9f, 0.0f});
            auto* animator = rider->AddComponent<Animator>();
            animator->SetController(test_vehicle_detail::RiderAnimatorController());
            GameObject* metarig = Child(rider, "metarig", Vector3::zero());
            test_vehicle_detail::AddSeatedHips(metarig);
            vehicle->metarig = &metarig->transform();
            vehicle->animator = animator;
        }
    }
    if constexpr (std::is_base_of_v<DrivableHelicopter, T>) {
        vehicle->IsGrounded = options.grounded;
        for (int i = 0; i < options.additionalObstacles; ++i) {
            const float z = (i % 2 == 0 ? 1.0f : -1.0f) * (shape.size.z / 2.0f + 1.0f);
            GameObject* extra = Child(root, "RotorObstacle" + std::to_string(i), {0.0f, 0.0f, z});
            extra->AddComponent<NavMeshObstacle>()->carving = true;
            extra->SetActive(false);
            vehicle->AdditionalObstacles.emplace_back(extra);
        }
    }
    return vehicle;
}

}  // namespace vc
