#pragma once
// Object: the base of every game object and component. It gives the name, the destroy calls (deferred
// to the end of the frame), keeping objects across scene loads and the scene-wide searches by type.
// Every object owns a slot in its Runtime's object table; Ref<T> handles read that slot's generation,
// so they turn null once the object is really destroyed.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/runtime_state.h"

namespace engine {

class Object;
struct RuntimeImpl;

namespace detail {

// Set while Instantiate copies a tree: Refs and objects copied then are pointed at the copies.
struct RemapTable;
inline thread_local RemapTable* g_remap = nullptr;
void ApplyRemap(std::uint32_t& index, std::uint32_t& generation);

}  // namespace detail

class Object {
public:
    virtual ~Object();

    virtual const std::string& name() const { return name_; }
    virtual void set_name(std::string name) { name_ = std::move(name); }

    // Unique for the whole run.
    std::int64_t GetInstanceID() const { return instanceId_; }

    // Destroys a game object (with its children) or removes a component, at the end of the frame
    // (or after 'delay' seconds of game time). Until then the object still exists.
    static void Destroy(Object* object, float delay = 0.0f);
    // At once, unless a CallbackScope is open: then when the outermost one closes.
    static void DestroyImmediate(Object* object);
    // Keeps the object's whole tree (from its root) through single scene loads.
    static void DontDestroyOnLoad(Object* object);

    // Searches the loaded scenes (never the templates). Defined in game_object.h.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

protected:
    Object();
    explicit Object(std::string name);
    // A copy gets its own slot (or the one reserved for it by Instantiate) and the same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;

private:
    void Register(const Object* original);

    std::string name_;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
    std::int64_t instanceId_ = 0;
    bool destroyRequested_ = false;

    template <class>
    friend class Ref;
    friend class Runtime;
    friend struct RuntimeAccess;
};

// False for null and for objects already destroyed.
bool IsAlive(const Object* object);

// Open while code runs callbacks and keeps pointers into objects across them (the engine's
// activation and destruction walks, the object pool's takes and returns). A DestroyImmediate asked
// for meanwhile waits until the outermost scope closes and happens there, so the code after a
// callback never meets a freed object. Code after the outermost scope must re-check with a Ref.
class CallbackScope {
public:
    CallbackScope();
    explicit CallbackScope(RuntimeImpl& runtime);
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

private:
    RuntimeImpl* runtime_;
};

}  // namespace engine
