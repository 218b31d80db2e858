/*
 * Turns one held finger into axis values. OnPointerDown takes the finger and places thumb and base
 * under it; from then on Update reads the finger's current position each frame, moves the parts
 * and writes either the pad or the stick value. Lifting the finger, losing its record, an
 * application pause or disabling all end in ResetJoyPad, which restores the parts, frees the
 * finger and zeroes the axes.
 */
#include "framework/controls/joy_pad.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/controls/touch_pad.h"

namespace vc {

// Copies settings only. The held finger, drag state, cached rects and axes start fresh, so a copy
// made during a drag is not itself being dragged.
JoyPad::JoyPad(const JoyPad& other)
    : GameBehaviour(other),
      MovementRange(other.MovementRange),
      Thumb(other.Thumb),
      Base(other.Base),
      AxesToUse(other.AxesToUse),
      HorizontalAxisName(other.HorizontalAxisName),
      VerticalAxisName(other.VerticalAxisName),
      PadControlStyle(other.PadControlStyle),
      UseJoy(other.UseJoy),
      UsePad(other.UsePad),
      JoySensitivity(other.JoySensitivity),
      JoySensitivityLimit(other.JoySensitivityLimit),
      Multipler(other.Multipler) {}

float JoyPad::ClampTwoSided(float subject, float maxVal, float minLimit) {
    // A limit of 1 would divide by zero below; such settings, and a NaN input, read as no
    // deflection.
    if (minLimit >= 1.0f || maxVal <= 0.0f || minLimit < 0.0f || std::isnan(subject)) return 0.0f;
    const float sign = subject >= 0.0f ? 1.0f : -1.0f;
    // With maxVal 100 and minLimit 0.2, a subject of 60 gives (60 - 20) / 0.8 = 50, and 100 gives
    // 80 / 0.8 = 100. Dividing by the remaining travel makes the output start from 0 at the dead
    // zone's edge instead of jumping.
    return sign * Mathf::Clamp(std::fabs(subject) - maxVal * minLimit, 0.0f, (1.0f - minLimit) * maxVal) /
           (1.0f - minLimit);
}

void JoyPad::CacheParts() {
    thumbRect_ = Thumb ? Thumb->GetComponent<RectTransform>() : nullptr;
    baseRect_ = Base ? Base->GetComponent<RectTransform>() : nullptr;
    // These are the positions a reset returns to, so they must be read while the parts are at
    // rest.
    if (thumbRect_ != nullptr) thumbStartPosition = Vector3(thumbRect_->anchoredPosition());
    if (baseRect_ != nullptr) baseStartPosition = Vector3(baseRect_->anchoredPosition());
}

void JoyPad::Awake() { CacheParts(); }

void JoyPad::Start() {
    if (thumbRect_ == nullptr) CacheParts();
    if (onDownPosition == Vector3::zero() && thumbRect_ != nullptr) {
        onDownPosition = Vector3(thumbRect_->position());
        previousTouchPos = onDownPosition;
    }
}

void JoyPad::OnEnable() {
    axes_.Register(AxesToUse, HorizontalAxisName, VerticalAxisName);
    const Vector2 screen = Canvas::ScreenSize();
    maxScreenSide = std::max(screen.x, screen.y);
}

PointerEventData* JoyPad::pointerData() const { return pointer_.Record(); }

float JoyPad::PixelsPerUnit() const {
    if (baseRect_ == nullptr) return 1.0f;
    const Transform* parent = baseRect_->transform().parent();
    if (parent == nullptr) return 1.0f;
    // Length on screen of one unit of the base's parent. It turns MovementRange, which is in local
    // units, into pixels for the edge margin.
    const float s = ui_detail::FrameOf(*parent->gameObject()).toScreen.MultiplyVector({1.0f, 0.0f}).Magnitude();
    return s > 0.0f ? s : 1.0f;
}

void JoyPad::OnPointerDown(PointerEventData& eventData) {
    if (!pointer_.Take(eventData)) return;
    if (thumbRect_ == nullptr || baseRect_ == nullptr) CacheParts();
    dragging = true;
    if (thumbRect_ != nullptr) thumbRect_->SetPosition(eventData.position);
    if (baseRect_ != nullptr) baseRect_->SetPosition(eventData.position);
    // In Absolute style the reference point stays where Start put it, at the thumb's resting
    // position, instead of moving to each press.
    if (PadControlStyle != ControlStyle::Absolute) {
        onDownPosition = Vector3(eventData.position, 0.0f);
        previousTouchPos = onDownPosition;
    }
}

void JoyPad::Update() {
    if (!dragging || !(UseJoy || UsePad)) return;
    const PointerEventData* record = pointerData();
    if (record == nullptr) {
        // The finger's record is gone (the event system was reset): let go instead of aiming at the
        // screen origin.
        ResetJoyPad();
        return;
    }
    const Vector3 input(record->position, 0.0f);
    Vector2 d{};
    if (thumbRect_ != nullptr && baseRect_ != nullptr) {
        const Vector2 basePos = baseRect_->position();
        Vector2 target{input.x, input.y};
        // An unused axis takes the base's coordinate, so the thumb slides along the other axis
        // only.
        if (!axes_.useX) target.x = basePos.x;
        if (!axes_.useY) target.y = basePos.y;
        thumbRect_->SetPosition(target);
        // The position was set in screen space and is read back in local space, where
        // MovementRange applies.
        const Vector2 thumbLocal = thumbRect_->localPosition();
        d = thumbLocal - baseRect_->localPosition();
        const float range = static_cast<float>(MovementRange);
        Vector2 c = d;
        if (d.Magnitude() > range && range > 0.0f) c = d.Normalized() * range;
        // Drags the base along once the thumb is out of range: with range 100 and the thumb 150 to
        // the right, the base moves 50 and the thumb stays under the finger.
        baseRect_->SetLocalPosition(thumbLocal - c);
        // Keep the base MovementRange away from every screen edge.
        const Vector2 screen = Canvas::ScreenSize();
        const float margin = std::max(range, 0.0f) * PixelsPerUnit();
        Vector2 p = baseRect_->position();
        // On a screen of 1000 pixels with a margin of 150, x stays within 150 to 850. A screen too
        // narrow for both margins would cross the clamp's bounds, so the base is centred instead.
        p.x = screen.x > 2.0f * margin ? Mathf::Clamp(p.x, margin, screen.x - margin) : screen.x * 0.5f;
        p.y = screen.y > 2.0f * margin ? Mathf::Clamp(p.y, margin, screen.y - margin) : screen.y * 0.5f;
        baseRect_->SetPosition(p);
    }
    if (UsePad) {
        const Vector3 pad = TouchPad::PadDelta(PadControlStyle, input, onDownPosition, previousTouchPos, maxScreenSide);
        pointerDelta = pad;
        previousTouchPos = input;
        // A moving finger uses the pad value; a resting one gives zero and falls through to the
        // stick. Without the stick the zero itself is written, so the axes don't keep the last
        // movement.
        if (!UseJoy || pad != Vector3::zero()) {
            axes_.Write(pad * Multipler);
            return;
        }
    }
    const float range = static_cast<float>(MovementRange);
    // d was measured before the base caught up and may exceed the range; ClampTwoSided caps it, so
    // the result stays within -1 to 1 before JoySensitivity.
    const Vector3 stick = range > 0.0f
                              ? Vector3(ClampTwoSided(d.x, range, JoySensitivityLimit) / range,
                                        ClampTwoSided(d.y, range, JoySensitivityLimit) / range, 0.0f) *
                                    JoySensitivity
                              : Vector3::zero();
    pointerDelta = stick;
    axes_.Write(stick * Multipler);
}

void JoyPad::ResetJoypadPosition() {
    if (thumbRect_ == nullptr || baseRect_ == nullptr) CacheParts();
    if (thumbRect_ != nullptr) thumbRect_->SetAnchoredPosition({thumbStartPosition.x, thumbStartPosition.y});
    if (baseRect_ != nullptr) baseRect_->SetAnchoredPosition({baseStartPosition.x, baseStartPosition.y});
}

void JoyPad::ResetJoyPad() {
    ResetJoypadPosition();
    // HeldPointer refuses new fingers while one is held, so without this release no later press
    // would be taken.
    pointer_.Release();
    dragging = false;
    axes_.Write(Vector3::zero());
}

void JoyPad::OnPointerUp(PointerEventData& eventData) {
    if (pointer_.Owns(eventData)) ResetJoyPad();
}

void JoyPad::OnApplicationPause(bool paused) {
    (void)paused;
    ResetJoyPad();
}

void JoyPad::OnDisable() {
    // The reset writes zeros, so it has to come before the axes are removed.
    ResetJoyPad();
    axes_.Remove();
}

}  // namespace vc
