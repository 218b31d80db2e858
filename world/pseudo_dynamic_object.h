#pragma once
// PseudoDynamicObject: a static city prop that can turn into a free physics body when hit hard. For
// now it carries its settings only; the turn to a rigid body comes with the physics world.
#include "engine/prelude.h"

namespace vc {

class PseudoDynamicObject : public GameBehaviour {
public:
    // Mass of the rigid body the prop gets when it turns physical.
    int BodyMass = 100;
};

}  // namespace vc
