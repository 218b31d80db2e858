// One physics step of the city with 30 of the game's cars in the street lanes around the start, each
// driven by its bound car controller (the throttle rocking forward and back so they keep moving and
// shifting, all awake): the controllers' and the vehicles' fixed steps, the wheels, the gear clicks and
// the world. Goal (Release): at most 1.0 ms median, no allocation.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "allocation_counter.h"
#include "content/city/city_builder.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "content/sound_clips.h"
#include "content/vehicles/car_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/physics/rigidbody.h"
#include "engine/prelude.h"
#include "engine/render/camera.h"
#include "framework/pool/pool_manager.h"
#include "framework/sound/point_sound_manager.h"
#include "framework/streaming/sector_manager.h"
#include "vehicles/drivable_car.h"
#include "vehicles/vehicle_specific.h"

namespace {

using namespace vc;

constexpr int kCars = 30;
constexpr float kStep = 0.02f;
// The throttle turns over every second: long enough to get going and shift, short enough to stay put.
constexpr int kRockSteps = 50;
constexpr float kApart = 35.0f;

struct CityCars {
    std::unique_ptr<engine::Runtime> runtime;
    engine::VirtualAxis throttle;
    std::vector<DrivableCar*> cars;
    int step = 0;

    CityCars() {
        engine::Log::SetConsoleEnabled(false);
        runtime =
            std::make_unique<engine::Runtime>(engine::RuntimeOptions{.headless = true, .frameTime = kStep});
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
        // The sectors around the camera at the player's start are active, as in the game; the cars
        // stand in the four lanes of the street through it, 35 m apart along each.
        const StreetSpot start = CentralStreetSpot(layout);
        GameObject* camera = GameObject::Create("MainCamera");
        camera->set_tag(engine::Camera::MainCameraTag);
        camera->transform().SetPosition(start.position + Vector3{0.0f, 3.0f, 0.0f});
        camera->AddComponent<engine::Camera>();
        GameObject* sectors = GameObject::Create("SectorManager");
        sectors->transform().SetPosition(CityLayout::kSectorGridCenter);
        auto* sectorManager = sectors->AddComponent<SectorManager>();
        sectorManager->SectorSize = CityLayout::kSectorSize;
        sectorManager->SectorLineCount = CityLayout::kSectorLineCount;
        const Quaternion heading = Quaternion::Euler(0.0f, start.yaw, 0.0f);
        const Vector3 along = heading * Vector3::forward();
        const Vector3 right = heading * Vector3::right();
        // Lane centres from the start's lane, to its right then across the middle.
        constexpr float kLanes[] = {3.0f, 0.0f, -3.0f, -6.0f};
        for (int i = 0; i < kCars; ++i) {
            const float lane = kLanes[i % 4];
            const Vector3 at =
                start.position + right * lane + along * (static_cast<float>(i / 4) * kApart - 100.0f);
            const Quaternion facing =
                lane < -1.5f ? heading * Quaternion::Euler(0.0f, 180.0f, 0.0f) : heading;
            GameObject* taken = pool->GetFromPool(
                (i % 3 == 2 ? templates.jeep : templates.universal)->gameObject(), at, facing);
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
        for (const DrivableCar* car : cars)
            awake += car->isActiveAndEnabled() && !car->MainRigidbody()->IsSleeping() ? 1 : 0;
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
    state.counters["cars"] = static_cast<double>(world.cars.size());
    state.counters["awake"] = world.Awake();
}
BENCHMARK(BM_CityCarsStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
