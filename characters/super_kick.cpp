/*
 * Clears both kick flags, whether or not a button object is set.
 */
#include "characters/super_kick.h"

namespace vc {

void SuperKick::Reset() {
    isAbleToKick = false;
    isInKickState = false;
    if (GameObject* button = SuperKickButton.get()) button->SetActive(false);
}

}  // namespace vc
