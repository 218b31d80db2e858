/*
 * Lends a pooled hit box the values of whoever sits at the wheel, then routes hits and death back
 * to that driver. Init must run for each new driver, since it decides between the NPC and the
 * player path that OnHit and OnDie follow later. A player takes each hit on his own entity before
 * the box does.
 */
#include "world/status/driver_status.h"

#include "characters/player/player.h"
#include "characters/player_interactions_manager.h"
#include "engine/core/game_object.h"
#include "framework/pool/pool_manager.h"
#include "vehicles/dummy_driver.h"
#include "world/status/base_status_npc.h"
#include "world/factions/factions_manager.h"

namespace vc {

void DriverStatus::Init(GameObject* originalDriverGO, bool Vulnerable) {
    Initialization(true);
    // Kept before any driver's values are copied in; on later calls the fields may still hold the
    // last driver's.
    if (!ownKept) {
        ownKept = true;
        ownFaction = Faction;
        ownDefence = Defence;
        ownMaxHealth = Health.Max;
    }
    Faction = ownFaction;
    Defence = ownDefence;
    Health.Setup(ownMaxHealth, ownMaxHealth);
    inArmoredVehicle = !Vulnerable;
    Dead = false;
    isPlayer = false;
    playerScript.Reset();
    dummyDriver = originalDriverGO != nullptr ? originalDriverGO->GetComponent<DummyDriver>() : nullptr;
    const HitEntity* source = nullptr;
    if (const DummyDriver* driver = dummyDriver.get()) {
        const GameObject* npc = driver->DriverNPC.get();
        source = npc != nullptr ? npc->GetComponent<BaseStatusNPC>() : nullptr;
    } else {
        // A Player is looked for only when there is no DummyDriver, so the two references are not
        // both set.
        playerScript = originalDriverGO != nullptr ? originalDriverGO->GetComponent<vc::Player>() : nullptr;
        source = playerScript.get();
        isPlayer = source != nullptr;
    }
    // Without a source the box keeps its own faction and defence at full health, as set above.
    if (source == nullptr) return;
    Health.Setup(source->Health.Current, source->Health.Max);
    Defence.Set(source->Defence);
    Faction = source->Faction;
}

void DriverStatus::OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos,
                         Vector3 hitVector, float defenceReduction) {
    if (Dead) return;
    vc::Player* player = isPlayer ? playerScript.get() : nullptr;
    // Asked at each hit, so a player who becomes a transformer while seated loses the armour at
    // once.
    const bool armoured = inArmoredVehicle && !(player != nullptr && player->IsTransformer);
    if (armoured && damageType != DamageType::Instant) return;
    if (owner != nullptr && owner->Faction == Faction::Player) {
        if (FactionsManager* factions = FactionsManager::InstanceOrNull()) factions->PlayerAttackHuman(this);
    }
    if (player != nullptr) {
        // The player's own hit first; the hit box follows his health and tells the vehicle.
        player->OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
        // When that hit leaves him dead, the box takes no damage of its own from it.
        if (player->Dead) return;
    }
    HitEntity::OnHit(damageType, owner, damage, hitPos, hitVector, defenceReduction);
}

void DriverStatus::OnDie(DamageType damageType) {
    if (Dead) return;
    HitEntity::OnDie(damageType);
    if (isPlayer) {
        if (PlayerInteractionsManager* interactions = PlayerInteractionsManager::Instance())
            interactions->DieInCar();
    } else if (DummyDriver* driver = dummyDriver.get()) {
        driver->DriverDie();
    }
    // Last, because the driver has to be told while the box still holds its references to him.
    try {
        PoolManager::Instance()->ReturnToPool(gameObject());
    } catch (const NotInitializedError&) {
        // Without a pool the hit box stays where it is.
    }
}

}  // namespace vc
