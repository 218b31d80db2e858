// Cost of one shotgun volley of the player in the game scene's city: one round paid, the crosshair's
// aim ray cast once for the volley and the eight pellets' shot rays through the city's colliders, traces and
// alarms, and the controller's sound, flash and ammunition text; down the street (atCrate:0) the
// pellets land on the road, at the target crate (atCrate:1) each one is a damage event with its hit
// sound and sparks. Goal: at most 40 us median and no allocation.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>

#include "allocation_counter.h"
#include "characters/player/player.h"
#include "content/city/city_generator.h"
#include "content/city/city_layout.h"
#include "content/player_builder.h"
#include "content/scene_registry.h"
#include "content/weapons_builder.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/input/input_script.h"
#include "engine/input/scripted_input.h"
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
        // The player starts looking down the street, or turned toward the crate left of the lane.
        const StreetSpot spot = CentralStreetSpot(CityGenerator::Generate());
        const float turn = state.range(0) != 0
                               ? std::atan2(TargetCrates::kAcross[1], TargetCrates::kAhead) * Mathf::Rad2Deg
                               : 0.0f;
        engine::InputScript facing;
        facing.start = engine::InputScriptStart{spot.position.x, spot.position.z, spot.yaw + turn};
        engine::ScriptedInput::Play(facing);
        engine::SceneManager::LoadScene("Game");
        runtime.StepFrames(180);  // loaded, the loadout equipped, the camera settled behind the player
        engine::ScriptedInput::Stop();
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
        // The hit sounds go back to their pool as they end: between batches of volleys the game runs on
        // (untimed) so that the pool never fills.
        constexpr int kVolleysPerBatch = 8;
        int inBatch = 0;
        const auto letSoundsEnd = [&] {
            if (++inBatch < kVolleysPerBatch) return;
            inBatch = 0;
            runtime.StepFrames(30);
        };
        for (int i = 0; i < 64; ++i) {  // the effects' particle buffers reach their size
            volley();
            letSoundsEnd();
        }
        int hits = 0;
        const int handler = weapons->ShotReported.Add(
            [&hits](const WeaponController::ShotReport& report) { hits += report.hits; });
        {
            bench::AllocationsPerIteration allocations(state);
            for (auto _ : state) {
                volley();
                if (inBatch + 1 == kVolleysPerBatch) {
                    state.PauseTiming();
                    letSoundsEnd();
                    state.ResumeTiming();
                } else {
                    ++inBatch;
                }
            }
        }
        weapons->ShotReported.Remove(handler);
        state.counters["hitsPerVolley"] =
            static_cast<double>(hits) /
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ShotgunVolley)->ArgName("atCrate")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
