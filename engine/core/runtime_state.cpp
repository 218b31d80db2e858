// The current Runtime's state for the hot paths, and the idle one used between runtimes.
#include "engine/core/runtime_state.h"

namespace engine::detail {

namespace {

// Above every generation any table has handed out so far: a new table starts here.
std::uint32_t g_generationFloor = 1;
// Runtimes made so far; each starts its change counters in a range of its own.
std::uint64_t g_statesMade = 0;
constexpr int kCounterRangeBits = 40;

RuntimeState g_idle;

}  // namespace

RuntimeState* g_runtimeState = &g_idle;

RuntimeState& IdleState() {
    return g_idle;
}

ObjectTable::ObjectTable() : firstGeneration(g_generationFloor) {}

std::uint32_t ObjectTable::Alloc(Object* object) {
    std::uint32_t index;
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({nullptr, firstGeneration});
        if (firstGeneration >= g_generationFloor) g_generationFloor = firstGeneration + 1;
    }
    slots[index].ptr = object;
    return index;
}

void ObjectTable::Free(std::uint32_t index) {
    ObjectSlot& slot = slots[index];
    slot.ptr = nullptr;
    // Generation 0 means "no object" in a Ref, so it is skipped on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    if (slot.generation >= g_generationFloor) g_generationFloor = slot.generation + 1;
    freeSlots.push_back(index);
}

RuntimeState::RuntimeState() {
    const std::uint64_t base = g_statesMade++ << kCounterRangeBits;
    uiVersion = base + 1;
    watchedTransformChanges = base;
}

}  // namespace engine::detail
