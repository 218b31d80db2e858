#pragma once
// PoolEventProcessor: one-shot callbacks that other code registers for a pooled object; they run, last
// registered first, when the object goes back to its pool, and then are forgotten.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/prelude.h"
#include "engine/core/game_object.h"

namespace vc {

class PoolEventProcessor {
public:
    // A callback taking the pooled object. Two callbacks are equal when they name the same key (or the
    // same owner and member function); an unnamed callback is equal to no other.
    class PoolEvent {
    public:
        PoolEvent() = default;
        template <class F>
            requires(!std::is_same_v<std::remove_cvref_t<F>, PoolEvent> && std::is_invocable_v<F&, GameObject*>)
        PoolEvent(F&& fn) : fn_(std::forward<F>(fn)) {}
        // A named callback: registering another one under the same key for the same object is a no-op.
        template <class F>
        PoolEvent(const void* key, F&& fn) : fn_(std::forward<F>(fn)), owner_(key) {}
        PoolEvent(void (*fn)(GameObject*)) : fn_(fn), owner_(reinterpret_cast<const void*>(fn)) {}

        // owner->Method(object), equal for the same owner and method.
        template <auto Method, class T>
        static PoolEvent Bind(T* owner) {
            PoolEvent e([owner](GameObject* o) { (owner->*Method)(o); });
            e.owner_ = owner;
            e.method_ = &MethodTag<Method>::tag;
            return e;
        }

        void operator()(GameObject* object) const { if (fn_) fn_(object); }
        explicit operator bool() const { return static_cast<bool>(fn_); }
        bool operator==(const PoolEvent& other) const {
            return owner_ != nullptr && owner_ == other.owner_ && method_ == other.method_;
        }

    private:
        // A distinct address per member function (writable, so no linker folds two together).
        template <auto Method>
        struct MethodTag { static inline char tag = 0; };

        std::function<void(GameObject*)> fn_;
        const void* owner_ = nullptr;
        const void* method_ = nullptr;
    };

    // Appends the callback to the object's list unless an equal one is there.
    void AddBeforeReturnToPoolEvent(GameObject* object, PoolEvent poolEvent);
    // Runs the object's callbacks from the last registered to the first, then empties its list. A
    // callback that throws is logged and the others still run.
    void InvokeBeforeReturnToPoolEvents(GameObject* object);

private:
    // Keyed by instance id, which is never reused; an object's entry stays once made.
    std::unordered_map<std::int64_t, std::vector<PoolEvent>> beforeReturnToPoolEvent;
};

}  // namespace vc
