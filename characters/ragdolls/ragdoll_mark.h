#pragma once
// RagdollMark: marks a ragdoll body, so explosions can tell ragdoll parts from other bodies.
#include "engine/prelude.h"

namespace vc {

class RagdollMark : public GameBehaviour {};

}  // namespace vc
