#pragma once
// FollowParams: the tuning rows every follow camera's table holds (on foot, flying, driving), in the
// order the tables list them. The defaults are the on-foot camera's; a table's mode states only what
// differs.
#include "camera/config/config_param.h"

namespace vc {

struct FollowParams {
    float fov = 60.0f;
    float distance = 2.0f;
    float rotationSpeedX = 8.0f, rotationSpeedY = 5.0f;
    // The pitch limits in degrees, and the top of the upper limit's slider.
    float rotationYMax = 80.0f, rotationYMaxTop = 80.0f, rotationYMin = -80.0f;
    float followCoef = 1.0f;
    // The pitch the view is held at ("DefaultYRotation"); the flying table has no such row.
    bool defaultYRotation = true;
    // The rows of the cameras that chase a fast mover: speed pull-back, automatic reset and turn.
    bool autoTurn = false;

    // The rows, "FOV" first and "Orthographic" last.
    ParamTable Table() const;
};

}  // namespace vc
