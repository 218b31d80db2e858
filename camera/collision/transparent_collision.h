#pragma once
// TransparentCollision: marks a collider's object as see-through for the camera: it is faded out
// instead of pulling the camera in.
#include "engine/prelude.h"

namespace vc {

class TransparentCollision : public GameBehaviour {};

}  // namespace vc
