#pragma once
// CameraTrigger: a marker component for scene volumes; it carries no data and nothing reads it.
#include "engine/prelude.h"

namespace vc {

class CameraTrigger : public GameBehaviour {};

}  // namespace vc
