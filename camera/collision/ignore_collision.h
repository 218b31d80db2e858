#pragma once
// IgnoreCollision: a collider's object the camera looks through, for every camera mode or only for
// the listed ones.
#include <vector>

#include "camera/modes/modes.h"
#include "engine/prelude.h"

namespace vc {

class IgnoreCollision : public GameBehaviour {
public:
    // Empty: ignored by every mode.
    std::vector<Modes::Type> NeededCameraMods;

    // True when the list is empty or holds the type of the camera manager's current mode.
    bool IsWorkingForCurrentCamera() const;
};

}  // namespace vc
