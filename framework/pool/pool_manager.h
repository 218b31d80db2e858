#pragma once
// PoolManager: the game scene's object pool. One pool per object template, keyed by the template's
// name: taking an object activates and places it and calls Init on its IInitable components; giving it
// back runs its one-shot before-return callbacks, calls DeInit, deactivates it and parks it under the
// pool's holder. Pools grow one clone at a time, at once when empty and in the background at 0.6 s
// ticks, up to a maximum per pool.
#include <concepts>
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/prelude.h"
#include "engine/core/game_object.h"
#include "engine/core/game_behaviour.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "framework/pool/pool_event_processor.h"
#include "framework/scene_instance.h"
#include "framework/slow_update_proc.h"

namespace vc {

class PoolManager : public GameBehaviour {
public:
    using PoolEvent = PoolEventProcessor::PoolEvent;

    struct PoolConfig {
        Ref<GameObject> Prefab;
        int InitialCount = 2;
        int MaximumCount = 100;
        // Types of the template's IInitable components, in component order, each once.
        std::vector<std::type_index> InitableComponents;

        GameObject* Wrapper() const { return wrapper.get(); }
        int ItemsInUse() const { return itemsInUse; }

        std::string name;  // the pool's key: the template's name when the pool was made
        Ref<GameObject> wrapper;
        int itemsInUse = 0;
        // The pool's vacant list in the manager's storage (a node map, so it never moves).
        std::vector<Ref<GameObject>>* vacant = nullptr;
    };

    struct PoolFillRequest {
        std::vector<Ref<GameObject>>* VacantObjects = nullptr;
        PoolConfig* Config = nullptr;
        int ToFillCount = 0;
    };

    PoolManager();
    // A copy is a new, empty pool manager with the same settings.
    PoolManager(const PoolManager& other);
    PoolManager& operator=(const PoolManager&) = delete;

    // The scene's pool manager; looked up in the scene when unset. Throws NotInitializedError
    // "PoolManager is not initialized" when there is none.
    static PoolManager* Instance();

    // Takes an object of the template's pool, making the pool (2 clones) on first use. A take whose
    // OnEnable or Init gives the object back, destroys it or throws fails (the failure goes on, or a
    // std::runtime_error says which): the object is vacant again (or gone) and nothing counts it.
    GameObject* GetFromPool(GameObject* prefab, Vector3 position = Vector3::zero(),
                            Quaternion rotation = Quaternion::identity());
    // Takes from the pool of the component's object; returns the taken object's T.
    template <class T>
        requires std::derived_from<T, Component>
    T* GetFromPool(T* prefabComponent, Vector3 position = Vector3::zero(),
                   Quaternion rotation = Quaternion::identity()) {
        GameObject* taken = GetFromPool(prefabComponent->gameObject(), position, rotation);
        return taken->GetComponent<T>();
    }
    template <class T>
        requires std::derived_from<T, Component>
    T* GetFromPool(GameObject* prefab, Vector3 position = Vector3::zero(),
                   Quaternion rotation = Quaternion::identity()) {
        return GetFromPool(prefab, position, rotation)->GetComponent<T>();
    }

    // Takes from an existing pool by name (and calls Init, despite the name). Throws
    // std::runtime_error when there is no such pool or the pool can give nothing.
    GameObject* GetFromPoolNotInitable(std::string_view poolName, Vector3 position, Quaternion rotation);
    template <class T>
        requires std::derived_from<T, Component>
    T* GetFromPoolNotInitable(std::string_view poolName, Vector3 position, Quaternion rotation) {
        return GetFromPoolNotInitable(poolName, position, rotation)->GetComponent<T>();
    }

    // Makes the template's pool with initialCount clones, unless a pool of that name exists. Throws
    // std::runtime_error "Prefab based objects are only allowed" for a clone's name.
    void InitPoolingPrefab(GameObject* prefab, int initialCount);
    void InitPoolingPrefab(Component* prefabComponent, int initialCount);

    // True when the object was in use (it is back now), or when it is not in use but already lies under
    // the pool manager; false otherwise (also for null).
    bool ReturnToPool(GameObject* object);
    bool ReturnToPool(Component* component);

    // Returns the object after delay seconds of game time; only the current use: an object returned
    // and taken again meanwhile stays out. False when the object is not in use.
    bool ReturnToPoolWithDelay(GameObject* object, float delay);
    bool ReturnToPoolWithDelay(Component* component, float delay);

    // Registers a one-shot callback for the object's next return; false for null or an object not in use.
    bool AddBeforeReturnEvent(GameObject* object, PoolEvent poolEvent);
    bool AddBeforeReturnEvent(Component* component, PoolEvent poolEvent);

    // The template of an in-use object; null for null or an object not in use.
    GameObject* PrefabOf(GameObject* object);

    // Fills out from its start with the T of each in-use object, in the order they were taken, skipping
    // objects without one; returns how many were written.
    template <class T>
    int GetItemInUse(std::span<T*> out) {
        int written = 0;
        for (const ActiveItem& item : activeItems) {
            if (written >= static_cast<int>(out.size())) break;
            GameObject* object = item.object.get();
            if (object == nullptr) continue;
            if (T* component = object->GetComponent<T>()) out[written++] = component;
        }
        return written;
    }

    // Diagnostics (scene setting): keep each take time and list the objects in use every 10 s.
    bool IsDebug = false;
    std::vector<Ref<GameObject>> DebugArray;

    int TotalItemsCount = 0;
    int ItemInUseCount = 0;

    // The pool of a name, or null (for inspection and tests).
    const PoolConfig* FindPool(std::string_view poolName) const;
    int VacantCount(std::string_view poolName) const;

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct StringHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using VacantList = std::vector<Ref<GameObject>>;
    struct InUse {
        Ref<GameObject> object;  // dead when the object was destroyed while in use
        PoolConfig* config = nullptr;
        std::uint64_t use = 0;  // which take this is; delayed returns check it
    };
    struct ActiveItem {
        Ref<GameObject> object;
        std::uint64_t use = 0;
    };

    // Both takes: pools the template first when one is given; throws when the take's callbacks
    // gave the object back or destroyed it.
    GameObject* Take(GameObject* prefabToPool, std::string_view poolName, Vector3 position,
                     Quaternion rotation);
    GameObject* TakeVacant(GameObject* prefabToPool, std::string_view poolName, Vector3 position,
                           Quaternion rotation, std::uint64_t& use);
    void InitCustomConfig(GameObject* prefab, int initialCount);
    void InitObject(PoolConfig& config, VacantList& vacant);
    int CompleteRequest(PoolFillRequest& request);
    void AutoFill();
    void DebugListing();
    using InUseMap = std::unordered_map<std::int64_t, InUse>;
    // The in-use record of an object, or null.
    InUse* FindInUse(GameObject* object);
    // Forgets an in-use record: counts, take order and debug time.
    void Release(InUseMap::iterator it);
    // Frees the places of in-use objects that other code destroyed.
    void ForgetDestroyedInUse(PoolConfig& config);
    // Init (or DeInit) of the object's IInitable components. Init is given the take ('use', and the
    // release count when it began) and returns false when an Init gave the object back.
    bool CallInit(GameObject* object, const PoolConfig& config, bool init, std::uint64_t use = 0,
                  std::uint64_t releasesBefore = 0);
    // Whether the object is still taken as 'use', given the release count when the take began.
    bool StillTaken(GameObject* object, std::uint64_t use, std::uint64_t releasesBefore);
    // Forgets the record of a take whose object was destroyed; returns its pool's name.
    std::string ForgetUse(std::uint64_t use);
    static bool IsInterfaceObject(GameObject* object);
    // A return waiting for its game time. Kept in a list the frame walks rather than one routine each,
    // so a sound given back after its clip (every hit) allocates nothing.
    struct DelayedReturn {
        Ref<GameObject> object;
        std::uint64_t use = 0;
        float dueTime = 0.0f;
    };
    std::vector<DelayedReturn> delayedReturns_;

    static inline SceneInstance<PoolManager> instance;

    std::unordered_map<std::string, VacantList, StringHash, std::equal_to<>> storage;
    // Keyed by instance id, which is never reused.
    InUseMap itemsInUse;
    std::vector<ActiveItem> activeItems;
    std::unordered_map<std::int64_t, float> debugItemsInUse;
    std::unordered_map<std::string, PoolConfig, StringHash, std::equal_to<>> poolConfigsByName;
    std::deque<PoolFillRequest> fillRequests;
    PoolEventProcessor eventProcessor;
    SlowUpdateProc slowUpdateProc;
    SlowUpdateProc autoFillUpdateProc;
    // Spare map nodes, so taking an object from a warm pool allocates nothing.
    std::vector<InUseMap::node_type> spareNodes;
    std::uint64_t useCounter = 0;
    std::uint64_t releaseCount = 0;  // records forgotten so far, so a take notices a return cheaply
};

}  // namespace vc
