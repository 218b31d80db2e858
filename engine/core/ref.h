#pragma once
// Ref<T>: a generation-checked handle to an object. It reads null once the object is destroyed, so
// components keep Refs, never raw pointers, to objects that can go away. Refs copied while Instantiate
// copies a tree point at the copy when their target is inside that tree.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object != nullptr) {
            const Object* base = object;
            index_ = base->slot_;
            generation_ = base->generation_;
        }
    }
    template <class U>
        requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
    Ref(const Ref<U>& other) : index_(other.index_), generation_(other.generation_) {
        if (detail::g_remap != nullptr) detail::ApplyRemap(index_, generation_);
    }

    Ref(const Ref& other) : index_(other.index_), generation_(other.generation_) {
        if (detail::g_remap != nullptr) detail::ApplyRemap(index_, generation_);
    }
    Ref& operator=(const Ref& other) {
        index_ = other.index_;
        generation_ = other.generation_;
        if (detail::g_remap != nullptr) detail::ApplyRemap(index_, generation_);
        return *this;
    }

    T* get() const {
        if (generation_ == 0) return nullptr;
        // The current Runtime's table: a Ref kept from an earlier one may point past its end.
        const std::vector<detail::ObjectSlot>& slots = detail::CurrentState().objects.slots;
        if (index_ >= slots.size()) return nullptr;
        const detail::ObjectSlot& slot = slots[index_];
        if (slot.generation != generation_ || slot.ptr == nullptr) return nullptr;
        return static_cast<T*>(slot.ptr);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    void Reset() { index_ = generation_ = 0; }

    // Destroyed targets compare equal to null, like the raw pointers they stand for.
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    template <class>
    friend class Ref;

    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace engine
