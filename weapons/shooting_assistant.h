#pragma once
// ShootingAssistant: the hook on a character's shooting state that fires the recorded attack. The
// state's speed follows the weapon's attack delay; the first update fires and from 90 % of a cycle
// on every update asks again, the weapon's cooldown choosing which requests become shots.
#include "engine/anim/state_machine_behaviour.h"
#include "engine/prelude.h"

namespace vc {

class WeaponController;

class ShootingAssistant : public engine::StateMachineBehaviourOf<ShootingAssistant> {
public:
    static constexpr std::string_view ShootSpeedParameter = "ShootSpeed";

    Ref<WeaponController> weaponController;
    bool shooted = false;

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo, int layerIndex) override;
};

}  // namespace vc
