#pragma once
// Singleton<T>: a base for scene components of which one instance is kept for the whole run. The
// instance is found in the loaded scenes or made on an empty object on first use; duplicates destroy
// their objects when they wake; once any singleton has been destroyed (the run is ending) the lookup
// yields null, so late callers never bring one back to life.
#include <mutex>
#include <string>
#include <string_view>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

namespace detail {
struct SingletonState {
    // Shared by every singleton type: set when any of them is destroyed.
    static inline bool applicationIsQuitting = false;
};

// The qualified name of T ("vc::AudioHub"), read from the compiler's function signature.
template <class T>
std::string_view TypeName() {
    std::string_view sig = __PRETTY_FUNCTION__;
    const std::string_view key = "T = ";
    std::size_t start = sig.find(key);
    if (start == std::string_view::npos) return "Singleton";
    start += key.size();
    const std::size_t end = sig.find_first_of(";]", start);
    return sig.substr(start, end - start);
}
}  // namespace detail

template <class T>
class Singleton : public GameBehaviour {
public:
    static T* Instance() {
        if (detail::SingletonState::applicationIsQuitting) return nullptr;
        std::lock_guard<std::mutex> guard(lock_);
        if (T* found = instance_.GetOrFind()) return found;
        // No resources ship with the game, so the instance always comes on an empty object.
        GameObject* host = GameObject::Create("(singleton) " + std::string(detail::TypeName<T>()));
        T* made = host->AddComponent<T>();
        instance_.Keep(made);
        return made;
    }
    static bool InstanceExists() { return Instance() != nullptr; }

protected:
    void Awake() override {
        T* self = static_cast<T*>(this);
        T* kept = instance_.get();
        if (kept != nullptr && kept != self) {
            Object::Destroy(gameObject());
            return;
        }
        instance_.Keep(self);
        Object::DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        StopAllCoroutines();
        // Only the kept one ends the run: a duplicate removing itself must not switch lookups off.
        if (instance_.get() == static_cast<T*>(this)) detail::SingletonState::applicationIsQuitting = true;
    }

private:
    static inline std::mutex lock_;
    static inline SceneInstance<T> instance_;
};

}  // namespace vc
