// Ragdolls: a knock-down of a pooled NPC ragdoll (the wake-uper's Init with its status, the seven
// hit bones and the chest's pooled sensor; goal: at most 50 us median, 0 allocations once warm) and
// one frame of ten ragdolls blending from where they lie into the get-up (goal: at most 60 us
// median, 0 allocations).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "characters/ragdolls/ragdoll_wake_uper.h"
#include "content/humanoid/humanoid_rig.h"
#include "content/physics_layers.h"
#include "content/ragdoll/humanoid_ragdoll.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "framework/pool/pool_manager.h"
#include "world/status/humanoid_status_npc.h"

namespace {

using namespace vc;

struct RagdollBenchWorld {
    explicit RagdollBenchWorld(const std::string& name)
        : folder(std::filesystem::temp_directory_path() / name) {
        engine::Log::SetConsoleEnabled(false);
        std::filesystem::remove_all(folder);
        runtime = std::make_unique<engine::Runtime>(
            engine::RuntimeOptions{.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.string()});
        RegisterPhysicsLayers();
        pool = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        GameObject* ground = GameObject::Create("Ground");
        ground->set_layer(Layers::Terrain);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->SetSize({200, 1, 200});
        model = humanoid::BuildHumanoid(*GameObject::Create("Human"));
        ragdollTemplate = BuildHumanoidRagdoll(*model, &GameObject::CreateTemplate("Ragdolls")->transform());
    }
    ~RagdollBenchWorld() {
        runtime.reset();
        std::filesystem::remove_all(folder);
    }

    HumanoidStatusNPC* Npc(Vector3 at) {
        GameObject* object = GameObject::Create("Npc");
        object->transform().SetPosition(at);
        auto* npc = object->AddComponent<HumanoidStatusNPC>();
        npc->Faction = Faction::Civilian;
        object->SetActive(false);
        return npc;
    }
    RagdollWakeUper* Take(Vector3 at) {
        GameObject* ragdoll = pool->GetFromPool(ragdollTemplate, at);
        PoseRagdollLike(*ragdoll, *model, Vector3::zero());
        ragdoll->transform().SetPosition(at);
        return ragdoll->GetComponentInChildren<RagdollWakeUper>();
    }

    std::filesystem::path folder;
    std::unique_ptr<engine::Runtime> runtime;
    PoolManager* pool = nullptr;
    GameObject* model = nullptr;
    GameObject* ragdollTemplate = nullptr;
};

void BM_RagdollKnockDown(benchmark::State& state) {
    RagdollBenchWorld world("vc-ragdoll-knockdown-bench");
    HumanoidStatusNPC* npc = world.Npc({0, 0, 0});
    const vc::Defence defence;
    // Warm: the ragdoll and its sensor pools hold a copy each, the receivers sit on the bones.
    for (int i = 0; i < 3; ++i) {
        RagdollWakeUper* w = world.Take({0, 0, 0});
        w->Init(npc->gameObject(), 100.0f, 80.0f, defence, Faction::Civilian);
        w->DeInitRagdoll(false, false, true);
        world.runtime->Step();
    }
    // Only the knock-down's own allocations count: the pool's take and return around it are set-up.
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        GameObject* ragdoll = world.pool->GetFromPool(world.ragdollTemplate);
        RagdollWakeUper* w = ragdoll->GetComponentInChildren<RagdollWakeUper>();
        state.ResumeTiming();
        const std::uint64_t before = bench::AllocationCount();
        w->Init(npc->gameObject(), 100.0f, 80.0f, defence, Faction::Civilian);
        allocations += bench::AllocationCount() - before;
        state.PauseTiming();
        w->DeInitRagdoll(false, false, true);
        state.ResumeTiming();
    }
    state.counters["allocs"] =
        static_cast<double>(allocations) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_RagdollKnockDown)->Unit(benchmark::kMicrosecond);

constexpr int kBlending = 10;

void BM_RagdollsBlendFrame(benchmark::State& state) {
    RagdollBenchWorld world("vc-ragdoll-blend-bench");
    std::vector<RagdollWakeUper*> blending;
    for (int i = 0; i < kBlending; ++i) {
        const Vector3 at{static_cast<float>(i % 5) * 4.0f, 0.0f, static_cast<float>(i / 5) * 4.0f};
        RagdollWakeUper* w = world.Take(at);
        // Held in the blend: each frame lerps every bone between the lying and the animated pose.
        w->BlendTime = 1.0e6f;
        w->Init(world.Npc(at)->gameObject(), 100.0f, 80.0f, {}, Faction::Civilian);
        blending.push_back(w);
    }
    world.runtime->StepFrames(150);  // the bodies fall, lie still and start getting up
    for (RagdollWakeUper* w : blending) w->SetRagdollWakeUpStatus(true);
    world.runtime->StepFrames(10);  // past the alignment
    // The pools top themselves up in the background after the takes: settled once a whole second
    // goes by without an allocation.
    for (int second = 0; second < 600; ++second) {
        const std::uint64_t before = bench::AllocationCount();
        world.runtime->StepFrames(60);
        if (bench::AllocationCount() == before) break;
    }
    int inBlend = 0;
    for (const RagdollWakeUper* w : blending) inBlend += w->CurrentState == RagdollState::BlendToAnim ? 1 : 0;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) world.runtime->Step();
    }
    state.counters["blending"] = static_cast<double>(inBlend);
}
BENCHMARK(BM_RagdollsBlendFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
