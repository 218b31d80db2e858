#pragma once
// PanelAnimator: the animator of a UI panel that opens and closes on its bool "Open": two states,
// "Closed" (the default) and "Opened", whose enter hooks play the panel's PanelTween. Panel
// switchers set "Open" and never touch the tween themselves.
#include <memory>

#include "engine/anim/animator_controller.h"

namespace engine {

class Animator;
class GameObject;

class PanelAnimator {
public:
    static constexpr const char* kOpenParameter = "Open";

    // One shared controller for every panel.
    static std::shared_ptr<const AnimatorController> Controller();
    // Gives the object a PanelTween (when it has none) and an Animator playing Controller().
    static Animator* AddTo(GameObject& panel);
};

}  // namespace engine
