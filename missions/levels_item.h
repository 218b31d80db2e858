#pragma once
// LevelsItem: a scene object that quests and tasks switch on by its id (a barrier, a prop of a
// quest); it waits switched off until then.
#include "engine/prelude.h"

namespace vc {

class LevelsItem : public GameBehaviour {
public:
    int id = 0;
};

}  // namespace vc
