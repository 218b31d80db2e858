#pragma once
// MotorcicleHandsPositionController: on a motorbike's rider setup, the two points on the handlebar
// the rider's hands follow (the rider's hand IK reads them).
#include "engine/prelude.h"

namespace vc {

class MotorcicleHandsPositionController : public GameBehaviour {
public:
    Ref<Transform> leftIkPoint, rightIkPoint;
};

}  // namespace vc
