#pragma once
// DriverStatus: the pooled hit box on a seated driver. It takes the health, defence and faction of
// whoever drives: the player, or the NPC template of a DummyDriver. In an armoured vehicle only
// Instant hits reach it (a transformer player is never armoured). The player's hits are his own; its
// death is the player's death at the wheel, or the NPC driver's.
#include "characters/damage/hit_entity.h"
#include "engine/prelude.h"

namespace vc {

class DummyDriver;
class Player;

class DriverStatus : public HitEntity {
public:
    Ref<DummyDriver> dummyDriver;
    Ref<vc::Player> playerScript;

    bool IsPlayer() const { return isPlayer; }
    bool InArmoredVehicle() const { return inArmoredVehicle; }

    // Full health, alive and registered, then the driver's values (none for an object that is
    // neither a DummyDriver nor a Player).
    void Init(GameObject* originalDriverGO, bool Vulnerable);
    void OnHit(DamageType damageType, HitEntity* owner, float damage, Vector3 hitPos, Vector3 hitVector,
               float defenceReduction) override;
    void OnDie(DamageType damageType) override;

private:
    bool isPlayer = false;
    bool inArmoredVehicle = false;
    // The hit box's own faction, defence and health, kept at its first Init: each driver starts from them, so
    // one driver's values never carry over to the next in the pooled box.
    bool ownKept = false;
    vc::Faction ownFaction = vc::Faction::NoneFaction;
    vc::Defence ownDefence;
    float ownMaxHealth = 0.0f;
};

}  // namespace vc
