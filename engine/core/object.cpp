// Object slots, instance ids and the static destroy calls.
#include "engine/core/object.h"

#include "engine/core/runtime_impl.h"

namespace engine {

namespace {
// Shared by the whole process and never wound back here, so ids keep rising from one Runtime to
// the next, even where a slot is used again.
std::int64_t g_nextInstanceId = 1;
}  // namespace

namespace detail {

void ApplyRemap(std::uint32_t& index, std::uint32_t& generation) {
    // Generation 0 marks an empty Ref and stays empty. A differing generation means the Ref held
    // an earlier owner of that slot, so it is left as it was.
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
    detail::ObjectTable& table = detail::CurrentState().objects;
    table.live.insert(this);
    // A copy made during Instantiate moves into the slot reserved for it, so Refs already remapped
    // to that slot find it. The slot must still be empty: a second copy of the same original falls
    // through to Alloc and gets a slot of its own.
    if (original != nullptr && detail::g_remap != nullptr) {
        auto it = detail::g_remap->bySlot.find(original->slot_);
        if (it != detail::g_remap->bySlot.end() && it->second.originalGeneration == original->generation_ &&
            table.slots[it->second.index].ptr == nullptr) {
            slot_ = it->second.index;
            generation_ = it->second.generation;
            table.slots[slot_].ptr = this;
            return;
        }
    }
    slot_ = table.Alloc(this);
    generation_ = table.slots[slot_].generation;
}

Object::~Object() {
    // Objects go while their Runtime is current (it makes itself current to destroy them).
    detail::ObjectTable& table = detail::CurrentState().objects;
    // The slot is freed only if this object was live in the current table and still holds it;
    // otherwise another object's slot could be released.
    if (table.live.erase(this) != 0 && slot_ < table.slots.size() && table.slots[slot_].ptr == this) {
        table.Free(slot_);
    }
}

bool IsAlive(const Object* object) {
    // Looks the address up without reading through it, so a pointer to a destroyed object may be
    // passed.
    return object != nullptr && detail::CurrentState().objects.live.count(object) != 0;
}

void Object::Destroy(Object* object, float delay) { RuntimeAccess::RequestDestroy(object, delay); }

void Object::DestroyImmediate(Object* object) { RuntimeAccess::DestroyNow(object); }

void Object::DontDestroyOnLoad(Object* object) { RuntimeAccess::DontDestroyOnLoad(object); }

CallbackScope::CallbackScope() : runtime_(RuntimeAccess::RtOrNull()) {
    // With no current Runtime the scope counts nothing, and the destructor skips it too.
    if (runtime_ != nullptr) ++runtime_->callbackDepth;
}

CallbackScope::CallbackScope(RuntimeImpl& runtime) : runtime_(&runtime) {
    ++runtime_->callbackDepth;
}

CallbackScope::~CallbackScope() {
    if (runtime_ != nullptr) RuntimeAccess::LeaveCallbacks(*runtime_);
}

}  // namespace engine
