/*
 * Event driven: nothing is polled per frame. A press takes the finger, each drag event moves the
 * thumb and passes the deflection to UpdateVirtualAxes, and between events the axes keep the last
 * value written. Release therefore has to write zero itself as well as free the finger and put the
 * parts back. The axes exist only between OnEnable and OnDisable.
 */
#include "framework/controls/joystick.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/log.h"
#include "engine/ui/rect_transform.h"
#include "framework/flow/game_manager.h"

namespace vc {

namespace {
std::string Vec3Text(Vector3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}
}  // namespace

// Copies settings only; start positions, cached rects, axes and the held finger belong to each
// stick itself.
Joystick::Joystick(const Joystick& other)
    : GameBehaviour(other),
      DebugLog(other.DebugLog),
      MovementRange(other.MovementRange),
      Thumb(other.Thumb),
      Base(other.Base),
      StaticPosition(other.StaticPosition),
      InputModefaer(other.InputModefaer),
      axesToUse(other.axesToUse),
      horizontalAxisName(other.horizontalAxisName),
      verticalAxisName(other.verticalAxisName) {}

void Joystick::CacheParts() {
    thumbRect_ = Thumb ? Thumb->GetComponent<RectTransform>() : nullptr;
    baseRect_ = Base ? Base->GetComponent<RectTransform>() : nullptr;
    // Read before any drag moves the parts, since ResetPositions returns them to these values.
    if (thumbRect_ != nullptr) thumbStartPosition = Vector3(thumbRect_->anchoredPosition());
    if (baseRect_ != nullptr) baseStartPosition = Vector3(baseRect_->anchoredPosition());
}

void Joystick::Awake() { CacheParts(); }

void Joystick::OnEnable() {
    if (thumbRect_ == nullptr || baseRect_ == nullptr) CacheParts();
    axes_.Register(axesToUse, horizontalAxisName, verticalAxisName);
    ResetPositions();
}

void Joystick::ResetPositions() {
    if (thumbRect_ != nullptr) thumbRect_->SetAnchoredPosition({thumbStartPosition.x, thumbStartPosition.y});
    if (baseRect_ != nullptr) baseRect_->SetAnchoredPosition({baseStartPosition.x, baseStartPosition.y});
}

void Joystick::UpdateVirtualAxes(Vector3 value) {
    if (DebugLog && GameManager::ShowDebugs) Log::Info(Vec3Text(value));
    // A range of 0 or less has no deflection to measure.
    const Vector3 delta = MovementRange > 0 ? value / static_cast<float>(MovementRange) : Vector3::zero();
    // The curve sees only the size of the deflection and the sign is put back after, so one curve
    // from 0 to 1 serves both directions. With range 100 and the default line, -50 becomes -0.5.
    // Releasing passes zero through here too, so the curve's value at 0 decides what a stick at
    // rest writes.
    const Vector3 shaped{Mathf::Sign(delta.x) * InputModefaer.Evaluate(std::fabs(delta.x)),
                         Mathf::Sign(delta.y) * InputModefaer.Evaluate(std::fabs(delta.y)),
                         Mathf::Sign(delta.z) * InputModefaer.Evaluate(std::fabs(delta.z))};
    axes_.Write(shaped);
    if (DebugLog && GameManager::ShowDebugs) Log::Info(Vec3Text(delta) + " -> " + Vec3Text(shaped));
}

void Joystick::OnPointerDown(PointerEventData& eventData) {
    if (!pointer_.Take(eventData)) return;
    // The knob must follow the finger from its first move.
    eventData.useDragThreshold = false;
    // A fixed stick treats the press as a drag, so pressing off centre deflects it at once. A
    // floating one puts both parts under the finger and starts with no deflection.
    if (StaticPosition) {
        OnDrag(eventData);
        return;
    }
    if (thumbRect_ != nullptr) thumbRect_->SetPosition(eventData.position);
    if (baseRect_ != nullptr) baseRect_->SetPosition(eventData.position);
}

void Joystick::OnDrag(PointerEventData& eventData) {
    if (!pointer_.Owns(eventData) || thumbRect_ == nullptr || baseRect_ == nullptr) return;
    const Vector2 basePos = baseRect_->position();
    Vector2 target = eventData.position;
    // Keeps the thumb level with the base on an unused axis, whatever the finger does there.
    if (!axes_.useX) target.x = basePos.x;
    if (!axes_.useY) target.y = basePos.y;
    thumbRect_->SetPosition(target);
    const Vector2 baseLocal = baseRect_->localPosition();
    // Placing the thumb in screen space and reading it back gives the offset in local units, the
    // same units as MovementRange.
    const Vector2 d = thumbRect_->localPosition() - baseLocal;
    const float range = static_cast<float>(MovementRange);
    Vector2 onCircle = d;
    if (d.Magnitude() > range) onCircle = d.Normalized() * range;
    thumbRect_->SetLocalPosition(baseLocal + onCircle);
    // The value is clamped to a square, so a diagonal at the rim reads full on both axes.
    const float r = range > 0.0f ? range : 0.0f;
    // Uses the raw offset, not the thumb's place on the circle. With range 100 and the finger 120
    // right and 120 up, the thumb sits at about (70.7, 70.7) but the value is (100, 100).
    UpdateVirtualAxes({Mathf::Clamp(d.x, -r, r), Mathf::Clamp(d.y, -r, r), 0.0f});
}

void Joystick::Release() {
    pointer_.Release();
    ResetPositions();
    UpdateVirtualAxes(Vector3::zero());
}

void Joystick::OnPointerUp(PointerEventData& eventData) {
    if (pointer_.Owns(eventData)) Release();
}

void Joystick::OnEndDrag(PointerEventData& eventData) {
    // A lift can arrive as both pointer up and end of drag; whichever comes first frees the
    // finger, and the other then finds it no longer owned.
    if (pointer_.Owns(eventData)) Release();
}

void Joystick::OnApplicationPause(bool paused) {
    (void)paused;
    // Runs on pausing and on resuming alike, so a finger lifted while the application was away
    // can't leave the stick deflected.
    Release();
}

void Joystick::OnDisable() {
    // Zero is written while the axes are still registered; Remove has to stay last.
    UpdateVirtualAxes(Vector3::zero());
    pointer_.Release();
    ResetPositions();
    axes_.Remove();
}

}  // namespace vc
