// One physics step of the city with 30 of the game's cars on their parking spots, each driven by its
// bound car controller (the throttle rocking forward and back so they keep moving, all awake): the
// controllers' and the vehicles' fixed steps, the wheels and the world. Goal (Release): at most 1.0 ms
// median, no allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "content/city/city_builder.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/physics_layers.h"
#include "content/sound_clips.h"
#include "content/vehicles/car_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prelude.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/point_sound_manager.h"
#include "vehicles/vehicle_specific.h"
#include "vehicles/drivable_car.h"

namespace {

using namespace vc;

constexpr int kCars = 30;
constexpr float kStep = 0.02f;
// The throttle turns over every 1.5 s: long enough to get going, short enough to stay on the spot.
constexpr int kRockSteps = 50;

struct CityCars {
    std::unique_ptr<engine::Runtime> runtime;
    engine::VirtualAxis throttle;
    std::vector<DrivableCar*> cars;
    int step = 0;

    CityCars() {
        engine::Log::SetConsoleEnabled(false);
        runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true, .frameTime = kStep});
        RegisterPhysicsLayers();
        const CityLayout layout = CityGenerator::Generate();
        CityBuilder::Build(layout, {});
        GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        // The gear clicks and contact sounds, as in the game scene.
        GameObject* sounds = SoundClips::BuildPointSoundManager();
        const CarTemplates templates = BuildCarTemplates(GameObject::Create("Vehicles"));
        // Pools big enough up front, so none refills while the steps are timed.
        PoolManager* pool = PoolManager::Instance();
        for (DrivableCar* model : {templates.universal, templates.jeep}) {
            pool->InitPoolingPrefab(model->gameObject(), kCars + 1);
            pool->InitPoolingPrefab(model->VehicleSpecificPrefab.get(), kCars + 1);
        }
        pool->InitPoolingPrefab(templates.universal->VehicleControllerPrefab.get(), kCars + 1);
        // Every car clicks its gears at the same moment.
        pool->InitPoolingPrefab(sounds->GetComponent<PointSoundManager>()->pointSound.get(), 2 * kCars);
        // Spots spread over the city, no two cars within reach of each other.
        const std::size_t stride = layout.parkingSpots.size() / kCars;
        for (int i = 0; i < kCars; ++i) {
            const CityParkingSpot& spot = layout.parkingSpots[static_cast<std::size_t>(i) * stride];
            GameObject* taken = pool->GetFromPool(
                (i % 3 == 2 ? templates.jeep : templates.universal)->gameObject(), spot.position,
                Quaternion::Euler(0.0f, spot.yaw, 0.0f));
            auto* car = taken->GetComponent<DrivableCar>();
            car->DamagingFromCollision = false;  // a kerb never wrecks a timed car
            car->Drive(nullptr);
            cars.push_back(car);
        }
        throttle = engine::VirtualInput::RegisterVirtualAxis("Vertical");
        // Settled: the sounds' and sparks' pools have grown to what the contacts take.
        for (int i = 0; i < 1500; ++i) Step();
    }

    void Step() {
        throttle.Update((step++ / kRockSteps) % 2 == 0 ? 0.7f : -0.7f);
        runtime->StepFrame(kStep);
    }

    int Awake() const {
        int awake = 0;
        for (const DrivableCar* car : cars) awake += car->MainRigidbody()->IsSleeping() ? 0 : 1;
        return awake;
    }
};

void BM_CityCarsStep(benchmark::State& state) {
    CityCars world;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) world.Step();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["awake"] = world.Awake();
}
BENCHMARK(BM_CityCarsStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
