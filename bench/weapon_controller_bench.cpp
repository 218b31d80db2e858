// The player's per-step ammunition counter: the weapon controller asks the pistol in hand for its
// text every physics step. With the counts unchanged it builds no string and sets no text.
// Goal (Release): 0 allocations.
#include <benchmark/benchmark.h>

#include <memory>

#include "allocation_counter.h"
#include "characters/player/player.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prelude.h"
#include "engine/ui/text.h"
#include "weapons/ranged_weapon.h"
#include "weapons/weapon_controller.h"

namespace {

using namespace vc;

// A minimal armed hero: a weapon controller, one pistol and the text it writes to, with no scene
// loaded. The raw pointers are valid only while the runtime and its objects live.
struct ArmedPlayer {
    std::unique_ptr<Runtime> runtime;
    WeaponController* weapons = nullptr;
    Text* ammoText = nullptr;

    ArmedPlayer() {
        Log::SetConsoleEnabled(false);
        runtime = std::make_unique<Runtime>();
        GameObject* hero = GameObject::Create("Hero");
        // The component is there but switched off; the benchmark drives the weapon controller
        // directly.
        hero->AddComponent<Player>()->SetEnabled(false);
        weapons = hero->AddComponent<WeaponController>();
        ammoText = GameObject::Create("AmmoText")->AddComponent<Text>();
        weapons->AmmoText = ammoText;
        GameObject* gun = GameObject::Create("Glock", hero);
        GameObject::Create("Muzzle", gun);
        auto* pistol = gun->AddComponent<RangedWeapon>();
        pistol->AmmoCartridgeCapacity = 12;
        pistol->AmmoOutOfCartridgeCount = 48;
        // The pistol and its counts have to be in place before Initialization runs over the
        // controller.
        weapons->Weapons.emplace_back(pistol);
        weapons->Initialization();
        runtime->StepFrames(2);
        // The count goes from a capacity of 12 to 11 and is written out once here, so the first
        // timed call already finds nothing changed.
        pistol->SetAmmoInCartridgeCount(11);
        weapons->UpdateAmmoText();
    }
};

void BM_PlayerAmmoTextUnchanged(benchmark::State& state) {
    ArmedPlayer player;
    {
        bench::AllocationsPerIteration allocations(state);
        for (auto _ : state) {
            player.weapons->UpdateAmmoText();
            // Using the text's data keeps the optimizer from discarding the result.
            benchmark::DoNotOptimize(player.ammoText->text().data());
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayerAmmoTextUnchanged)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
