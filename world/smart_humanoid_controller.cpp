/*
 * Keeps null and repeated entries out of the two target lists and raises the flag for the way back
 * to the quiet controller.
 */
#include "world/smart_humanoid_controller.h"

#include <algorithm>

#include "characters/damage/hit_entity.h"

namespace vc {

void SmartHumanoidController::AddTarget(HitEntity* newTarget, bool toSecondary) {
    if (newTarget == nullptr) return;
    std::vector<Ref<HitEntity>>& list = toSecondary ? SecondaryTargets : Targets;
    if (std::find(list.begin(), list.end(), newTarget) == list.end()) list.emplace_back(newTarget);
}

void SmartHumanoidController::RemoveTarget(HitEntity* oldTarget, bool fromSighnLine) {
    if (oldTarget == nullptr) return;
    std::erase(Targets, Ref<HitEntity>(oldTarget));
    // With fromSighnLine set, the target stays in the secondary list.
    if (!fromSighnLine) std::erase(SecondaryTargets, Ref<HitEntity>(oldTarget));
}

void SmartHumanoidController::InitBackToDummyLogic() {
    BackToDummyLogic = true;
}

}  // namespace vc
