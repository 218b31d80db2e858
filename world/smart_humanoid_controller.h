#pragma once
// SmartHumanoidController: the fighting controller of an NPC. Here only its targets: the main and the
// secondary sight lists and the timed way back to the quiet controller.
#include <vector>

#include "engine/prelude.h"

namespace vc {

class HitEntity;

class SmartHumanoidController : public GameBehaviour {
public:
    bool IsInited = false;
    bool VehiclesAsTargets = false;

    std::vector<Ref<HitEntity>> Targets;
    std::vector<Ref<HitEntity>> SecondaryTargets;
    // Set while the way back to the quiet controller runs.
    bool BackToDummyLogic = false;

    // A candidate to fight or flee from, once per list.
    void AddTarget(HitEntity* newTarget, bool toSecondary);
    void RemoveTarget(HitEntity* oldTarget, bool fromSighnLine);
    void InitBackToDummyLogic();
};

}  // namespace vc
