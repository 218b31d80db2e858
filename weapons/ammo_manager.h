#pragma once
// AmmoManager: the scene's registry of the shared ammunition stores, one per ammunition kind, held as
// children of its object. It collects them lazily on first use; the first store of a kind wins.
#include <vector>

#include "engine/prelude.h"
#include "framework/scene_instance.h"
#include "weapons/weapon_types.h"

namespace vc {

class GameItemAmmo;
class JointAmmoContainer;

class AmmoManager : public GameBehaviour {
public:
    // The scene's manager, looked up among the scene's objects when none is known yet.
    static AmmoManager* Instance();

    std::vector<Ref<JointAmmoContainer>> ammoContainers;
    bool inited = false;

    // None for None and for kinds without a store.
    JointAmmoContainer* GetContainer(AmmoTypes type);
    // One stack of the kind, saved.
    void AddAmmo(AmmoTypes type);
    // A child store named after the item's kind holding one stack, unless the kind has one.
    void CreateContainer(vc::GameItemAmmo* item);
    // One stack of the item into the store of the same item ID (saved), else a new store.
    void AddContainer(vc::GameItemAmmo* item);
    // Reloads the kind's store from its saved count.
    void UpdateAmmo(AmmoTypes type);
    // Collects the stores under the manager, in hierarchy order, each loading its saved count.
    void Init();

    // Refreshes the player's ammunition text when its current gun takes that kind (and, given a
    // store, draws from it).
    static void RefreshPlayerAmmoText(AmmoTypes type, const JointAmmoContainer* store = nullptr);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SceneInstance<AmmoManager> instance_;
};

}  // namespace vc
