#pragma once
// StuffHelper: a character model's equipment attachment points and the bones the shop's clothes and
// a motorbike rider's arm pose are bound to. So far the default clothes (copied from the default
// character to its ragdoll) and the bones; the placeholders and slot renderers come with the shop's
// clothes.
#include <vector>

#include "engine/prelude.h"

namespace vc {

class StuffHelper : public GameBehaviour {
public:
    // Item IDs of the clothes the character wears by default.
    std::vector<int> DefaultClotheses;
    Ref<Transform> LeftUpperArm, LeftForeArm, RightUpperArm, RightForeArm, Spine, Chest;
};

}  // namespace vc
