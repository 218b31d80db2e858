// Cost of one shotgun volley of the player in the game scene's city: one round paid, eight pellets
// each cast twice (the crosshair's aim ray and the shot ray) through the city's colliders, the damage
// events on the target crates ahead, the hit sounds, traces and alarms, and the controller's sound,
// flash and ammunition text. Goal: at most 40 us median and no allocation.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "allocation_counter.h"
#include "characters/player/player.h"
#include "content/scene_registry.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/prelude.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

using namespace vc;

constexpr int kShotgunSlot = 4;

void BM_ShotgunVolley(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vc-weapons-bench";
    std::filesystem::remove_all(folder);
    {
        engine::Runtime runtime({.headless = true, .frameTime = 1.0f / 60.0f, .dataDir = folder.string()});
        vc::RegisterScenes();
        engine::SceneManager::LoadScene("Game");
        runtime.StepFrames(180);  // loaded, the loadout equipped, the camera settled behind the player
        Player* player = Player::active();
        WeaponController* weapons = player != nullptr ? player->WeaponController() : nullptr;
        if (weapons == nullptr) {
            state.SkipWithError("the game scene has no player with a weapon controller");
            return;
        }
        weapons->ChooseSlot(kShotgunSlot);
        auto* gun = dynamic_cast<RangedWeapon*>(weapons->CurrentWeapon());
        if (gun == nullptr || gun->RangedWeaponType != RangedWeaponType::Shotgun) {
            state.SkipWithError("slot 4 holds no shotgun");
            return;
        }
        runtime.StepFrames(30);
        const auto volley = [&] {
            // Ready again at once: no cooldown, a full cartridge, so every iteration fires.
            gun->lastAttackTime = -1000.0f;
            gun->SetAmmoInCartridgeCount(gun->AmmoCartridgeCapacity);
            weapons->Attack();
            weapons->AttackWithWeapon();
        };
        for (int i = 0; i < 64; ++i) volley();  // the effects' particle buffers reach their size
        int hits = 0;
        const int handler = weapons->ShotReported.Add(
            [&hits](const WeaponController::ShotReport& report) { hits += report.hits; });
        {
            bench::AllocationsPerIteration allocations(state);
            for (auto _ : state) volley();
        }
        weapons->ShotReported.Remove(handler);
        state.counters["hitsPerVolley"] =
            static_cast<double>(hits) / static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShotgunVolley)->Unit(benchmark::kMicrosecond);

}  // namespace
