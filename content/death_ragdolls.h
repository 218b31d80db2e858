#pragma once
// The special death ragdolls: a body killed by a blast falls as a charred ragdoll.
#include <vector>

#include "characters/death/player_die_manager.h"
#include "engine/prelude.h"

namespace vc {

// The changers of the death ragdolls, their templates made under 'templates' (a template, so the
// pools clone them): one for Explosion, a charred humanoid ragdoll.
std::vector<RagdolChanger> BuildDeathRagdolls(GameObject& templates);

}  // namespace vc
