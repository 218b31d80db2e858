// Routine: chaining of awaited routines and their failures.
#include "engine/core/routine.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // A finished child hands control straight to its parent, and current moves first so that the
    // parent counts as the innermost routine. The outermost routine, or any in an aborted chain,
    // sets done instead and resumes nobody.
    if (p.state != nullptr && !p.state->aborted && p.continuation) {
        p.state->current = p.continuation;
        return p.continuation;
    }
    if (p.state != nullptr) p.state->done = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends its whole chain; the game goes on.
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
    // Final suspension follows and sees this flag: if A awaits B and B throws, A is not resumed.
    if (state != nullptr) state->aborted = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child shares its parent's state, so its waits are recorded for the whole chain.
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state != nullptr) child.state->current = handle_;
    return handle_;
}

}  // namespace engine
