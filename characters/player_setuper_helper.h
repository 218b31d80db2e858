#pragma once
// PlayerSetuperHelper: the record on every character template: its main parts, its ragdoll, the
// camera it uses on foot and the abilities the HUD offers it. Switching to a character reads it.
#include <string>
#include <vector>

#include "camera/modes/modes.h"
#include "engine/prelude.h"
#include "framework/controls/controls_type.h"

namespace vc {

class AnimationController;
class Player;
class PlayerInitializer;
class WeaponController;

class PlayerSetuperHelper : public GameBehaviour {
public:
    Ref<vc::Player> PlayerScript;
    Ref<vc::WeaponController> WeaponController;
    Ref<vc::AnimationController> AnimationController;
    Ref<PlayerInitializer> Initializer;
    // The camera mode the character uses on foot.
    Modes::Type CameraModeType = Modes::Type::ThirdPerson;
    // The camera-collision config of the character.
    std::string CollisionConfigName = "Default";
    // The rope buttons are offered.
    bool Rope = false;
    // The fly inputs are offered.
    bool SuperFly = false;
    // The control panels on which the character offers its transformation button; empty for one
    // that cannot transform.
    std::vector<ControlsType> TransformationControlsPanels;
    // The template the character's ragdoll is cloned from.
    Ref<GameObject> Ragdoll;

    bool Transforms() const { return !TransformationControlsPanels.empty(); }
};

}  // namespace vc
