#include "characters/character_props_controller.h"

namespace vc {

// No prop can be held yet, so getting on changes nothing.
void CharacterPropsController::PropHandles(bool on) {
    if (!on) isSkating = false;
}

}  // namespace vc
