#pragma once
// FollowParams: the tuning rows every follow camera's table holds (on foot, flying, driving), in the
// order the tables list them, with the starting values one mode of one table gives them.
#include "camera/config/config_param.h"

namespace vc {

struct FollowParams {
    float fov = 60.0f;
    float distance = 2.0f;
    float rotationSpeedX = 8.0f;
    float rotationSpeedY = 5.0f;
    float rotationYMax = 80.0f;
    float rotationYMaxTop = 80.0f;  // the top of its slider
    float rotationYMin = -80.0f;
    float followCoef = 1.0f;
    // The pitch the view is held at ("DefaultYRotation"); the flying table has no such row.
    bool defaultYRotation = true;
    // The rows of the cameras that chase a fast mover: speed pull-back, automatic reset and turn.
    bool autoTurn = false;

    // Puts the rows into `table`, "FOV" first and "Orthographic" last.
    void Put(ParamTable& table) const;
};

}  // namespace vc
