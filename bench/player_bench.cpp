// One frame of the player running down a street of the game's own city: its physics step (the input
// record read, stamina, the move state, the locomotion step with its ground rays), the surface
// sensor's ray, the locomotion controller's own step, and the animator posing the rig with the root
// motion and the look-at after it. Goal (Release): at most 40 us median, 0 allocations.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "camera/input/input_manager.h"
#include "characters/locomotion/animation_controller.h"
#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "characters/player_manager.h"
#include "characters/sensors/surface_sensor.h"
#include "content/camera_rig.h"
#include "content/city/city_builder.h"
#include "content/physics_layers.h"
#include "content/player_builder.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/virtual_input.h"
#include "engine/prelude.h"

namespace {

using namespace vc;

// A street crossing that the quests use; the road surface lies at about y = 2.3.
constexpr Vector3 kCrossing{-25.0f, 2.3f, -143.77f};

struct RunningPlayer {
    std::unique_ptr<Runtime> runtime;
    VirtualAxis stick;
    GameBehaviour* player = nullptr;
    GameBehaviour* sensor = nullptr;
    GameBehaviour* controller = nullptr;
    GameBehaviour* animator = nullptr;
    InputManager* input = nullptr;

    RunningPlayer() {
        Log::SetConsoleEnabled(false);
        runtime = std::make_unique<Runtime>();
        RegisterPhysicsLayers();
        BuildCity();
        GameObject::Create("PlayerInteractionsManager")->AddComponent<PlayerInteractionsManager>();
        GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        Player* hero = BuildPlayer({.position = kCrossing, .yaw = 90.0f});
        BuildCameraRig({.target = &hero->transform()});
        stick = VirtualInput::RegisterVirtualAxis("Vertical");
        stick.Update(1.0f);
        runtime->StepFrames(120);  // up to speed along the street

        player = hero;
        sensor = hero->GetComponentInChildren<SurfaceSensor>();
        controller = hero->animationController();
        animator = hero->GetComponent<Animator>();
        input = InputManager::Instance();
    }

    void Frame() {
        input->GameUpdate();  // the input record, as the camera manager refreshes it each frame
        sensor->FixedUpdate();
        player->FixedUpdate();
        controller->FixedUpdate();
        animator->Update();
    }
};

void BM_PlayerFrame(benchmark::State& state) {
    RunningPlayer city;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) city.Frame();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerFrame)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
