#pragma once
// EffectArea: a trigger volume that affects whatever is inside it while active. For now a marker the
// sector stashes switch with their sector; the volume and its effects come with the weapons.
#include "engine/prelude.h"

namespace vc {

class EffectArea : public GameBehaviour {};

}  // namespace vc
