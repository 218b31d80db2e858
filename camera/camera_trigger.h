#pragma once
// CameraTrigger: a marker component for the scene volumes a camera can enter (the city's water); it
// carries no data and nothing reads it.
#include "engine/prelude.h"

namespace vc {

class CameraTrigger : public GameBehaviour {};

}  // namespace vc
