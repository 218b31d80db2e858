#pragma once
// JoyPad: the aim control, a stick and a pad in one. While the finger moves it writes the pad value
// (by PadControlStyle); while it rests it writes the stick deflection through a dead zone. The base
// follows the thumb so the stick never runs out of travel, kept MovementRange from the screen edges.
// It follows the finger that pressed it.
#include <string>

#include "engine/prelude.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/controls/axis_option.h"
#include "framework/controls/control_axes.h"
#include "framework/controls/held_pointer.h"

namespace engine {
class RectTransform;
}

namespace vc {

class JoyPad : public GameBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    using AxisOption = vc::AxisOption;
    using ControlStyle = vc::ControlStyle;

    JoyPad() = default;
    JoyPad(const JoyPad& other);

    int MovementRange = 100;
    Ref<GameObject> Thumb;
    Ref<GameObject> Base;
    AxisOption AxesToUse = AxisOption::Both;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";
    ControlStyle PadControlStyle = ControlStyle::Swipe;
    bool UseJoy = true;
    bool UsePad = true;
    float JoySensitivity = 1.0f;
    float JoySensitivityLimit = 0.0f;
    float Multipler = 1.0f;

    bool dragging = false;
    Vector3 onDownPosition{};
    Vector3 previousTouchPos{};
    Vector3 pointerDelta{};
    float maxScreenSide = 1.0f;
    Vector3 thumbStartPosition{};
    Vector3 baseStartPosition{};

    bool useX() const { return axes_.useX; }
    bool useY() const { return axes_.useY; }
    PointerEventData* pointerData() const;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void ResetJoyPad();
    void ResetJoypadPosition();
    // Dead zone: 0 up to minLimit * maxVal, then linear to maxVal at full travel.
    static float ClampTwoSided(float subject, float maxVal, float minLimit);

private:
    void CacheParts();
    float PixelsPerUnit() const;

    RectTransform* thumbRect_ = nullptr;
    RectTransform* baseRect_ = nullptr;
    ControlAxes axes_;
    HeldPointer pointer_;
};

}  // namespace vc
