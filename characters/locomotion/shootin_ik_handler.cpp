#include "characters/locomotion/shootin_ik_handler.h"

namespace vc {

void ShootinIKHandler::Awake() {}

void ShootinIKHandler::OnAnimatorIK(int layerIndex) {
    (void)layerIndex;
}

}  // namespace vc
