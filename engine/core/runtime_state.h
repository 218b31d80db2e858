#pragma once
// The engine's own detail (game code uses Time, Ref and the UI values instead): the part of the
// current Runtime that the engine's hot paths, inline ones in headers too, reach through one pointer,
// never a lookup: the handle table behind Ref, the clock behind Time, the change counters
// the UI compares and the systems the frame steps besides the components. Each Runtime owns one and
// makes it current while it lives. Without a Runtime the pointer leads to an idle state (an empty
// table, a clock at zero), so a Ref kept past its Runtime reads null and Time reads zero.
#include <cstdint>
#include <unordered_set>
#include <vector>

namespace engine {

class Object;
class PhysicsSystem;

namespace detail {

struct ObjectSlot {
    Object* ptr = nullptr;
    std::uint32_t generation = 1;
};

// The slots Refs point into, and the objects alive. Generations go on from one table to the next:
// a Ref made under an earlier Runtime never matches an object of a later one.
struct ObjectTable {
    ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    std::uint32_t Alloc(Object* object);
    void Free(std::uint32_t index);

    std::vector<ObjectSlot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::unordered_set<const Object*> live;
    std::uint32_t firstGeneration = 1;
};

struct TimeState {
    double time = 0.0;
    double fixedTime = 0.0;
    double unscaledTime = 0.0;
    double realtime = 0.0;
    double levelLoadTime = 0.0;
    double accumulator = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    int frameCount = 0;
    bool inFixed = false;
};

struct RuntimeState {
    RuntimeState();
    RuntimeState(const RuntimeState&) = delete;
    RuntimeState& operator=(const RuntimeState&) = delete;

    ObjectTable objects;
    TimeState time;
    // Moved by every change the UI can show (ui_value.h) and by every change of a watched transform
    // (Transform::Watch). Each Runtime starts them far beyond the last one's, so a stamp kept from an
    // earlier Runtime never matches a later one's.
    std::uint64_t uiVersion = 1;
    std::uint64_t watchedTransformChanges = 0;
    // Set while the Runtime lives: its physics (settings, and the world once something needs it).
    PhysicsSystem* physics = nullptr;
    // The UI builds its draw list each frame (UiSystem::Install: a renderer that draws the UI).
    bool uiInstalled = false;
};

// Never null: the current Runtime's state, else the idle one.
extern RuntimeState* g_runtimeState;
inline RuntimeState& CurrentState() {
    return *g_runtimeState;
}
RuntimeState& IdleState();

}  // namespace detail

}  // namespace engine
