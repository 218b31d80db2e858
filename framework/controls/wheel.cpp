/*
 * Converts finger angles into a clamped wheel angle and an axis value. Start measures the picture,
 * OnPointerDown shifts the wheel under the finger and passes the press to OnDrag, and OnDrag
 * accumulates angle steps in _currWheelAngle. After release FixedUpdate shrinks that angle towards
 * zero; it also turns the picture, held or not.
 */
#include "framework/controls/wheel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/touch_pad.h"

namespace vc {

Wheel::Wheel(const Wheel& other)
    : GameBehaviour(other),
      WheelImage(other.WheelImage),
      MaxMinRotationAngle(other.MaxMinRotationAngle),
      WheelMoveSmoothness(other.WheelMoveSmoothness),
      horizontalAxisName(other.horizontalAxisName) {}

void Wheel::Start() {
    wheelRect_ = WheelImage ? WheelImage->GetComponent<RectTransform>() : nullptr;
    // Without a picture the centre and radius stay zero, and the wheel steers around the press
    // point.
    if (wheelRect_ == nullptr) return;
    _startPos = Vector3(wheelRect_->position());
    _wheelStartPos = _startPos;
    const Rect r = wheelRect_->rect();
    // Local units to screen pixels: how far the picture's unit step lands on screen.
    const UiFrame f = wheelRect_->frame();
    const float scale = f.toScreen.MultiplyVector({1.0f, 0.0f}).Magnitude();
    _wheelRadius = std::min(r.width, r.height) * 0.5f * scale;
}

void Wheel::OnEnable() {
    horizontalVirtualAxis = VirtualInput::RegisterVirtualAxis(horizontalAxisName);
    _isSteering = false;
}

void Wheel::UpdateVirtualAxes(float value) {
    // An angle of 270 with a limit of 540 reads 0.5; a zero limit reads 0 instead of dividing by
    // zero.
    horizontalVirtualAxis.Update(MaxMinRotationAngle != 0.0f ? value / MaxMinRotationAngle : 0.0f);
}

void Wheel::OnPointerDown(PointerEventData& eventData) {
    if (pointerId_ != kNoPointer) return;
    pointerId_ = eventData.pointerId;
    eventData.useDragThreshold = false;
    const Vector3 finger(eventData.position, 0.0f);
    const Vector3 u = TouchPad::UnitOrZero(finger - _startPos);
    // Puts the finger on the rim: with the centre at (200, 200), radius 100 and finger (230, 240),
    // u is (0.6, 0.8) and the centre moves to (170, 160).
    _tempWheelPos = finger - u * _wheelRadius;
    _tempWheelPos.z = 0.0f;
    if (wheelRect_ != nullptr) wheelRect_->SetPosition({_tempWheelPos.x, _tempWheelPos.y});
    OnDrag(eventData);
}

void Wheel::OnDrag(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    const Vector3 v = TouchPad::UnitOrZero(Vector3(eventData.position, 0.0f) - _tempWheelPos);
    // A finger on the centre has no angle: it keeps the last one (no step) instead of a NaN.
    const float a = v == Vector3::zero() ? _angleNew : std::atan(v.y / v.x) * Mathf::Rad2Deg;
    if (!_isSteering) {
        _isSteering = true;
        // The first angle is only a reference, so pressing does not turn the wheel.
        _angleOld = _angleNew = a;
    } else {
        _angleOld = _angleNew;
        _angleNew = a;
    }
    // A move from 89 to -89 gives -178, which is dropped below, and the next step counts from -89.
    float step = _angleNew - _angleOld;
    // The arc tangent jumps by 180 where the finger crosses the vertical through the centre.
    if (std::fabs(step) > 90.0f) step = 0.0f;
    _currWheelAngle = Mathf::Clamp(_currWheelAngle + step, -MaxMinRotationAngle, MaxMinRotationAngle);
    UpdateVirtualAxes(_currWheelAngle);
}

void Wheel::OnPointerUp(PointerEventData& eventData) {
    if (eventData.pointerId != pointerId_) return;
    pointerId_ = kNoPointer;
    _isSteering = false;
    if (wheelRect_ != nullptr) wheelRect_->SetPosition({_wheelStartPos.x, _wheelStartPos.y});
}

void Wheel::FixedUpdate() {
    if (!_isSteering && _currWheelAngle != 0.0f) {
        // With a time step of 0.02 and smoothness 1, 100 becomes 98; the clamp keeps a large
        // factor from overshooting zero.
        _currWheelAngle += (0.0f - _currWheelAngle) * Mathf::Clamp01(Time::deltaTime() * WheelMoveSmoothness);
        UpdateVirtualAxes(_currWheelAngle);
    }
    if (WheelImage) WheelImage->transform().SetLocalEulerAngles({0.0f, 0.0f, _currWheelAngle});
}

void Wheel::OnDisable() {
    pointerId_ = kNoPointer;
    _isSteering = false;
    horizontalVirtualAxis.Remove();
}

}  // namespace vc
