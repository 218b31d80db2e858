#pragma once
// WeaponController: one per armed character; so far the weapon in hand and winding it down.
#include "engine/prelude.h"
#include "weapons/weapon.h"

namespace vc {

class WeaponController : public GameBehaviour {
public:
    // The weapon in hand.
    Ref<Weapon> currentWeapon;

    // De-initialises the weapon in hand, if any.
    void Deinitialization() {
        if (Weapon* weapon = currentWeapon.get()) weapon->DeInit();
    }
};

}  // namespace vc
