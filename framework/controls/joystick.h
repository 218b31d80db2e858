#pragma once
// Joystick: the on-screen move stick. A finger drags the thumb inside a circle around the base and
// the stick writes the deflection, shaped by a response curve, to its named virtual axes. A floating
// stick (StaticPosition off) jumps to where the finger comes down. The stick follows the finger that
// pressed it; other fingers landing on it are ignored until that one lifts.
#include <string>

#include "engine/anim/animation_curve.h"
#include "engine/prelude.h"
#include "engine/ui/pointer_event_data.h"
#include "framework/controls/axis_option.h"
#include "framework/controls/control_axes.h"
#include "framework/controls/held_pointer.h"

namespace engine {
class RectTransform;
}

namespace vc {

class Joystick : public GameBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    using AxisOption = vc::AxisOption;

    Joystick() = default;
    Joystick(const Joystick& other);

    bool DebugLog = false;
    int MovementRange = 100;
    Ref<GameObject> Thumb;
    Ref<GameObject> Base;
    bool StaticPosition = false;
    AnimationCurve InputModefaer = AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    AxisOption axesToUse = AxisOption::Both;
    std::string horizontalAxisName = "Horizontal";
    std::string verticalAxisName = "Vertical";

    bool useX() const { return axes_.useX; }
    bool useY() const { return axes_.useY; }
    Vector3 thumbStartPosition{};
    Vector3 baseStartPosition{};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

    // Writes value / MovementRange through the response curve to the used axes.
    void UpdateVirtualAxes(Vector3 value);

private:
    void CacheParts();
    void ResetPositions();
    void Release();

    RectTransform* thumbRect_ = nullptr;
    RectTransform* baseRect_ = nullptr;
    ControlAxes axes_;
    HeldPointer pointer_;
};

}  // namespace vc
