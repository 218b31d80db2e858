#pragma once
// BuildCameraRig: puts the game camera into a scene: the "GameCamera" root with the main camera, the
// camera manager, the on-foot, fly, vehicle, dead and shop modes with their tuning tables, the
// collision, and the effect manager with the effects tuned for this game.
#include "engine/prelude.h"

namespace vc {

struct CameraRigOptions {
    // The scene object the rig goes under; null for a root of its own.
    GameObject* parent = nullptr;
    // What the camera follows from the start (may be null and set later on the manager).
    Transform* target = nullptr;
    float farClipPlane = 1500.0f;
};

// Returns the "GameCamera" root, active unless its parent is not.
GameObject* BuildCameraRig(const CameraRigOptions& options);

}  // namespace vc
