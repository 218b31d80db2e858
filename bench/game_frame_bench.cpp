// Cost of one headless frame of the game scene as it stands: the city's physics, the sectors, the
// camera rig following the player, the HUD and every manager, with allocations per frame. The
// argument adds that many static colliders, two to four levels deep under parents that never move:
// colliders that stand still must cost the frame next to nothing (goal: within 10 % of no extras).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "allocation_counter.h"
#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/physics/box_collider.h"
#include "engine/prelude.h"

namespace {

using namespace vc;

// Blocks of rows of posts on rotated, scaled parents beyond the city, where nothing goes: every
// other row holds its posts one level deeper, on holders of their own.
void AddStillColliders(int count) {
    constexpr int kPerRow = 20;
    constexpr int kRowsPerBlock = 10;
    GameObject* district = GameObject::Create("StillDistrict");
    district->transform().SetPosition({3000.0f, 0.0f, 3000.0f});
    GameObject* block = nullptr;
    GameObject* row = nullptr;
    for (int i = 0; i < count; ++i) {
        const int rowIndex = i / kPerRow;
        if (i % (kPerRow * kRowsPerBlock) == 0) {
            block = GameObject::Create("Block", district);
            block->transform().SetLocalPosition(
                {static_cast<float>(rowIndex / kRowsPerBlock) * 150.0f, 0.0f, 0.0f});
            block->transform().SetLocalRotation(
                Quaternion::Euler(0.0f, 15.0f * static_cast<float>(rowIndex), 0.0f));
        }
        if (i % kPerRow == 0) {
            row = GameObject::Create("Row", block);
            row->transform().SetLocalPosition(
                {0.0f, 0.0f, static_cast<float>(rowIndex % kRowsPerBlock) * 6.0f});
            row->transform().SetLocalScale({1.5f, 1.0f, 1.5f});
        }
        GameObject* parent = row;
        if (rowIndex % 2 == 1) {
            parent = GameObject::Create("Holder", row);
            parent->transform().SetLocalPosition({static_cast<float>(i % kPerRow) * 4.0f, 0.0f, 0.0f});
        }
        GameObject* post = GameObject::Create("Post", parent);
        if (parent == row)
            post->transform().SetLocalPosition({static_cast<float>(i % kPerRow) * 4.0f, 0.0f, 0.0f});
        post->AddComponent<BoxCollider>()->SetSize({0.5f, 3.0f, 0.5f});
    }
}

void BM_GameSceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // The scene saves progress: keep the store in a folder of its own.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vc-game-frame-bench";
    std::filesystem::remove_all(folder);
    {
        engine::Runtime runtime({.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.string()});
        vc::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        runtime.Step();
        AddStillColliders(static_cast<int>(state.range(0)));
        runtime.StepFrames(180);  // loaded, started, and past the camera's first hold
        {
            bench::AllocationsPerIteration allocations(state);
            for (auto _ : state) runtime.Step();
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_GameSceneFrame)->ArgName("stillColliders")->Arg(0)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
