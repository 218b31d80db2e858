#pragma once
// The kinds a weapon is sorted by: its archetype and its ammunition; the ranged and melee kinds are
// those the attack state copies.
#include "characters/damage/attack_state.h"

namespace vc {

enum class WeaponArchetype { Ranged = 0, Grenade = 1, Melee = 2 };

enum class AmmoTypes { None = 0, Bullets = 1, Shells = 2, Rockets = 3, Energy = 4 };

}  // namespace vc
