// Ray-cast wheels: 30 box cars of 1200 kg on four wheels each, all awake and driving slow circles on
// a plane; one physics step. The whole city's goal with its cars is 1.0 ms a step and no allocation;
// this shows what the wheels themselves cost of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "allocation_counter.h"
#include "bench_world.h"
#include "engine/physics/physics.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prelude.h"

namespace {

using namespace engine;

struct WheelCars : bench::PhysicsBenchWorld {
    static constexpr int kCars = 30;

    WheelCars() {
        GameObject* ground = GameObject::Create("ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({600, 1, 600});
        const Vector3 spots[4] = {
            {-0.8f, 0.3f, 1.3f}, {0.8f, 0.3f, 1.3f}, {-0.8f, 0.3f, -1.3f}, {0.8f, 0.3f, -1.3f}};
        for (int i = 0; i < kCars; ++i) {
            GameObject* car = GameObject::Create("car");
            car->transform().SetPosition({(i % 6) * 40.0f - 100.0f, 0.6f, (i / 6) * 40.0f - 80.0f});
            auto* box = car->AddComponent<BoxCollider>();
            box->SetCenter({0, 0.9f, 0});
            box->SetSize({1.8f, 0.6f, 4.2f});
            car->AddComponent<Rigidbody>()->SetMass(1200.0f);
            for (int w = 0; w < 4; ++w) {
                GameObject* g = GameObject::Create("wheel" + std::to_string(w));
                g->transform().SetParent(&car->transform(), false);
                g->transform().SetLocalPosition(spots[w]);
                auto* wheel = g->AddComponent<WheelCollider>();
                wheel->radius = 0.35f;
                wheel->motorTorque = 60.0f;
                wheel->steerAngle = w < 2 ? 15.0f : 0.0f;
                wheels.push_back(wheel);
            }
        }
        for (int i = 0; i < 300; ++i) PhysicsSystem::Current()->Step();
    }

    std::vector<WheelCollider*> wheels;
};

void BM_WheelCarsStep(benchmark::State& state) {
    WheelCars cars;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) PhysicsSystem::Current()->Step();
    }
    state.SetItemsProcessed(state.iterations());
    int grounded = 0;
    for (WheelCollider* w : cars.wheels) grounded += w->isGrounded() ? 1 : 0;
    state.counters["grounded"] = grounded;
}
BENCHMARK(BM_WheelCarsStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
