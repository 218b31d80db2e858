// GameBehaviour: delayed calls by name, operations by name and routines.
#include "engine/core/game_behaviour.h"

#include "engine/core/log.h"
#include "engine/core/runtime_impl.h"

namespace engine {

// Names are unique here because RegisterInvocable replaces the call of a name it already holds and
// appends otherwise. An index therefore keeps meaning the same operation as more are registered:
// after "Open" and "Close", "Close" gives 1 and stays 1.
int GameBehaviour::FindInvocable(std::string_view name) const {
    for (std::size_t i = 0; i < invocables_.size(); ++i) {
        if (invocables_[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

// The name is resolved now and only its index goes to the runtime, so the operation must be
// registered before it is scheduled, not merely before the delay ends.
void GameBehaviour::ScheduleInvoke(std::string_view name, float delay, float repeatRate, bool repeating) {
    const int index = FindInvocable(name);
    if (index < 0) {
        Log::Warning("Invoke: " + this->name() + " has no operation named " + std::string(name));
        return;
    }
    RuntimeAccess::ScheduleInvoke(this, index, delay, repeatRate, repeating);
}

void GameBehaviour::Invoke(std::string_view name, float delay) { ScheduleInvoke(name, delay, 0.0f, false); }

void GameBehaviour::InvokeRepeating(std::string_view name, float delay, float repeatRate) {
    ScheduleInvoke(name, delay, repeatRate, true);
}

void GameBehaviour::CancelInvoke() {
    if (RuntimeImpl* rt = RuntimeAccess::RtOrNull()) RuntimeAccess::CancelInvokes(*rt, this, -1);
}

void GameBehaviour::CancelInvoke(std::string_view name) {
    const int index = FindInvocable(name);
    // This return matters: CancelInvoke() passes -1 to mean every operation, so a misspelled name
    // passed on as -1 would cancel all delayed calls.
    if (index < 0) return;
    if (RuntimeImpl* rt = RuntimeAccess::RtOrNull()) RuntimeAccess::CancelInvokes(*rt, this, index);
}

bool GameBehaviour::IsInvoking() const { return invokeCount_ > 0; }

bool GameBehaviour::IsInvoking(std::string_view name) const {
    const int index = FindInvocable(name);
    return index >= 0 && RuntimeAccess::IsInvoking(this, index);
}

bool GameBehaviour::CallInvocable(std::string_view name) {
    const int index = FindInvocable(name);
    if (index < 0) return false;
    // Copied: the call may register more operations and move the list.
    auto call = invocables_[static_cast<std::size_t>(index)].call;
    // The call receives the component as an argument instead of capturing it, so the list a copied
    // component inherits acts on the copy and not on its source.
    call(*this);
    return true;
}

bool GameBehaviour::HasInvocable(std::string_view name) const { return FindInvocable(name) >= 0; }

Coroutine GameBehaviour::StartCoroutine(Routine routine) { return RuntimeAccess::StartRoutine(this, std::move(routine)); }

void GameBehaviour::StopCoroutine(Coroutine handle) {
    // StopAllCoroutines uses id 0 for every routine, so a handle that stands for none is turned
    // away before its id is read.
    if (!handle) return;
    if (RuntimeImpl* rt = RuntimeAccess::RtOrNull()) RuntimeAccess::StopRoutines(*rt, this, handle.id());
}

void GameBehaviour::StopAllCoroutines() {
    if (RuntimeImpl* rt = RuntimeAccess::RtOrNull()) RuntimeAccess::StopRoutines(*rt, this, 0);
}

}  // namespace engine
