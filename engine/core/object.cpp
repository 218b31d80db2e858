// Object slots, instance ids and the static destroy calls.
#include "engine/core/object.h"

#include <unordered_set>

#include "engine/core/runtime_impl.h"

namespace engine {

namespace {
std::int64_t g_nextInstanceId = 1;
std::unordered_set<const Object*>& LiveObjects() {
    static std::unordered_set<const Object*> live;
    return live;
}
}  // namespace

namespace detail {

std::uint32_t AllocSlot(Object* object) {
    auto& slots = ObjectTable::slots;
    auto& free = ObjectTable::freeSlots;
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].ptr = object;
    return index;
}

void FreeSlot(std::uint32_t index) {
    ObjectSlot& slot = ObjectTable::slots[index];
    slot.ptr = nullptr;
    // Generation 0 means "no object" in a Ref, so it is skipped on wrap-around.
    if (++slot.generation == 0) slot.generation = 1;
    ObjectTable::freeSlots.push_back(index);
}

void ApplyRemap(std::uint32_t& index, std::uint32_t& generation) {
    if (g_remap == nullptr || generation == 0) return;
    auto it = g_remap->bySlot.find(index);
    if (it == g_remap->bySlot.end() || it->second.originalGeneration != generation) return;
    index = it->second.index;
    generation = it->second.generation;
}

}  // namespace detail

Object::Object() { Register(nullptr); }

Object::Object(std::string name) : name_(std::move(name)) { Register(nullptr); }

Object::Object(const Object& other) : name_(other.name_) { Register(&other); }

void Object::Register(const Object* original) {
    instanceId_ = g_nextInstanceId++;
    if (original != nullptr && detail::g_remap != nullptr) {
        auto it = detail::g_remap->bySlot.find(original->slot_);
        if (it != detail::g_remap->bySlot.end() && it->second.originalGeneration == original->generation_ &&
            detail::ObjectTable::slots[it->second.index].ptr == nullptr) {
            slot_ = it->second.index;
            generation_ = it->second.generation;
            detail::ObjectTable::slots[slot_].ptr = this;
            LiveObjects().insert(this);
            return;
        }
    }
    slot_ = detail::AllocSlot(this);
    generation_ = detail::ObjectTable::slots[slot_].generation;
    LiveObjects().insert(this);
}

Object::~Object() {
    LiveObjects().erase(this);
    detail::FreeSlot(slot_);
}

bool IsAlive(const Object* object) { return object != nullptr && LiveObjects().count(object) != 0; }

void Object::Destroy(Object* object, float delay) { RuntimeAccess::RequestDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { RuntimeAccess::DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) { RuntimeAccess::DontDestroyOnLoad(object); }

CallbackScope::CallbackScope() : runtime_(RuntimeAccess::RtOrNull()) {
    if (runtime_ != nullptr) ++runtime_->callbackDepth;
}

CallbackScope::CallbackScope(RuntimeImpl& runtime) : runtime_(&runtime) {
    ++runtime_->callbackDepth;
}

CallbackScope::~CallbackScope() {
    if (runtime_ != nullptr) RuntimeAccess::LeaveCallbacks(*runtime_);
}

}  // namespace engine
