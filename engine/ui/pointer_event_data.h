#pragma once
// Pointer events of the UI: PointerEventData (one record per finger or mouse, kept and updated for
// as long as the event system lives, so a control may hold on to it while its finger is down) and
// the handler interfaces a component implements to hear them. The event system sends each event to
// the first object, from the one under the pointer up its parents, that has an enabled component
// implementing the handler.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"

namespace engine {

class PointerEventData {
public:
    int pointerId = 0;
    // Screen pixels, origin at the bottom-left.
    Vector2 position{};
    // Change of position since the pointer's previous event.
    Vector2 delta{};
    Vector2 pressPosition{};
    // A drag has begun (the pointer moved past the drag threshold while pressed).
    bool dragging = false;
    // The press can still become a click (no drag was handed to another object).
    bool eligibleForClick = false;
    // Set to false in OnPointerDown to have drags begin with the first move (a stick that must
    // follow the finger at once); reset to true at every press.
    bool useDragThreshold = true;

    // The object under the pointer, the one that took the press, the one under the press and the
    // one being dragged; null when none (or when destroyed).
    GameObject* pointerEnter() const { return enter_.get(); }
    GameObject* pointerPress() const { return press_.get(); }
    GameObject* rawPointerPress() const { return rawPress_.get(); }
    GameObject* pointerDrag() const { return drag_.get(); }
    GameObject* pointerCurrentRaycast() const { return raycast_.get(); }

    bool used() const { return used_; }
    void Use() { used_ = true; }

private:
    Ref<GameObject> enter_;
    Ref<GameObject> press_;
    Ref<GameObject> rawPress_;
    Ref<GameObject> drag_;
    Ref<GameObject> raycast_;
    bool used_ = false;
    bool pressed_ = false;

    friend class EventSystem;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
// Sent on release to the object that took the press, when the pointer is still over it.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
