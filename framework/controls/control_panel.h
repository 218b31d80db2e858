#pragma once
// ControlPanel: the root of one on-screen control panel, of one ControlsType. Opening and closing
// switch the panel's sticks and pads on and off (each kind of panel knows its own); the panel's
// animator plays its open and close on the flag "Open".
#include "engine/prelude.h"
#include "framework/controls/controls_type.h"

namespace engine {
class Animator;
}

namespace vc {

class ControlPanel : public GameBehaviour {
public:
    ControlPanel() = default;
    ControlPanel(const ControlPanel& other) : GameBehaviour(other), ControlsType(other.ControlsType) {}

    vc::ControlsType ControlsType = vc::ControlsType::None;

    virtual void OnOpen() {}
    virtual void OnClose() {}
    vc::ControlsType GetPanelType() const { return ControlsType; }
    engine::Animator* GetPanelAnimator();

protected:
    // Sets a component on or off when it is there.
    template <class T>
    static void Switch(const Ref<T>& component, bool on) {
        if (component) component->SetEnabled(on);
    }
    static void Show(const Ref<GameObject>& object, bool shown) {
        if (object) object->SetActive(shown);
    }

private:
    Ref<engine::Animator> panelAnimator;
};

}  // namespace vc
