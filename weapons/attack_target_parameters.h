#pragma once
// AttackTargetParameters: the attack a character asked for, kept until its weapon fires it.
#include "engine/prelude.h"
#include "weapons/weapon_types.h"

namespace vc {

class HitEntity;

struct AttackTargetParameters {
    vc::AttackMethod AttackMethod = vc::AttackMethod::None;
    Ref<HitEntity> Victim;
    Vector3 Direction;
};

}  // namespace vc
