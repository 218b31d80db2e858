/*
 * Turns raw pointer events into handler calls on UI objects. Inject is the entry: it finds the
 * pointer's record, raycasts the root canvases from the top down, stores position and hit in the
 * record, and then lets the phase decide between hover, press, drag and release. Those steps look
 * up the parents for an object that handles the event and call its handlers through Send. Handlers
 * may destroy objects or inject further events, so targets are held in Refs and read again after a
 * send, and the record is updated before a handler is called wherever the handler could depend on
 * it.
 */
#include "engine/ui/event_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/ui_kind.h"

namespace engine {

namespace {

// Finds the first component that implements the handler and is active. A component that is no
// Behaviour has no enabled state and counts as active.
template <class Handler>
Handler* HandlerOn(GameObject& g) {
    for (Component* c : g.components()) {
        auto* h = dynamic_cast<Handler*>(c);
        if (h == nullptr) continue;
        const auto* b = dynamic_cast<const Behaviour*>(c);
        if (b == nullptr || b->isActiveAndEnabled()) return h;
    }
    return nullptr;
}

// The first object from 'start' up its parents with an enabled handler of that kind.
template <class Handler>
GameObject* HandlerObject(GameObject* start) {
    for (GameObject* g = start; g != nullptr;
         g = g->transform().parent() != nullptr ? g->transform().parent()->gameObject() : nullptr) {
        if (HandlerOn<Handler>(*g) != nullptr) return g;
    }
    return nullptr;
}

// Calls every enabled handler of that kind on the object. A handler may destroy or deactivate
// things; the object is re-checked through its Ref each time.
template <class Handler, class Fn>
void Send(GameObject* target, Fn fn) {
    if (target == nullptr) return;
    Ref<GameObject> ref(target);
    // The count is fixed at the start, so components a handler adds don't receive the event that
    // is being sent. The index check in the loop covers the opposite case, a list that became
    // shorter.
    const std::size_t n = target->components().size();
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* g = ref.get();
        if (g == nullptr || i >= g->components().size()) return;
        Component* c = g->components()[i];
        auto* h = dynamic_cast<Handler*>(c);
        if (h == nullptr) continue;
        const auto* b = dynamic_cast<const Behaviour*>(c);
        if (b != nullptr && !b->isActiveAndEnabled()) continue;
        fn(*h);
    }
}

// Depth-first search for the top-most hit, in the reverse of sibling order: later siblings first,
// and children before the object's own graphics. The groups and masks are checked before
// descending, because either can rule out the object together with everything below it.
GameObject* RaycastWalk(GameObject& g, const UiFrame& frame, Vector2 point) {
    for (const Component* c : g.components()) {
        const std::uint16_t kind = c->kindBits();
        if ((kind & ui_kind::kCanvasGroup) != 0) {
            const auto* group = static_cast<const CanvasGroup*>(c);
            if (group->enabled() && !group->blocksRaycasts) return nullptr;
        }
        if ((kind & ui_kind::kRectMask) != 0 && static_cast<const RectMask2D*>(c)->enabled() &&
            !frame.ContainsScreenPoint(point)) {
            return nullptr;
        }
    }
    const auto& kids = g.transform().children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        GameObject& child = *(*it)->gameObject();
        // The object's own flag is enough: the walk starts from a canvas that is active in the
        // hierarchy and never enters an inactive child.
        if (!child.activeSelf()) continue;
        if (GameObject* hit = RaycastWalk(child, ui_detail::ChildFrame(child, frame), point)) return hit;
    }
    const auto& comps = g.components();
    for (auto it = comps.rbegin(); it != comps.rend(); ++it) {
        if (((*it)->kindBits() & ui_kind::kGraphic) == 0) continue;
        const auto* graphic = static_cast<const Graphic*>(*it);
        if (graphic->enabled() && graphic->raycastTarget && graphic->Raycast(frame, point)) return &g;
    }
    return nullptr;
}

// A null object has no ancestors, so the answer is false; UpdateHover relies on this to leave
// everything when the target is null.
bool IsAncestorOrSelf(const GameObject* maybeAncestor, const GameObject* g) {
    for (const Transform* t = g != nullptr ? &g->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (t->gameObject() == maybeAncestor) return true;
    }
    return false;
}

}  // namespace

EventSystem* EventSystem::current() {
    static EventSystem system;
    return &system;
}

bool EventSystem::InjectPointer(int pointerId, PointerPhase phase, Vector2 position) {
    return current()->Inject(pointerId, phase, position);
}

void EventSystem::BindToRuntime() {
    Runtime* rt = Runtime::Current();
    // Usually the runtime is unchanged and this returns, so it can run on every event.
    if (rt == boundRuntime_) return;
    // Pointers held in an earlier run refer to objects that are gone.
    Reset();
    boundRuntime_ = rt;
    if (rt != nullptr) {
        // Capturing this is sound for the process-wide instance from current(), which outlives the
        // runtimes. Clearing the bound pointer makes the next event bind afresh.
        rt->applicationQuitting.Add([this] {
            Reset();
            boundRuntime_ = nullptr;
        });
    }
}

// Records are blanked in place and keep their slot and id, so a reference held by an Inject in
// progress stays valid when a handler causes a reset. GetPointer still finds a blanked record.
void EventSystem::Reset() {
    for (Slot& s : pointers_) {
        const int id = s.data->pointerId;
        *s.data = PointerEventData{};
        s.data->pointerId = id;
        s.hovered.clear();
    }
}

// Creates the record on first sight of an id, whereas GetPointer only looks. Slots are not
// removed, so there is one for each id ever used.
PointerEventData& EventSystem::Pointer(int pointerId) {
    for (Slot& s : pointers_) {
        if (s.data->pointerId == pointerId) return *s.data;
    }
    Slot slot;
    slot.data = std::make_unique<PointerEventData>();
    slot.data->pointerId = pointerId;
    pointers_.push_back(std::move(slot));
    return *pointers_.back().data;
}

EventSystem::Slot& EventSystem::SlotOf(PointerEventData& e) {
    for (Slot& s : pointers_) {
        if (s.data.get() == &e) return s;
    }
    return pointers_.front();  // never reached: every record lives in a slot
}

PointerEventData* EventSystem::GetPointer(int pointerId) {
    for (Slot& s : pointers_) {
        if (s.data->pointerId == pointerId) return s.data.get();
    }
    return nullptr;
}

GameObject* EventSystem::RaycastTopmost(Vector2 screen) const {
    ui_detail::EnsureLayout();
    const std::vector<Canvas*>& canvases = Canvas::RootCanvases();
    // The roots are sorted lowest first, so the reverse walk asks the top canvas first; among
    // equal orders the one enabled last wins.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        GameObject& root = *(*it)->gameObject();
        if (GameObject* hit = RaycastWalk(root, (*it)->rootFrame(), screen)) return hit;
    }
    return nullptr;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    for (const Slot& s : pointers_) {
        // Answers from the hit stored at the pointer's last event and casts no new ray, so a UI
        // that has moved since is not noticed until the next event.
        if (s.data->pointerId == pointerId) return s.data->raycast_.get() != nullptr;
    }
    return false;
}

void EventSystem::UpdateHover(PointerEventData& e, GameObject* target) {
    // This reference is held across handler calls. A handler that injects a new pointer id appends
    // a slot, and appending to a deque leaves references to its elements valid, which a vector
    // would not.
    Slot& slot = SlotOf(e);
    // A null target goes on even when enter_ is null too: the entered object may have been
    // destroyed while its parents are still hovered and waiting for their exit.
    if (target == e.enter_.get() && target != nullptr) return;
    // Handlers may destroy objects: everything is read again through Refs after each send.
    const Ref<GameObject> targetRef(target);
    // Leave what is no longer under the pointer, deepest first.
    for (std::size_t i = 0; i < slot.hovered.size(); ++i) {
        GameObject* g = slot.hovered[i].get();
        // Objects that also contain the new target stay hovered. Moving from an icon in a button
        // to a label beside that button, in the same panel, leaves the icon and the button but not
        // the panel.
        if (g == nullptr || IsAncestorOrSelf(g, targetRef.get())) continue;
        // Cleared before the send, so an event injected by the exit handler doesn't send the same
        // exit again.
        slot.hovered[i].Reset();
        Send<IPointerExitHandler>(g, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    std::erase_if(slot.hovered, [](const Ref<GameObject>& r) { return r.get() == nullptr; });
    e.enter_ = targetRef.get();
    // Enter the new chain up to what was already hovered, deepest first.
    Ref<GameObject> current = targetRef;
    while (GameObject* g = current.get()) {
        const bool already = std::any_of(slot.hovered.begin(), slot.hovered.end(),
                                         [g](const Ref<GameObject>& r) { return r.get() == g; });
        if (already) break;
        const Transform* parent = g->transform().parent();
        // The parent is read before the send, since the enter handler may destroy or move the
        // object and the walk up would be lost.
        const Ref<GameObject> next(parent != nullptr ? parent->gameObject() : nullptr);
        // Recorded before the send, so a nested hover update already sees this object as entered.
        slot.hovered.emplace_back(g);
        Send<IPointerEnterHandler>(g, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
        current = next;
    }
}

void EventSystem::Press(PointerEventData& e, GameObject* target) {
    e.pressed_ = true;
    // Inject has already stored the new position, so this is the point drags are measured from.
    e.pressPosition = e.position;
    e.eligibleForClick = true;
    e.dragging = false;
    e.used_ = false;
    // Reset before the down is sent, so an OnPointerDown handler can turn it off for this press;
    // any movement above zero then starts the drag.
    e.useDragThreshold = true;
    // Found before the down is sent: a handler may destroy or move things.
    GameObject* press = HandlerObject<IPointerDownHandler>(target);
    // An object that handles clicks but not downs can still own the press and be clicked.
    if (press == nullptr) press = HandlerObject<IPointerClickHandler>(target);
    e.press_ = press;
    e.rawPress_ = target;
    // Looked up separately from the press, so the two may differ: pressing a button inside a
    // draggable list gives the button the press and the list the drag.
    e.drag_ = HandlerObject<IDragHandler>(target);
    if (press != nullptr && HandlerOn<IPointerDownHandler>(*press) != nullptr) {
        Send<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
}

// Sends up, then click, then end of drag. A cancelled release skips just the click, so handlers
// still get the up and the end that match an earlier down and begin.
void EventSystem::Release(PointerEventData& e, GameObject* target, bool cancelled) {
    // Handlers may destroy objects at once: every object is read again from its Ref after a send.
    Ref<GameObject> targetRef(target);
    if (GameObject* press = e.press_.get()) {
        Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    // Clicks go to the object that took the press, and only if the release is over it.
    GameObject* press = e.press_.get();
    // The press is read again and eligibility tested after the up was sent, so the up handler can
    // still prevent the click. Both objects must match: if a child took the press with a down
    // handler alone, a click handler on its parent is not called.
    if (!cancelled && press != nullptr && e.eligibleForClick &&
        press == HandlerObject<IPointerClickHandler>(targetRef.get())) {
        Send<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
    // The end is sent just for a drag that began; a press that stayed below the threshold has a
    // drag object but dragging is false.
    if (GameObject* drag = e.drag_.get(); drag != nullptr && e.dragging) {
        Send<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    // Cleared after the sends, so the handlers above still see the press and drag as they were.
    e.pressed_ = false;
    e.dragging = false;
    e.eligibleForClick = false;
    e.press_.Reset();
    e.rawPress_.Reset();
    e.drag_.Reset();
}

bool EventSystem::Inject(int pointerId, PointerPhase phase, Vector2 position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        // Would reach the sticks as axis values that are not numbers.
        Log::Error("EventSystem: pointer " + std::to_string(pointerId) +
                   " event without a finite position ignored");
        // Rejected before the record is touched, so the pointer keeps its last good position and
        // any press goes on.
        return false;
    }
    BindToRuntime();
    PointerEventData& e = Pointer(pointerId);
    const Ref<GameObject> hit(RaycastTopmost(position));
    // Computed before the position is overwritten. A fresh down gets zero, because the stored
    // position belongs to an earlier touch, perhaps across the screen; a move from (100, 100) to
    // (104, 103) gives (4, 3).
    e.delta = phase == PointerPhase::Down && !e.pressed_ ? Vector2::zero() : position - e.position;
    e.position = position;
    e.raycast_ = hit;
    switch (phase) {
        case PointerPhase::Down:
            // A second down without an up (a lost release): end the old press first.
            if (e.pressed_) Release(e, hit.get(), true);
            // Hover comes before the press, so the object receives its enter before its down.
            UpdateHover(e, hit.get());
            Press(e, hit.get());
            break;
        case PointerPhase::Move:
            UpdateHover(e, hit.get());
            if (e.pressed_ && e.drag_.get() != nullptr) {
                const float moved = Vector2::Distance(position, e.pressPosition);
                // The distance is taken from the press point, not summed over moves: with the
                // default threshold of 10, an offset of (6, 8) is exactly 10 and starts the drag,
                // while wandering and coming back does not.
                if (!e.dragging && (e.useDragThreshold ? moved >= pixelDragThreshold : moved > 0.0f)) {
                    e.dragging = true;
                    Send<IBeginDragHandler>(e.drag_.get(), [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
                    // Another object took the gesture: the press ends without a click.
                    if (e.press_.get() != nullptr && e.press_.get() != e.drag_.get()) {
                        if (GameObject* press = e.press_.get()) {
                            Send<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
                        }
                        // Without this the release over the button would still count as a click
                        // after the list was dragged.
                        e.eligibleForClick = false;
                        e.press_.Reset();
                        e.rawPress_.Reset();
                    }
                }
                // Not an else branch: the move that begins the drag also sends its first OnDrag,
                // so the distance covered up to the threshold is reported.
                if (e.dragging) {
                    if (GameObject* drag = e.drag_.get()) {
                        Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(e); });
                    }
                }
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            // An up or cancel without a press, such as one following a reset, sends no up or
            // click.
            if (e.pressed_) Release(e, hit.get(), phase == PointerPhase::Cancel);
            // A finger that left the glass hovers nothing; the mouse still does.
            if (pointerId != kMousePointerId || phase == PointerPhase::Cancel) {
                // A null target makes every hovered object receive its exit. It follows Release,
                // so the up and click arrive while the object is still hovered.
                UpdateHover(e, nullptr);
                e.raycast_.Reset();
            }
            break;
    }
    // Read after the handlers ran. A finger's up or a cancel returns false, since the hit was just
    // cleared; a mouse release reports the object under it.
    return e.raycast_.get() != nullptr;
}

}  // namespace engine
