#pragma once
// LookControlsSwitcher: on the aim area. While a finger holds it the look pad gives way to the aim
// pad and the aim and fire buttons are held; letting go (or losing focus, or disabling the switcher)
// swaps back and releases them.
#include <string>
#include <vector>

#include "engine/prelude.h"
#include "engine/ui/pointer_event_data.h"

namespace vc {

class TouchPad;
class JoyPad;
class ButtonHandler;

class LookControlsSwitcher : public GameBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    LookControlsSwitcher() = default;
    LookControlsSwitcher(const LookControlsSwitcher& other);

    Ref<vc::TouchPad> TouchPad;
    Ref<vc::JoyPad> JoyPad;
    Ref<vc::ButtonHandler> ButtonHandler;
    std::vector<std::string> InputButtons{"Aim", "Fire"};

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void ResertLookControlsSwitcher();

private:
    static constexpr int kNoPointer = -1000;
    int pointerId_ = kNoPointer;
    bool holding_ = false;
};

}  // namespace vc
