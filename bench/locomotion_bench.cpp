// One locomotion step of the hero running on flat ground: the record's conversion, the turn, the
// capsule, the ground check with its rays, the friction, the grounded velocities, the animator's
// parameters and the write-back. Goal (Release): a few microseconds, 0 allocations.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "characters/damage/attack_state.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/sensors/surface_sensor.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/physics.h"

namespace {

using namespace vc;

struct RunningHero {
    std::unique_ptr<Runtime> runtime;
    AnimationController* controller = nullptr;
    AttackState attack;
    AnimationController::Input input;

    RunningHero() {
        Log::SetConsoleEnabled(false);
        runtime = std::make_unique<Runtime>();
        RegisterPhysicsLayers();
        GameObject* floor = GameObject::Create("Floor");
        floor->set_layer(Layers::Terrain);
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<BoxCollider>()->SetSize({2000.0f, 1.0f, 2000.0f});

        GameObject* hero = GameObject::Create("Hero");
        hero->set_layer(Layers::Character);
        auto* body = hero->AddComponent<Rigidbody>();
        body->SetMass(75.0f);
        hero->AddComponent<CapsuleCollider>()->SetRadius(0.3f);
        auto* sensor = hero->AddComponent<SurfaceSensor>();
        sensor->TransformPositionOffset = {0.0f, 0.1f, 0.0f};
        sensor->CheckingRayLenght = 0.35f;
        sensor->SurfaceLayerMask = 1 << Layers::Terrain;
        humanoid::BuildHumanoid(*hero);
        humanoid::SetUpHumanoidAnimator(*hero->AddComponent<Animator>());
        hero->AddComponent<Player>()->SetEnabled(false);
        controller = hero->AddComponent<AnimationController>();
        controller->advancedSettings.GroundLayerMask = 1 << Layers::Terrain;
        controller->Initialization();

        input.camMove = {0.0f, 0.0f, 1.0f};
        input.inputMove = {0.0f, 1.0f, 0.0f};
        input.lookPos = {0.0f, 1.5f, 1000.0f};
        input.AttackState = &attack;
        // Running for a second, so the step measured is one of a steady run.
        for (int i = 0; i < 60; ++i) {
            controller->Move(input);
            runtime->StepFrame(Time::fixedDeltaTime());
        }
    }
};

void BM_LocomotionMoveStep(benchmark::State& state) {
    RunningHero hero;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) hero.controller->Move(hero.input);
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["grounded"] = hero.controller->AnimOnGround ? 1.0 : 0.0;
}
BENCHMARK(BM_LocomotionMoveStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
