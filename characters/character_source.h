#pragma once
// CharacterSource: the marker on the small trigger that rides in the seat of the car the player
// drives; quest vehicle points answer only to colliders that carry it.
#include "engine/prelude.h"

namespace vc {

class CharacterSource : public GameBehaviour {};

}  // namespace vc
