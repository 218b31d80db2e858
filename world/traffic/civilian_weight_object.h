#pragma once
// CivilianWeightObject: a pedestrian-mix marker placed in the city under the traffic manager's
// CiviliansWeightPoints object. Its position picks its sector; its distribution lists NPC templates.
#include "engine/prelude.h"
#include "world/traffic/prefab_distribution.h"

namespace vc {

class CivilianWeightObject : public GameBehaviour {
public:
    bool IsDebug = false;
    PrefabDistribution Distribution;
};

}  // namespace vc
