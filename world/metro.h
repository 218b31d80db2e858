#pragma once
// Metro: a metro station's entrance in the city. The player's sensor makes the station it stands at
// the metro manager's current one and shows the metro button; the ride between stations (the
// cutscenes down and up, the clear exit box, the station's map mark) comes with the metro itself.
#include "engine/prelude.h"

namespace vc {

class Metro : public GameBehaviour {};

}  // namespace vc
