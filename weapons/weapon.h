#pragma once
// Weapon: the base of every weapon: what it is, the ammunition it takes, whether it is cooling down
// after a use, and the hooks a controller calls when it takes the weapon up and puts it away.
#include "engine/prelude.h"
#include "weapons/weapon_types.h"

namespace vc {

class HitEntity;

class Weapon : public GameBehaviour {
public:
    WeaponArchetype Archetype = WeaponArchetype::Melee;
    AmmoTypes AmmoType = AmmoTypes::None;
    bool IsOnCooldown = false;
    // Shifts the holder's look point sideways and up while aiming, in units of the look distance.
    Vector2 AimOffset;

    virtual void Init() {}
    virtual void DeInit() {}
    // Fires the recorded attack now (the animation's hit); the entity struck, if any.
    virtual HitEntity* Strike(HitEntity* owner) {
        (void)owner;
        return nullptr;
    }
};

}  // namespace vc
