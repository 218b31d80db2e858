#pragma once
// EventSystem: turns pointer input (touches and the mouse, several at once) into UI events. The
// input layer injects each pointer's down, move, up and cancel in screen pixels (origin at the
// bottom-left); the event system finds the top-most raycast-target graphic under the point (higher
// canvas sorting order first, then later siblings over earlier ones, skipping inactive objects,
// disabled graphics and subtrees whose CanvasGroup does not block raycasts, and points clipped
// away by a RectMask2D) and sends enter/exit, down, up, click and the drag events.
// A click reaches the object that took the press only when the pointer is released over it and no
// other object took over the press as a drag. One event system serves the whole process.
#include <deque>
#include <memory>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Runtime;

enum class PointerPhase { Down, Move, Up, Cancel };

class EventSystem {
public:
    // The mouse's pointer id. Touches use their finger ids (0 and up): a touch ends with its
    // release, the mouse keeps hovering after it.
    static constexpr int kMousePointerId = -1;

    static EventSystem* current();
    // Feeds one pointer event to the current event system. Returns whether the point is over a UI
    // element after the event.
    static bool InjectPointer(int pointerId, PointerPhase phase, Vector2 position);

    bool Inject(int pointerId, PointerPhase phase, Vector2 position);
    // Whether that pointer was over a raycast-target UI element at its last event.
    bool IsPointerOverGameObject(int pointerId = kMousePointerId) const;
    // The top-most raycast-target object under a screen point, or null.
    GameObject* RaycastTopmost(Vector2 screen) const;
    // The record of a pointer seen before, or null.
    PointerEventData* GetPointer(int pointerId);
    // Forgets every pointer (without sending events).
    void Reset();

    // How far (pixels) a pressed pointer must move before a drag begins.
    float pixelDragThreshold = 10.0f;

private:
    PointerEventData& Pointer(int pointerId);
    void BindToRuntime();
    void UpdateHover(PointerEventData& e, GameObject* target);
    void Press(PointerEventData& e, GameObject* target);
    void Release(PointerEventData& e, GameObject* target, bool cancelled);

    struct Slot {
        std::unique_ptr<PointerEventData> data;
        std::vector<Ref<GameObject>> hovered;
    };
    Slot& SlotOf(PointerEventData& e);

    std::deque<Slot> pointers_;
    Runtime* boundRuntime_ = nullptr;
};

}  // namespace engine
