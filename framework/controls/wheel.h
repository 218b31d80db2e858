#pragma once
// Wheel: the on-screen steering wheel. A finger on the rim turns it; each drag adds the change of
// the finger's angle around the wheel's centre, up to MaxMinRotationAngle each way, and the axis
// reads angle / MaxMinRotationAngle (counter-clockwise positive). Released, it returns to the centre
// over the following physics steps.
#include <string>

#include "engine/input/virtual_input.h"
#include "engine/prelude.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {
class RectTransform;
}

namespace vc {

class Wheel : public GameBehaviour, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    Wheel() = default;
    Wheel(const Wheel& other);

    Ref<GameObject> WheelImage;
    float MaxMinRotationAngle = 540.0f;
    float WheelMoveSmoothness = 1.0f;
    std::string horizontalAxisName = "Horizontal";

    Vector3 _startPos{};
    Vector3 _wheelStartPos{};
    Vector3 _tempWheelPos{};
    float _wheelRadius = 0.0f;
    bool _isSteering = false;
    float _currWheelAngle = 0.0f;
    float _angleOld = 0.0f;
    float _angleNew = 0.0f;

    void Start() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDisable() override;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;

    void UpdateVirtualAxes(float value);

private:
    RectTransform* wheelRect_ = nullptr;
    VirtualAxis horizontalVirtualAxis;
    static constexpr int kNoPointer = -1000;
    int pointerId_ = kNoPointer;
};

}  // namespace vc
