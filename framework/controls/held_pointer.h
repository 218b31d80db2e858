#pragma once
// HeldPointer: the finger an on-screen control follows: the first one to press it, until that one
// lifts; other fingers landing on the control meanwhile are not its concern.
#include "engine/prelude.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_event_data.h"

namespace vc {

class HeldPointer {
public:
    // Follows this finger unless another one already holds the control.
    bool Take(const PointerEventData& e) {
        if (id_ != kNoPointer) return false;
        id_ = e.pointerId;
        return true;
    }
    bool Owns(const PointerEventData& e) const { return id_ == e.pointerId; }
    void Release() { id_ = kNoPointer; }
    // The event system's record of the finger now held, or null.
    PointerEventData* Record() const {
        if (id_ == kNoPointer) return nullptr;
        EventSystem* es = EventSystem::current();
        return es != nullptr ? es->GetPointer(id_) : nullptr;
    }

private:
    static constexpr int kNoPointer = -1000;
    int id_ = kNoPointer;
};

}  // namespace vc
