#pragma once
// StashManager: switches whole groups of static scene objects (pseudo-dynamic props, respawn markers,
// traffic lights, effect areas) on and off with the sectors they stand in. The list of objects is
// collected ahead of play (UpdateObjects); at start each object is filed under its sector and shown
// exactly when that sector is active, and from then on it follows the sector manager's notifications.
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"

namespace vc {

class StashManager : public GameBehaviour {
public:
    StashManager() = default;
    // A copy takes the settings and the list to manage, not the sector map.
    StashManager(const StashManager& other);
    StashManager& operator=(const StashManager&) = delete;

    // The manager that woke first; when none, one found in the loaded scenes (or null).
    static StashManager* Instance();

    // The root under which the pseudo-dynamic props are searched.
    Ref<GameObject> RootCity;
    // The objects to switch with their sectors; released once they are filed at start.
    std::vector<Ref<GameObject>> ObjectsToManage;

    // Shows or hides every managed object of the given sectors.
    void SectorsToUnstash(std::span<const int> sectors);
    void SectorsToStash(std::span<const int> sectors);

    // Rebuilds ObjectsToManage: the entries still alive keep their order, then every object found
    // (the pseudo-dynamic props under RootCity, the respawn markers, traffic lights and effect areas
    // of the loaded scenes) that is not managed yet is appended.
    void UpdateObjects();

    // The kinds of component UpdateObjects looks for, registered by the subsystems that own them
    // (content/ does it with the scenes): the city prop kind under RootCity, then the scene kinds
    // anywhere in the loaded scenes, in the order they were first added.
    template <class T>
    static void SetCityPropKind() {
        cityPropKind_ = [](GameObject& root, std::vector<GameObject*>& out) {
            for (T* component : root.GetComponentsInChildren<T>(true)) out.push_back(component->gameObject());
        };
    }
    template <class T>
    static void AddSceneKind() {
        AddSceneKind(&CollectSceneObjects<T>);
    }

    // The managed objects filed under a sector (-1: outside the grid).
    const std::vector<Ref<GameObject>>* ObjectsOf(int sector) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    using CollectUnder = void (*)(GameObject& root, std::vector<GameObject*>& out);
    using Collect = void (*)(std::vector<GameObject*>& out);

    template <class T>
    static void CollectSceneObjects(std::vector<GameObject*>& out) {
        for (T* component : Object::FindObjectsOfType<T>(true)) out.push_back(component->gameObject());
    }
    static void AddSceneKind(Collect collect);

    void SetSectorsActive(std::span<const int> sectors, bool active);

    static inline CollectUnder cityPropKind_ = nullptr;
    static inline std::vector<Collect> sceneKinds_;

    static inline SceneInstance<StashManager> instance;

    std::unordered_map<int, std::vector<Ref<GameObject>>> objectsMap;
};

}  // namespace vc
