#pragma once
// TouchPad: the look pad. While a finger is down it writes, each frame, how the finger moved (Look:
// the move since the last frame over the larger screen side; Swipe: the direction of that move;
// Relative and Absolute: the direction from the press point, or from the screen origin) to its named
// axes. It follows the finger that pressed it.
#include <string>

#include "engine/prelude.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/controls/axis_option.h"
#include "framework/controls/control_axes.h"
#include "framework/controls/held_pointer.h"

namespace vc {

class TouchPad : public GameBehaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    using AxisOption = vc::AxisOption;
    using ControlStyle = vc::ControlStyle;

    TouchPad() = default;
    TouchPad(const TouchPad& other);

    AxisOption AxesToUse = AxisOption::Both;
    float Sensitivity = 1.0f;
    ControlStyle ControlType = ControlStyle::Look;
    std::string HorizontalAxisName = "Horizontal";
    std::string VerticalAxisName = "Vertical";

    bool dragging = false;
    Vector3 onDownPosition{};
    Vector3 previousTouchPos{};
    Vector3 lastInput{};
    Vector3 pointerDelta{};
    float maxScreenSide = 1.0f;

    bool useX() const { return axes_.useX; }
    bool useY() const { return axes_.useY; }
    // The record of the finger now down, or null.
    PointerEventData* pointerData() const;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    // The unit vector of a difference, zero for a difference of at most 0.00001.
    static Vector3 UnitOrZero(Vector3 difference);
    // The pad value of one frame for a style; moves onDown to previous for Look and Swipe.
    static Vector3 PadDelta(ControlStyle style, Vector3 input, Vector3& onDown, Vector3 previous, float maxSide);

private:
    ControlAxes axes_;
    HeldPointer pointer_;
};

}  // namespace vc
