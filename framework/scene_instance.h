#pragma once
// SceneInstance<T>: where a scene singleton keeps its static instance. It holds a generation-checked
// Ref, so an instance that was destroyed reads as none, never as a dangling pointer. It reads like the
// pointer it stands for (`instance == nullptr`, `instance->Run()`). NotInitializedError is the one
// error for a singleton that is asked for and missing; its message names the class ("PoolManager is not
// initialized").
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace vc {

class NotInitializedError : public std::runtime_error {
public:
    explicit NotInitializedError(std::string_view className)
        : std::runtime_error(std::string(className) + " is not initialized") {}
};

template <class T>
class SceneInstance {
public:
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    operator T*() const { return ref_.get(); }  // NOLINT(google-explicit-constructor): reads as the pointer

    // On waking: the first one is kept while it lives; later ones are not.
    void KeepFirst(T* self) {
        if (ref_.get() == nullptr) ref_ = engine::Ref<T>(self);
    }
    // On waking: the newest one is kept.
    void Keep(T* self) { ref_ = engine::Ref<T>(self); }
    // On destruction: forgets the instance when it is this one.
    void Forget(const T* self) {
        if (ref_.get() == self) ref_.Reset();
    }
    // The instance; when none is kept, the first T in the loaded scenes (inactive ones too with
    // `includeInactive`), which is then kept. Null when there is none.
    T* GetOrFind(bool includeInactive = false) {
        if (T* kept = ref_.get()) return kept;
        T* found = engine::Object::FindObjectOfType<T>(includeInactive);
        if (found != nullptr) ref_ = engine::Ref<T>(found);
        return found;
    }

    // `instance` itself, or NotInitializedError naming `className` when it is null.
    static T* Require(T* instance, std::string_view className) {
        if (instance == nullptr) throw NotInitializedError(className);
        return instance;
    }

private:
    engine::Ref<T> ref_;
};

}  // namespace vc
