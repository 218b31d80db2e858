// One driven car's physics-step work without the physics world's own step: the vehicle's step, the
// car controller's (gears, pitch, pull, wheel torques, steering torque) and the anti-roll over its
// four wheels. Goal (Release): at most 3 us median, no allocation.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "content/physics_layers.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/camera.h"
#include "framework/pool/pool_manager.h"
#include "framework/streaming/sector_manager.h"
#include "vehicles/car_controller.h"
#include "vehicles/car_specific.h"
#include "vehicles/drivable_car.h"
#include "vehicles/steering_wheels.h"
#include "vehicles/vehicle_status.h"

namespace {

using namespace vc;

// Holds one hand-built car on flat ground. Only the runtime is owned here; car and controller are
// plain pointers to components, so they are to be used only while this struct lives.
struct DrivenCar {
    std::unique_ptr<engine::Runtime> runtime;
    DrivableCar* car = nullptr;
    CarController* controller = nullptr;

    DrivenCar() {
        engine::Log::SetConsoleEnabled(false);
        engine::RuntimeOptions options;
        options.headless = true;
        runtime = std::make_unique<engine::Runtime>(options);
        RegisterPhysicsLayers();
        GameObject* ground = GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, which puts its top face at y = 0.
        ground->transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        // The car's 10 s sector check, as in the game.
        GameObject::Create("Sectors")->AddComponent<SectorManager>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->set_tag(Camera::MainCameraTag);
        camera->AddComponent<Camera>();

        // The template and its two audio sources are complete before the car is pointed at them,
        // since Drive below needs a controller to bind.
        GameObject* controllerTemplate = GameObject::CreateTemplate("BenchCarController");
        auto* made = controllerTemplate->AddComponent<CarController>();
        made->EngineAudioSource =
            GameObject::Create("Engine", controllerTemplate)->AddComponent<AudioSource>();
        made->BrakeAudioSource = GameObject::Create("Brake", controllerTemplate)->AddComponent<AudioSource>();
        GameObject* specificTemplate = GameObject::CreateTemplate("BenchCarSpecific");
        auto* specific = specificTemplate->AddComponent<CarSpecific>();
        specific->Taillights.emplace_back(GameObject::Create("Taillight", specificTemplate));

        GameObject* root = GameObject::Create("Car");
        // The wheels sit at local height 0 with radius 0.35, so at 0.55 their rims start 0.20
        // above the ground and the car drops onto them during the first simulated second.
        root->transform().SetPosition({0.0f, 0.55f, 0.0f});
        root->AddComponent<Rigidbody>()->SetMass(1200.0f);
        auto* steering = root->AddComponent<SteeringWheels>();
        GameObject* hull = GameObject::Create("Body", root);
        auto* box = hull->AddComponent<BoxCollider>();
        box->SetCenter({0.0f, 0.5f, 0.0f});
        box->SetSize({1.8f, 0.8f, 4.0f});
        hull->AddComponent<VehicleStatus>()->MainCollider = box;
        GameObject* wheels = GameObject::Create("Wheels", root);
        // Order matters: the two front wheels (z = 1.3) come first, because the loop below picks
        // the steered ones by index.
        const Vector3 spots[] = {
            {-0.8f, 0.0f, 1.3f}, {0.8f, 0.0f, 1.3f}, {-0.8f, 0.0f, -1.3f}, {0.8f, 0.0f, -1.3f}};
        for (int i = 0; i < 4; ++i) {
            GameObject* w = GameObject::Create("Wheel", wheels);
            w->transform().SetLocalPosition(spots[i]);
            auto* wheel = w->AddComponent<WheelCollider>();
            wheel->radius = 0.35f;
            // Indices 0 and 1 are the front pair; the rear wheels are left out of the steering
            // list.
            if (i < 2) steering->Wheels.emplace_back(wheel);
        }
        car = root->AddComponent<DrivableCar>();
        car->Wheels = wheels;
        car->VehicleControllerPrefab = controllerTemplate;
        car->VehicleSpecificPrefab = specific;
        // The car gets a second to start up and settle before anyone drives it.
        runtime->StepSeconds(1.0f);
        car->Drive(nullptr);
        // Read only after Drive. The cast gives null when no controller was bound or when it is of
        // another type, and the benchmark tests for that before using it.
        controller = dynamic_cast<CarController*>(car->controller.get());
        // A second more with the driver in, so that start-up work is over before timing begins.
        runtime->StepSeconds(1.0f);
    }
};

void BM_CarFixedUpdate(benchmark::State& state) {
    DrivenCar driven;
    // Without this the loop would call through a null pointer; the error marks the run as skipped
    // and the return keeps the loop from starting.
    if (driven.controller == nullptr) {
        state.SkipWithError("no car controller bound");
        return;
    }
    // Full throttle with a little steering: every part of the step runs.
    engine::VirtualAxis throttle = engine::VirtualInput::RegisterVirtualAxis("Vertical");
    engine::VirtualAxis steer = engine::VirtualInput::RegisterVirtualAxis("Horizontal");
    // Set once: the loop runs no frames, so both inputs are meant to hold for the whole
    // measurement.
    throttle.Update(1.0f);
    steer.Update(0.3f);
    // Called as the frame loop calls them, through the behaviour's public slot.
    GameBehaviour* vehicle = driven.car;
    GameBehaviour* controller = driven.controller;
    {
        // The scope keeps the counter around the timed loop alone, so neither building the car nor
        // the reporting below falls within its lifetime.
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) {
            // The vehicle goes before its controller in each iteration. The physics world is not
            // stepped in between, so the simulation does not move the car while it is timed.
            vehicle->FixedUpdate();
            controller->FixedUpdate();
        }
    }
    // One item is one vehicle step plus one controller step, so the item rate reads as car steps
    // per second.
    state.SetItemsProcessed(state.iterations());
}
// Five repetitions with only the aggregates printed, among them the median that the goal is stated
// in.
BENCHMARK(BM_CarFixedUpdate)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
