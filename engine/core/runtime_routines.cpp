// RuntimeAccess: delayed calls by name (Invoke) and routines, owned by their component.
#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

// ---- delayed calls --------------------------------------------------------------------------------

void RuntimeAccess::ScheduleInvoke(GameBehaviour* mb, int invocable, float delay, float rate,
                                   bool repeating) {
    RuntimeImpl& rt = Rt();
    if (mb->gameObject_ != nullptr && mb->gameObject_->destroying_) return;
    // Due times are on the game clock, and a negative delay counts as zero. invokeCount_ follows
    // the entries that are not cancelled, so each push needs its increment and each cancellation
    // its decrement.
    rt.invokes.push_back({mb, invocable, rt.state.time.time + std::max(0.0f, delay), rate, repeating, false});
    ++mb->invokeCount_;
}

// A negative invocable cancels all calls of this owner. Entries are only marked at first, since
// this may be called from inside a delayed call.
void RuntimeAccess::CancelInvokesOf(RuntimeImpl& rt, GameBehaviour* mb, int invocable) {
    for (std::size_t i = 0; i < rt.invokes.size(); ++i) {
        InvokeEntry& e = rt.invokes[i];
        if (e.cancelled || e.owner != mb || (invocable >= 0 && e.invocable != invocable)) continue;
        e.cancelled = true;
        --mb->invokeCount_;
        rt.invokeHoles = true;
    }
    // Erasing would shift entries under the index loop of ProcessInvokes. While that runs, the
    // marked entries stay, and the outermost pass removes them at its end.
    if (rt.invokeDepth == 0 && rt.invokeHoles) {
        std::erase_if(rt.invokes, [](const InvokeEntry& e) { return e.cancelled; });
        rt.invokeHoles = false;
    }
}

bool RuntimeAccess::IsInvoking(const GameBehaviour* mb, int invocable) {
    // The count answers the common case without a search through the calls of all components.
    if (mb->invokeCount_ == 0) return false;
    RuntimeImpl* rt = RtOrNull();
    if (rt == nullptr) return false;
    for (const InvokeEntry& e : rt->invokes) {
        if (!e.cancelled && e.owner == mb && e.invocable == invocable) return true;
    }
    return false;
}

void RuntimeAccess::ProcessInvokes(RuntimeImpl& rt) {
    if (rt.invokes.empty()) return;
    ++rt.invokeDepth;
    // The count is fixed up front, so a call scheduled during this pass waits for the next one,
    // even with a delay of zero.
    const std::size_t n = rt.invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        InvokeEntry& e = rt.invokes[i];
        if (e.cancelled || e.due > rt.state.time.time + detail::kTimeEpsilon) continue;
        // Copied out before the call: user code may schedule more calls, and the growing vector
        // would leave e dangling.
        GameBehaviour* owner = e.owner;
        const int index = e.invocable;
        if (e.repeating) {
            // At most one call per frame: a rate shorter than the frame catches up over later frames.
            e.due += std::max(0.0f, e.rate);
        } else {
            // Settled before the call, so inside it IsInvoking no longer reports this entry, and
            // the method may schedule itself again.
            e.cancelled = true;
            --owner->invokeCount_;
            rt.invokeHoles = true;
        }
        // A caught exception ends only this call; the loop goes on to the others that are due.
        try {
            auto call = owner->invocables_[static_cast<std::size_t>(index)].call;
            call(*owner);
        } catch (const std::exception& ex) {
            CallFailed("delayed call", " on ", owner, ex.what());
        } catch (...) {
            CallFailed("delayed call", " on ", owner, nullptr);
        }
    }
    if (--rt.invokeDepth == 0 && rt.invokeHoles) {
        std::erase_if(rt.invokes, [](const InvokeEntry& e) { return e.cancelled; });
        rt.invokeHoles = false;
    }
}

// ---- routines -------------------------------------------------------------------------------------

Coroutine RuntimeAccess::StartRoutine(GameBehaviour* mb, Routine routine) {
    RuntimeImpl& rt = Rt();
    if (!routine.valid()) return {};
    if (mb->gameObject_ == nullptr || !Running(mb->gameObject_)) {
        Log::Error("StartCoroutine: " + mb->name() + " is inactive; the routine does not start");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = rt.nextRoutineId++;
    entry->owner = mb;
    // The entry takes over the coroutine frame and must destroy it. The promise keeps a pointer
    // into the entry, which stays valid when the list grows because the list holds unique_ptrs.
    entry->root = routine.release();
    entry->root.promise().state = &entry->state;
    entry->state.current = entry->root;
    RoutineEntry& e = *entry;
    rt.routines.push_back(std::move(entry));
    ++mb->routineCount_;
    // Made before the first resume: a routine that runs straight to its end may have its entry
    // freed by CompactRoutines, and e must not be read after that.
    const Coroutine handle(e.id);
    ResumeEntry(rt, e);
    return handle;
}

void RuntimeAccess::StopRoutine(RuntimeImpl& rt, RoutineEntry& e) {
    if (e.finished) return;
    // The owner's count drops at the first stop request only, so repeated stops do not count
    // twice.
    if (!e.stopRequested) {
        e.stopRequested = true;
        --e.owner->routineCount_;
    }
    rt.routineHoles = true;
    // A frame cannot be destroyed while its own code is executing. ResumeEntry sees stopRequested
    // once control comes back.
    if (e.running) return;  // freed when its resume returns
    e.finished = true;
    // The frame's destructors are user code: the entry is settled before they run.
    if (Routine::Handle root = std::exchange(e.root, {})) root.destroy();
}

void RuntimeAccess::StopRoutinesOf(RuntimeImpl& rt, GameBehaviour* mb, std::uint64_t id) {
    // Freeing a frame runs its destructors: they must not free the owner or compact the list
    // under this loop.
    const CallbackScope scope(rt);
    ++rt.routineDepth;
    for (std::size_t i = 0; i < rt.routines.size(); ++i) {
        RoutineEntry& e = *rt.routines[i];
        // An id of 0 matches all routines of the owner.
        if (e.owner != mb || e.finished || e.stopRequested || (id != 0 && e.id != id)) continue;
        StopRoutine(rt, e);
    }
    if (--rt.routineDepth == 0) CompactRoutines(rt);
}

void RuntimeAccess::ResumeEntry(RuntimeImpl& rt, RoutineEntry& e) {
    // Reset first, so that a routine which suspends without naming a wait is seen as None below
    // and goes on in the next frame.
    e.state.kind = WaitKind::None;
    e.running = true;
    ++rt.routineDepth;
    e.state.current.resume();
    --rt.routineDepth;
    e.running = false;
    // Reached when the routine ended, was aborted, or was stopped from within its own resume. In
    // that last case StopRoutine has already lowered the owner's count.
    if (e.state.done || e.state.aborted || e.stopRequested || e.root.done()) {
        if (!e.stopRequested) {
            e.stopRequested = true;
            --e.owner->routineCount_;
        }
        e.finished = true;
        rt.routineHoles = true;
        std::exchange(e.root, {}).destroy();
        // Compacting frees the entry behind e, so nothing may touch e afterwards. At a greater
        // depth an outer loop is still using the list and the cleanup is left to it.
        if (rt.routineDepth == 0) CompactRoutines(rt);
        return;
    }
    // Marks the entry as handled in the current pass, so ResumePass does not resume it a second
    // time.
    e.stamp = rt.passStamp;
    const detail::TimeState& t = rt.state.time;
    e.frame = t.frameCount;
    switch (e.state.kind) {
        case WaitKind::Seconds:
            // The wait counts from the moment of suspension: 0.5 seconds asked for at time 10 ends
            // at 10.5. The realtime variant does the same on the other clock.
            e.until = t.time + e.state.seconds;
            break;
        case WaitKind::SecondsRealtime:
            e.until = t.realtime + e.state.seconds;
            break;
        case WaitKind::None:
            e.state.kind = WaitKind::NextFrame;
            break;
        default:
            break;
    }
}

void RuntimeAccess::CompactRoutines(RuntimeImpl& rt) {
    if (!rt.routineHoles) return;
    std::erase_if(rt.routines, [](const std::unique_ptr<RoutineEntry>& e) { return e->finished; });
    rt.routineHoles = false;
}

bool RuntimeAccess::RoutineReady(RoutineEntry& e, Pass pass, int frame, const detail::TimeState& t) {
    switch (e.state.kind) {
        case WaitKind::FixedUpdate:
            // No frame test here, so a routine can go on in several fixed steps of the same frame.
            return pass == Pass::Fixed;
        case WaitKind::EndOfFrame:
            return pass == Pass::EndOfFrame;
        case WaitKind::NextFrame:
            return pass == Pass::Frame && e.frame < frame;
        case WaitKind::Seconds:
            // The frame test makes even a wait of zero seconds last until a later frame. The
            // epsilon absorbs rounding in the summed clock.
            return pass == Pass::Frame && e.frame < frame && t.time + detail::kTimeEpsilon >= e.until;
        case WaitKind::SecondsRealtime:
            return pass == Pass::Frame && e.frame < frame && t.realtime + detail::kTimeEpsilon >= e.until;
        case WaitKind::Until:
        case WaitKind::While: {
            if (pass != Pass::Frame || e.frame >= frame) return false;
            bool value = false;
            try {
                value = e.state.predicate ? e.state.predicate() : true;
            } catch (const std::exception& ex) {
                Log::Error(std::string("routine wait condition failed: ") + ex.what());
                // A condition that throws ends the wait instead of failing again each frame: Until
                // gets true and While gets false, and both return true below.
                value = e.state.kind == WaitKind::Until;
            }
            return e.state.kind == WaitKind::Until ? value : !value;
        }
        case WaitKind::None:
            break;
    }
    return false;
}

void RuntimeAccess::ResumePass(RuntimeImpl& rt, Pass pass) {
    if (rt.routines.empty()) return;
    const std::uint64_t stamp = ++rt.passStamp;
    const int frame = rt.state.time.frameCount;
    ++rt.routineDepth;
    // Index loop: routines started during the pass are appended, and carry this pass's stamp.
    for (std::size_t i = 0; i < rt.routines.size(); ++i) {
        RoutineEntry& e = *rt.routines[i];
        // In pass 8, a routine started by another one gets stamp 8 and is passed over until pass
        // 9. Stopped entries stay in the list until it is compacted, so they are skipped as well.
        if (e.finished || e.stopRequested || e.running || e.stamp >= stamp) continue;
        if (RoutineReady(e, pass, frame, rt.state.time)) ResumeEntry(rt, *rt.routines[i]);
    }
    --rt.routineDepth;
    CompactRoutines(rt);
}

}  // namespace engine
