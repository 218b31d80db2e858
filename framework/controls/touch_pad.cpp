/*
 * Turns the position of one finger into axis values. OnEnable registers the axes and measures the
 * screen, OnPointerDown claims the finger through pointer_ and seeds the start positions, and
 * Update writes a value per frame while dragging. Release or disabling writes zero, so the last
 * movement does not stay on the axes.
 */
#include "framework/controls/touch_pad.h"

#include <algorithm>

#include "engine/ui/canvas.h"

namespace vc {

// Drag state, axes and the held finger are left out, so a copy starts idle.
TouchPad::TouchPad(const TouchPad& other)
    : GameBehaviour(other),
      AxesToUse(other.AxesToUse),
      Sensitivity(other.Sensitivity),
      ControlType(other.ControlType),
      HorizontalAxisName(other.HorizontalAxisName),
      VerticalAxisName(other.VerticalAxisName) {}

Vector3 TouchPad::UnitOrZero(Vector3 difference) {
    const float m = difference.Magnitude();
    return m > 0.00001f ? difference / m : Vector3::zero();
}

Vector3 TouchPad::PadDelta(ControlStyle style, Vector3 input, Vector3& onDown, Vector3 previous, float maxSide) {
    switch (style) {
        case ControlStyle::Look:
            onDown = previous;
            // A screen without a size reads as one pixel wide rather than dividing by zero.
            return (input - previous) / std::max(maxSide, 1.0f);
        case ControlStyle::Swipe:
            onDown = previous;
            // From (100, 50) to (103, 54) the difference (3, 4) becomes (0.6, 0.8), however fast
            // the finger moved.
            return UnitOrZero(input - onDown);
        default:
            return UnitOrZero(input - onDown);
    }
}

PointerEventData* TouchPad::pointerData() const { return pointer_.Record(); }

void TouchPad::OnEnable() {
    axes_.Register(AxesToUse, HorizontalAxisName, VerticalAxisName);
    const Vector2 screen = Canvas::ScreenSize();
    maxScreenSide = std::max(screen.x, screen.y);
}

void TouchPad::OnPointerDown(PointerEventData& eventData) {
    if (!pointer_.Take(eventData)) return;
    dragging = true;
    const Vector3 at(eventData.position, 0.0f);
    lastInput = at;
    // Absolute skips this, so an untouched onDownPosition stays zero, the screen origin.
    if (ControlType != ControlStyle::Absolute) {
        onDownPosition = at;
        previousTouchPos = at;
    }
}

void TouchPad::Update() {
    if (!dragging) return;
    // Without a record the last known position stands in.
    if (const PointerEventData* e = pointerData()) lastInput = Vector3(e->position, 0.0f);
    const Vector3 input = lastInput;
    const Vector3 delta = PadDelta(ControlType, input, onDownPosition, previousTouchPos, maxScreenSide);
    pointerDelta = delta;
    // Look and Swipe measure from here next frame, so a resting finger gives zero.
    previousTouchPos = input;
    axes_.Write(delta * Sensitivity);
}

void TouchPad::OnPointerUp(PointerEventData& eventData) {
    if (!pointer_.Owns(eventData)) return;
    pointer_.Release();
    dragging = false;
    axes_.Write(Vector3::zero());
}

void TouchPad::OnDisable() {
    // A pad switched off under a finger must not come back still dragging.
    pointer_.Release();
    dragging = false;
    axes_.Write(Vector3::zero());
    axes_.Remove();
}

}  // namespace vc
