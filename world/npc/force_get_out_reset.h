#pragma once
// ForceGetOutReset: on the states of a forced get-out from a vehicle, clears the animator's "ForceGet"
// flag once the state is 90 % through, so the get-out plays once.
#include "engine/anim/state_machine_behaviour.h"

namespace vc {

class ForceGetOutReset : public engine::StateMachineBehaviourOf<ForceGetOutReset> {
public:
    bool reseted = false;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                       int layerIndex) override;
};

}  // namespace vc
